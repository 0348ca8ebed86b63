#pragma once
// The one way a window ends with the agent's session. A window opened for the agent's session (a
// dialog for one of its visitors or colleagues, a capture, a picture, a pop-up of its traffic) is
// tied to it; when the session ends (SingleApplication::signalAgentSessionEnded: the agent changed
// the account, or another agent logs in after a lost connection) the window goes, so that nothing the agent who left had open stays on the screen
// for the next agent, or acts for them.
//
//     AgentSessionWindow::tie(dialog);                               // closed at the end
//     AgentSessionWindow::tie(viewer, AgentSessionWindow::Delete);   // closed and deleted
//     AgentSessionWindow::tieWindowsUnder(mainWindow);               // the windows made under it
//
// - `Close`: the window is closed (one that frees itself on close, Qt::WA_DeleteOnClose, is freed;
//   one that refuses to close is hidden). Its owner keeps it; whoever shows it next sets what it
//   shows.
// - `Delete`: closed, then deleted once control is back in the event loop. The owner holds it in a
//   QPointer (or as a Qt child) and makes a new one when next needed: the next agent starts with
//   an empty window.
// - A tied window takes the windows made under it along (boxes and file dialogs it is the parent
//   of, at any depth), since hiding a window leaves its child windows on the screen.
// - `tieWindowsUnder(host)`: the host stays (a main window, a hidden helper widget), the windows
//   made under it at any time close at the session's end.
// - A tied window is never the program's last window: closing it, at the session's end or by its
//   own buttons, does not quit the program while the main window waits in the tray.
//
// Without an application object (tests of a lone widget) nothing is tied. GUI thread only.

#include <QObject>

class QWidget;

class AgentSessionWindow : public QObject {
    Q_OBJECT

public:
    enum AtSessionEnd { Close, Delete };

    // Ties the window; tying it again may only make the end stronger (Delete over Close).
    static void tie(QWidget* window, AtSessionEnd atEnd = Close);
    // Ties the windows under the host; the host itself stays as it is.
    static void tieWindowsUnder(QWidget* host);
    // Whether the widget goes at the session's end, itself or as a window under a tied widget.
    static bool isTied(const QWidget* widget);

private slots:
    void slotAgentSessionEnded();

private:
    enum class Scope { Window, WindowsUnder };
    AgentSessionWindow(QWidget* widget, Scope scope, AtSessionEnd atEnd);
    static AgentSessionWindow* tieOf(const QWidget* widget);
    static AgentSessionWindow* attach(QWidget* widget, Scope scope, AtSessionEnd atEnd);

    QWidget* m_widget;
    Scope m_scope;
    AtSessionEnd m_atEnd;
};
