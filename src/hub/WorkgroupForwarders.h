#pragma once
// The standard forwarders of the application object: `SingleApplication::sendWorkgroup<Name>`
// takes the arguments of the connection thread's request method of the same name after the
// destination, and calls it with the workgroup JID first. The forwarders that do more are
// written in SingleApplication (sendWorkgroupUserTag, sendWorkgroupChangeAvatar,
// sendWorkgroupPingWeb, sendWorkgroupMsgPreKnow, sendWorkgroupMessageForOwnAgent,
// sendWorkgroupMessageCountForOwnAgent); the requests that the application makes on its own
// behalf (accepting, closing and transferring chats, acknowledgements, the identity's
// follow-ups) have none.
//
// `SingleApplication` derives from this class and decides when the request goes out.

#include "hub/WorkgroupRequests.h"

#include <QString>

#include <functional>
#include <utility>

class WorkgroupForwarders {
public:
    virtual ~WorkgroupForwarders() = default;

    // Chat sessions
    void sendWorkgroupBlock(const QString& userjid, const QString& nickname, const QString& blockreason);
    // Evaluations and session subjects
    void sendWorkgroupRate(const QString& userjid);
    void sendWorkgroupEvaluateChat(const QString& username, const QString& nickname, const QString& subject,
                                   const QString& evaluation, const QString& remark);
    void sendWorkgroupChatSessionEvaluate(const QString& chatsessionid, const QString& userjid, const QString& subject,
                                          const QString& evaluation, const QString& remark);
    void sendWorkgroupChatSessionQuery(const QString& chatsessionid);
    void sendWorkgroupChatSessionSubjectAdd(const QString& parentid, const QString& content);
    void sendWorkgroupChatSessionSubjectUpdate(const QString& id, const QString& content);
    void sendWorkgroupChatSessionSubjectDelete(const QString& id);
    void sendWorkgroupChatSessionSubjectQuery(const QString& parentid);
    // File offers
    void sendWorkgroupSendFileRequest(const QString& receiverjid, const QString& filename);
    // Visitor data
    void sendWorkgroupRemarkQuery(const QString& jid);
    void sendWorkgroupRemarkSave(const QString& jid, const QString& remark, const QString& remarknickname);
    void sendWorkgroupVCardNoteQuery(const QString& username);
    void sendWorkgroupVCardNoteUpdate(const QString& username, const QString& sex, const QString& nickname,
                                      const QString& type, const QString& mobile, const QString& email,
                                      const QString& address, const QString& birthday, const QString& job);
    void sendWorkgroupDeviceInfoAndroidQuery(const QString& username);
    void sendWorkgroupDeviceInfoiOSQuery(const QString& username);
    void sendWorkgroupDeviceInfoWebQuery(const QString& username);
    void sendWorkgroupAddToCRM(const QString& username, const QString& sex, const QString& nickname,
                               const QString& fromclient, const QString& category, const QString& country,
                               const QString& province, const QString& city, const QString& qq, const QString& email,
                               const QString& tel, const QString& mobile, const QString& company,
                               const QString& department, const QString& job, const QString& address,
                               const QString& remark, const QString& callback, const QString& follow);
    // Message records and history
    void sendWorkgroupMessage(const QString& userjid, const QString& agentjid, const QString& fromindex);
    void sendWorkgroupMessageAgent(const QString& userjid);
    void sendWorkgroupMessageCount(const QString& userjid, const QString& agentjid);
    void sendWorkgroupMessageRecordSession(const QString& userjid, const QString& chatsessionid,
                                           const QString& fromindex);
    void sendWorkgroupMessageSession(const QString& userjid);
    void sendWorkgroupHistoryConversation(const QString& fromindex);
    void sendWorkgroupHistoryChatSessionDetail(const QString& chatsessionid);
    void sendWorkgroupHistoryChatSessionMsg(const QString& chatsessionid);
    void sendWorkgroupLeaveMessageReply(const QString& sessionid, const QString& subject, const QString& content);
    void sendWorkgroupLeaveMessageReplyQuery(const QString& sessionid);
    // Canned responses
    void sendWorkgroupCUWCategoryAdd(const QString& content);
    void sendWorkgroupCUWCategoryUpdate(const QString& id, const QString& text);
    void sendWorkgroupCUWCategoryDelete(const QString& id);
    void sendWorkgroupCUWCategoryItemAdd(const QString& categoryid, const QString& content);
    void sendWorkgroupCUWItemUpdate(const QString& id, const QString& text);
    void sendWorkgroupCUWItemDelete(const QString& id);
    // Knowledge base
    void sendWorkgroupKnowledgeHumanAdd(const QString& parentid, const QString& title, const QString& content,
                                        const QString& html);
    void sendWorkgroupKnowledgeHumanUpdate(const QString& id, const QString& title, const QString& content,
                                           const QString& html);
    void sendWorkgroupKnowledgeHumanDelete(const QString& id);
    void sendWorkgroupKnowledgeHumanQuery(const QString& parentid);
    void sendWorkgroupKnowledgeRobotAdd(const QString& parentid, const QString& title, const QString& content);
    void sendWorkgroupKnowledgeRobotUpdate(const QString& id, const QString& title, const QString& content);
    void sendWorkgroupKnowledgeRobotDelete(const QString& id);
    void sendWorkgroupKnowledgeRobotQuery(const QString& parentid);
    void sendWorkgroupKnowledgeFileAdd(const QString& filename, const QString& filebytes, const QString& url);
    void sendWorkgroupKnowledgeFileDelete(const QString& id);
    void sendWorkgroupKnowledgeFileQuery();
    // Notices
    void sendWorkgroupNoticeAll(const QString& id, const QString& type, const QString& title, const QString& content,
                                const QString& invalidatetime);
    void sendWorkgroupNoticeGroup(const QString& id, const QString& type, const QString& title, const QString& content,
                                  const QString& groupname, const QString& invalidatetime);
    void sendWorkgroupNoticeAgent(const QString& id, const QString& type, const QString& title, const QString& content,
                                  const QString& agentname, const QString& invalidatetime);
    void sendWorkgroupNoticeSave(const QString& id, const QString& type, const QString& title, const QString& content,
                                 const QString& receivertype, const QString& receivernames,
                                 const QString& invalidatetime);
    void sendWorkgroupNoticeSend(const QString& id);
    void sendWorkgroupNoticeUpdate(const QString& id, const QString& type, const QString& title, const QString& content,
                                   const QString& receivertype, const QString& receivernames,
                                   const QString& invalidatetime);
    void sendWorkgroupNoticeDelete(const QString& id);
    void sendWorkgroupNoticeFileAdd(const QString& filename, const QString& filebytes, const QString& url,
                                    const QString& noticeid, const QString& islastone);
    void sendWorkgroupNoticeFileSave(const QString& filename, const QString& filebytes, const QString& url,
                                     const QString& noticeid);
    void sendWorkgroupNoticeFileDelete(const QString& fileid);
    void sendWorkgroupNoticeFileQuery(const QString& noticeid);
    // Quality check
    void sendWorkgroupQualityCheckQuery(const QString& sessionid);
    void sendWorkgroupQualityCheckSubmit(const QString& sessionid, const QString& fulljid, const QString& checktype,
                                         const QString& agentname, const QString& checkscoretype,
                                         const QString& subject, const QString& totalscore,
                                         const QString& servicespacscore, const QString& explaintechscore,
                                         const QString& busisolutionscore, const QString& wordcorrectscore,
                                         const QString& serviceefficiency, const QString& comment);
    void sendWorkgroupQualityCheckComplain(const QString& sessionid, const QString& complain);
    void sendWorkgroupQualityReCheckQuery(const QString& sessionid);
    // Account
    void sendWorkgroupChangeNickname(const QString& nickname);
    void sendWorkgroupChangePassword(const QString& oldpassword, const QString& newpassword);
    void sendWorkgroupChangeStatus(const QString& status);
    // Chat groups
    void sendWorkgroupCreateChatGroup(const QString& inviteejid, const QString& groupname,
                                      const QString& groupnickname);
    void sendWorkgroupChatGroupMembers(const QString& groupname);
    void sendWorkgroupChatGroupDelete(const QString& groupname);
    // Monitoring
    void sendWorkgroupMonitorCurrentChats();
    void sendWorkgroupMonitorStats();
    void sendWorkgroupMonitorJoin(const QString& chatsessionid);
    void sendWorkgroupMonitorStop(const QString& chatsessionid);
    void sendWorkgroupMonitorSendMessage(const QString& chatsessionid, const QString& content);
    // Cooperation tasks
    void sendWorkgroupCoopTaskAdd(const QString& chatsessionid, const QString& fulljid, const QString& mobile,
                                  const QString& questiontype, const QString& dealworkgroup,
                                  const QString& emergencytype, const QString& deadline, const QString& description);
    void sendWorkgroupCoopTaskAnswer(const QString& id, const QString& answer);
    // Statistics
    void sendWorkgroupAgentRank();
    void sendWorkgroupStats(const QString& userjid);

    // Calls the standard forwarder with the arguments, the request carrying the caller's key on
    // the connection: the answer to that very request names it, a result as
    // `SingleApplication::signalWorkgroupRequestAnswered(element, key)`, an error as
    // `SingleApplication::signalWorkgroupRequestRefused(element, key, condition)`, whatever the
    // order of the answers and whatever other requests of the element wait. A caller that must
    // know which of its requests an answer is for gives each request a key of its own.
    //
    //   app->sendKeyed(QStringLiteral("check-7"), &SingleApplication::sendWorkgroupQualityCheckSubmit, sessionid, ...);
    template <class... Parameters, class... Arguments>
    void sendKeyed(const QString& key, void (WorkgroupForwarders::*forwarder)(Parameters...),
                   const Arguments&... arguments)
    {
        sendKeyed(key, [&] { (this->*forwarder)(arguments...); });
    }
    // The same for the standard forwarders that `send` calls.
    void sendKeyed(const QString& key, const std::function<void()>& send)
    {
        struct Restore {
            QString& key;
            QString outer;
            ~Restore() { key = outer; }
        } restore{m_requestKey, std::exchange(m_requestKey, key)};
        send();
    }

    using Request = std::function<void(WorkgroupRequests& client, const QString& workgroupJid)>;
    // Sends a request that needs the workgroup JID: `what` names it in the debug log.
    virtual void forwardRequest(const char* what, Request request) = 0;

protected:
    // The request with the key of sendKeyed, when it is the caller: what each special forwarder
    // hands to forwardRequest, so that a keyed call of it is answered by its key too.
    Request withCallerKey(Request request) const
    {
        if (m_requestKey.isEmpty())
            return request;
        return [request = std::move(request), key = m_requestKey](WorkgroupRequests& client, const QString& to) {
            const WorkgroupRequests::KeyScope keyed(client, key);
            request(client, to);
        };
    }

private:
    // Forwards the request method Method with the workgroup JID and the values (and the key of
    // sendKeyed, when it is the caller), now or once the JID is known.
    template <auto Method, class... Values>
    void forward(const char* what, const Values&... values)
    {
        forwardRequest(what, [=, key = m_requestKey](WorkgroupRequests& client, const QString& to) {
            const WorkgroupRequests::KeyScope keyed(client, key);
            (client.*Method)(to, values...);
        });
    }

    QString m_requestKey; // sendKeyed's, while it calls
};
