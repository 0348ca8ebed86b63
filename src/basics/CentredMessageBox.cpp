/*
 * Wraps QMessageBox's show handling in the same placement steps that BaseDialogWidget uses for
 * dialogs.
 */
#include "basics/CentredMessageBox.h"

#include "basics/DialogPlacement.h"

void CentredMessageBox::showEvent(QShowEvent* event)
{
    const bool placed = DialogPlacement::hasPlaceOfItsOwn(this, event);
    QMessageBox::showEvent(event);
    if (!placed)
        DialogPlacement::centreOnItsWindow(this);
}
