/*
 * Shows a conversation as read-only plain text, filled from the local store or message by message,
 * and counts the messages shown.
 */
#include "chat/ChatEvaluateTranscript.h"

#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"

ChatEvaluateTranscript::ChatEvaluateTranscript(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
}

void ChatEvaluateTranscript::loadChatHistory(const QString& peerJid)
{
    // Cleared before the store is looked up, so without a store the page ends up empty.
    clearView();
    DatabaseManager* store = appInstance() ? appInstance()->databaseManager() : nullptr;
    if (!store)
        return;
    for (const MessageTableRow& row : store->chatHistory(jidUserPart(peerJid)))
        appendMessage(row.content, row.timestamp, row.issend == QLatin1String("1"));
}

void ChatEvaluateTranscript::appendMessage(const QString& body, const QString& time, bool right)
{
    // An agent's message at 10:15:00 gets the line "> 10:15:00", a visitor's just "10:15:00".
    appendPlainText((right ? QStringLiteral("> ") : QString()) + time);
    appendPlainText(body);
    ++m_messageCount;
}

void ChatEvaluateTranscript::clearView()
{
    clear();
    m_messageCount = 0;
}
