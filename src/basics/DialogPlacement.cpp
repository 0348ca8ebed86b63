#include "basics/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWindow>

void DialogPlacement::install(QApplication* application)
{
    if (application->findChild<DialogPlacement*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new DialogPlacement(application));
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // A native window about to be mapped: its dialog has its size by now.
    if (event->type() != QEvent::Show || !watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    auto* dialog = qobject_cast<QDialog*>(QWidget::find(window->winId()));
    if (!dialog || !dialog->isWindow() || dialog->windowHandle() != window || dialog->testAttribute(Qt::WA_Moved))
        return false;
    QPoint position = dialog->pos();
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
    dialog->move(position);
    dialog->setAttribute(Qt::WA_Moved, false); // centred again when shown again
    window->setPosition(position);            // the program's own request, which the window manager keeps
    return false;
}
