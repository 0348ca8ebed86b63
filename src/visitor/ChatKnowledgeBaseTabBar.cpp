/*
 * Passes the parent on and leaves QTabBar's behaviour unchanged.
 */
#include "visitor/ChatKnowledgeBaseTabBar.h"

ChatKnowledgeBaseTabBar::ChatKnowledgeBaseTabBar(QWidget* parent) : QTabBar(parent) { }
