#pragma once

#include "basics/XmppLogLines.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QPlainTextEdit;

// The debug log window: what the XMPP library logs (every stanza sent and received,
// and its own messages), line by line, as plain text. It can be narrowed to IQ lines
// or to message lines. There is one for the whole process (`xmppLoggerInstance`); it
// shows the process's lines (`xmppLogLines`), which the connection thread adds to from the
// first line on, shown or not, keeping the latest `maximumLines` of them, at most
// `maximumCharacters` characters in all (XmppLogLines). Only an open window lays text out, and
// only it hears of new lines: the view is filled when the window opens, then takes the new lines
// once per turn of the event loop, and is emptied when the window closes (a hidden log costs the
// GUI thread nothing under a flood of stanzas).
//
// No secret reaches it: every line passes the protocol's masking of passwords, of
// the SASL exchange and of the web token before it is shown, whoever logs it.
class XmppLogger : public QMainWindow {
    Q_OBJECT

public:
    enum FilterMode { AllLines = 0, ShowOnlyIQ = 1, ShowOnlyMsg = 2 };
    static constexpr int maximumLines = XmppLogLines::maximumLines;
    // A longer line is cut there.
    static constexpr int maximumLineLength = XmppLogLines::maximumLineLength;
    // The lines kept hold at most this many characters (4 MB) in all: the oldest go first, so
    // that a run of huge stanzas does not keep thousands of them.
    static constexpr int maximumCharacters = XmppLogLines::maximumCharacters;

    // Shows `lines` (lines of its own when none are given).
    explicit XmppLogger(QWidget* parent = nullptr, std::shared_ptr<XmppLogLines> lines = {});
    ~XmppLogger() override;

    // Appends the line, unless the filter drops it: "showOnlyIQ" drops lines that
    // contain "message", "showOnlyMsg" lines that contain "iq" (anywhere, letter case
    // respected).
    void log(const QString& text);

    int filterMode() const { return m_lines->filterMode(); }
    // The lines kept (shown while the window is open), in order.
    QStringList lines() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public slots:
    void slotLogMsg(const QString& msg);

private slots:
    // The lines added since the view was last brought up to date go into it.
    void takeNewLines();
    void slotClearAction();
    void slotOnlyIQAction();
    void slotOnlyMsgAction();
    void slotAllPacketAction();

private:
    void setFilterMode(int mode);
    void clearLines();
    // The view shows every kept line again.
    void refillView();
    void showLines(const QStringList& lines);

    std::shared_ptr<XmppLogLines> m_lines;
    quint64 m_shown = 0; // lines added that the view has taken (while the window is open)
    QAction* m_clearAction;
    QAction* m_onlyIQAction;
    QAction* m_onlyMsgAction;
    QAction* m_allPacketAction;
    QPlainTextEdit* m_textView;
};

// The lines of the process's log, from any thread.
std::shared_ptr<XmppLogLines> xmppLogLines();
// The one log window of the process, made with `parent` at the first call; later
// calls ignore the parent. It shows xmppLogLines().
XmppLogger* xmppLoggerInstance(QWidget* parent);
// The log window if it has been made, or null.
XmppLogger* xmppLoggerIfMade();
