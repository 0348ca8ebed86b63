/*
 * Shows the Android details of one visitor as five captioned rows. The application object's reply
 * signal reaches the slot, which puts the values into a list for the base page, and showReply
 * there decides whether the reply is for the expected user.
 */
#include "visitor/ChatRightUtilDeviceInfoAndroidWidget.h"

#include "hub/SingleApplication.h"

ChatRightUtilDeviceInfoAndroidWidget::ChatRightUtilDeviceInfoAndroidWidget(QWidget* parent)
    : ChatRightUtilDeviceInfoPage({tr("device model:"), tr("version sdk:"), tr("version release:"),
                                   tr("app version name:"), tr("app version code:")},
                                  parent)
{
    connect(appInstance(), &SingleApplication::signalDeviceInfoAndroidQueryResults, this,
            &ChatRightUtilDeviceInfoAndroidWidget::slotDeviceInfoAndroidQueryResults);
}

void ChatRightUtilDeviceInfoAndroidWidget::slotDeviceInfoAndroidQueryResults(
    const QString& username, const QString& devicemodel, const QString& versionsdk, const QString& versionrelase,
    const QString& appversionname, const QString& appverioncode)
{
    // This order must match the captions in the constructor, since values are paired with rows by
    // position.
    showReply(username, {devicemodel, versionsdk, versionrelase, appversionname, appverioncode});
}
