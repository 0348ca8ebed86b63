/*
 * Only passes the parent on; everything else is QTabBar's behaviour.
 */
#include "ChatQualityCheckerTabBar.h"

ChatQualityCheckerTabBar::ChatQualityCheckerTabBar(QWidget* parent) : QTabBar(parent) { }
