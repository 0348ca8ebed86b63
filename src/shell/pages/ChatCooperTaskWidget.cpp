/*
 * Passes the parent to QWidget and sets up nothing else.
 */
#include "ChatCooperTaskWidget.h"

ChatCooperTaskWidget::ChatCooperTaskWidget(QWidget* parent) : QWidget(parent) { }
