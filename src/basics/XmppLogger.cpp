/*
 * Shows the shared log lines in a read-only text view while the window is open. Opening registers
 * the window as the lines' watcher and fills the view; each queued takeNewLines then fetches what
 * came after m_shown, and hiding undoes both. The view is touched in the GUI thread only, while
 * other threads reach no further than the XmppLogLines object and its lock.
 */
#include "XmppLogger.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

XmppLogger::XmppLogger(QWidget* parent, std::shared_ptr<XmppLogLines> lines)
    : QMainWindow(parent)
    , m_lines(lines ? std::move(lines) : std::make_shared<XmppLogLines>())
    , m_clearAction(new QAction(QStringLiteral("clear"), this))
    , m_onlyIQAction(new QAction(QStringLiteral("showOnlyIQ"), this))
    , m_onlyMsgAction(new QAction(QStringLiteral("showOnlyMsg"), this))
    , m_allPacketAction(new QAction(QStringLiteral("showAllPacket"), this))
    , m_textView(new QPlainTextEdit(this))
{
    // The window's own texts are the same in every language.
    setWindowTitle(QStringLiteral("log window"));
    setWindowFlags(Qt::WindowStaysOnTopHint);
    setMinimumSize(500, 500);

    QFont font = m_textView->font();
    font.setPointSize(12);
    m_textView->setFont(font);
    m_textView->setReadOnly(true);
    // With 5000 lines this allows 10,000 blocks; beyond that the text view itself drops blocks
    // from the top.
    m_textView->setMaximumBlockCount(2 * maximumLines); // each line and the empty one after it
    m_textView->setObjectName(QStringLiteral("logView"));
    setCentralWidget(m_textView);

    QToolBar* toolBar = addToolBar(QStringLiteral("toolbar"));
    toolBar->setObjectName(QStringLiteral("toolbar"));
    QMenu* menu = menuBar()->addMenu(QStringLiteral("menu"));
    for (QAction* action : {m_clearAction, m_onlyIQAction, m_onlyMsgAction, m_allPacketAction}) {
        toolBar->addAction(action);
        menu->addAction(action);
    }
    statusBar()->showMessage(QStringLiteral("log win statusbar"));

    connect(m_clearAction, &QAction::triggered, this, &XmppLogger::slotClearAction);
    connect(m_onlyIQAction, &QAction::triggered, this, &XmppLogger::slotOnlyIQAction);
    connect(m_onlyMsgAction, &QAction::triggered, this, &XmppLogger::slotOnlyMsgAction);
    connect(m_allPacketAction, &QAction::triggered, this, &XmppLogger::slotAllPacketAction);
}

XmppLogger::~XmppLogger()
{
    // The lines can outlive the window, so their raw pointer to it has to go. Taking their lock
    // also waits for an add that is just using the pointer.
    m_lines->setWatcher(nullptr);
}

void XmppLogger::log(const QString& text)
{
    m_lines->add(text);
}

QStringList XmppLogger::lines() const
{
    return m_lines->lines();
}

void XmppLogger::showEvent(QShowEvent* event)
{
    // Registered before the view is filled: a line added in between is either in the fill or
    // queues a call. The other way round, it would stay unseen until the next line came.
    m_lines->setWatcher(this);
    refillView();
    QMainWindow::showEvent(event);
}

void XmppLogger::hideEvent(QHideEvent* event)
{
    m_lines->setWatcher(nullptr);
    m_textView->clear();
    QMainWindow::hideEvent(event);
}

void XmppLogger::refillView()
{
    bool complete = false;
    m_textView->clear();
    showLines(m_lines->linesAfter(0, &m_shown, &complete));
}

void XmppLogger::takeNewLines()
{
    // A call queued before the window was hidden can still arrive; the next opening fills the view
    // anew.
    if (!isVisible())
        return;
    bool complete = false;
    // The old m_shown goes in by value before the new count is written to it: with 100 shown and
    // 103 added, three lines come back and m_shown becomes 103.
    const QStringList lines = m_lines->linesAfter(m_shown, &m_shown, &complete);
    if (!complete)
        m_textView->clear(); // lines not shown yet are gone: the view shows the kept ones
    showLines(lines);
}

void XmppLogger::showLines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    QStringList blocks;
    for (const QString& line : lines)
        blocks << line << QString(); // each line and the empty one after it
    // Both branches leave the same layout: "a" and "b" fill four blocks (a, empty, b, empty), and
    // a later "c" adds two more, c and an empty one.
    if (m_textView->document()->isEmpty()) {
        m_textView->setPlainText(blocks.join(QLatin1Char('\n')));
    } else {
        blocks.removeLast(); // appendPlainText starts a block of its own
        m_textView->appendPlainText(blocks.join(QLatin1Char('\n')));
        m_textView->appendPlainText(QString());
    }
    m_textView->moveCursor(QTextCursor::End);
}

void XmppLogger::slotLogMsg(const QString& msg)
{
    log(msg);
}

void XmppLogger::clearLines()
{
    // Taking the count from the same locked step as the emptying means that lines added right
    // afterwards still count as new.
    m_shown = m_lines->clear();
    m_textView->clear();
}

void XmppLogger::setFilterMode(int mode)
{
    // The lines shown so far are discarded, not filtered again. The mode travels as a plain int,
    // so the values of this class's FilterMode must match those of XmppLogLines.
    m_shown = m_lines->setFilterMode(mode);
    m_textView->clear();
}

void XmppLogger::slotClearAction()
{
    clearLines();
}
void XmppLogger::slotOnlyIQAction()
{
    setFilterMode(ShowOnlyIQ);
}
void XmppLogger::slotOnlyMsgAction()
{
    setFilterMode(ShowOnlyMsg);
}
void XmppLogger::slotAllPacketAction()
{
    setFilterMode(AllLines);
}

namespace {

QPointer<XmppLogger>& theInstance()
{
    // Turns null when the window is destroyed, for instance by its parent, so that the next
    // xmppLoggerInstance call makes another one on the same lines.
    static QPointer<XmppLogger> instance;
    return instance;
}

} // namespace

std::shared_ptr<XmppLogLines> xmppLogLines()
{
    // Never destroyed: the connection thread may still log while the process exits.
    static auto* lines = new std::shared_ptr<XmppLogLines>(std::make_shared<XmppLogLines>());
    return *lines;
}

XmppLogger* xmppLoggerInstance(QWidget* parent)
{
    QPointer<XmppLogger>& instance = theInstance();
    if (!instance)
        instance = new XmppLogger(parent, xmppLogLines());
    return instance;
}

XmppLogger* xmppLoggerIfMade()
{
    return theInstance();
}
