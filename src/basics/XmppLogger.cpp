#include "XmppLogger.h"

#include "workgroup/tools/LogSecretMask.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

XmppLogger::XmppLogger(QWidget* parent)
    : QMainWindow(parent)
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

void XmppLogger::log(const QString& text)
{
    if (m_filterMode == ShowOnlyIQ && text.contains(QLatin1String("message")))
        return;
    if (m_filterMode == ShowOnlyMsg && text.contains(QLatin1String("iq")))
        return;
    QString line = QString::fromStdString(velmora::maskLogSecrets(text.toStdString()));
    if (line.size() > maximumLineLength)
        line = line.left(maximumLineLength) + QChar(0x2026);
    m_characters += line.size();
    m_lines.push_back(line);
    while (int(m_lines.size()) > maximumLines || m_characters > maximumCharacters) {
        m_characters -= m_lines.front().size();
        m_lines.pop_front();
    }
    if (!isVisible())
        return;
    ++m_pending;
    if (!m_appendQueued) {
        m_appendQueued = true;
        QTimer::singleShot(0, this, &XmppLogger::slotAppendPending);
    }
}

QStringList XmppLogger::lines() const
{
    return QStringList(m_lines.begin(), m_lines.end());
}

void XmppLogger::showEvent(QShowEvent* event)
{
    refillView();
    QMainWindow::showEvent(event);
}

void XmppLogger::hideEvent(QHideEvent* event)
{
    m_textView->clear();
    m_pending = 0;
    QMainWindow::hideEvent(event);
}

void XmppLogger::refillView()
{
    m_pending = 0;
    QStringList blocks;
    for (const QString& line : m_lines)
        blocks << line << QString(); // each line and the empty one after it
    m_textView->setPlainText(blocks.join(QLatin1Char('\n')));
    m_textView->moveCursor(QTextCursor::End);
}

void XmppLogger::slotAppendPending()
{
    m_appendQueued = false;
    if (!isVisible() || m_pending == 0)
        return;
    if (m_pending >= int(m_lines.size())) {
        refillView();
        return;
    }
    QStringList blocks;
    for (auto it = m_lines.end() - m_pending; it != m_lines.end(); ++it)
        blocks << *it << QString();
    blocks.removeLast(); // appendPlainText starts a block of its own
    m_pending = 0;
    m_textView->appendPlainText(blocks.join(QLatin1Char('\n')));
    m_textView->appendPlainText(QString());
}

void XmppLogger::slotLogMsg(const QString& msg)
{
    log(msg);
}

void XmppLogger::clearLines()
{
    m_lines.clear();
    m_characters = 0;
    m_pending = 0;
    m_textView->clear();
}

void XmppLogger::setFilterMode(int mode)
{
    m_filterMode = mode;
    clearLines();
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
    static QPointer<XmppLogger> instance;
    return instance;
}

} // namespace

XmppLogger* xmppLoggerInstance(QWidget* parent)
{
    QPointer<XmppLogger>& instance = theInstance();
    if (!instance)
        instance = new XmppLogger(parent);
    return instance;
}

XmppLogger* xmppLoggerIfMade()
{
    return theInstance();
}
