/*
 * Shows a conversation as bubbles in a read-only text view. loadChatHistory() starts afresh with
 * the stored messages of one visitor, and appendMessage() adds further ones below; both draw
 * through addBubble(). Stored messages are only counted, while appended ones are also kept in
 * m_appended.
 */
#include "QualityTranscript.h"

#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/HtmlEscape.h"
#include "storage/Jid.h"

#include <QScrollBar>
#include <QTextCursor>

QualityTranscript::QualityTranscript(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("qualityTranscript"));
    // Otherwise a click on a link would make the browser load it in place of the transcript.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
}

void QualityTranscript::loadChatHistory(const QString& visitorJid)
{
    // Runs before the early return below, so an empty JID or a missing store leaves an empty view,
    // not the previous visitor's messages.
    clearView();
    m_visitorJid = visitorJid;
    m_storedCount = 0;
    SingleApplication* app = appInstance();
    DatabaseManager* store = app ? app->databaseManager() : nullptr;
    if (!store || visitorJid.isEmpty())
        return;
    // The history is looked up by the JID's user part alone. Rows whose issend is "1" go to the
    // right, others to the left.
    for (const MessageTableRow& row : store->chatHistory(jidUserPart(visitorJid))) {
        addBubble(row.content, row.timestamp, row.issend == QLatin1String("1"));
        ++m_storedCount;
    }
}

void QualityTranscript::appendMessage(const QString& body, const QString& time, bool right)
{
    m_appended.append({body, time, right});
    addBubble(body, time, right);
}

void QualityTranscript::clearView()
{
    clear();
    m_appended.clear();
    m_storedCount = 0;
}

void QualityTranscript::addBubble(const QString& body, const QString& time, bool right)
{
    const QString align = right ? QStringLiteral("right") : QStringLiteral("left");
    const QString colour = right ? QStringLiteral("#d9f2c4") : QStringLiteral("#eeeeee");
    // The body is escaped before its line breaks become tags; the other way round, the tags would
    // show as text. Passing all four values to one arg() call keeps a "%1" typed in a message from
    // being taken as a placeholder.
    const QString html =
        QStringLiteral("<p align='center' style='color:#999999;font-size:small'>%1</p>"
                       "<table width='100%'><tr><td align='%2'><table cellpadding='6' style='background:%3'><tr><td>"
                       "%4</td></tr></table></td></tr></table>")
            .arg(htmlEscaped(time), align, colour, htmlEscaped(body).replace(QLatin1Char('\n'), "<br/>"));
    // A cursor of its own inserts at the end whatever the user has selected, and leaves that
    // selection alone.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertHtml(html);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
