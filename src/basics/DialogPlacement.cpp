#include "basics/DialogPlacement.h"

#include <QDialog>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

bool DialogPlacement::hasPlaceOfItsOwn(const QDialog* dialog, const QShowEvent* event)
{
    // A dialog moved before it shows (by the program, or by the agent the last time) keeps its
    // place; a window manager's own show (a minimised dialog coming back) is not the program's.
    return event->spontaneous() || dialog->testAttribute(Qt::WA_Moved);
}

void DialogPlacement::centreOnItsWindow(QDialog* dialog)
{
    QWindow* window = dialog->windowHandle();
    if (!window)
        return;
    QPoint position = dialog->pos(); // the toolkit's: the middle of the screen for a dialog of no window
    if (QWidget* parent = dialog->parentWidget()) {
        // The centre of its window, also while that window is minimised, kept on its screen.
        const QRect owner = parent->window()->geometry();
        position = owner.center() - QPoint(dialog->width() / 2, dialog->height() / 2);
        if (QScreen* screen = parent->window()->screen()) {
            const QRect area = screen->availableGeometry();
            position.setX(qBound(area.left(), position.x(), qMax(area.left(), area.right() - dialog->width())));
            position.setY(qBound(area.top(), position.y(), qMax(area.top(), area.bottom() - dialog->height())));
        }
    }
    window->setPosition(position); // the program's own request, which the window manager keeps
}
