/*
 * Shows a visitor's browser in a single row. The reply signal is passed to the base page's
 * showReply, which drops it unless the user name is the expected one.
 */
#include "visitor/ChatRightUtilDeviceInfoWebWidget.h"

#include "hub/SingleApplication.h"

ChatRightUtilDeviceInfoWebWidget::ChatRightUtilDeviceInfoWebWidget(QWidget* parent)
    : ChatRightUtilDeviceInfoPage({tr("browser:")}, parent)
{
    connect(appInstance(), &SingleApplication::signalDeviceInfoWebQueryResults, this,
            &ChatRightUtilDeviceInfoWebWidget::slotDeviceInfoWebQueryResults);
}

void ChatRightUtilDeviceInfoWebWidget::slotDeviceInfoWebQueryResults(const QString& username, const QString& browser)
{
    showReply(username, {browser});
}
