#pragma once
// The request methods of the connection thread, one per workgroup request
// (`GlooxClient::sendWorkgroup<Name>`), the request to the tag service and the chat-room message.
// Each converts its arguments to the library's UTF-8 strings in the caller's thread and posts
// the client's send operation of the same name, with the same arguments in the same order, to
// the connection thread, where it runs after everything posted before. The first argument is
// the destination; a workgroup request without one is not sent. A request may carry a key on
// the connection, by which its answer names it: the caller's (KeyScope), or by default
// "monitor-join" its chat session id and "qualitycheck-submit" the session id it checks
// (keyedRequest).
//
// Defined in WorkgroupRequests.cpp (the core families) and WorkgroupToolRequests.cpp (the agent
// tools). `GlooxClient` derives from this class and supplies the posting.

#include <QString>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

namespace velmora {
class Client;
}

class WorkgroupRequests {
public:
    virtual ~WorkgroupRequests() = default;

    // Chat sessions
    void sendWorkgroupAcceptChat(const QString& to, const QString& userjid, const QString& nickname,
                                 const QString& chatsessionid, const QString& agentnickname,
                                 const QString& agentavatar);
    void sendWorkgroupCloseSession(const QString& to, const QString& userjid, const QString& chatsessionid);
    void sendWorkgroupCloseSessionByuser(const QString& to, const QString& userjid, const QString& chatsessionid);
    void sendWorkgroupCloseSessionByagent(const QString& to, const QString& userjid, const QString& chatsessionid);
    void sendWorkgroupBlock(const QString& to, const QString& userjid, const QString& nickname,
                            const QString& blockreason);
    void sendWorkgroupMessageReceived(const QString& to, const QString& userjid, const QString& msgpacketid);
    void sendWorkgroupQuit(const QString& to);
    void sendWorkgroupPingWeb(const QString& to, const QString& fulljid);
    void sendWorkgroupMsgPreKnow(const QString& to, const QString& fulljid);
    // Evaluations and session subjects
    void sendWorkgroupRate(const QString& to, const QString& userjid);
    void sendWorkgroupEvaluateChat(const QString& to, const QString& username, const QString& nickname,
                                   const QString& subject, const QString& evaluation, const QString& remark);
    void sendWorkgroupChatSessionEvaluate(const QString& to, const QString& chatsessionid, const QString& userjid,
                                          const QString& subject, const QString& evaluation, const QString& remark);
    void sendWorkgroupChatSessionQuery(const QString& to, const QString& chatsessionid);
    void sendWorkgroupChatSessionSubjectAdd(const QString& to, const QString& parentid, const QString& content);
    void sendWorkgroupChatSessionSubjectUpdate(const QString& to, const QString& id, const QString& content);
    void sendWorkgroupChatSessionSubjectDelete(const QString& to, const QString& id);
    void sendWorkgroupChatSessionSubjectQuery(const QString& to, const QString& parentid);
    // Transfers
    void sendWorkgroupTransferChat(const QString& to, const QString& userjid, const QString& usernickname,
                                   const QString& agentjid, const QString& comment, const QString& chatsessionid);
    void sendWorkgroupTransferChatAccept(const QString& to, const QString& userjid, const QString& usernickname,
                                         const QString& agentjid, const QString& agentnickname,
                                         const QString& agentavatarurl, const QString& chatsessionid);
    void sendWorkgroupTransferChatReject(const QString& to, const QString& jid, const QString& agent,
                                         const QString& muc, const QString& id);
    // File offers
    void sendWorkgroupSendFileRequest(const QString& to, const QString& receiverjid, const QString& filename);
    // Visitor data
    void sendWorkgroupRemarkQuery(const QString& to, const QString& jid);
    void sendWorkgroupRemarkSave(const QString& to, const QString& jid, const QString& remark,
                                 const QString& remarknickname);
    void sendWorkgroupVCardNoteQuery(const QString& to, const QString& username);
    void sendWorkgroupVCardNoteUpdate(const QString& to, const QString& username, const QString& sex,
                                      const QString& nickname, const QString& type, const QString& mobile,
                                      const QString& email, const QString& address, const QString& birthday,
                                      const QString& job);
    void sendWorkgroupDeviceInfoAndroidQuery(const QString& to, const QString& username);
    void sendWorkgroupDeviceInfoiOSQuery(const QString& to, const QString& username);
    void sendWorkgroupDeviceInfoWebQuery(const QString& to, const QString& username);
    void sendWorkgroupAddToCRM(const QString& to, const QString& username, const QString& sex, const QString& nickname,
                               const QString& fromclient, const QString& category, const QString& country,
                               const QString& province, const QString& city, const QString& qq, const QString& email,
                               const QString& tel, const QString& mobile, const QString& company,
                               const QString& department, const QString& job, const QString& address,
                               const QString& remark, const QString& callback, const QString& follow);
    // Message records and history
    void sendWorkgroupMessage(const QString& to, const QString& userjid, const QString& agentjid,
                              const QString& fromindex);
    void sendWorkgroupMessageAgent(const QString& to, const QString& userjid);
    void sendWorkgroupMessageCount(const QString& to, const QString& userjid, const QString& agentjid);
    void sendWorkgroupMessageRecordSession(const QString& to, const QString& userjid, const QString& chatsessionid,
                                           const QString& fromindex);
    void sendWorkgroupMessageSession(const QString& to, const QString& userjid);
    void sendWorkgroupHistoryConversation(const QString& to, const QString& fromindex);
    void sendWorkgroupHistoryConversationCount(const QString& to);
    void sendWorkgroupHistoryChatSessionDetail(const QString& to, const QString& chatsessionid);
    void sendWorkgroupHistoryChatSessionMsg(const QString& to, const QString& chatsessionid);
    void sendWorkgroupLeaveMessageReply(const QString& to, const QString& sessionid, const QString& subject,
                                        const QString& content);
    void sendWorkgroupLeaveMessageReplyQuery(const QString& to, const QString& sessionid);
    // Canned responses
    void sendWorkgroupQueryCUWCategory(const QString& to);
    void sendWorkgroupQueryCUWCategoryItems(const QString& to, const QString& categoryid);
    void sendWorkgroupCUWCategoryAdd(const QString& to, const QString& content);
    void sendWorkgroupCUWCategoryUpdate(const QString& to, const QString& id, const QString& text);
    void sendWorkgroupCUWCategoryDelete(const QString& to, const QString& id);
    void sendWorkgroupCUWCategoryItemAdd(const QString& to, const QString& categoryid, const QString& content);
    void sendWorkgroupCUWItemUpdate(const QString& to, const QString& id, const QString& text);
    void sendWorkgroupCUWItemDelete(const QString& to, const QString& id);
    // Knowledge base
    void sendWorkgroupKnowledgeHumanAdd(const QString& to, const QString& parentid, const QString& title,
                                        const QString& content, const QString& html);
    void sendWorkgroupKnowledgeHumanUpdate(const QString& to, const QString& id, const QString& title,
                                           const QString& content, const QString& html);
    void sendWorkgroupKnowledgeHumanDelete(const QString& to, const QString& id);
    void sendWorkgroupKnowledgeHumanQuery(const QString& to, const QString& parentid);
    void sendWorkgroupKnowledgeRobotAdd(const QString& to, const QString& parentid, const QString& title,
                                        const QString& content);
    void sendWorkgroupKnowledgeRobotUpdate(const QString& to, const QString& id, const QString& title,
                                           const QString& content);
    void sendWorkgroupKnowledgeRobotDelete(const QString& to, const QString& id);
    void sendWorkgroupKnowledgeRobotQuery(const QString& to, const QString& parentid);
    void sendWorkgroupKnowledgeFileAdd(const QString& to, const QString& filename, const QString& filebytes,
                                       const QString& url);
    void sendWorkgroupKnowledgeFileDelete(const QString& to, const QString& id);
    void sendWorkgroupKnowledgeFileQuery(const QString& to);
    // Notices
    void sendWorkgroupNoticeAll(const QString& to, const QString& id, const QString& type, const QString& title,
                                const QString& content, const QString& invalidatetime);
    void sendWorkgroupNoticeGroup(const QString& to, const QString& id, const QString& type, const QString& title,
                                  const QString& content, const QString& groupname, const QString& invalidatetime);
    void sendWorkgroupNoticeAgent(const QString& to, const QString& id, const QString& type, const QString& title,
                                  const QString& content, const QString& agentname, const QString& invalidatetime);
    void sendWorkgroupNoticeSave(const QString& to, const QString& id, const QString& type, const QString& title,
                                 const QString& content, const QString& receivertype, const QString& receivernames,
                                 const QString& invalidatetime);
    void sendWorkgroupNoticeSend(const QString& to, const QString& id);
    void sendWorkgroupNoticeUpdate(const QString& to, const QString& id, const QString& type, const QString& title,
                                   const QString& content, const QString& receivertype, const QString& receivernames,
                                   const QString& invalidatetime);
    void sendWorkgroupNoticeDelete(const QString& to, const QString& id);
    void sendWorkgroupNoticeFileAdd(const QString& to, const QString& filename, const QString& filebytes,
                                    const QString& url, const QString& noticeid, const QString& islastone);
    void sendWorkgroupNoticeFileSave(const QString& to, const QString& filename, const QString& filebytes,
                                     const QString& url, const QString& noticeid);
    void sendWorkgroupNoticeFileDelete(const QString& to, const QString& fileid);
    void sendWorkgroupNoticeFileQuery(const QString& to, const QString& noticeid);
    // Quality check
    void sendWorkgroupQualityCheckQuery(const QString& to, const QString& sessionid);
    void sendWorkgroupQualityCheckSubmit(const QString& to, const QString& sessionid, const QString& fulljid,
                                         const QString& checktype, const QString& agentname,
                                         const QString& checkscoretype, const QString& subject,
                                         const QString& totalscore, const QString& servicespacscore,
                                         const QString& explaintechscore, const QString& busisolutionscore,
                                         const QString& wordcorrectscore, const QString& serviceefficiency,
                                         const QString& comment);
    void sendWorkgroupQualityCheckComplain(const QString& to, const QString& sessionid, const QString& complain);
    void sendWorkgroupQualityReCheckQuery(const QString& to, const QString& sessionid);
    // Account
    void sendWorkgroupChangeNickname(const QString& to, const QString& nickname);
    void sendWorkgroupChangePassword(const QString& to, const QString& oldpassword, const QString& newpassword);
    void sendWorkgroupChangeStatus(const QString& to, const QString& status);
    void sendWorkgroupChangeAvatar(const QString& to, const QString& avatar);
    // Chat groups
    void sendWorkgroupCreateChatGroup(const QString& to, const QString& inviteejid, const QString& groupname,
                                      const QString& groupnickname);
    void sendWorkgroupChatGroupMembers(const QString& to, const QString& groupname);
    void sendWorkgroupChatGroupQuery(const QString& to);
    // Deletes the chat group and leaves its room, which would go on delivering its messages.
    void sendWorkgroupChatGroupDelete(const QString& to, const QString& groupname);
    // Monitoring
    void sendWorkgroupMonitorCurrentChats(const QString& to);
    void sendWorkgroupMonitorStats(const QString& to);
    void sendWorkgroupMonitorJoin(const QString& to, const QString& chatsessionid);
    void sendWorkgroupMonitorStop(const QString& to, const QString& chatsessionid);
    void sendWorkgroupMonitorSendMessage(const QString& to, const QString& chatsessionid, const QString& content);
    // Cooperation tasks
    void sendWorkgroupCoopTaskAdd(const QString& to, const QString& chatsessionid, const QString& fulljid,
                                  const QString& mobile, const QString& questiontype, const QString& dealworkgroup,
                                  const QString& emergencytype, const QString& deadline, const QString& description);
    void sendWorkgroupCoopTaskAnswer(const QString& to, const QString& id, const QString& answer);
    // Statistics
    void sendWorkgroupAgentRank(const QString& to);
    void sendWorkgroupStats(const QString& to, const QString& userjid);

    // To the tag service of the settings: no destination.
    void sendWorkgroupUserTag(const QString& username);
    // One message of type groupchat to a chat room; no message session, nothing stored. False
    // when it cannot go out.
    bool sendGroupChatMessage(const QString& roomJid, const QString& body);

    // While one lives, the requests made on `requests` carry `key` (when not empty) on the
    // connection, in place of their own: the answer to each, result or error, names it. For the
    // caller's thread; scopes nest.
    class KeyScope {
    public:
        KeyScope(WorkgroupRequests& requests, const QString& key)
            : m_requests(requests)
            , m_outer(std::exchange(requests.m_requestKey, key))
        {
        }
        ~KeyScope() { m_requests.m_requestKey = m_outer; }
        KeyScope(const KeyScope&) = delete;
        KeyScope& operator=(const KeyScope&) = delete;

    private:
        WorkgroupRequests& m_requests;
        QString m_outer;
    };

    // Supplied by the connection thread.
    // False when the work cannot go out (no connection up): it is dropped.
    virtual bool post(std::function<void(velmora::Client&)> work, const char* what) = 0;
    virtual bool postRequest(const QString& to, std::function<void(velmora::Client&)> work, const char* what) = 0;
    // The same for an acknowledgement the service is owed for a stored row ("message-ack"): not
    // dropped for want of a ready stream, but sent once the agent's next stream is ready. `to`
    // may be empty (the workgroup is not known yet): it then goes to the workgroup that the
    // agent's next identity reply names. `work` sends it to the workgroup it is given.
    virtual void postAcknowledgement(const QString& to,
                                     std::function<void(velmora::Client&, const std::string& to)> work,
                                     const char* what) = 0;
    virtual QString username() const = 0;
    // Leaves a joined chat room (its bare JID); nothing when it is not joined.
    virtual void leaveRoom(const QString& roomJid) = 0;

private:
    // The family class that declares a send operation: the operation is called on that part of
    // the client, so the call needs no conversion of the member pointer to the derived client.
    template <class>
    struct MemberOf;
    template <class Member, class Owner>
    struct MemberOf<Member Owner::*> {
        using Class = Owner;
    };

    // Gives the request with this IQ id its key on the client.
    static void labelRequest(velmora::Client& client, const std::string& id, const std::string& key);

    // Posts the client's send operation Send with the destination and the values, converted here;
    // the request carries the key of the KeyScope around the call, if any.
    template <auto Send, class... Values>
    void request(const char* what, const QString& to, const Values&... values)
    {
        keyedRequest<Send>(what, QString(), to, values...);
    }

    // The same, and the request's IQ id gets a key on the connection (the KeyScope's, else
    // defaultKey; none when both are empty): a result to it then reaches
    // `SingleApplication::signalWorkgroupRequestAnswered` with the key, an error reply
    // `SingleApplication::signalWorkgroupRequestRefused`. The record belongs to the connection (it
    // ends with it) and forgets the oldest unanswered requests when full.
    template <auto Send, class... Values>
    void keyedRequest(const char* what, const QString& defaultKey, const QString& to, const Values&... values)
    {
        const QString& key = m_requestKey.isEmpty() ? defaultKey : m_requestKey;
        postRequest(
            to,
            [key = key.toStdString(),
             arguments = std::make_tuple(to.toStdString(), values.toStdString()...)](velmora::Client& client) {
                auto& family = static_cast<typename MemberOf<decltype(Send)>::Class&>(client);
                const std::string id =
                    std::apply([&family](const auto&... utf8) { return (family.*Send)(utf8...); }, arguments);
                if (!id.empty() && !key.empty())
                    labelRequest(client, id, key);
            },
            what);
    }

    QString m_requestKey; // the KeyScope's (caller's thread)
};
