/*
 * An empty page: the constructor only hands its parent to QWidget.
 */
#include "visitor/ChatTransferFileWidget.h"

ChatTransferFileWidget::ChatTransferFileWidget(QWidget* parent) : QWidget(parent) { }
