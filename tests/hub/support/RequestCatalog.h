/*
 * Lists the workgroup requests in one table, so that a test can loop over them and call each with
 * plain text values. A row pairs argument names with one or two callables, made by request() and
 * forwarder() from pointers to member functions. Both hand the call to callWithValues, which
 * spreads the list over the method's parameters by position. The table is built on the first call
 * of requestCatalog(), and later calls return the same constant map. It is walked in key order,
 * not row order: AcceptChat, AddToCRM, AgentRank, Block. A key can hold only one row.
 */
#pragma once
// Every request method of the connection thread and every standard forwarder of the
// application object, by name, callable with a list of argument values (the destination
// first): the tests go over all of them in one table.

#include "hub/GlooxClient.h"
#include "hub/SingleApplication.h"

#include <QStringList>

#include <functional>
#include <map>
#include <utility>

namespace hubtest {

// An aggregate filled by position: the order of the four fields is the order of the values in each
// catalogue row, so moving a field means changing the rows too. It holds no client and no
// application, only the way to call one, so the same entry can be used with a different object on
// each call. Its two callables count their values differently: request starts at the destination,
// forward starts one place later.
struct RequestEntry {
    // Tells a test which kind of forwarding to expect. In the table "Standard" goes with a filled
    // forward, and the two other words go with nullptr. Only the rows themselves keep the word and
    // the callable in step, so change them together. It is plain text, so a different spelling or
    // letter case counts as another kind when it is compared.
    QString forwarder; // "Standard", "Own", "Special"
    // The position of a name is the position of its value: for CloseSession the list {"w", "u",
    // "s"} means to is w, userjid is u and chatsessionid is s. The size is therefore the number of
    // values to build for request, and one less is the number for forward. The names are data for
    // the tests and are not compared with the method's parameters when the program is built, so a
    // changed signature needs its row changed by hand, in the same order.
    QStringList arguments; // the argument names, the destination ("to") first
    // Takes the whole list, destination included, so a test can build one value for each name in
    // arguments and pass the list as it is. It is filled in each row, unlike forward. The call
    // goes straight to the method on the given client, in the caller's thread, and whatever the
    // method returns is dropped.
    std::function<void(WorkgroupRequests&, const QStringList&)> request;
    // Empty in the "Own" and "Special" rows, and calling an empty std::function throws
    // std::bad_function_call, so look at the kind or test the callable first. The values are
    // shifted by one against arguments: for Block they are userjid, nickname and blockreason, at
    // 0, 1 and 2. Passing the full list would put the destination in the first place and move the
    // others along by one. For a "Standard" row whose only name is "to", such as AgentRank, the
    // list to pass is empty.
    std::function<void(SingleApplication&, const QStringList&)> forward; // Standard only: values after "to"
};

template <class Object, class R, class Base, class... P, std::size_t... I>
void callWithValues(Object& object, R (Base::*method)(P...), const QStringList& values, std::index_sequence<I...>)
{
    (object.*method)(values.value(int(I))...);
}

// The form that callers use: it reads the parameter types from the method pointer, so nobody has
// to state how many values are needed. Object and Base are deduced apart, because the pointer may
// belong to a base class of the object, as with a WorkgroupForwarders method called on a
// SingleApplication. The method must not be const, since the pointer type written here does not
// match const members. Nor can its name be overloaded with another form that fits, because the
// types could then not be deduced.
template <class Object, class R, class Base, class... P>
void callWithValues(Object& object, R (Base::*method)(P...), const QStringList& values)
{
    // Makes the numbers 0 to n - 1 for n parameters: four parameters give 0, 1, 2, 3, and none
    // gives an empty sequence, so that the list is not read at all. The count comes from the
    // method and not from the size of values. The fourth argument selects the overload above
    // instead of this one, which would otherwise call itself. That overload has to stay declared
    // before this line to be found.
    callWithValues(object, method, values, std::index_sequence_for<P...>{});
}

// Gives methods of different shapes one common type. Pointers to a method with two parameters and
// to one with twenty have different types and could not share a field of RequestEntry, but after
// wrapping both are called with a client and a list. The parameter types are still known here,
// while the wrapper is made, and are kept inside the lambda. The result type R is deduced only so
// that methods with any return type fit.
template <class R, class Base, class... P>
std::function<void(WorkgroupRequests&, const QStringList&)> request(R (Base::*method)(P...))
{
    // The method pointer is captured by value because the wrapper outlives this function: the
    // catalogue keeps it in a static map, and a reference to the parameter would be left dangling.
    // The client and the values are not captured but come with each call, so they need to live
    // only as long as that call. Rows whose methods have the same signature share this lambda's
    // type and differ just in the captured pointer.
    return [method](WorkgroupRequests& client, const QStringList& values) { callWithValues(client, method, values); };
}

// The counterpart of request() for the application object. The rows pass pointers to members of
// WorkgroupForwarders, while the wrapper takes a SingleApplication; this compiles only as long as
// the application class has WorkgroupForwarders as an accessible base. Rows without a standard
// forwarder put nullptr straight into the field instead of calling this function, as no parameter
// types could be deduced from nullptr.
template <class R, class Base, class... P>
std::function<void(SingleApplication&, const QStringList&)> forwarder(R (Base::*method)(P...))
{
    // Does not skip the destination itself: value 0 goes to the forwarder's first parameter, so
    // the caller must already have left "to" out. For RemarkSave, whose names are to, jid, remark
    // and remarknickname, a test passes {"u", "good", "nick"}, and "u" arrives first. A list that
    // still began with the destination would not be refused: the values would land one parameter
    // too far along and the surplus at the end would be dropped silently.
    return [method](SingleApplication& app, const QStringList& values) { callWithValues(app, method, values); };
}

// One row per request method: its name, how the application forwards it ("Standard", "Own",
// "Special"), its argument names, and the method and the standard forwarder to call.
inline const std::map<QString, RequestEntry>& requestCatalog()
{
    // clang-format off
    static const std::map<QString, RequestEntry> catalog{
        {"AcceptChat", {"Own", {"to", "userjid", "nickname", "chatsessionid", "agentnickname", "agentavatar"}, request(&WorkgroupRequests::sendWorkgroupAcceptChat), nullptr}},
        {"CloseSession", {"Own", {"to", "userjid", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupCloseSession), nullptr}},
        {"CloseSessionByuser", {"Own", {"to", "userjid", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupCloseSessionByuser), nullptr}},
        {"CloseSessionByagent", {"Own", {"to", "userjid", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupCloseSessionByagent), nullptr}},
        {"Block", {"Standard", {"to", "userjid", "nickname", "blockreason"}, request(&WorkgroupRequests::sendWorkgroupBlock), forwarder(&WorkgroupForwarders::sendWorkgroupBlock)}},
        {"Rate", {"Standard", {"to", "userjid"}, request(&WorkgroupRequests::sendWorkgroupRate), forwarder(&WorkgroupForwarders::sendWorkgroupRate)}},
        {"MessageReceived", {"Own", {"to", "userjid", "msgpacketid"}, request(&WorkgroupRequests::sendWorkgroupMessageReceived), nullptr}},
        {"Quit", {"Own", {"to"}, request(&WorkgroupRequests::sendWorkgroupQuit), nullptr}},
        {"PingWeb", {"Special", {"to", "fulljid"}, request(&WorkgroupRequests::sendWorkgroupPingWeb), nullptr}},
        {"MsgPreKnow", {"Special", {"to", "fulljid"}, request(&WorkgroupRequests::sendWorkgroupMsgPreKnow), nullptr}},
        {"TransferChat", {"Own", {"to", "userjid", "usernickname", "agentjid", "comment", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupTransferChat), nullptr}},
        {"TransferChatAccept", {"Own", {"to", "userjid", "usernickname", "agentjid", "agentnickname", "agentavatarurl", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupTransferChatAccept), nullptr}},
        {"TransferChatReject", {"Own", {"to", "jid", "agent", "muc", "id"}, request(&WorkgroupRequests::sendWorkgroupTransferChatReject), nullptr}},
        {"SendFileRequest", {"Standard", {"to", "receiverjid", "filename"}, request(&WorkgroupRequests::sendWorkgroupSendFileRequest), forwarder(&WorkgroupForwarders::sendWorkgroupSendFileRequest)}},
        {"RemarkQuery", {"Standard", {"to", "jid"}, request(&WorkgroupRequests::sendWorkgroupRemarkQuery), forwarder(&WorkgroupForwarders::sendWorkgroupRemarkQuery)}},
        {"RemarkSave", {"Standard", {"to", "jid", "remark", "remarknickname"}, request(&WorkgroupRequests::sendWorkgroupRemarkSave), forwarder(&WorkgroupForwarders::sendWorkgroupRemarkSave)}},
        {"VCardNoteQuery", {"Standard", {"to", "username"}, request(&WorkgroupRequests::sendWorkgroupVCardNoteQuery), forwarder(&WorkgroupForwarders::sendWorkgroupVCardNoteQuery)}},
        {"VCardNoteUpdate", {"Standard", {"to", "username", "sex", "nickname", "type", "mobile", "email", "address", "birthday", "job"}, request(&WorkgroupRequests::sendWorkgroupVCardNoteUpdate), forwarder(&WorkgroupForwarders::sendWorkgroupVCardNoteUpdate)}},
        {"DeviceInfoAndroidQuery", {"Standard", {"to", "username"}, request(&WorkgroupRequests::sendWorkgroupDeviceInfoAndroidQuery), forwarder(&WorkgroupForwarders::sendWorkgroupDeviceInfoAndroidQuery)}},
        {"DeviceInfoiOSQuery", {"Standard", {"to", "username"}, request(&WorkgroupRequests::sendWorkgroupDeviceInfoiOSQuery), forwarder(&WorkgroupForwarders::sendWorkgroupDeviceInfoiOSQuery)}},
        {"DeviceInfoWebQuery", {"Standard", {"to", "username"}, request(&WorkgroupRequests::sendWorkgroupDeviceInfoWebQuery), forwarder(&WorkgroupForwarders::sendWorkgroupDeviceInfoWebQuery)}},
        {"AddToCRM", {"Standard", {"to", "username", "sex", "nickname", "fromclient", "category", "country", "province", "city", "qq", "email", "tel", "mobile", "company", "department", "job", "address", "remark", "callback", "follow"}, request(&WorkgroupRequests::sendWorkgroupAddToCRM), forwarder(&WorkgroupForwarders::sendWorkgroupAddToCRM)}},
        {"Message", {"Standard", {"to", "userjid", "agentjid", "fromindex"}, request(&WorkgroupRequests::sendWorkgroupMessage), forwarder(&WorkgroupForwarders::sendWorkgroupMessage)}},
        {"MessageAgent", {"Standard", {"to", "userjid"}, request(&WorkgroupRequests::sendWorkgroupMessageAgent), forwarder(&WorkgroupForwarders::sendWorkgroupMessageAgent)}},
        {"MessageCount", {"Standard", {"to", "userjid", "agentjid"}, request(&WorkgroupRequests::sendWorkgroupMessageCount), forwarder(&WorkgroupForwarders::sendWorkgroupMessageCount)}},
        {"MessageRecordSession", {"Standard", {"to", "userjid", "chatsessionid", "fromindex"}, request(&WorkgroupRequests::sendWorkgroupMessageRecordSession), forwarder(&WorkgroupForwarders::sendWorkgroupMessageRecordSession)}},
        {"MessageSession", {"Standard", {"to", "userjid"}, request(&WorkgroupRequests::sendWorkgroupMessageSession), forwarder(&WorkgroupForwarders::sendWorkgroupMessageSession)}},
        {"HistoryConversation", {"Standard", {"to", "fromindex"}, request(&WorkgroupRequests::sendWorkgroupHistoryConversation), forwarder(&WorkgroupForwarders::sendWorkgroupHistoryConversation)}},
        {"HistoryConversationCount", {"Own", {"to"}, request(&WorkgroupRequests::sendWorkgroupHistoryConversationCount), nullptr}},
        {"HistoryChatSessionDetail", {"Standard", {"to", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupHistoryChatSessionDetail), forwarder(&WorkgroupForwarders::sendWorkgroupHistoryChatSessionDetail)}},
        {"HistoryChatSessionMsg", {"Standard", {"to", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupHistoryChatSessionMsg), forwarder(&WorkgroupForwarders::sendWorkgroupHistoryChatSessionMsg)}},
        {"LeaveMessageReply", {"Standard", {"to", "sessionid", "subject", "content"}, request(&WorkgroupRequests::sendWorkgroupLeaveMessageReply), forwarder(&WorkgroupForwarders::sendWorkgroupLeaveMessageReply)}},
        {"LeaveMessageReplyQuery", {"Standard", {"to", "sessionid"}, request(&WorkgroupRequests::sendWorkgroupLeaveMessageReplyQuery), forwarder(&WorkgroupForwarders::sendWorkgroupLeaveMessageReplyQuery)}},
        {"EvaluateChat", {"Standard", {"to", "username", "nickname", "subject", "evaluation", "remark"}, request(&WorkgroupRequests::sendWorkgroupEvaluateChat), forwarder(&WorkgroupForwarders::sendWorkgroupEvaluateChat)}},
        {"ChatSessionEvaluate", {"Standard", {"to", "chatsessionid", "userjid", "subject", "evaluation", "remark"}, request(&WorkgroupRequests::sendWorkgroupChatSessionEvaluate), forwarder(&WorkgroupForwarders::sendWorkgroupChatSessionEvaluate)}},
        {"ChatSessionQuery", {"Standard", {"to", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupChatSessionQuery), forwarder(&WorkgroupForwarders::sendWorkgroupChatSessionQuery)}},
        {"ChatSessionSubjectAdd", {"Standard", {"to", "parentid", "content"}, request(&WorkgroupRequests::sendWorkgroupChatSessionSubjectAdd), forwarder(&WorkgroupForwarders::sendWorkgroupChatSessionSubjectAdd)}},
        {"ChatSessionSubjectUpdate", {"Standard", {"to", "id", "content"}, request(&WorkgroupRequests::sendWorkgroupChatSessionSubjectUpdate), forwarder(&WorkgroupForwarders::sendWorkgroupChatSessionSubjectUpdate)}},
        {"ChatSessionSubjectDelete", {"Standard", {"to", "id"}, request(&WorkgroupRequests::sendWorkgroupChatSessionSubjectDelete), forwarder(&WorkgroupForwarders::sendWorkgroupChatSessionSubjectDelete)}},
        {"ChatSessionSubjectQuery", {"Standard", {"to", "parentid"}, request(&WorkgroupRequests::sendWorkgroupChatSessionSubjectQuery), forwarder(&WorkgroupForwarders::sendWorkgroupChatSessionSubjectQuery)}},
        {"QueryCUWCategory", {"Own", {"to"}, request(&WorkgroupRequests::sendWorkgroupQueryCUWCategory), nullptr}},
        {"QueryCUWCategoryItems", {"Own", {"to", "categoryid"}, request(&WorkgroupRequests::sendWorkgroupQueryCUWCategoryItems), nullptr}},
        {"CUWCategoryAdd", {"Standard", {"to", "content"}, request(&WorkgroupRequests::sendWorkgroupCUWCategoryAdd), forwarder(&WorkgroupForwarders::sendWorkgroupCUWCategoryAdd)}},
        {"CUWCategoryUpdate", {"Standard", {"to", "id", "text"}, request(&WorkgroupRequests::sendWorkgroupCUWCategoryUpdate), forwarder(&WorkgroupForwarders::sendWorkgroupCUWCategoryUpdate)}},
        {"CUWCategoryDelete", {"Standard", {"to", "id"}, request(&WorkgroupRequests::sendWorkgroupCUWCategoryDelete), forwarder(&WorkgroupForwarders::sendWorkgroupCUWCategoryDelete)}},
        {"CUWCategoryItemAdd", {"Standard", {"to", "categoryid", "content"}, request(&WorkgroupRequests::sendWorkgroupCUWCategoryItemAdd), forwarder(&WorkgroupForwarders::sendWorkgroupCUWCategoryItemAdd)}},
        {"CUWItemUpdate", {"Standard", {"to", "id", "text"}, request(&WorkgroupRequests::sendWorkgroupCUWItemUpdate), forwarder(&WorkgroupForwarders::sendWorkgroupCUWItemUpdate)}},
        {"CUWItemDelete", {"Standard", {"to", "id"}, request(&WorkgroupRequests::sendWorkgroupCUWItemDelete), forwarder(&WorkgroupForwarders::sendWorkgroupCUWItemDelete)}},
        {"KnowledgeHumanAdd", {"Standard", {"to", "parentid", "title", "content", "html"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeHumanAdd), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeHumanAdd)}},
        {"KnowledgeHumanUpdate", {"Standard", {"to", "id", "title", "content", "html"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeHumanUpdate), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeHumanUpdate)}},
        {"KnowledgeHumanDelete", {"Standard", {"to", "id"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeHumanDelete), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeHumanDelete)}},
        {"KnowledgeHumanQuery", {"Standard", {"to", "parentid"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeHumanQuery), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeHumanQuery)}},
        {"KnowledgeRobotAdd", {"Standard", {"to", "parentid", "title", "content"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeRobotAdd), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeRobotAdd)}},
        {"KnowledgeRobotUpdate", {"Standard", {"to", "id", "title", "content"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeRobotUpdate), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeRobotUpdate)}},
        {"KnowledgeRobotDelete", {"Standard", {"to", "id"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeRobotDelete), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeRobotDelete)}},
        {"KnowledgeRobotQuery", {"Standard", {"to", "parentid"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeRobotQuery), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeRobotQuery)}},
        {"KnowledgeFileAdd", {"Standard", {"to", "filename", "filebytes", "url"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeFileAdd), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeFileAdd)}},
        {"KnowledgeFileDelete", {"Standard", {"to", "id"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeFileDelete), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeFileDelete)}},
        {"KnowledgeFileQuery", {"Standard", {"to"}, request(&WorkgroupRequests::sendWorkgroupKnowledgeFileQuery), forwarder(&WorkgroupForwarders::sendWorkgroupKnowledgeFileQuery)}},
        {"NoticeAll", {"Standard", {"to", "id", "type", "title", "content", "invalidatetime"}, request(&WorkgroupRequests::sendWorkgroupNoticeAll), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeAll)}},
        {"NoticeGroup", {"Standard", {"to", "id", "type", "title", "content", "groupname", "invalidatetime"}, request(&WorkgroupRequests::sendWorkgroupNoticeGroup), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeGroup)}},
        {"NoticeAgent", {"Standard", {"to", "id", "type", "title", "content", "agentname", "invalidatetime"}, request(&WorkgroupRequests::sendWorkgroupNoticeAgent), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeAgent)}},
        {"NoticeSave", {"Standard", {"to", "id", "type", "title", "content", "receivertype", "receivernames", "invalidatetime"}, request(&WorkgroupRequests::sendWorkgroupNoticeSave), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeSave)}},
        {"NoticeSend", {"Standard", {"to", "id"}, request(&WorkgroupRequests::sendWorkgroupNoticeSend), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeSend)}},
        {"NoticeUpdate", {"Standard", {"to", "id", "type", "title", "content", "receivertype", "receivernames", "invalidatetime"}, request(&WorkgroupRequests::sendWorkgroupNoticeUpdate), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeUpdate)}},
        {"NoticeDelete", {"Standard", {"to", "id"}, request(&WorkgroupRequests::sendWorkgroupNoticeDelete), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeDelete)}},
        {"NoticeFileAdd", {"Standard", {"to", "filename", "filebytes", "url", "noticeid", "islastone"}, request(&WorkgroupRequests::sendWorkgroupNoticeFileAdd), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeFileAdd)}},
        {"NoticeFileSave", {"Standard", {"to", "filename", "filebytes", "url", "noticeid"}, request(&WorkgroupRequests::sendWorkgroupNoticeFileSave), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeFileSave)}},
        {"NoticeFileDelete", {"Standard", {"to", "fileid"}, request(&WorkgroupRequests::sendWorkgroupNoticeFileDelete), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeFileDelete)}},
        {"NoticeFileQuery", {"Standard", {"to", "noticeid"}, request(&WorkgroupRequests::sendWorkgroupNoticeFileQuery), forwarder(&WorkgroupForwarders::sendWorkgroupNoticeFileQuery)}},
        {"QualityCheckQuery", {"Standard", {"to", "sessionid"}, request(&WorkgroupRequests::sendWorkgroupQualityCheckQuery), forwarder(&WorkgroupForwarders::sendWorkgroupQualityCheckQuery)}},
        {"QualityCheckSubmit", {"Standard", {"to", "sessionid", "fulljid", "checktype", "agentname", "checkscoretype", "subject", "totalscore", "servicespacscore", "explaintechscore", "busisolutionscore", "wordcorrectscore", "serviceefficiency", "comment"}, request(&WorkgroupRequests::sendWorkgroupQualityCheckSubmit), forwarder(&WorkgroupForwarders::sendWorkgroupQualityCheckSubmit)}},
        {"QualityCheckComplain", {"Standard", {"to", "sessionid", "complain"}, request(&WorkgroupRequests::sendWorkgroupQualityCheckComplain), forwarder(&WorkgroupForwarders::sendWorkgroupQualityCheckComplain)}},
        {"QualityReCheckQuery", {"Standard", {"to", "sessionid"}, request(&WorkgroupRequests::sendWorkgroupQualityReCheckQuery), forwarder(&WorkgroupForwarders::sendWorkgroupQualityReCheckQuery)}},
        {"ChangeNickname", {"Standard", {"to", "nickname"}, request(&WorkgroupRequests::sendWorkgroupChangeNickname), forwarder(&WorkgroupForwarders::sendWorkgroupChangeNickname)}},
        {"ChangePassword", {"Standard", {"to", "oldpassword", "newpassword"}, request(&WorkgroupRequests::sendWorkgroupChangePassword), forwarder(&WorkgroupForwarders::sendWorkgroupChangePassword)}},
        {"ChangeStatus", {"Standard", {"to", "status"}, request(&WorkgroupRequests::sendWorkgroupChangeStatus), forwarder(&WorkgroupForwarders::sendWorkgroupChangeStatus)}},
        {"ChangeAvatar", {"Special", {"to", "avatar"}, request(&WorkgroupRequests::sendWorkgroupChangeAvatar), nullptr}},
        {"CreateChatGroup", {"Standard", {"to", "inviteejid", "groupname", "groupnickname"}, request(&WorkgroupRequests::sendWorkgroupCreateChatGroup), forwarder(&WorkgroupForwarders::sendWorkgroupCreateChatGroup)}},
        {"ChatGroupMembers", {"Standard", {"to", "groupname"}, request(&WorkgroupRequests::sendWorkgroupChatGroupMembers), forwarder(&WorkgroupForwarders::sendWorkgroupChatGroupMembers)}},
        {"ChatGroupQuery", {"Own", {"to"}, request(&WorkgroupRequests::sendWorkgroupChatGroupQuery), nullptr}},
        {"ChatGroupDelete", {"Standard", {"to", "groupname"}, request(&WorkgroupRequests::sendWorkgroupChatGroupDelete), forwarder(&WorkgroupForwarders::sendWorkgroupChatGroupDelete)}},
        {"MonitorCurrentChats", {"Standard", {"to"}, request(&WorkgroupRequests::sendWorkgroupMonitorCurrentChats), forwarder(&WorkgroupForwarders::sendWorkgroupMonitorCurrentChats)}},
        {"MonitorStats", {"Standard", {"to"}, request(&WorkgroupRequests::sendWorkgroupMonitorStats), forwarder(&WorkgroupForwarders::sendWorkgroupMonitorStats)}},
        {"MonitorJoin", {"Standard", {"to", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupMonitorJoin), forwarder(&WorkgroupForwarders::sendWorkgroupMonitorJoin)}},
        {"MonitorStop", {"Standard", {"to", "chatsessionid"}, request(&WorkgroupRequests::sendWorkgroupMonitorStop), forwarder(&WorkgroupForwarders::sendWorkgroupMonitorStop)}},
        {"MonitorSendMessage", {"Standard", {"to", "chatsessionid", "content"}, request(&WorkgroupRequests::sendWorkgroupMonitorSendMessage), forwarder(&WorkgroupForwarders::sendWorkgroupMonitorSendMessage)}},
        {"CoopTaskAdd", {"Standard", {"to", "chatsessionid", "fulljid", "mobile", "questiontype", "dealworkgroup", "emergencytype", "deadline", "description"}, request(&WorkgroupRequests::sendWorkgroupCoopTaskAdd), forwarder(&WorkgroupForwarders::sendWorkgroupCoopTaskAdd)}},
        {"CoopTaskAnswer", {"Standard", {"to", "id", "answer"}, request(&WorkgroupRequests::sendWorkgroupCoopTaskAnswer), forwarder(&WorkgroupForwarders::sendWorkgroupCoopTaskAnswer)}},
        {"AgentRank", {"Standard", {"to"}, request(&WorkgroupRequests::sendWorkgroupAgentRank), forwarder(&WorkgroupForwarders::sendWorkgroupAgentRank)}},
        {"Stats", {"Standard", {"to", "userjid"}, request(&WorkgroupRequests::sendWorkgroupStats), forwarder(&WorkgroupForwarders::sendWorkgroupStats)}},
    };
    // clang-format on
    return catalog;
}

} // namespace hubtest
