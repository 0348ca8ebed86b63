#pragma once

#include "visitor/ChatRightUtilDeviceInfoPage.h"

// The device page of a visitor using the iOS app: device, system and app details.
class ChatRightUtilDeviceInfoiOSWidget : public ChatRightUtilDeviceInfoPage {
    Q_OBJECT

public:
    explicit ChatRightUtilDeviceInfoiOSWidget(QWidget* parent = nullptr);

private slots:
    void slotDeviceInfoiOSQueryResults(const QString& username, const QString& devicename, const QString& systemname,
                                       const QString& systemversion, const QString& devicemodel,
                                       const QString& devicelocalmodel, const QString& appname,
                                       const QString& appversion, const QString& applanguage,
                                       const QString& appcountry);
};
