/*
 * Keeps a window of log lines: log() filters a text, masks its secrets, cuts it to length and
 * appends it to a read-only view that drops its oldest blocks when full. The view's document is
 * also where lines() reads them back from, so clearing the view loses them for both. Choosing a
 * filter affects the texts logged from then on.
 */
#include "XmppLogger.h"

#include "workgroup/tools/LogSecretMask.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTextBlock>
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
    // The filter looks at the raw text, before masking and cutting, and leaves out the other kind;
    // a text with neither word passes in each mode.
    if (m_filterMode == ShowOnlyIQ && text.contains(QLatin1String("message")))
        return;
    if (m_filterMode == ShowOnlyMsg && text.contains(QLatin1String("iq")))
        return;
    // Masking comes before the cut, since a secret cut off at the limit might no longer be
    // recognised.
    QString line = QString::fromStdString(velmora::maskLogSecrets(text.toStdString()));
    if (line.size() > maximumLineLength)
        line = line.left(maximumLineLength) + QChar(0x2026);
    m_textView->appendPlainText(line);
    // This empty block is the second of the two that the view's limit allows for each line. A text
    // with line breaks takes more blocks, so fewer texts fit.
    m_textView->appendPlainText(QString());
}

QStringList XmppLogger::lines() const
{
    QStringList shown;
    // Skips the empty separators; a logged text with line breaks comes back as several entries.
    for (QTextBlock block = m_textView->document()->begin(); block.isValid(); block = block.next())
        if (!block.text().isEmpty())
            shown << block.text();
    return shown;
}

void XmppLogger::slotLogMsg(const QString& msg)
{
    log(msg);
}

void XmppLogger::setFilterMode(int mode)
{
    // Texts the old filter left out were not kept, so the view starts empty instead of mixing two
    // filters.
    m_filterMode = mode;
    m_textView->clear();
}

void XmppLogger::slotClearAction()
{
    m_textView->clear();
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

XmppLogger* xmppLoggerInstance(QWidget* parent)
{
    // The pointer becomes null when the window is destroyed, for instance with its parent, and the
    // next call makes a new one. The parent counts only in the call that creates the window.
    static QPointer<XmppLogger> instance;
    if (!instance)
        instance = new XmppLogger(parent);
    return instance;
}
