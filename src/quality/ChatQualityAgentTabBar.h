#pragma once

#include <QTabBar>

// The tab bar of the quality page's agent's side: a tab bar of its own class name.
class ChatQualityAgentTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit ChatQualityAgentTabBar(QWidget* parent = nullptr);
};
