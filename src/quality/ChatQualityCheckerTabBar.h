#pragma once

#include <QTabBar>

// The tab bar of the quality page's checker side: a tab bar of its own class name.
class ChatQualityCheckerTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit ChatQualityCheckerTabBar(QWidget* parent = nullptr);
};
