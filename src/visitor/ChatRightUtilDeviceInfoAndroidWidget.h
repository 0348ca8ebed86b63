#pragma once

#include "visitor/ChatRightUtilDeviceInfoPage.h"

// The device page of a visitor using the Android app: model, system versions, app version.
class ChatRightUtilDeviceInfoAndroidWidget : public ChatRightUtilDeviceInfoPage {
    Q_OBJECT

public:
    explicit ChatRightUtilDeviceInfoAndroidWidget(QWidget* parent = nullptr);

private slots:
    void slotDeviceInfoAndroidQueryResults(const QString& username, const QString& devicemodel,
                                           const QString& versionsdk, const QString& versionrelase,
                                           const QString& appversionname, const QString& appverioncode);
};
