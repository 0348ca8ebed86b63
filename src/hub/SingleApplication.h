#pragma once
// The application object and hub: the program's QApplication, the owner of every long-lived
// object, and the one place where the XMPP library's callbacks meet the widgets.
//
// Threads. The GUI thread owns this object and every widget; the connection thread
// (GlooxClient's ConnectionWorker) alone touches the XMPP library and runs every library callback, in the handler
// objects that this object owns (HubCallbacks, handlers/). A callback converts the library's
// values and hands them on: pure results as this object's signals (queued to the widgets),
// everything that reads or writes the hub's state (the workgroup identity, the counts, the
// maps, storage, tray balloons, follow-up requests) as a queued call to the GUI thread, in
// arrival order. The members here are therefore used in the GUI thread only.
//
// Widgets reach the hub through `appInstance` and connect to its signals. This header names no
// class of the XMPP library: what includes it needs neither the library's headers nor its
// handler interfaces.

#include "hub/ApplicationParts.h"
#include "hub/ConnectionFactory.h"
#include "hub/MessageKind.h"
#include "hub/SystemTexts.h"
#include "hub/VisitorSessions.h"
#include "hub/WorkgroupForwarders.h"
#include "hub/WorkgroupIdentity.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

class AgentSession;
class DatabaseManager;
class GlooxClient;
class SessionBacklog;
class QTimer;

namespace velmora {
class HubCallbacks;
class HubHandlerBase;
class StoredBurst;
class ConnectionHold;
struct IncomingChatMessage;
struct OutgoingChatMessage;
} // namespace velmora

class SingleApplication : public QApplication,
                          public WorkgroupForwarders { // the standard forwarders sendWorkgroup<Name>
    Q_OBJECT
public:
    // argc must live as long as the application (the toolkit keeps a reference). parts makes
    // the windows and players of the other subsystems; none: the application runs headless.
    // connections makes each login's connection; none: TCP and TLS to the server of the
    // settings (tests pass a FakeConnectionFactory, src/hub/testing).
    SingleApplication(int& argc, char** argv, std::unique_ptr<ApplicationParts> parts = nullptr,
                      std::unique_ptr<velmora::ConnectionFactory> connections = nullptr);
    // Ends the connection (the thread is given 3 s, also when the event loop quits), then
    // deletes the windows.
    ~SingleApplication() override;

    // --- Session data (GUI thread) -----------------------------------------------------------
    QString username() const; // the login user name; the agent's bare JID is it at the XMPP domain
    QString password() const;
    // After the server has confirmed a change of the agent's password: the next login (also the
    // login dialog's automatic one) uses the new password.
    void setPassword(const QString& password);
    QString nickname() const { return m_nickname; }
    void setNickname(const QString& nickname) { m_nickname = nickname; }
    QString avatarUrl() const { return m_avatarUrl; }
    // The nickname that the workgroup roster of the agent's session gives the colleague of this
    // JID (any resource); empty when the roster names the colleague without one, or not at all.
    QString colleagueNickname(const QString& jid) const;
    QString workgroupJid() const { return m_identity.workgroupJid; }
    int maxChats() const; // 1 before the identity reply; 0 when the server sent no number
    QString workgroupNickname() const { return m_identity.workgroupNickname; }
    QString token() const { return m_identity.webToken; }
    const WorkgroupIdentity& workgroupIdentity() const { return m_identity; }
    QString currentRoomJid() const { return m_currentRoomJid; }
    bool isConnected() const { return m_connected; }
    bool isRememberPasswordChecked() const;
    // Visitors in the waiting queue, as the waiting queue reports them; read by the quit guard.
    void setWaitingCount(int count) { m_waitingCount = count; }
    int waitingCount() const { return m_waitingCount; }
    int unevaluatedCount() const { return m_unevaluatedCount; }
    int outstandingPings() const { return m_outstandingPings; }
    const SystemTexts& systemTexts() const { return m_texts; }
    // Why the last stream ended: the server's text, and whether it says that the same
    // account logged in elsewhere.
    bool isReplacedByNewConnection() const;
    QString streamErrorText() const;
    // The connection thread, for diagnostics (its state and counters); widgets never send through it.
    const GlooxClient& connectionThread() const { return *m_glooxClient; }

    // --- Owned objects ----------------------------------------------------------------------
    // The agent's session: its number, its agent, its start and its end (AgentSession.h).
    AgentSession& agentSession() const { return *m_agentSession; }
    DatabaseManager* databaseManager() const { return m_databaseManager; }
    // What the pages made after the login catch up on (SessionBacklog.h).
    SessionBacklog* backlog() const { return m_backlog; }
    Downloader* downloader() const { return m_parts->downloader(); }
    VoiceClipPlayer* voicePlayer() const { return m_parts->voicePlayer(); }
    ChatUnEvaluatedDialog* unEvaluatedDialog() const { return m_parts->unEvaluatedDialog(); }
    SettingsDialog* settingsDialog() const { return m_parts->settingsDialog(); }
    void showSessionSubjectSettings() { m_parts->showSessionSubjectSettings(); }
    MyQuickTimePlayer* quickTimePlayer() const { return m_parts->quickTimePlayer(); }

    // --- Windows and tray balloons (GUI thread) -----------------------------------------------
    void showLoginDialog();
    void showMainWindow();
    void showNewsWindow();
    // Balloons of the tray icon for 1000 ms: the hub's and the widgets' way to report results.
    void showTrayMessage(const QString& title, const QString& text);
    void showTrayWarning(const QString& title, const QString& text);
    void showTrayCritical(const QString& title, const QString& text);

    // --- The live connection (GUI thread) ------------------------------------------------------
    void setOnline();
    void setAway();
    void queryRoster();
    // Joins a chat room (room@conference-domain) with the login user name as nickname; the
    // room joined last is the current room. Rooms stay joined until the connection ends. Whether
    // the join went out (not while no stream is up).
    bool joinChatGroup(const QString& room);

    // --- Incoming chat messages (GUI thread) ---------------------------------------------------
    // The visitor-to-session map and the join times (tests replace its clock).
    VisitorSessions& visitorSessions() { return m_visitorSessions; }
    // Plays "type.wav" of the working directory unless "doPlayMessageVoice" is "0".
    void playMessageSound();

    // --- Outgoing messages and session operations (GUI thread) -----------------------------------
    // Each send and each session operation returns whether it went out: false while no connection
    // is up, and then nothing is sent, stored or changed (the caller shows nothing as done and
    // tells the agent).
    //
    // A message to a visitor: to the workgroup JID with the chat session id held for the visitor,
    // or, for a WeChat visitor, a WeChat body to the visitor's own JID. Stored as sent.
    bool sendMessageOfType(const QString& jid, const QString& body, const QString& type);
    bool sendTxtMessage(const QString& jid, const QString& body);
    bool sendImgMessage(const QString& jid, const QString& body);
    // A text of the workstation's own to a visitor (the waiting queue's place notice), sent as a
    // text message but not stored: it is nobody's words in the chat, so no view shows it as the
    // agent's.
    // Made on what the workstation read, it waits, like the accept, while the agent is not yet
    // known on the connection; nothing shows it, so nobody is told when it is dropped.
    void sendNotice(const QString& jid, const QString& body);
    // The session operations take the session id held for the visitor in preference to the one passed.
    bool acceptChat(const QString& fulljid, const QString& nickname, const QString& sessionid);
    // The accept the workstation makes by itself on a join it read: it may come before the agent
    // is known on the connection, and then waits for it (ConnectionHold.h). `accepted` is told
    // once whether it went out (also when it is dropped with its connection).
    void acceptChatWhenKnown(const QString& fulljid, const QString& nickname, const QString& sessionid,
                             std::function<void(bool sent)> accepted);
    // The welcome after an accept, and the timed automatic replies: a text message to the visitor,
    // stored as sent. With "doSendWelcomeMessageOnlyOnce" set, it goes only to a visitor of whom
    // the store holds at most one message, and is then skipped (true: nothing was to go). False:
    // it did not go out.
    bool sendWelcome(const QString& fulljid, const QString& msgbody);
    bool closeSession(const QString& fulljid, const QString& sessionid);
    bool closeSessionByUser(const QString& fulljid, const QString& sessionid);
    bool closeSessionByAgent(const QString& fulljid, const QString& sessionid);
    bool transferChat(const QString& userjid, const QString& usernickname, const QString& agentjid,
                      const QString& sessionid, const QString& comment);
    bool acceptTransferChat(const QString& userjid, const QString& usernickname, const QString& agentjid,
                            const QString& chatsessionid, const QString& comment);
    bool rejectTransferChat(const QString& jid, const QString& agent, const QString& muc);
    // A colleague took over the agent's chat with this visitor (the transfer-accepted push): the
    // agent's chat is over.
    void chatTransferredAway(const QString& userjid);

    // --- Forwarders that do more than add the workgroup JID (GUI thread) --------------------------
    // The standard ones come from WorkgroupForwarders. A request that needs the workgroup JID
    // waits while a connection is being set up and the JID is not yet known; it is sent once the
    // identity reply has brought the JID, and dropped when the connection ends first.
    void sendWorkgroupUserTag(const QString& username); // to the tag service
    bool sendWorkgroupChangeAvatar(const QString& avatar); // keeps the avatar first, when it went out
    void sendWorkgroupPingWeb(const QString& fulljid); // sends the bare JID
    void sendWorkgroupMsgPreKnow(const QString& fulljid); // sends the bare JID
    void sendWorkgroupMessageForOwnAgent(const QString& userjid, const QString& fromindex);
    void sendWorkgroupMessageCountForOwnAgent(const QString& userjid);
    // What the connection holds until the agent is known on it (ConnectionHold.h): requests for
    // the workgroup JID and the workstation's own answers to visitors, and how long it waits for
    // the agent's roster entry after the identity reply (5 s).
    int heldRequestCount() const;
    int heldAnswerCount() const;
    void setOwnEntryWait(int milliseconds);

    // Asks the server for a vCard (vcard-temp) with the library's vCard manager of the live
    // connection; the card reaches signalVCardReceived. The program's pages do not ask for cards
    // (a visitor's profile comes with the user-tag reply).
    void fetchVCard(const QString& jid);
    // How long a login waits for the workgroup identity reply before it fails (30 s).
    void setIdentityReplyTimeout(int milliseconds);
    // How long a login attempt may take from its connect to the bound stream before it is
    // abandoned and ends as a lost network (30 s): a half-open connection does not hold the
    // next login back.
    void setLoginTimeout(int milliseconds);
    // The library's callbacks of the hub (connection thread), for the hub's tests.
    velmora::HubCallbacks& callbacks() const { return *m_callbacks; }

signals:
    void signalConnected();
    void signalDisconnected(int error);
    void signalTLSConnected();
    // A visitor's message and what it is (kind): the hub has classified it once; a system
    // message's body is the hub's translated text, for display only.
    void signalMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody,
                               velmora::MessageKind kind);
    void signalMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                     const QString& msgbody, velmora::MessageKind kind);
    // A colleague's message and a chat group's: received is when the hub took it (to the second,
    // the time stored with it), so that a page made later shows the time the message came.
    void signalInternalMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody,
                                       const QDateTime& received);
    void signalMonitorMessageFromVisitor(const QString& sessionid, const QString& msgbody, velmora::MessageKind kind);
    void signalMonitorMessageFromAgent(const QString& sessionid, const QString& msgbody, velmora::MessageKind kind);
    // A supervisor's message into this agent's chat with a visitor (the user part of the
    // visitor's JID and the chat session id), its body after the "system:monitor" text. The hub
    // has stored it with that chat's messages; it is no visitor message (no row, no queue, no
    // automatic reply).
    void signalMonitorWhisperReceived(const QString& visitor, const QString& sessionid, const QString& msgbody);
    // The agent's chat with this visitor (full JID) and session id is over: the visitor left or
    // closed it, the service closed it, the agent closed it, or a colleague took it over. The hub
    // has forgotten it: a late message naming that session finds no chat.
    void signalChatSessionEnded(const QString& fulljid, const QString& sessionid);
    // The workgroup service accepted the supervisor's join of this chat.
    void signalMonitorJoinAccepted(const QString& chatsessionid);
    // The agent's session has ended (AgentSession: the agent quit the workgroup, changed the
    // account, or another agent's login started after a lost connection). What the workstation
    // kept for that session goes now, before anything of the next login reaches a view.
    void signalAgentSessionEnded();
    void signalLogMsg(const QString& msg);
    void signalVCardReceived(const QString& username, const QString& nickname, const QString& sex,
                             const QString& language, const QString& city, const QString& province,
                             const QString& country, const QString& other);
    void signalWorkgroupRoster(const QString& barejid, const QString& presence, const QString& nickname,
                               const QString& avatarurl, const QString& roletype, const QString& workgroupname,
                               const QString& workgroupnick);
    void signalAgentRank(const QString& rank, const QString& agent, const QString& count, const QString& rate);
    void signalCategoryReceived(const QString& type, const QString& categoryid, const QString& categorytext);
    void signalCategoryItemReceived(const QString& categoryId, const QString& itemId, const QString& itemText);
    void signalCategoryAdded(const QString& content, const QString& categoryid);
    void signalCategoryItemAdded(const QString& content, const QString& categoryid, const QString& categoryitemid);
    void signalHistoryConversationReceived(const QString& userjid, const QString& nickname, const QString& timestamp,
                                           const QString& chatsessionid);
    void signalHistoryConversationReceivedCount(const QString& count);
    void signalTransferChatInvite(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                  const QString& sessionid, const QString& comment, const QString& workgroup);
    void signalTransferChatAccept(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                  const QString& chatsessionid, const QString& comment);
    void signalTransferChatBeAccepted(const QString& userjid, const QString& agentjid, const QString& msgbody);
    void signalTransferChatMessageReceived(const QString& username, const QString& agentname, const QString& content,
                                           const QString& timestamp, const QString& sendername,
                                           const QString& fromclient);
    void signalMessageRecords(const QString& userjid, const QString& agentjid, const QString& content,
                              const QString& timestamp, const QString& sender);
    void signalMessageRecordsAgent(const QString& userjid, const QString& agentjid);
    void signalMessageRecordsCount(const QString& userjid, const QString& agentjid, const QString& count);
    void signalMessageSession(const QString& userjid, const QString& sessionid, const QString& agentname,
                              const QString& requesttime);
    void signalMessageRecordsSession(const QString& userjid, const QString& sessionid, const QString& content,
                                     const QString& timestamp, const QString& sender);
    void signalMessageSessionCount(const QString& userjid, const QString& sessionid, const QString& count);
    void signalRemarkReceived(const QString& userjid, const QString& remark, const QString& remarknickname);
    void signalStats(const QString& userjid, const QString& agentname, const QString& count,
                     const QString& lasttimestamp);
    void signalMUCMessage(const QString& roomname, const QString& from, const QString& content,
                          const QDateTime& received);
    void signalMUCPresence(const QString& mucjid, const QString& userjid, const QString& presence);
    void signalChatGroupInvite(const QString& inviterjid, const QString& groupname, const QString& groupnickname);
    void signalChatGroupMembers(const QString& groupname, const QString& userjid, const QString& usernicname,
                                const QString& onlinestatus);
    void signalMonitorCurrentChats(const QString& workgroupname, const QString& workgroupnickname,
                                   const QString& chatsessionid, const QString& userjid, const QString& agentname,
                                   const QString& agentnickname);
    void signalMonitorStats(const QString& queuing, const QString& chatting, const QString& online,
                            const QString& offline);
    void signalNoticeUrgent(const QString& id, const QString& title, const QString& content, const QString& withfile,
                            const QString& sender, const QString& invalidatetime);
    void signalNoticeCommon(const QString& id, const QString& title, const QString& content, const QString& withfile,
                            const QString& sender, const QString& invalidatetime);
    void signalSendFileAccept(const QString& receiverjid, const QString& senderjid, const QString& filename);
    void signalSendFileReject(const QString& receiverjid, const QString& senderjid, const QString& filename);
    void signalChangeNicknameResult(const QString& nickname, const QString& result);
    void signalChangePasswordResult(const QString& oldpassword, const QString& newpassword, const QString& result);
    void signalRoleType(const QString& roleType);
    void signalKnowledgeHumanAdded(const QString& id);
    void signalKnowledgeHumanUpdated(const QString& id);
    void signalKnowledgeHumanDeleted(const QString& id);
    void signalKnowledgeHumanQueryResults(const QString& parentid, const QString& id, const QString& title,
                                          const QString& content, const QString& html);
    void signalKnowledgeRobotAdded(const QString& id);
    void signalKnowledgeRobotUpdated(const QString& id);
    void signalKnowledgeRobotDeleted(const QString& id);
    void signalKnowledgeRobotQueryResults(const QString& parentid, const QString& id, const QString& title,
                                          const QString& content);
    void signalChatSessionSubjectAdded(const QString& parentid, const QString& id);
    void signalChatSessionSubjectDeleted(const QString& id);
    void signalChatSessionSubjectUpdated(const QString& id);
    void signalChatSessionSubjectQueryResults(const QString& id, const QString& parentid, const QString& content);
    void signalChatSessionEvaluate(const QString& chatsessionid, const QString& userjid);
    void signalChatSessionQuery(const QString& sessionid, const QString& timestamp, const QString& agentname,
                                const QString& subject, const QString& evaluation, const QString& remark);
    void signalHistoryChatSessionList(const QString& fulljid, const QString& timestamp, const QString& agentname,
                                      const QString& chatsessionid);
    void signalHistoryChatSessionDetail(const QString& chatsessionid, const QString& starttime, const QString& endtime,
                                        const QString& fromclient, const QString& ip, const QString& agentname,
                                        const QString& transferagentname, const QString& subject,
                                        const QString& evaluation);
    void signalHistoryChatSessionMsg(const QString& chatsessionid, const QString& timestamp, const QString& sendername,
                                     const QString& msgbody);
    void signalLeaveMessageReplyQueryResults(const QString& sessionid, const QString& agentname, const QString& subject,
                                             const QString& content, const QString& timestamp);
    void signalQualityCheckQueryResults(const QString& sessionid, const QString& fulljid,
                                        const QString& checkedAgentname, const QString& timestamp,
                                        const QString& checkStandard, const QString& subject, const QString& totalScore,
                                        const QString& serviceSpacScore, const QString& explainTechScore,
                                        const QString& busiSolutionScore, const QString& wordCorrectScore,
                                        const QString& serviceEfficiency, const QString& comment);
    void signalQualityCheckSubmitResults(const QString& sessionId);
    void signalQualityReCheckQueryResults(const QString& sessionid, const QString& fulljid,
                                          const QString& checkedAgentname, const QString& timestamp,
                                          const QString& checkStandard, const QString& subject,
                                          const QString& totalScore, const QString& serviceSpacScore,
                                          const QString& explainTechScore, const QString& busiSolutionScore,
                                          const QString& wordCorrectScore, const QString& serviceEfficiency,
                                          const QString& comment);
    void signalQualityReCheckSubmitResults(const QString& sessionId);
    void signalWebUserJoinChat(const QString& fulljid, const QString& sessionid, const QString& nickname,
                               const QString& ip, const QString& location);
    void signalUnevaluatedCount(const QString& count);
    void signalVCardNoteQueryResults(const QString& username, const QString& sex, const QString& nickname,
                                     const QString& type, const QString& mobile, const QString& email,
                                     const QString& address, const QString& birthday, const QString& job);
    void signalVCardNoteUpdateResults(const QString& username);
    void signalPingWeb(const QString& fulljid);
    void signalAddSubject(const QString& parentid, const QString& id, const QString& subject);
    void signalUpdateSubject(const QString& id, const QString& subject);
    void signalDeleteSubject(const QString& id);
    void signalKnowledgeFileAdd(const QString& id);
    void signalKnowledgeFileDelete(const QString& id);
    void signalKnowledgeFileQuery(const QString& id, const QString& filename, const QString& filebytes,
                                  const QString& url);
    void signalMsgPreKnow(const QString& fulljid, const QString& content);
    void signalDeviceInfoAndroidQueryResults(const QString& username, const QString& devicemodel,
                                             const QString& versionsdk, const QString& versionrelase,
                                             const QString& appversionname, const QString& appverioncode);
    void signalDeviceInfoiOSQueryResults(const QString& username, const QString& devicename, const QString& systemname,
                                         const QString& systemversion, const QString& devicemodel,
                                         const QString& devicelocalmodel, const QString& appname,
                                         const QString& appversion, const QString& applanguage,
                                         const QString& appcountry);
    void signalDeviceInfoWebQueryResults(const QString& username, const QString& browser);
    void signalNoticeAgent(const QString& id);
    void signalNoticeAll(const QString& id);
    void signalNoticeGroup(const QString& id);
    void signalNoticeFileAdd(const QString& id);
    void signalNoticeFileDelete(const QString& id);
    void signalNoticeFileQuery(const QString& id, const QString& filename, const QString& filebytes, const QString& url,
                               const QString& fileid);
    void signalNoticeFileSave(const QString& id);
    void signalNoticeSave(const QString& id);
    void signalNoticeSend(const QString& id);
    void signalNoticeDelete(const QString& id);
    void signalNoticeUpdate(const QString& id);
    // An error reply to a workgroup request: the request's element and the library's name of
    // the error condition ("StanzaErrorNotAllowed", ...).
    void signalWorkgroupError(const QString& element, const QString& condition);
    // The same reply, emitted after it, when the request it answers (by IQ id) was sent with a
    // key: the element, that key (the caller's, WorkgroupForwarders::sendKeyed; by default
    // "monitor-join": the chat session id; "qualitycheck-submit": the session id checked) and the
    // condition.
    void signalWorkgroupRequestRefused(const QString& element, const QString& key, const QString& condition);
    // A result that answers (by IQ id) a request sent with a key, emitted after the result's own
    // signal: the result's element and that key.
    void signalWorkgroupRequestAnswered(const QString& element, const QString& key);

public slots:
    // The parts' signals connect here (ApplicationParts).
    void slotLogin(const QString& username, const QString& password);
    void slotLogout();
    void slotUnevaluatedCount(const QString& count);
    void slotChangeAccount();
    void slotQuitApp();
    // Whether the message went out (see the sends above).
    bool slotSendMessage(const QString& jid, const QString& msg);
    bool slotSendInternalMessage(const QString& jid, const QString& msg);

private slots:
    void slotOnPingTimeOut();
    void slotConnected();
    void slotDisconnected(int error);

private:
    // The library's callbacks reach the hub's state in the GUI thread through these.
    friend class velmora::HubHandlerBase;

    void setupApplication(std::unique_ptr<velmora::ConnectionFactory> connections);
    void initObjects();
    void setupConnections();
    void shutdownConnection();
    void showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon);

    // Connection life (GUI thread).
    void applyWorkgroupIdentity(const WorkgroupIdentity& identity);
    void applyRosterItem(const QString& barejid, const QString& presence, const QString& nickname,
                         const QString& avatarurl, const QString& roletype, const QString& workgroupname,
                         const QString& workgroupnick);
    // The workgroup service refused the identity query or did not answer it in time: the login
    // failed; the connection ends (ConnWorkgroupIdentityFailed) and nothing held is sent.
    void failLogin();
    void pongReceived();
    bool canQuit();
    // The agent leaves (an allowed quit or change of account): what was received is handled,
    // the service is told, the stream closes, the login's gate closes and the identity goes.
    void endSession();
    // A login starts (GlooxClient's number): its events are the ones the hub takes from now on.
    // A login of another agent than the session's ends that session first.
    void startLogin(quint64 login);
    // The one end of the agent's session (AgentSession::end): what the hub holds of it goes and
    // signalAgentSessionEnded tells every view.
    void endAgentSession();
    void agentSessionEnded();
    // The workgroup identity, the room and what waited for them are forgotten: the next identity
    // reply brings them again, and until then requests that need them wait.
    void forgetIdentity();
    // Incoming chat messages, in arrival order (GUI thread).
    void routeIncomingMessage(const velmora::IncomingChatMessage& message);
    void routeMonitorWhisper(const velmora::IncomingChatMessage& message);
    // The acknowledgement a received message owes the workgroup service; none when it needs none.
    std::function<void()> acknowledgementOf(const velmora::IncomingChatMessage& message);
    // Outgoing messages and requests (GUI thread).
    enum class Keep { Stored, NotStored };
    bool sendToVisitor(const QString& jid, const QString& content, const QString& type, const QString& subject,
                       Keep keep = Keep::Stored);
    bool sendChatMessage(const velmora::OutgoingChatMessage& message);
    void storeSentMessage(const QString& jid, const QString& content);
    // Whatever answers a visitor goes through here: after the acknowledgements of what was
    // received, and only while the agent is known on the connection (ConnectionHold.h).
    bool answerVisitor(const char* what, std::function<bool()> answer);
    // Commits the received burst and sends the answer behind its acknowledgements.
    bool answerAfterAcknowledgements(const char* what, const std::function<bool()>& answer);
    // The nickname and avatar address an accept carries: the agent's own roster entry, or, when
    // none came, the identity's nickname (else the login name) and no avatar.
    QString acceptNickname() const;
    QString acceptAvatar() const;
    // The chat session is the one the visitor had when the answer was made: an answer that goes
    // a moment later (behind acknowledgements, or once the agent is known) keeps it.
    bool sendToVisitorNow(const QString& jid, const QString& content, const QString& type, const QString& subject,
                          Keep keep, const std::optional<QString>& sessionId);
    void rosterRefused();
    bool forwardRequest(const char* what, Request request) override;
    template <typename Send>
    bool closeWith(const char* what, const QString& fulljid, const QString& sessionid, Send send);
    // Runs work in the GUI thread after everything handed over before (from either thread).
    void inGuiThread(std::function<void()> work);

    std::unique_ptr<ApplicationParts> m_parts;
    std::unique_ptr<velmora::HubCallbacks> m_callbacks;
    GlooxClient* m_glooxClient = nullptr;
    QTimer* m_pingTimer = nullptr;
    QTimer* m_identityTimer = nullptr; // from connected to the identity reply
    DatabaseManager* m_databaseManager = nullptr;
    std::unique_ptr<velmora::StoredBurst> m_storedBurst; // received rows and their acknowledgements
    std::unique_ptr<velmora::ConnectionHold> m_hold; // after m_storedBurst, which it flushes
    SessionBacklog* m_backlog = nullptr;
    AgentSession* m_agentSession = nullptr;
    SystemTexts m_texts;

    bool m_connected = false;
    bool m_identityReceived = false; // on this connection
    QString m_nickname; // the agent's own roster entry's; empty until it came on a connection
    QString m_avatarUrl;
    QHash<QString, QString> m_colleagueNicknames; // bare JID in lower case -> roster nickname
    WorkgroupIdentity m_identity;
    QString m_currentRoomJid;
    int m_waitingCount = 0;
    int m_unevaluatedCount = 0;
    int m_outstandingPings = 0;
    VisitorSessions m_visitorSessions;
    QString m_statusAfterIdentity; // the login status word, sent once the workgroup JID is known
};

// The running application object; callable from both threads (to emit signals or post work).
// Null when the process runs another kind of application (widget tests without a hub).
SingleApplication* appInstance();
