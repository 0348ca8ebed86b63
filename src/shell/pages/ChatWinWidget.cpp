/*
 * Constructs a bare widget; its signals are not connected here.
 */
#include "ChatWinWidget.h"

ChatWinWidget::ChatWinWidget(QWidget* parent) : QWidget(parent) { }
