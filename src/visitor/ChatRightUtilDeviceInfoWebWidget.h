#pragma once

#include "visitor/ChatRightUtilDeviceInfoPage.h"

// The device page of every other visitor (web page, WeChat): the browser the server names.
class ChatRightUtilDeviceInfoWebWidget : public ChatRightUtilDeviceInfoPage {
    Q_OBJECT

public:
    explicit ChatRightUtilDeviceInfoWebWidget(QWidget* parent = nullptr);

private slots:
    void slotDeviceInfoWebQueryResults(const QString& username, const QString& browser);
};
