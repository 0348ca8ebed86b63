#pragma once

#include <QObject>

class QApplication;

// Shows every dialog and message box of the program centred on the window it belongs to, also
// under a window manager. The toolkit centres a dialog itself but then leaves its place to the
// window manager, which puts it where its own rules say (a corner of the screen, over another
// window's title); this filter makes the centred place the program's own request, which the
// window manager keeps. A dialog that the program or the agent placed keeps its place.
class DialogPlacement : public QObject {
    Q_OBJECT

public:
    // Installs one filter on the application (a second call does nothing).
    static void install(QApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
