#pragma once

class QDialog;
class QShowEvent;

// Shows a dialog or message box centred on the window it belongs to, also under a window
// manager. The toolkit centres a dialog itself but then leaves its place to the window manager,
// which puts it where its own rules say (a corner of the screen, over another window's title);
// this makes the centred place the program's own request, which the window manager keeps. A
// dialog that the program or the agent placed keeps its place. The dialog base
// (`BaseDialogWidget`) and the message box (`CentredMessageBox`) call it from their show event.
class DialogPlacement {
public:
    // Asked before the dialog's own show event: whether the dialog has a place of its own (the
    // program or the agent moved it), which it keeps.
    static bool hasPlaceOfItsOwn(const QDialog* dialog, const QShowEvent* event);
    // After the dialog's own show event (the toolkit's centring among it): asks for the place
    // centred on the dialog's window, within that window's screen.
    static void centreOnItsWindow(QDialog* dialog);
};
