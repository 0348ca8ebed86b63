/*
 * Turns calls made with QString arguments into work for the connection thread. Most methods only
 * name a client operation and pass their arguments to the header's request template, which
 * converts them, checks for a KeyScope key and calls postRequest; once the operation has run there
 * and returned an IQ id, labelRequest ties the key to it. Four methods build their own work
 * instead: the message acknowledgement, the file offer, the user tag and the chat-room message,
 * and none of these picks up a KeyScope key. Captured values are std::string copies, so the posted
 * work does not depend on the caller's QStrings still existing.
 */
#include "hub/WorkgroupRequests.h"

#include "storage/Settings.h"
#include "workgroup/tools/Client.h"

#include <gloox/message.h>

// Runs on the connection thread, inside the work posted by keyedRequest, right after the send
// operation has returned its id; that caller has already ruled out an empty id or key. It is
// defined here because the header only forward-declares velmora::Client, and a direct member call
// in the template there would need the complete class.
void WorkgroupRequests::labelRequest(velmora::Client& client, const std::string& id, const std::string& key)
{
    client.labelRequest(id, key);
}

// --- Chat sessions ---

void WorkgroupRequests::sendWorkgroupAcceptChat(const QString& to, const QString& userjid, const QString& nickname,
                                                const QString& chatsessionid, const QString& agentnickname,
                                                const QString& agentavatar)
{
    // The template argument selects the operation and the string only names it for postRequest, so
    // the two must be kept in step by hand. Here the tuple holds six strings, the destination and
    // five values, and std::apply spreads them over the operation's parameters. A wrong count
    // fails to compile, but two swapped arguments do not, since all are strings. The operation
    // must not be overloaded in the client, or the type of Send could not be deduced.
    request<&velmora::Client::sendWorkgroupAcceptChat>("sendWorkgroupAcceptChat", to, userjid, nickname, chatsessionid,
                                                       agentnickname, agentavatar);
}

void WorkgroupRequests::sendWorkgroupCloseSession(const QString& to, const QString& userjid,
                                                  const QString& chatsessionid)
{
    // The key, if any, is read from m_requestKey during this call and not when the work runs, so a
    // KeyScope has to be alive here but may end before the request is sent.
    request<&velmora::Client::sendWorkgroupCloseSession>("sendWorkgroupCloseSession", to, userjid, chatsessionid);
}

void WorkgroupRequests::sendWorkgroupCloseSessionByuser(const QString& to, const QString& userjid,
                                                        const QString& chatsessionid)
{
    // The three close requests take the same three strings, so the member pointer is all that
    // tells them apart: naming a sibling here would compile and send the other request.
    request<&velmora::Client::sendWorkgroupCloseSessionByuser>("sendWorkgroupCloseSessionByuser", to, userjid,
                                                               chatsessionid);
}

void WorkgroupRequests::sendWorkgroupCloseSessionByagent(const QString& to, const QString& userjid,
                                                         const QString& chatsessionid)
{
    request<&velmora::Client::sendWorkgroupCloseSessionByagent>("sendWorkgroupCloseSessionByagent", to, userjid,
                                                                chatsessionid);
}

void WorkgroupRequests::sendWorkgroupBlock(const QString& to, const QString& userjid, const QString& nickname,
                                           const QString& blockreason)
{
    request<&velmora::Client::sendWorkgroupBlock>("sendWorkgroupBlock", to, userjid, nickname, blockreason);
}

// Takes a different path from its neighbours because an acknowledgement has to outlast a missing
// stream or a workgroup that is not known yet. An empty destination is therefore valid here, while
// request would not send without one. No key is attached, even inside a KeyScope.
void WorkgroupRequests::sendWorkgroupMessageReceived(const QString& to, const QString& userjid,
                                                     const QString& msgpacketid)
{
    // The lambda deliberately captures no destination: if it held the value of to from the time of
    // the call, an acknowledgement made with an empty one would still be empty when finally sent.
    postAcknowledgement(
        to,
        [userjid = userjid.toStdString(), msgpacketid = msgpacketid.toStdString()](velmora::Client& client,
                                                                                  const std::string& workgroup) {
            // Uses the workgroup handed in when the work runs, which is the one from the agent's
            // identity reply if the caller had none.
            client.sendWorkgroupMessageReceived(workgroup, userjid, msgpacketid);
        },
        "sendWorkgroupMessageReceived");
}

void WorkgroupRequests::sendWorkgroupQuit(const QString& to)
{
    // With no further values the parameter pack is empty, the tuple holds the destination alone
    // and the operation is called with one string.
    request<&velmora::Client::sendWorkgroupQuit>("sendWorkgroupQuit", to);
}

void WorkgroupRequests::sendWorkgroupPingWeb(const QString& to, const QString& fulljid)
{
    // The JID is forwarded as given; nothing here checks that it parses or carries a resource.
    request<&velmora::Client::sendWorkgroupPingWeb>("sendWorkgroupPingWeb", to, fulljid);
}

void WorkgroupRequests::sendWorkgroupMsgPreKnow(const QString& to, const QString& fulljid)
{
    request<&velmora::Client::sendWorkgroupMsgPreKnow>("sendWorkgroupMsgPreKnow", to, fulljid);
}

// --- Evaluations and session subjects ---

void WorkgroupRequests::sendWorkgroupRate(const QString& to, const QString& userjid)
{
    request<&velmora::Client::sendWorkgroupRate>("sendWorkgroupRate", to, userjid);
}

void WorkgroupRequests::sendWorkgroupEvaluateChat(const QString& to, const QString& username, const QString& nickname,
                                                  const QString& subject, const QString& evaluation,
                                                  const QString& remark)
{
    // Five values follow the destination, and the evaluation comes before the remark, as it does
    // in sendWorkgroupChatSessionEvaluate; the values before the subject differ between the two.
    request<&velmora::Client::sendWorkgroupEvaluateChat>("sendWorkgroupEvaluateChat", to, username, nickname, subject,
                                                         evaluation, remark);
}

// The session id comes before userjid here, the reverse of the accept and close requests above.
// Code copied from one to the other compiles with the two swapped.
void WorkgroupRequests::sendWorkgroupChatSessionEvaluate(const QString& to, const QString& chatsessionid,
                                                         const QString& userjid, const QString& subject,
                                                         const QString& evaluation, const QString& remark)
{
    request<&velmora::Client::sendWorkgroupChatSessionEvaluate>("sendWorkgroupChatSessionEvaluate", to, chatsessionid,
                                                                userjid, subject, evaluation, remark);
}

void WorkgroupRequests::sendWorkgroupChatSessionQuery(const QString& to, const QString& chatsessionid)
{
    request<&velmora::Client::sendWorkgroupChatSessionQuery>("sendWorkgroupChatSessionQuery", to, chatsessionid);
}

void WorkgroupRequests::sendWorkgroupChatSessionSubjectAdd(const QString& to, const QString& parentid,
                                                           const QString& content)
{
    // Add and query pass a parentid, update and delete an id. Both are plain strings, so the
    // compiler does not notice one given in place of the other.
    request<&velmora::Client::sendWorkgroupChatSessionSubjectAdd>("sendWorkgroupChatSessionSubjectAdd", to, parentid,
                                                                  content);
}

void WorkgroupRequests::sendWorkgroupChatSessionSubjectUpdate(const QString& to, const QString& id,
                                                              const QString& content)
{
    request<&velmora::Client::sendWorkgroupChatSessionSubjectUpdate>("sendWorkgroupChatSessionSubjectUpdate", to, id,
                                                                     content);
}

void WorkgroupRequests::sendWorkgroupChatSessionSubjectDelete(const QString& to, const QString& id)
{
    request<&velmora::Client::sendWorkgroupChatSessionSubjectDelete>("sendWorkgroupChatSessionSubjectDelete", to, id);
}

void WorkgroupRequests::sendWorkgroupChatSessionSubjectQuery(const QString& to, const QString& parentid)
{
    request<&velmora::Client::sendWorkgroupChatSessionSubjectQuery>("sendWorkgroupChatSessionSubjectQuery", to,
                                                                    parentid);
}

// --- Transfers ---

void WorkgroupRequests::sendWorkgroupTransferChat(const QString& to, const QString& userjid,
                                                  const QString& usernickname, const QString& agentjid,
                                                  const QString& comment, const QString& chatsessionid)
{
    // The session id comes last, after the free-text comment, and not directly after the user's
    // values.
    request<&velmora::Client::sendWorkgroupTransferChat>("sendWorkgroupTransferChat", to, userjid, usernickname,
                                                         agentjid, comment, chatsessionid);
}

void WorkgroupRequests::sendWorkgroupTransferChatAccept(const QString& to, const QString& userjid,
                                                        const QString& usernickname, const QString& agentjid,
                                                        const QString& agentnickname, const QString& agentavatarurl,
                                                        const QString& chatsessionid)
{
    // Seven strings reach the operation, the destination included. The first four match
    // sendWorkgroupTransferChat in order; after them the agent's nickname and avatar URL stand
    // where that request has its comment.
    request<&velmora::Client::sendWorkgroupTransferChatAccept>("sendWorkgroupTransferChatAccept", to, userjid,
                                                               usernickname, agentjid, agentnickname, agentavatarurl,
                                                               chatsessionid);
}

// Does not mirror the accept request: it has its own, shorter list of jid, agent, muc and id, so
// the arguments of an accept cannot simply be reused.
void WorkgroupRequests::sendWorkgroupTransferChatReject(const QString& to, const QString& jid, const QString& agent,
                                                        const QString& muc, const QString& id)
{
    request<&velmora::Client::sendWorkgroupTransferChatReject>("sendWorkgroupTransferChatReject", to, jid, agent, muc,
                                                               id);
}

// --- File offers ---

// --- Visitor data ---

void WorkgroupRequests::sendWorkgroupRemarkQuery(const QString& to, const QString& jid)
{
    request<&velmora::Client::sendWorkgroupRemarkQuery>("sendWorkgroupRemarkQuery", to, jid);
}

void WorkgroupRequests::sendWorkgroupRemarkSave(const QString& to, const QString& jid, const QString& remark,
                                                const QString& remarknickname)
{
    // The remark goes before its nickname.
    request<&velmora::Client::sendWorkgroupRemarkSave>("sendWorkgroupRemarkSave", to, jid, remark, remarknickname);
}

void WorkgroupRequests::sendWorkgroupVCardNoteQuery(const QString& to, const QString& username)
{
    request<&velmora::Client::sendWorkgroupVCardNoteQuery>("sendWorkgroupVCardNoteQuery", to, username);
}

void WorkgroupRequests::sendWorkgroupVCardNoteUpdate(const QString& to, const QString& username, const QString& sex,
                                                     const QString& nickname, const QString& type,
                                                     const QString& mobile, const QString& email,
                                                     const QString& address, const QString& birthday,
                                                     const QString& job)
{
    // Ten strings in all, each sent on even when empty: an empty QString becomes an empty
    // std::string and keeps its place, so a caller cannot leave a field out, only pass it empty.
    request<&velmora::Client::sendWorkgroupVCardNoteUpdate>("sendWorkgroupVCardNoteUpdate", to, username, sex, nickname,
                                                            type, mobile, email, address, birthday, job);
}

void WorkgroupRequests::sendWorkgroupDeviceInfoAndroidQuery(const QString& to, const QString& username)
{
    // The Android, iOS and Web queries are separate client operations with the same two arguments;
    // the caller has to choose the one that fits, as nothing here finds out the visitor's
    // platform.
    request<&velmora::Client::sendWorkgroupDeviceInfoAndroidQuery>("sendWorkgroupDeviceInfoAndroidQuery", to, username);
}

void WorkgroupRequests::sendWorkgroupDeviceInfoiOSQuery(const QString& to, const QString& username)
{
    request<&velmora::Client::sendWorkgroupDeviceInfoiOSQuery>("sendWorkgroupDeviceInfoiOSQuery", to, username);
}

void WorkgroupRequests::sendWorkgroupDeviceInfoWebQuery(const QString& to, const QString& username)
{
    request<&velmora::Client::sendWorkgroupDeviceInfoWebQuery>("sendWorkgroupDeviceInfoWebQuery", to, username);
}

void WorkgroupRequests::sendWorkgroupAddToCRM(const QString& to, const QString& username, const QString& sex,
                                              const QString& nickname, const QString& fromclient,
                                              const QString& category, const QString& country, const QString& province,
                                              const QString& city, const QString& qq, const QString& email,
                                              const QString& tel, const QString& mobile, const QString& company,
                                              const QString& department, const QString& job, const QString& address,
                                              const QString& remark, const QString& callback, const QString& follow)
{
    // Twenty strings, the destination and nineteen values. The order is not that of
    // sendWorkgroupVCardNoteUpdate: there mobile precedes email and address precedes job, here
    // email precedes tel and mobile, and address follows job. Compare each position with the
    // client's declaration when changing this list.
    request<&velmora::Client::sendWorkgroupAddToCRM>("sendWorkgroupAddToCRM", to, username, sex, nickname, fromclient,
                                                     category, country, province, city, qq, email, tel, mobile, company,
                                                     department, job, address, remark, callback, follow);
}

// --- Message records and history ---

void WorkgroupRequests::sendWorkgroupMessage(const QString& to, const QString& userjid, const QString& agentjid,
                                             const QString& fromindex)
{
    // The start index travels as text and is not parsed or range-checked on the way.
    request<&velmora::Client::sendWorkgroupMessage>("sendWorkgroupMessage", to, userjid, agentjid, fromindex);
}

void WorkgroupRequests::sendWorkgroupMessageAgent(const QString& to, const QString& userjid)
{
    request<&velmora::Client::sendWorkgroupMessageAgent>("sendWorkgroupMessageAgent", to, userjid);
}

void WorkgroupRequests::sendWorkgroupMessageCount(const QString& to, const QString& userjid, const QString& agentjid)
{
    request<&velmora::Client::sendWorkgroupMessageCount>("sendWorkgroupMessageCount", to, userjid, agentjid);
}

void WorkgroupRequests::sendWorkgroupMessageRecordSession(const QString& to, const QString& userjid,
                                                          const QString& chatsessionid, const QString& fromindex)
{
    // Selects by session id where sendWorkgroupMessage has the agent's JID in the same position,
    // so the two calls look alike but mean different things.
    request<&velmora::Client::sendWorkgroupMessageRecordSession>("sendWorkgroupMessageRecordSession", to, userjid,
                                                                 chatsessionid, fromindex);
}

void WorkgroupRequests::sendWorkgroupMessageSession(const QString& to, const QString& userjid)
{
    request<&velmora::Client::sendWorkgroupMessageSession>("sendWorkgroupMessageSession", to, userjid);
}

void WorkgroupRequests::sendWorkgroupHistoryConversation(const QString& to, const QString& fromindex)
{
    request<&velmora::Client::sendWorkgroupHistoryConversation>("sendWorkgroupHistoryConversation", to, fromindex);
}

void WorkgroupRequests::sendWorkgroupHistoryConversationCount(const QString& to)
{
    // Takes no start index, unlike sendWorkgroupHistoryConversation.
    request<&velmora::Client::sendWorkgroupHistoryConversationCount>("sendWorkgroupHistoryConversationCount", to);
}

void WorkgroupRequests::sendWorkgroupHistoryChatSessionDetail(const QString& to, const QString& chatsessionid)
{
    request<&velmora::Client::sendWorkgroupHistoryChatSessionDetail>("sendWorkgroupHistoryChatSessionDetail", to,
                                                                     chatsessionid);
}

void WorkgroupRequests::sendWorkgroupHistoryChatSessionMsg(const QString& to, const QString& chatsessionid)
{
    // Has the same signature as the detail request above; only the operation named here separates
    // them.
    request<&velmora::Client::sendWorkgroupHistoryChatSessionMsg>("sendWorkgroupHistoryChatSessionMsg", to,
                                                                  chatsessionid);
}

void WorkgroupRequests::sendWorkgroupLeaveMessageReply(const QString& to, const QString& sessionid,
                                                       const QString& subject, const QString& content)
{
    // The subject precedes the content, and both are passed through without a check for empty
    // text.
    request<&velmora::Client::sendWorkgroupLeaveMessageReply>("sendWorkgroupLeaveMessageReply", to, sessionid, subject,
                                                              content);
}

void WorkgroupRequests::sendWorkgroupLeaveMessageReplyQuery(const QString& to, const QString& sessionid)
{
    request<&velmora::Client::sendWorkgroupLeaveMessageReplyQuery>("sendWorkgroupLeaveMessageReplyQuery", to,
                                                                   sessionid);
}

// The sender is worked out here and not taken from the caller, and it is built in the caller's
// thread, so the offer carries the identity in force at the time of the call even if it is sent
// later. No '@' is added, so the domain suffix has to bring its own.
void WorkgroupRequests::sendWorkgroupSendFileRequest(const QString& to, const QString& receiverjid,
                                                     const QString& filename)
{
    // The sender is the agent's own full JID: user name, domain suffix and resource.
    const std::string sender = (username() + atGlooxDomain() + QLatin1Char('/') + xmppResource()).toStdString();
    // The destination is given twice: postRequest needs it to decide whether to send, and the work
    // needs its own copy to address the request. The operation's order is destination, receiver,
    // sender, file.
    postRequest(
        to,
        [to = to.toStdString(), receiver = receiverjid.toStdString(), sender, file = filename.toStdString()](
            velmora::Client& client) { client.sendWorkgroupSendFileRequest(to, receiver, sender, file); },
        "sendWorkgroupSendFileRequest");
}

// Goes through post and not postRequest, because there is no destination whose absence could hold
// the request back.
void WorkgroupRequests::sendWorkgroupUserTag(const QString& username)
{
    // The result of post is not passed on, so a caller does not learn that the request was dropped
    // for want of a connection.
    post([name = username.toStdString()](velmora::Client& client) { client.sendWorkgroupUserTag(name); },
         "sendWorkgroupUserTag");
}

// The result is that of post and tells whether the work was taken on. The JID is parsed later,
// inside the work, and has no influence on it.
bool WorkgroupRequests::sendGroupChatMessage(const QString& roomJid, const QString& body)
{
    return post(
        [room = roomJid.toStdString(), text = body.toStdString()](velmora::Client& client) {
            // The JID is built from the UTF-8 copy on the connection thread and converts to false
            // when it could not be parsed. The return below then leaves only the lambda, and no
            // message is built.
            const gloox::JID jid(room);
            if (!jid)
                return;
            // The groupchat type makes the room pass the message to all its occupants, the sender
            // included, so the agent's own text also comes back on the stream.
            client.send(gloox::Message(gloox::Message::Groupchat, jid, text));
        },
        "sendGroupChatMessage");
}
