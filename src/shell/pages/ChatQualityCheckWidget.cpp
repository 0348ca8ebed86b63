/*
 * Constructs a plain widget without layout, children or connections.
 */
#include "ChatQualityCheckWidget.h"

ChatQualityCheckWidget::ChatQualityCheckWidget(QWidget* parent) : QWidget(parent) { }
