/*
 * Constructs a plain widget and adds no children or connections.
 */
#include "ChatCRMWidget.h"

ChatCRMWidget::ChatCRMWidget(QWidget* parent) : QWidget(parent) { }
