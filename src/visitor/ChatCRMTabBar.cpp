/*
 * Plain QTabBar behaviour; the constructor only passes the parent on.
 */
#include "ChatCRMTabBar.h"

ChatCRMTabBar::ChatCRMTabBar(QWidget* parent) : QTabBar(parent) { }
