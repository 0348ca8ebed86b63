#include "DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

void DialogPlacement::install(QApplication* application)
{
    if (application->findChild<DialogPlacement*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new DialogPlacement(application));
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // A native window about to be mapped: its dialog has its final size by now.
    if (event->type() != QEvent::Show || !watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    auto* dialog = qobject_cast<QDialog*>(QWidget::find(window->winId()));
    // A dialog that the program or the agent placed keeps its place.
    if (!dialog || !dialog->isWindow() || dialog->windowHandle() != window || dialog->testAttribute(Qt::WA_Moved))
        return false;
    QPoint position = dialog->pos();
    if (QWidget* parent = dialog->parentWidget()) {
        // Its window's place, also while that window is minimised.
        position = parent->window()->geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2);
    }
    dialog->move(position);
    dialog->setAttribute(Qt::WA_Moved, false); // centred again when shown again
    window->setPosition(position);            // the program's own request, which the window manager keeps
    return false;
}
