#pragma once

#include <QTabBar>

// The tab bar of the message dialog's pages.
class UnreadMessageTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit UnreadMessageTabBar(QWidget* parent = nullptr);
};
