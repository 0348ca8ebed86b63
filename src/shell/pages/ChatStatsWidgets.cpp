/*
 * Passes the parent to QWidget and builds no tabs here.
 */
#include "ChatStatsWidgets.h"

ChatStatsWidgets::ChatStatsWidgets(QWidget* parent) : QWidget(parent) { }
