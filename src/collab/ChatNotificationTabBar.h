#pragma once

#include <QTabBar>

// The tab bar of the notice page: a tab bar of its own class name.
class ChatNotificationTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit ChatNotificationTabBar(QWidget* parent = nullptr);
};
