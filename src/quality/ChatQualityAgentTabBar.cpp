/*
 * Adds no behaviour to QTabBar; the constructor passes the parent on.
 */
#include "ChatQualityAgentTabBar.h"

ChatQualityAgentTabBar::ChatQualityAgentTabBar(QWidget* parent) : QTabBar(parent) { }
