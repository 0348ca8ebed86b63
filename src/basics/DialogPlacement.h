#pragma once

#include <QObject>

class QApplication;

// Shows every dialog and message box of the program centred on the window it belongs to, also
// under a window manager. The toolkit centres a dialog itself but leaves the position to the
// window manager, which then puts it where its own rules say (a corner of the screen, over
// another window); this filter makes the centred position the program's own request.
class DialogPlacement : public QObject {
    Q_OBJECT
public:
    // Installs one filter on the application (again: nothing happens).
    static void install(QApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
