#pragma once

#include <QMainWindow>
#include <QString>

#include <deque>

class QAction;
class QPlainTextEdit;

// The debug log window: what the XMPP library logs (every stanza sent and received,
// and its own messages), line by line, as plain text. It can be narrowed to IQ lines
// or to message lines. There is one for the whole process (`xmppLoggerInstance`); it
// collects lines from its creation on, shown or not, and keeps the latest
// `maximumLines` of them, at most `maximumCharacters` characters in all. Only an open
// window lays text out: the view is filled when the window opens, then takes the new
// lines once per turn of the event loop, and is emptied when the window closes (a hidden
// log costs no layout under a flood of stanzas).
//
// No secret reaches it: every line passes the protocol's masking of passwords, of
// the SASL exchange and of the web token before it is shown, whoever logs it.
class XmppLogger : public QMainWindow {
    Q_OBJECT

public:
    enum FilterMode { AllLines = 0, ShowOnlyIQ = 1, ShowOnlyMsg = 2 };
    static constexpr int maximumLines = 5000;
    // A longer line is cut there.
    static constexpr int maximumLineLength = 65536;
    // The lines kept hold at most this many characters (4 MB) in all: the oldest go first, so
    // that a run of huge stanzas does not keep thousands of them.
    static constexpr int maximumCharacters = 2 * 1024 * 1024;

    explicit XmppLogger(QWidget* parent = nullptr);

    // Appends the line, unless the filter drops it: "showOnlyIQ" drops lines that
    // contain "message", "showOnlyMsg" lines that contain "iq" (anywhere, letter case
    // respected).
    void log(const QString& text);

    int filterMode() const { return m_filterMode; }
    // The lines kept (shown while the window is open), in order.
    QStringList lines() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public slots:
    void slotLogMsg(const QString& msg);

private slots:
    void slotClearAction();
    void slotOnlyIQAction();
    void slotOnlyMsgAction();
    void slotAllPacketAction();

private:
    void setFilterMode(int mode);
    void clearLines();
    // The view shows every kept line again.
    void refillView();
    // The lines kept since the view was last brought up to date go into it.
    void slotAppendPending();

    int m_filterMode = AllLines;
    std::deque<QString> m_lines;
    qint64 m_characters = 0; // in m_lines
    int m_pending = 0; // kept lines not yet in the view (while the window is open)
    bool m_appendQueued = false;
    QAction* m_clearAction;
    QAction* m_onlyIQAction;
    QAction* m_onlyMsgAction;
    QAction* m_allPacketAction;
    QPlainTextEdit* m_textView;
};

// The one log window of the process, made with `parent` at the first call; later
// calls ignore the parent.
XmppLogger* xmppLoggerInstance(QWidget* parent);
// The log window if it has been made, or null.
XmppLogger* xmppLoggerIfMade();
