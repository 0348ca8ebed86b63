/*
 * Passes the parent on to QTabBar and changes none of its behaviour.
 */
#include "collab/ChatNotificationTabBar.h"

ChatNotificationTabBar::ChatNotificationTabBar(QWidget* parent) : QTabBar(parent) { }
