/*
 * Constructs a bare widget; neither signal is connected to anything here.
 */
#include "ChatInternalWidget.h"

ChatInternalWidget::ChatInternalWidget(QWidget* parent) : QWidget(parent) { }
