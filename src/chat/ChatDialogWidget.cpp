/*
 * Paints the chat dialogs' title strip and leaves the rest to BaseDialogWidget.
 */
#include "chat/ChatDialogWidget.h"

ChatDialogWidget::ChatDialogWidget(QWidget* parent) : BaseDialogWidget(parent) { }

void ChatDialogWidget::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
