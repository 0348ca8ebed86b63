#pragma once

#include <QTabBar>

// The tab bar of the internal collaboration page; it looks as the style sheet says.
class ChatInternalTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit ChatInternalTabBar(QWidget* parent = nullptr) : QTabBar(parent) { }
};
