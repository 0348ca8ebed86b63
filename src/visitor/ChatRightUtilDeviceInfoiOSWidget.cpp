/*
 * Shows the iOS device, system and app details of one visitor in nine rows. The application
 * object's reply signal hands its values to the base page, which shows them only for the expected
 * user name.
 */
#include "visitor/ChatRightUtilDeviceInfoiOSWidget.h"

#include "hub/SingleApplication.h"

ChatRightUtilDeviceInfoiOSWidget::ChatRightUtilDeviceInfoiOSWidget(QWidget* parent)
    : ChatRightUtilDeviceInfoPage({tr("device name:"), tr("system name:"), tr("system version:"), tr("device model:"),
                                   tr("device localmodel:"), tr("app name:"), tr("app version:"), tr("app language:"),
                                   tr("app country:")},
                                  parent)
{
    connect(appInstance(), &SingleApplication::signalDeviceInfoiOSQueryResults, this,
            &ChatRightUtilDeviceInfoiOSWidget::slotDeviceInfoiOSQueryResults);
}

void ChatRightUtilDeviceInfoiOSWidget::slotDeviceInfoiOSQueryResults(
    const QString& username, const QString& devicename, const QString& systemname, const QString& systemversion,
    const QString& devicemodel, const QString& devicelocalmodel, const QString& appname, const QString& appversion,
    const QString& applanguage, const QString& appcountry)
{
    // Values meet captions by position alone, so the list must keep the constructor's order:
    // devicename fills row 0 and appcountry row 8. A new detail needs its caption and its value at
    // the same place.
    showReply(username,
              {devicename, systemname, systemversion, devicemodel, devicelocalmodel, appname, appversion, applanguage,
               appcountry});
}
