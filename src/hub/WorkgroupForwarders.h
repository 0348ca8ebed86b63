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
// `SingleApplication` derives from this class and decides when the request goes out. Each
// forwarder returns whether the request goes out: false while no connection is up (it is
// dropped, never sent later), so that a caller changes nothing it would show as done.

#include "hub/WorkgroupRequests.h"

#include <QString>

#include <functional>
#include <utility>

class WorkgroupForwarders {
public:
    virtual ~WorkgroupForwarders() = default;

    // Chat sessions
    bool sendWorkgroupBlock(const QString& userjid, const QString& nickname, const QString& blockreason);
    // Evaluations and session subjects
    bool sendWorkgroupRate(const QString& userjid);
    bool sendWorkgroupEvaluateChat(const QString& username, const QString& nickname, const QString& subject,
                                   const QString& evaluation, const QString& remark);
    bool sendWorkgroupChatSessionEvaluate(const QString& chatsessionid, const QString& userjid, const QString& subject,
                                          const QString& evaluation, const QString& remark);
    bool sendWorkgroupChatSessionQuery(const QString& chatsessionid);
    bool sendWorkgroupChatSessionSubjectAdd(const QString& parentid, const QString& content);
    bool sendWorkgroupChatSessionSubjectUpdate(const QString& id, const QString& content);
    bool sendWorkgroupChatSessionSubjectDelete(const QString& id);
    bool sendWorkgroupChatSessionSubjectQuery(const QString& parentid);
    // File offers
    bool sendWorkgroupSendFileRequest(const QString& receiverjid, const QString& filename);
    // Visitor data
    bool sendWorkgroupRemarkQuery(const QString& jid);
    bool sendWorkgroupRemarkSave(const QString& jid, const QString& remark, const QString& remarknickname);
    bool sendWorkgroupVCardNoteQuery(const QString& username);
    bool sendWorkgroupVCardNoteUpdate(const QString& username, const QString& sex, const QString& nickname,
                                      const QString& type, const QString& mobile, const QString& email,
                                      const QString& address, const QString& birthday, const QString& job);
    bool sendWorkgroupDeviceInfoAndroidQuery(const QString& username);
    bool sendWorkgroupDeviceInfoiOSQuery(const QString& username);
    bool sendWorkgroupDeviceInfoWebQuery(const QString& username);
    bool sendWorkgroupAddToCRM(const QString& username, const QString& sex, const QString& nickname,
                               const QString& fromclient, const QString& category, const QString& country,
                               const QString& province, const QString& city, const QString& qq, const QString& email,
                               const QString& tel, const QString& mobile, const QString& company,
                               const QString& department, const QString& job, const QString& address,
                               const QString& remark, const QString& callback, const QString& follow);
    // Message records and history
    bool sendWorkgroupMessage(const QString& userjid, const QString& agentjid, const QString& fromindex);
    bool sendWorkgroupMessageAgent(const QString& userjid);
    bool sendWorkgroupMessageCount(const QString& userjid, const QString& agentjid);
    bool sendWorkgroupMessageRecordSession(const QString& userjid, const QString& chatsessionid,
                                           const QString& fromindex);
    bool sendWorkgroupMessageSession(const QString& userjid);
    bool sendWorkgroupHistoryConversation(const QString& fromindex);
    bool sendWorkgroupHistoryChatSessionDetail(const QString& chatsessionid);
    bool sendWorkgroupHistoryChatSessionMsg(const QString& chatsessionid);
    bool sendWorkgroupLeaveMessageReply(const QString& sessionid, const QString& subject, const QString& content);
    bool sendWorkgroupLeaveMessageReplyQuery(const QString& sessionid);
    // Canned responses
    bool sendWorkgroupCUWCategoryAdd(const QString& content);
    bool sendWorkgroupCUWCategoryUpdate(const QString& id, const QString& text);
    bool sendWorkgroupCUWCategoryDelete(const QString& id);
    bool sendWorkgroupCUWCategoryItemAdd(const QString& categoryid, const QString& content);
    bool sendWorkgroupCUWItemUpdate(const QString& id, const QString& text);
    bool sendWorkgroupCUWItemDelete(const QString& id);
    // Knowledge base
    bool sendWorkgroupKnowledgeHumanAdd(const QString& parentid, const QString& title, const QString& content,
                                        const QString& html);
    bool sendWorkgroupKnowledgeHumanUpdate(const QString& id, const QString& title, const QString& content,
                                           const QString& html);
    bool sendWorkgroupKnowledgeHumanDelete(const QString& id);
    bool sendWorkgroupKnowledgeHumanQuery(const QString& parentid);
    bool sendWorkgroupKnowledgeRobotAdd(const QString& parentid, const QString& title, const QString& content);
    bool sendWorkgroupKnowledgeRobotUpdate(const QString& id, const QString& title, const QString& content);
    bool sendWorkgroupKnowledgeRobotDelete(const QString& id);
    bool sendWorkgroupKnowledgeRobotQuery(const QString& parentid);
    bool sendWorkgroupKnowledgeFileAdd(const QString& filename, const QString& filebytes, const QString& url);
    bool sendWorkgroupKnowledgeFileDelete(const QString& id);
    bool sendWorkgroupKnowledgeFileQuery();
    // Notices
    bool sendWorkgroupNoticeAll(const QString& id, const QString& type, const QString& title, const QString& content,
                                const QString& invalidatetime);
    bool sendWorkgroupNoticeGroup(const QString& id, const QString& type, const QString& title, const QString& content,
                                  const QString& groupname, const QString& invalidatetime);
    bool sendWorkgroupNoticeAgent(const QString& id, const QString& type, const QString& title, const QString& content,
                                  const QString& agentname, const QString& invalidatetime);
    bool sendWorkgroupNoticeSave(const QString& id, const QString& type, const QString& title, const QString& content,
                                 const QString& receivertype, const QString& receivernames,
                                 const QString& invalidatetime);
    bool sendWorkgroupNoticeSend(const QString& id);
    bool sendWorkgroupNoticeUpdate(const QString& id, const QString& type, const QString& title, const QString& content,
                                   const QString& receivertype, const QString& receivernames,
                                   const QString& invalidatetime);
    bool sendWorkgroupNoticeDelete(const QString& id);
    bool sendWorkgroupNoticeFileAdd(const QString& filename, const QString& filebytes, const QString& url,
                                    const QString& noticeid, const QString& islastone);
    bool sendWorkgroupNoticeFileSave(const QString& filename, const QString& filebytes, const QString& url,
                                     const QString& noticeid);
    bool sendWorkgroupNoticeFileDelete(const QString& fileid);
    bool sendWorkgroupNoticeFileQuery(const QString& noticeid);
    // Quality check
    bool sendWorkgroupQualityCheckQuery(const QString& sessionid);
    bool sendWorkgroupQualityCheckSubmit(const QString& sessionid, const QString& fulljid, const QString& checktype,
                                         const QString& agentname, const QString& checkscoretype,
                                         const QString& subject, const QString& totalscore,
                                         const QString& servicespacscore, const QString& explaintechscore,
                                         const QString& busisolutionscore, const QString& wordcorrectscore,
                                         const QString& serviceefficiency, const QString& comment);
    bool sendWorkgroupQualityCheckComplain(const QString& sessionid, const QString& complain);
    bool sendWorkgroupQualityReCheckQuery(const QString& sessionid);
    // Account
    bool sendWorkgroupChangeNickname(const QString& nickname);
    bool sendWorkgroupChangePassword(const QString& oldpassword, const QString& newpassword);
    bool sendWorkgroupChangeStatus(const QString& status);
    // Chat groups
    bool sendWorkgroupCreateChatGroup(const QString& inviteejid, const QString& groupname,
                                      const QString& groupnickname);
    bool sendWorkgroupChatGroupMembers(const QString& groupname);
    bool sendWorkgroupChatGroupDelete(const QString& groupname);
    // Monitoring
    bool sendWorkgroupMonitorCurrentChats();
    bool sendWorkgroupMonitorStats();
    bool sendWorkgroupMonitorJoin(const QString& chatsessionid);
    bool sendWorkgroupMonitorStop(const QString& chatsessionid);
    bool sendWorkgroupMonitorSendMessage(const QString& chatsessionid, const QString& content);
    // Cooperation tasks
    bool sendWorkgroupCoopTaskAdd(const QString& chatsessionid, const QString& fulljid, const QString& mobile,
                                  const QString& questiontype, const QString& dealworkgroup,
                                  const QString& emergencytype, const QString& deadline, const QString& description);
    bool sendWorkgroupCoopTaskAnswer(const QString& id, const QString& answer);
    // Statistics
    bool sendWorkgroupAgentRank();
    bool sendWorkgroupStats(const QString& userjid);

    // Calls the standard forwarder with the arguments, the request carrying the caller's key on
    // the connection: the answer to that very request names it, a result as
    // `SingleApplication::signalWorkgroupRequestAnswered(element, key)`, an error as
    // `SingleApplication::signalWorkgroupRequestRefused(element, key, condition)`, whatever the
    // order of the answers and whatever other requests of the element wait. A caller that must
    // know which of its requests an answer is for gives each request a key of its own.
    //
    //   app->sendKeyed(QStringLiteral("check-7"), &SingleApplication::sendWorkgroupQualityCheckSubmit, sessionid, ...);
    // False when the request did not go out (no connection up): nothing will answer that key.
    template <class... Parameters, class... Arguments>
    bool sendKeyed(const QString& key, bool (WorkgroupForwarders::*forwarder)(Parameters...),
                   const Arguments&... arguments)
    {
        return sendKeyed(key, [&] { return (this->*forwarder)(arguments...); });
    }
    // The same for the standard forwarders that `send` calls; `send` says whether its request
    // went out.
    bool sendKeyed(const QString& key, const std::function<bool()>& send)
    {
        struct Restore {
            QString& key;
            QString outer;
            ~Restore() { key = outer; }
        } restore{m_requestKey, std::exchange(m_requestKey, key)};
        return send();
    }

    using Request = std::function<void(WorkgroupRequests& client, const QString& workgroupJid)>;
    // Sends a request that needs the workgroup JID: `what` names it in the debug log. False when
    // it cannot go out (no connection up): nothing was sent, and nothing will be.
    virtual bool forwardRequest(const char* what, Request request) = 0;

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
    bool forward(const char* what, const Values&... values)
    {
        return forwardRequest(what, [=, key = m_requestKey](WorkgroupRequests& client, const QString& to) {
            const WorkgroupRequests::KeyScope keyed(client, key);
            (client.*Method)(to, values...);
        });
    }

    QString m_requestKey; // sendKeyed's, while it calls
};
