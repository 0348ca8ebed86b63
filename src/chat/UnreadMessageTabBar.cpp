#include "chat/UnreadMessageTabBar.h"

UnreadMessageTabBar::UnreadMessageTabBar(QWidget* parent) : QTabBar(parent) { }
