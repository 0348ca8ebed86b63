// The chat area's traffic: sending text, pictures and voice clips, the typing preview, the
// remark and statistics lines, blocking and closing.
#include "chat/ChatMiddleWidget.h"

#include "chat/ChatBlockDialog.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatInformationBox.h"
#include "chat/ChatTopRemarkWidget.h"
#include "composer/ChatFaceDialog.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsDialog.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ChatRecordVoiceDialog.h"
#include "composer/ChatVCardWidget.h"
#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QLabel>
#include <QTextEdit>

namespace {

bool isWeixinVisitor(const QString& jid)
{
    return isWeixinJid(jid) || isWeixinOpenJid(jid);
}

} // namespace

void ChatMiddleWidget::tellNotSent()
{
    showNotSent(this);
}

void ChatMiddleWidget::slotSendMessageButtonClicked()
{
    SingleApplication* app = appInstance();
    const QString text = m_input->toPlainText();
    // No chat, or a closed one (its input is off): nothing to send to.
    if (!app || m_currentJid.isEmpty() || !m_input->isEnabled() || text.trimmed().isEmpty())
        return;
    // As typed, blanks included. Shown and stored only once it went out; otherwise the text stays
    // in the input.
    if (!app->slotSendMessage(m_currentJid, text)) {
        tellNotSent();
        return;
    }
    m_records->appendOwnMessage(text, currentTimeString());
    emit signalSendMessage(m_currentJid, text); // the row shows it as the last message
    m_input->clear();
    m_drafts.remove(m_currentJid);
}

void ChatMiddleWidget::slotNetworkUploadFinished(const QString& networkReplayText, const QString&,
                                                 const QString& peerJid, const QString& chatsessionid)
{
    // The picture belongs to the chat it was uploaded in, whichever chat is open now: it is sent
    // and stored for that visitor and shown only while that chat is on view (opening the chat
    // later shows it from the store).
    SingleApplication* app = appInstance();
    if (!app || peerJid.isEmpty())
        return;
    if (!isLiveChat(peerJid, chatsessionid)) {
        qDebug("picture for a chat that has ended dropped");
        return;
    }
    const bool onView = !m_currentEnded && isCurrent(peerJid); // not an earlier, closed chat of the visitor
    if (!isWeixinVisitor(peerJid)) {
        if (!app->sendTxtMessage(peerJid, networkReplayText)) {
            tellNotSent();
            return;
        }
        if (onView)
            m_records->appendOwnMessage(networkReplayText, currentDateTimeString());
        return;
    }
    // A WeChat upload answers "<picture for the visitor>___<what the transcript shows>".
    const QStringList parts = networkReplayText.split(QStringLiteral("___"), Qt::KeepEmptyParts);
    if (parts.size() < 2) {
        showChatInformation(this, QStringLiteral("提示"), QStringLiteral("图片发送失败") + networkReplayText);
        return;
    }
    if (!app->sendImgMessage(peerJid, parts.at(0))) {
        tellNotSent();
        return;
    }
    if (onView)
        m_records->appendOwnMessage(parts.at(1), currentTimeString());
    if (DatabaseManager* store = app->databaseManager())
        store->insertChatMessage(jidUserPart(peerJid), parts.at(1), QStringLiteral("1"));
}

void ChatMiddleWidget::slotVoiceSend(const QString& fulljid, const QString& content, const QString& chatsessionid)
{
    if (fulljid.isEmpty())
        return;
    if (!isLiveChat(fulljid, chatsessionid)) {
        qDebug("voice clip for a chat that has ended dropped");
        return;
    }
    SingleApplication* app = appInstance();
    if (!app)
        return;
    if (!app->sendTxtMessage(fulljid, content)) {
        tellNotSent();
        return;
    }
    if (!m_currentEnded && isCurrent(fulljid)) // not an earlier, closed chat of the visitor
        m_records->appendOwnMessage(content, currentDateTimeString());
}

void ChatMiddleWidget::stopPreview()
{
    m_previewTimer.stop();
    m_previewLabel->clear();
}

void ChatMiddleWidget::slotMsgPreKnowTimeOut()
{
    if (m_currentJid.isEmpty() || isWeixinVisitor(m_currentJid))
        return;
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupMsgPreKnow(m_currentJid);
}

void ChatMiddleWidget::slotMsgPreKnow(const QString& fulljid, const QString& content)
{
    if (!isCurrent(fulljid))
        return;
    if (content.trimmed().isEmpty())
        m_previewLabel->clear();
    else
        m_previewLabel->setText(m_inputingText + outsideText(content));
}

void ChatMiddleWidget::slotRemarkReceived(const QString& userjid, const QString& remark, const QString& remarknickname)
{
    if (isCurrent(userjid))
        m_remark->setRemarkLine(m_noteNameText + outsideText(remarknickname) + QLatin1Char(' ') + m_noteText +
                                outsideText(remark));
}

void ChatMiddleWidget::slotStats(const QString& userjid, const QString& agentname, const QString& count,
                                 const QString& lasttimestamp)
{
    if (isCurrent(userjid))
        m_remark->setStatsLine(m_agentText + outsideText(agentname) + QLatin1Char(' ') + m_acceptText + count +
                               QLatin1Char(' ') + m_timeText + lasttimestamp);
}

void ChatMiddleWidget::slotBlockUserClicked()
{
    m_blockedChat = {m_currentJid, m_currentNickname, m_currentSessionId};
    blockDialog()->showForUser(m_currentJid, m_currentNickname);
}

void ChatMiddleWidget::slotUserBlocked()
{
    // The agent closes the blocked visitor's chat next, unless it has ended meanwhile.
    const Chat& chat = m_blockedChat;
    if (chat.fulljid.isEmpty())
        return;
    closeDialog()->showForChat(chat.fulljid, chat.nickname, chat.chatsessionid);
}

void ChatMiddleWidget::slotCloseSessionButtonClicked()
{
    closeDialog()->showForChat(m_currentJid, m_currentNickname, m_currentSessionId);
}

void ChatMiddleWidget::slotCloseChatSessionWithOutRate()
{
    closeChat({closeDialog()->fulljid(), closeDialog()->nickname(), closeDialog()->chatsessionid()});
}

void ChatMiddleWidget::slotCloseChatSessionWithRate()
{
    const Chat chat{closeDialog()->fulljid(), closeDialog()->nickname(), closeDialog()->chatsessionid()};
    if (closeChat(chat))
        appInstance()->sendWorkgroupRate(chat.fulljid);
}

bool ChatMiddleWidget::closeChat(const Chat& chat)
{
    SingleApplication* app = appInstance();
    if (chat.fulljid.isEmpty() || !app)
        return false;
    // Closing deletes the visitor's local messages: not while the close cannot go out.
    if (!app->closeSessionByAgent(chat.fulljid, chat.chatsessionid)) {
        showChatInformation(this, m_promotionText, m_offlineCloseText);
        return false;
    }
    if (DatabaseManager* store = app->databaseManager())
        store->deleteChatMessages(jidUserPart(chat.fulljid));
    chatEnded(chat.fulljid, chat.chatsessionid); // its row leaves the list
    emit signalCloseSession(chat.fulljid, chat.nickname, chat.chatsessionid);
    m_drafts.remove(chat.fulljid);
    return true;
}

void ChatMiddleWidget::slotCloseSession(const QString& fulljid, const QString&, const QString& chatsessionid)
{
    chatEnded(fulljid, chatsessionid); // its row has left the list
}

bool ChatMiddleWidget::isSameChat(const QString& jid, const QString& chatsessionid, const QString& otherJid,
                                  const QString& otherSessionId)
{
    if (jid.isEmpty() || otherJid.isEmpty() || jidBare(jid) != jidBare(otherJid))
        return false;
    return chatsessionid.isEmpty() || otherSessionId.isEmpty() || chatsessionid == otherSessionId;
}

bool ChatMiddleWidget::isLiveChat(const QString& fulljid, const QString& chatsessionid) const
{
    const auto opened = m_chatSessions.constFind(jidBare(fulljid));
    if (opened == m_chatSessions.constEnd())
        return chatsessionid.isEmpty(); // never opened here, or ended
    return isSameChat(fulljid, chatsessionid, fulljid, *opened);
}

void ChatMiddleWidget::chatEnded(const QString& fulljid, const QString& chatsessionid)
{
    if (fulljid.isEmpty())
        return;
    const QString bare = jidBare(fulljid);
    // An end that names no session is the end of the visitor's chat opened here.
    const QString session = chatsessionid.isEmpty() ? m_chatSessions.value(bare) : chatsessionid;
    if (m_chatSessions.contains(bare) && (session.isEmpty() || m_chatSessions.value(bare) == session))
        m_chatSessions.remove(bare);
    // A chat that ended has nothing left to close, and nobody to send an upload's answer to.
    if (m_closeDialog && m_closeDialog->isVisible() &&
        isSameChat(m_closeDialog->fulljid(), m_closeDialog->chatsessionid(), fulljid, session))
        m_closeDialog->close();
    m_toolbar->dropPeer(fulljid, session);
    if (isSameChat(m_blockedChat.fulljid, m_blockedChat.chatsessionid, fulljid, session))
        m_blockedChat = {}; // the block may still go out, but no close follows it
    // A closed chat on view stays: the visitor's leave or close after the agent closed it ends
    // nothing that is shown.
    if (!m_currentEnded && isSameChat(m_currentJid, m_currentSessionId, fulljid, session))
        showNoChat();
}

void ChatMiddleWidget::slotNoChatChosen()
{
    if (!m_currentJid.isEmpty())
        showNoChat();
}

void ChatMiddleWidget::showNoChat()
{
    // What is typed stays as the visitor's draft, as when another chat is opened.
    if (!m_input->toPlainText().isEmpty())
        m_drafts.insert(m_currentJid, m_input->toPlainText());
    m_currentJid.clear();
    m_currentNickname.clear();
    m_currentSessionId.clear();
    m_currentEnded = false;
    setChatControlsEnabled(false);
    m_input->clear();
    stopPreview();
    m_toolbar->setPeerJid(QString());
    m_vcard->clearVisitor();
    m_remark->clearLines();
    m_records->showNothing(); // later messages of that visitor do not show here
    emit signalNoChatShown();
}

void ChatMiddleWidget::slotTransferChatBeAccepted(const QString& userjid, const QString&, const QString&)
{
    chatEnded(userjid, QString()); // the visitor's chat here went to the colleague
}

void ChatMiddleWidget::slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString&,
                                                 const QString&, velmora::MessageKind kind)
{
    if (kind != velmora::MessageKind::Close)
        return;
    // The service hears that the visitor's close was seen, once: the hub sends nothing (false) for
    // a chat that has ended already, and there is nothing to tell the agent either way.
    if (SingleApplication* app = appInstance())
        app->closeSessionByUser(fulljid, sessionid);
    if (isCurrent(fulljid))
        stopPreview();
}

void ChatMiddleWidget::slotAgentSessionEnded()
{
    // Every window opened for one of the agent's chats closes by itself (AgentSessionWindow): the
    // chat area's own dialogs, the toolbar's and those of the visitor card (transfer, profile,
    // CRM, cooperation task).
    m_toolbar->dropAllPeers(); // uploads of the previous agent's chats go nowhere
    stopPreview();
    m_drafts.clear();
    m_chatSessions.clear();
    m_input->clear();
    m_currentJid.clear();
    m_currentNickname.clear();
    m_currentSessionId.clear();
    m_currentEnded = false;
    m_blockedChat = Chat();
    m_remark->clearLines();
    m_toolbar->setPeerJid(QString());
    m_records->loadChatHistory(QString()); // an empty page that takes nobody's messages
    m_vcard->setVisitor(QString(), QString(), QString(), false);
    setChatControlsEnabled(false);
}
