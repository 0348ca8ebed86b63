// Every request method of the connection thread and every forwarder of the application object,
// on the fake server: the request as the library writes it (element, IQ type and addressee, each
// argument in the attribute of its name, Chinese as UTF-8), the IQ id rule, and requests that
// need the workgroup JID held back until the identity reply has named it. (HubRequestsRigTest
// sends one request through the real server.)
#include "FakeHub.h"
#include "LogIn.h"
#include "WireCheck.h"
#include "support/RequestCatalog.h"

#include <gloox/tag.h>

#include <algorithm>
#include <memory>

using namespace hubtest;
using namespace testkit;
using hubtesting::FakeServer;

namespace {

// The full JID, resource included, that a logged-in agent1 has on the fake server. The library
// writes it as the sender of each checked request, and SendFileRequest repeats it inside its
// payload.
const char kAgentJid[] = "agent1@xmpp.test/pc";
// The address the identity reply names as the workgroup. The checks compare with this constant as
// well as with what the application reports, so a wrong address learnt by the application cannot
// confirm itself.
const char kWorkgroupJid[] = "wg1@workgroup.xmpp.test";

// The value of a request field: the element's attribute, the first item's, or a child's text.
std::string fieldOf(const gloox::Tag& iq, const std::string& element, const std::string& name)
{
    // A missing element or field comes back as the text "<absent>" rather than as an empty string,
    // so a field that was never written can be told from one written empty. No marker value has
    // that form.
    const gloox::Tag* payload = iq.findChild(element);
    if (!payload)
        return "<absent>";
    // The places are tried from the outside in: the element's own attribute wins over the item's,
    // and attributes win over child elements. A name present in two places is therefore read from
    // the outer one.
    if (payload->hasAttribute(name))
        return payload->findAttribute(name);
    // Some payloads carry an item child, such as `<rank><item/></rank>`. An empty item has neither
    // the attribute nor the child, so the search goes on past it and may still end at "<absent>".
    const gloox::Tag* item = payload->findChild("item");
    if (item && item->hasAttribute(name))
        return item->findAttribute(name);
    if (const gloox::Tag* child = payload->findChild(name))
        return child->cdata();
    if (item)
        if (const gloox::Tag* child = item->findChild(name))
            return child->cdata();
    return "<absent>";
}

// Values that tell the arguments apart, with Chinese text in each.
QStringList markers(const QString& name, int count)
{
    // The count includes the workgroup JID at index 0, which gets no marker, so the list is one
    // shorter than the count. A count of 4 for Block gives Block-1-值, Block-2-值 and Block-3-值; a
    // count of 1 gives an empty list. Once the caller has put the JID in front, value n belongs to
    // argument n.
    QStringList values;
    for (int i = 1; i < count; ++i)
        values << QStringLiteral("%1-%2-值").arg(name).arg(i);
    return values;
}

// The stanza as sent, its id replaced by "?", for the IQ envelope; the payload separately.
QString envelope(const std::string& type, const std::string& to)
{
    // The order of the attributes is part of the expectation, since the result is compared as text
    // with the start tag that was sent. The sender is fixed, so this fits requests of agent1 only.
    return QStringLiteral("<iq to='%1' id='?' type='%2' from='%3' xmlns='jabber:client'>")
        .arg(QString::fromStdString(to), QString::fromStdString(type), QLatin1String(kAgentJid));
}

} // namespace

// The tests share one application and one login, and Qt Test runs the slots in the order they are
// declared. The first slot logs in while the workgroup is still unknown, the middle ones use that
// login, and the last ends it. Moving a slot, or running a middle one alone, takes away the
// connection it relies on.
class HubRequestsTest : public QObject {
    Q_OBJECT

    void addTable()
    {
        // The request methods of the connection thread: element, IQ type, the argument whose
        // value is the IQ id (none: a fresh id), and the payload as written ("{n}": the value of
        // the n-th argument).
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("type");
        // This concerns the id of the IQ itself. A payload attribute that happens to be called id,
        // as in NoticeSend, is an ordinary field: its row leaves this column empty and the IQ
        // still needs a fresh id.
        QTest::addColumn<QString>("idArgument");
        QTest::addColumn<QString>("payload");
        // The first value becomes the data tag, and the tests look the request up in the catalogue
        // by that tag. It must therefore be the catalogue's key letter for letter, while the
        // element may be named quite differently.
        auto row = [](const char* name, const char* element, const char* type, const char* id, const char* payload) {
            QTest::newRow(name) << QString::fromLatin1(element) << QString::fromLatin1(type) << QString::fromLatin1(id)
                                << QString::fromUtf8(payload);
        };
        // clang-format off
        row("AcceptChat", "accept3", "set", "chatsessionid", R"(<accept3 xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' nickname='{2}' chatsessionid='{3}' agentnickname='{4}' agentavatar='{5}'/>)");
        // The session id is expected twice: as the chatsessionid attribute and as the id of the
        // IQ. With the markers both are "CloseSession-2-值".
        row("CloseSession", "close-session2", "set", "chatsessionid", R"(<close-session2 xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' chatsessionid='{2}'/>)");
        row("CloseSessionByuser", "close-session-byuser2", "set", "chatsessionid", R"(<close-session-byuser2 xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' chatsessionid='{2}'/>)");
        row("CloseSessionByagent", "close-session-byagent2", "set", "chatsessionid", R"(<close-session-byagent2 xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' chatsessionid='{2}'/>)");
        row("Block", "block", "set", "", R"(<block xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' nickname='{2}' blockreason='{3}'/>)");
        row("Rate", "request-rate", "set", "", R"(<request-rate xmlns='http://jabber.org/protocol/workgroup' userjid='{1}'/>)");
        row("MessageReceived", "message-ack", "set", "", R"(<message-ack xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' msgpacketid='{2}'/>)");
        row("Quit", "quit", "set", "", R"(<quit xmlns='http://jabber.org/protocol/workgroup'/>)");
        row("PingWeb", "pingweb", "get", "", R"(<pingweb xmlns='http://jabber.org/protocol/workgroup' fulljid='{1}'/>)");
        row("MsgPreKnow", "msgpreknow", "get", "", R"(<msgpreknow xmlns='http://jabber.org/protocol/workgroup' fulljid='{1}'/>)");
        // The placeholders are numbered by argument, not by place in the text: the session id is
        // argument 5 but is written before the comment, argument 4. Renumbering them from left to
        // right would make the test expect swapped values.
        row("TransferChat", "transfer-chat2", "set", "chatsessionid", R"(<transfer-chat2 xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' usernickname='{2}' agentjid='{3}' chatsessionid='{5}' comment='{4}'/>)");
        row("TransferChatAccept", "transfer-chat-accept2", "set", "chatsessionid", R"(<transfer-chat-accept2 xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' usernickname='{2}' agentjid='{3}' agentnickname='{4}' agentavatarurl='{5}' chatsessionid='{6}'/>)");
        // The argument called id becomes the IQ's id and has no place in the payload. This is the
        // one row that makes verifyRequest leave an argument out of its field check.
        row("TransferChatReject", "transfer-chat-reject", "set", "id", R"(<transfer-chat-reject xmlns='http://jabber.org/protocol/workgroup' jid='{1}' agent='{2}' muc='{3}'/>)");
        // The sender is written out instead of numbered because it is not an argument: the client
        // has to fill in its own full JID. verifyRequest checks it separately for the same reason.
        row("SendFileRequest", "send-file-request", "set", "", R"(<send-file-request xmlns='http://jabber.org/protocol/workgroup' receiverjid='{1}' senderjid='agent1@xmpp.test/pc' filename='{2}'/>)");
        row("RemarkQuery", "remark-query", "get", "", R"(<remark-query xmlns='http://jabber.org/protocol/workgroup' jid='{1}'/>)");
        row("RemarkSave", "remark-save", "set", "", R"(<remark-save xmlns='http://jabber.org/protocol/workgroup' jid='{1}' remark='{2}' remarknickname='{3}'/>)");
        row("VCardNoteQuery", "vcardnote-query", "get", "", R"(<vcardnote-query xmlns='http://jabber.org/protocol/workgroup' username='{1}'/>)");
        row("VCardNoteUpdate", "vcardnote-update", "set", "", R"(<vcardnote-update xmlns='http://jabber.org/protocol/workgroup' username='{1}' sex='{2}' nickname='{3}' type='{4}' mobile='{5}' email='{6}' address='{7}' birthday='{8}' job='{9}'/>)");
        row("DeviceInfoAndroidQuery", "deviceinfoandroid-query", "get", "", R"(<deviceinfoandroid-query xmlns='http://jabber.org/protocol/workgroup' username='{1}'/>)");
        row("DeviceInfoiOSQuery", "deviceinfoios-query", "get", "", R"(<deviceinfoios-query xmlns='http://jabber.org/protocol/workgroup' username='{1}'/>)");
        row("DeviceInfoWebQuery", "deviceinfoweb-query", "get", "", R"(<deviceinfoweb-query xmlns='http://jabber.org/protocol/workgroup' username='{1}'/>)");
        // With nineteen arguments the placeholders reach two digits. The closing brace is part of
        // each placeholder, so "{1}" does not match the start of "{10}".
        row("AddToCRM", "add-to-crm", "set", "", R"(<add-to-crm xmlns='http://jabber.org/protocol/workgroup' username='{1}' sex='{2}' nickname='{3}' fromclient='{4}' category='{5}' country='{6}' province='{7}' city='{8}' qq='{9}' email='{10}' tel='{11}' mobile='{12}' company='{13}' department='{14}' job='{15}' address='{16}' remark='{17}' callback='{18}' follow='{19}'/>)");
        // The element's name is also the beginning of message-record-agent-count, which
        // MessageCount sends. requestAfter keeps the two apart by the space behind the name.
        row("Message", "message-record-agent", "get", "", R"(<message-record-agent xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' agentjid='{2}' fromindex='{3}'><item/></message-record-agent>)");
        row("MessageAgent", "message-agent", "get", "", R"(<message-agent xmlns='http://jabber.org/protocol/workgroup' userjid='{1}'><item/></message-agent>)");
        row("MessageCount", "message-record-agent-count", "get", "", R"(<message-record-agent-count xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' agentjid='{2}'/>)");
        row("MessageRecordSession", "message-record-session", "get", "", R"(<message-record-session xmlns='http://jabber.org/protocol/workgroup' userjid='{1}' chatsessionid='{2}' fromindex='{3}'/>)");
        row("MessageSession", "message-session", "get", "", R"(<message-session xmlns='http://jabber.org/protocol/workgroup' userjid='{1}'/>)");
        row("HistoryConversation", "history-conversation2", "get", "", R"(<history-conversation2 xmlns='http://jabber.org/protocol/workgroup' fromindex='{1}'/>)");
        row("HistoryConversationCount", "history-conversation-count", "get", "", R"(<history-conversation-count xmlns='http://jabber.org/protocol/workgroup'/>)");
        row("HistoryChatSessionDetail", "chatsession-detail", "get", "", R"(<chatsession-detail xmlns='http://jabber.org/protocol/workgroup' chatsessionid='{1}'/>)");
        row("HistoryChatSessionMsg", "chatsession-msg", "get", "", R"(<chatsession-msg xmlns='http://jabber.org/protocol/workgroup' chatsessionid='{1}'/>)");
        row("LeaveMessageReply", "leavemessage-reply", "set", "", R"(<leavemessage-reply xmlns='http://jabber.org/protocol/workgroup' sessionid='{1}' subject='{2}' content='{3}'/>)");
        row("LeaveMessageReplyQuery", "leavemessage-replyquery", "get", "", R"(<leavemessage-replyquery xmlns='http://jabber.org/protocol/workgroup' sessionid='{1}'/>)");
        row("EvaluateChat", "evaluate-chat", "set", "", R"(<evaluate-chat xmlns='http://jabber.org/protocol/workgroup' username='{1}' nickname='{2}' subject='{3}' evaluation='{4}' remark='{5}'/>)");
        row("ChatSessionEvaluate", "chatsession-evaluate", "set", "", R"(<chatsession-evaluate xmlns='http://jabber.org/protocol/workgroup' chatsessionid='{1}' userjid='{2}' subject='{3}' evaluation='{4}' remark='{5}'/>)");
        row("ChatSessionQuery", "chatsession-query", "get", "", R"(<chatsession-query xmlns='http://jabber.org/protocol/workgroup' chatsessionid='{1}'/>)");
        row("ChatSessionSubjectAdd", "chatsessionsubject-add", "set", "", R"(<chatsessionsubject-add xmlns='http://jabber.org/protocol/workgroup' parentid='{1}' content='{2}'/>)");
        // Here id is a payload field holding argument 1, written after the content, argument 2.
        // The IQ's own id must be a fresh one and may not equal either value.
        row("ChatSessionSubjectUpdate", "chatsessionsubject-update", "set", "", R"(<chatsessionsubject-update xmlns='http://jabber.org/protocol/workgroup' content='{2}' id='{1}'/>)");
        row("ChatSessionSubjectDelete", "chatsessionsubject-delete", "set", "", R"(<chatsessionsubject-delete xmlns='http://jabber.org/protocol/workgroup' id='{1}'/>)");
        row("ChatSessionSubjectQuery", "chatsessionsubject-query", "get", "", R"(<chatsessionsubject-query xmlns='http://jabber.org/protocol/workgroup' parentid='{1}'/>)");
        // The rows from here to CUWItemDelete use the cuw namespace, yet they are addressed to the
        // workgroup JID like the rest of the table.
        row("QueryCUWCategory", "query-category", "get", "", R"(<query-category xmlns='http://jabber.org/protocol/cuw'><item/></query-category>)");
        row("QueryCUWCategoryItems", "query-category-items", "get", "", R"(<query-category-items xmlns='http://jabber.org/protocol/cuw' categoryid='{1}'><item/></query-category-items>)");
        row("CUWCategoryAdd", "add-category", "set", "", R"(<add-category xmlns='http://jabber.org/protocol/cuw' content='{1}'/>)");
        row("CUWCategoryUpdate", "update-category", "set", "", R"(<update-category xmlns='http://jabber.org/protocol/cuw' id='{1}' text='{2}'/>)");
        row("CUWCategoryDelete", "delete-category", "set", "", R"(<delete-category xmlns='http://jabber.org/protocol/cuw' id='{1}'/>)");
        row("CUWCategoryItemAdd", "add-category-item", "set", "", R"(<add-category-item xmlns='http://jabber.org/protocol/cuw' content='{2}' categoryid='{1}'/>)");
        row("CUWItemUpdate", "update-category-item", "set", "", R"(<update-category-item xmlns='http://jabber.org/protocol/cuw' id='{1}' text='{2}'/>)");
        row("CUWItemDelete", "delete-category-item", "set", "", R"(<delete-category-item xmlns='http://jabber.org/protocol/cuw' id='{1}'/>)");
        row("KnowledgeHumanAdd", "knowledgehuman-add", "set", "", R"(<knowledgehuman-add xmlns='http://jabber.org/protocol/workgroup' parentid='{1}' title='{2}' content='{3}' html='{4}'/>)");
        row("KnowledgeHumanUpdate", "knowledgehuman-update", "set", "", R"(<knowledgehuman-update xmlns='http://jabber.org/protocol/workgroup' id='{1}' title='{2}' content='{3}' html='{4}'/>)");
        row("KnowledgeHumanDelete", "knowledgehuman-delete", "set", "", R"(<knowledgehuman-delete xmlns='http://jabber.org/protocol/workgroup' id='{1}'/>)");
        row("KnowledgeHumanQuery", "knowledgehuman-query", "get", "", R"(<knowledgehuman-query xmlns='http://jabber.org/protocol/workgroup' parentid='{1}'/>)");
        row("KnowledgeRobotAdd", "knowledgerobot-add", "set", "", R"(<knowledgerobot-add xmlns='http://jabber.org/protocol/workgroup' parentid='{1}' title='{2}' content='{3}'/>)");
        row("KnowledgeRobotUpdate", "knowledgerobot-update", "set", "", R"(<knowledgerobot-update xmlns='http://jabber.org/protocol/workgroup' id='{1}' title='{2}' content='{3}'/>)");
        row("KnowledgeRobotDelete", "knowledgerobot-delete", "set", "", R"(<knowledgerobot-delete xmlns='http://jabber.org/protocol/workgroup' id='{1}'/>)");
        // The expected type is set, whereas KnowledgeHumanQuery goes out as get. The type cannot
        // be derived from the method's name, which is why each row states its own; NoticeFileQuery
        // is another query sent as set.
        row("KnowledgeRobotQuery", "knowledgerobot-query", "set", "", R"(<knowledgerobot-query xmlns='http://jabber.org/protocol/workgroup' parentid='{1}'/>)");
        row("KnowledgeFileAdd", "knowledgefile-add", "set", "", R"(<knowledgefile-add xmlns='http://jabber.org/protocol/workgroup' filename='{1}' filebytes='{2}' url='{3}'/>)");
        row("KnowledgeFileDelete", "knowledgefile-delete", "set", "", R"(<knowledgefile-delete xmlns='http://jabber.org/protocol/workgroup' id='{1}'/>)");
        // Without arguments there is no field to look up, so this row rests on the type, the
        // addresses, the id and the literal comparison of the payload.
        row("KnowledgeFileQuery", "knowledgefile-query", "get", "", R"(<knowledgefile-query xmlns='http://jabber.org/protocol/workgroup'/>)");
        row("NoticeAll", "notice-all", "set", "", R"(<notice-all xmlns='http://jabber.org/protocol/workgroup' id='{1}' type='{2}' title='{3}' content='{4}' invalidatetime='{5}'/>)");
        row("NoticeGroup", "notice-group", "set", "", R"(<notice-group xmlns='http://jabber.org/protocol/workgroup' id='{1}' type='{2}' title='{3}' content='{4}' groupname='{5}' invalidatetime='{6}'/>)");
        row("NoticeAgent", "notice-agent", "set", "", R"(<notice-agent xmlns='http://jabber.org/protocol/workgroup' id='{1}' type='{2}' title='{3}' content='{4}' agentname='{5}' invalidatetime='{6}'/>)");
        row("NoticeSave", "notice-save", "set", "", R"(<notice-save xmlns='http://jabber.org/protocol/workgroup' id='{1}' type='{2}' title='{3}' content='{4}' receivertype='{5}' receivernames='{6}' invalidatetime='{7}'/>)");
        row("NoticeSend", "notice-send", "set", "", R"(<notice-send xmlns='http://jabber.org/protocol/workgroup' id='{1}'/>)");
        row("NoticeUpdate", "notice-update", "set", "", R"(<notice-update xmlns='http://jabber.org/protocol/workgroup' id='{1}' type='{2}' title='{3}' content='{4}' receivertype='{5}' receivernames='{6}' invalidatetime='{7}'/>)");
        row("NoticeDelete", "notice-delete", "set", "", R"(<notice-delete xmlns='http://jabber.org/protocol/workgroup' id='{1}'/>)");
        row("NoticeFileAdd", "noticefile-add", "set", "", R"(<noticefile-add xmlns='http://jabber.org/protocol/workgroup' filename='{1}' filebytes='{2}' url='{3}' noticeid='{4}' islastone='{5}'/>)");
        row("NoticeFileSave", "noticefile-save", "set", "", R"(<noticefile-save xmlns='http://jabber.org/protocol/workgroup' filename='{1}' filebytes='{2}' url='{3}' noticeid='{4}'/>)");
        row("NoticeFileDelete", "noticefile-delete", "set", "", R"(<noticefile-delete xmlns='http://jabber.org/protocol/workgroup' fileid='{1}'/>)");
        row("NoticeFileQuery", "noticefile-query", "set", "", R"(<noticefile-query xmlns='http://jabber.org/protocol/workgroup' noticeid='{1}'/>)");
        row("QualityCheckQuery", "qualitycheck-query", "get", "", R"(<qualitycheck-query xmlns='http://jabber.org/protocol/workgroup' sessionid='{1}'/>)");
        row("QualityCheckSubmit", "qualitycheck-submit", "set", "", R"(<qualitycheck-submit xmlns='http://jabber.org/protocol/workgroup' sessionid='{1}' fulljid='{2}' checktype='{3}' agentname='{4}' checkscoretype='{5}' subject='{6}' totalscore='{7}' servicespacscore='{8}' explaintechscore='{9}' busisolutionscore='{10}' wordcorrectscore='{11}' serviceefficiency='{12}' comment='{13}'/>)");
        row("QualityCheckComplain", "qualitycheck-complain", "set", "", R"(<qualitycheck-complain xmlns='http://jabber.org/protocol/workgroup' sessionid='{1}' complain='{2}'/>)");
        row("QualityReCheckQuery", "qualityrecheck-query", "get", "", R"(<qualityrecheck-query xmlns='http://jabber.org/protocol/workgroup' sessionid='{1}'/>)");
        row("ChangeNickname", "change-nickname", "set", "", R"(<change-nickname xmlns='http://jabber.org/protocol/workgroup' nickname='{1}'/>)");
        row("ChangePassword", "change-password", "set", "", R"(<change-password xmlns='http://jabber.org/protocol/workgroup' oldpassword='{1}' newpassword='{2}'/>)");
        row("ChangeStatus", "change-status", "set", "", R"(<change-status xmlns='http://jabber.org/protocol/workgroup' status='{1}'/>)");
        row("ChangeAvatar", "change-avatar", "set", "", R"(<change-avatar xmlns='http://jabber.org/protocol/workgroup' avatar='{1}'/>)");
        row("CreateChatGroup", "create-chatgroup", "set", "", R"(<create-chatgroup xmlns='http://jabber.org/protocol/workgroup' inviteejid='{1}' groupname='{2}' groupnickname='{3}'/>)");
        row("ChatGroupMembers", "chatgroup-members", "get", "", R"(<chatgroup-members xmlns='http://jabber.org/protocol/workgroup' groupname='{1}'/>)");
        row("ChatGroupQuery", "chatgroup-query", "get", "", R"(<chatgroup-query xmlns='http://jabber.org/protocol/workgroup'/>)");
        row("ChatGroupDelete", "chatgroup-delete", "set", "", R"(<chatgroup-delete xmlns='http://jabber.org/protocol/workgroup' groupname='{1}'/>)");
        row("MonitorCurrentChats", "monitor-currentchats", "get", "", R"(<monitor-currentchats xmlns='http://jabber.org/protocol/workgroup'/>)");
        row("MonitorStats", "monitor-stats", "get", "", R"(<monitor-stats xmlns='http://jabber.org/protocol/workgroup'/>)");
        row("MonitorJoin", "monitor-join", "set", "", R"(<monitor-join xmlns='http://jabber.org/protocol/workgroup' chatsessionid='{1}'/>)");
        row("MonitorStop", "monitor-stop", "set", "", R"(<monitor-stop xmlns='http://jabber.org/protocol/workgroup' chatsessionid='{1}'/>)");
        row("MonitorSendMessage", "monitor-sendmessage", "set", "", R"(<monitor-sendmessage xmlns='http://jabber.org/protocol/workgroup' chatsessionid='{1}' content='{2}'/>)");
        row("CoopTaskAdd", "cooptask-add", "set", "", R"(<cooptask-add xmlns='http://jabber.org/protocol/workgroup' chatsessionid='{1}' fulljid='{2}' mobile='{3}' questiontype='{4}' dealworkgroup='{5}' emergencytype='{6}' deadline='{7}' description='{8}'/>)");
        row("CoopTaskAnswer", "cooptask-answer", "set", "", R"(<cooptask-answer xmlns='http://jabber.org/protocol/workgroup' id='{1}' answer='{2}'/>)");
        row("AgentRank", "rank", "get", "", R"(<rank xmlns='http://jabber.org/protocol/workgroup'><item/></rank>)");
        row("Stats", "stats", "get", "", R"(<stats xmlns='http://jabber.org/protocol/workgroup' userjid='{1}'><item/></stats>)");
        // clang-format on
    }

    // The one request for the element sent from position `from` on.
    std::string requestAfter(const QString& element, std::size_t from)
    {
        // The space after the name stops a longer element from matching: "<message-record-agent "
        // does not find "<message-record-agent-count ". It works because a payload in the table
        // has at least its xmlns attribute behind the name. When nothing arrives in time the
        // result is an empty string, which the callers test for.
        return server().waitForSent("<" + element.toStdString() + " ", 5000, from);
    }

    // Checks one stanza in two ways. The field checks name the argument that went wrong; the
    // literal comparison also catches what they pass over, such as an extra attribute, a changed
    // order or a missing item. A failed check returns from this function only, not from the test,
    // so callers make it their last step.
    void verifyRequest(const std::string& stanza, const QString& name, const QString& element,
                       const QStringList& arguments, const QStringList& values, const QString& type,
                       const QString& idArgument, const QString& payload)
    {
        // A stanza that cannot be parsed gives a null pointer, and the raw text is then the
        // failure message. The checks below use the tag without testing it again.
        const std::unique_ptr<gloox::Tag> iq = wgtest::parseStanza(stanza);
        QVERIFY2(iq, stanza.c_str());
        QCOMPARE(QString::fromStdString(iq->findAttribute("type")), type);
        QCOMPARE(QString::fromStdString(iq->findAttribute("to")), app().workgroupJid());
        QCOMPARE(QString::fromStdString(iq->findAttribute("from")), QLatin1String(kAgentJid));
        // Index 0 is the workgroup JID, which travels as the addressee and not as a field, so the
        // loop starts at 1. An argument named id is left out only if the row makes it the IQ's id;
        // for NoticeDelete, whose id is a payload field, it is checked like the others.
        for (int i = 1; i < arguments.size(); ++i)
            if (arguments[i] != QLatin1String("id") || idArgument != QLatin1String("id")) // the IQ id only
                QCOMPARE(QString::fromStdString(fieldOf(*iq, element.toStdString(), arguments[i].toStdString())),
                         values[i]);
        // No argument stands for the sender, so the loop above cannot see this field.
        if (name == QLatin1String("SendFileRequest"))
            QCOMPARE(fieldOf(*iq, element.toStdString(), "senderjid"), std::string(kAgentJid));
        // A fresh id has to be there and must differ from the values passed in, the workgroup JID
        // included; otherwise an argument could have slipped into its place. For a row with an id
        // argument it must equal that argument: AcceptChat's chatsessionid is argument 3, so the
        // id is "AcceptChat-3-值". The name in the row must occur among the arguments, since its
        // index selects the value.
        const std::string id = iq->findAttribute("id");
        if (idArgument.isEmpty())
            QVERIFY(!id.empty() && !values.contains(QString::fromStdString(id)));
        else
            QCOMPARE(QString::fromStdString(id), values[arguments.indexOf(idArgument)]);

        // Literally: the envelope, and the payload with the values in their places.
        QString expected = payload;
        // Turns the row's pattern into the expected text. For CUWCategoryItemAdd, "{2}" becomes
        // "CUWCategoryItemAdd-2-值" in content and "{1}" becomes "CUWCategoryItemAdd-1-值" in
        // categoryid. The markers contain no braces, so a value put in is not taken for a
        // placeholder in a later round.
        for (int i = arguments.size() - 1; i >= 1; --i)
            expected.replace(QStringLiteral("{%1}").arg(i), values[i]);
        const QString sent = QString::fromStdString(FakeServer::withoutId(stanza));
        // The text up to the first ">" is the start tag of the IQ. This holds as long as no
        // attribute value in it contains that character.
        QCOMPARE(sent.left(sent.indexOf(QLatin1Char('>')) + 1), envelope(type.toStdString(), kWorkgroupJid));
        // The payload is written out again from the parsed tag, not cut from the stanza, and its
        // attributes come out in the order they were read. That is why the rows have to give them
        // in the order of the wire.
        QCOMPARE(QString::fromStdString(iq->findChild(element.toStdString())->xml()), expected);
    }

private slots:
    // Runs first: this process has not learnt a workgroup JID yet.
    void requestsWaitForTheWorkgroupJid()
    {
        // With an empty answer the server stays silent on the identity query. This keeps open the
        // short time in which the stream is ready but the workgroup has no name yet, long enough
        // to make requests in it.
        server().setAnswer("<query-workgroup", ""); // the test answers it
        // Taken before the login starts, so that the identity query and everything after it lie
        // behind this position.
        const std::size_t from = server().sentCount();
        startLogIn();
        // The query is kept for its id: the reply further down must carry the same one, as an IQ
        // result is matched to its request by id.
        const std::string identity = server().waitForSent("<query-workgroup", 10000, from);
        QVERIFY(!identity.empty());
        // The connection has to be up first. Otherwise the requests below could be waiting for the
        // stream, and the test would not show that the missing workgroup JID holds them back.
        QVERIFY(waitUntil([] { return app().isConnected(); }));
        QVERIFY(app().workgroupJid().isEmpty());

        // Two different elements are used so that their order can be seen later. The second is
        // given a JID with the resource "/web", which must be gone from the stanza that is finally
        // sent.
        app().sendWorkgroupStats(QStringLiteral("visitor-held@velmora.test"));
        app().sendWorkgroupPingWeb(QStringLiteral("visitor-held@velmora.test/web"));
        QCOMPARE(app().heldRequestCount(), 2);
        // The count shows that both requests were kept, and this shows that the first of them did
        // not go out as well. It looks at once, without waiting.
        QVERIFY(sentSince(from, "<stats ").empty());

        // The identity reply names the workgroup: the held requests follow it, in order.
        server().send("<iq type='result' id='" + FakeServer::attribute(identity, "id") +
                      "' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'><query-workgroup "
                      "xmlns='http://jabber.org/protocol/workgroup'><item jid='wg1@workgroup.xmpp.test' max_chats='2' "
                      "nickname='wg' token='t' type='0'/></query-workgroup></iq>");
        // The search can start from the position before the login, because the check above has
        // shown that no stats request had gone out by then.
        const std::string stats = requestAfter(QStringLiteral("stats"), from);
        const std::string ping = requestAfter(QStringLiteral("pingweb"), from);
        QCOMPARE(QString::fromStdString(FakeServer::withoutId(stats)),
                 envelope("get", kWorkgroupJid) +
                     QStringLiteral("<stats xmlns='http://jabber.org/protocol/workgroup' "
                                    "userjid='visitor-held@velmora.test'><item/></stats></iq>"));
        QCOMPARE(QString::fromStdString(FakeServer::withoutId(ping)), // the bare JID
                 envelope("get", kWorkgroupJid) +
                     QStringLiteral("<pingweb xmlns='http://jabber.org/protocol/workgroup' "
                                    "fulljid='visitor-held@velmora.test'/></iq>"));
        // The stanzas are looked up with their ids still in them, so each search finds exactly the
        // one that was checked. The earlier position is the one sent first: stats was requested
        // before pingweb and must lie ahead of it.
        const std::vector<std::string> sent = server().sent();
        QVERIFY(std::find(sent.begin(), sent.end(), stats) < std::find(sent.begin(), sent.end(), ping));
        // The queue must be empty after sending. Requests left in it could go out a second time.
        QCOMPARE(app().heldRequestCount(), 0);
        answerIdentity();
    }

    // Both data functions use the same table, so a request is held to the same text whether it is
    // made on the connection thread's object or through the application.
    void everyRequestMethod_data() { addTable(); }

    void everyRequestMethod()
    {
        // The connection is the one the first slot made. If that slot failed or was not run, each
        // row stops here instead of waiting in vain for its request.
        QVERIFY(app().isConnected());
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QFETCH(QString, element);
        QFETCH(QString, type);
        QFETCH(QString, idArgument);
        QFETCH(QString, payload);
        // A row whose name is missing from the catalogue fails here. The opposite case, a request
        // without a row, is caught by the size check in standardForwardersAreSeventyFive.
        const auto entry = requestCatalog().find(name);
        QVERIFY2(entry != requestCatalog().end(), "no request method of this name");
        const QStringList& arguments = entry->second.arguments;
        // The JID goes in front so that values and arguments share their indices. It must already
        // be known, which the identity reply in the first slot has seen to.
        const QStringList values = QStringList{app().workgroupJid()} + markers(name, arguments.size());

        // Taken right before the call, since the server's log keeps growing over the whole run.
        // From an older position the search could return an earlier stanza with the same element.
        const std::size_t from = server().sentCount();
        // The request is made directly on the connection thread's object, past the application's
        // forwarders. The accessor hands out a const reference, hence the cast.
        entry->second.request(const_cast<GlooxClient&>(app().connectionThread()), values);
        const std::string s = requestAfter(element, from);
        QVERIFY2(!s.empty(), "the request did not arrive");
        verifyRequest(s, name, element, arguments, values, type, idArgument, payload);
    }

    void everyStandardForwarder_data() { addTable(); }

    void everyStandardForwarder()
    {
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QFETCH(QString, element);
        QFETCH(QString, type);
        QFETCH(QString, idArgument);
        QFETCH(QString, payload);
        const auto entry = requestCatalog().find(name);
        QVERIFY(entry != requestCatalog().end());
        // An entry without a forwarder is skipped rather than failed. By the counts pinned below,
        // 75 of 91 have one, so 16 rows end here.
        if (!entry->second.forward)
            QSKIP("no standard forwarder: the hub sends it itself, or its forwarder does more");
        const QStringList& arguments = entry->second.arguments;
        const QStringList values = QStringList{app().workgroupJid()} + markers(name, arguments.size());

        // everyRequestMethod has already sent the same elements, with the same markers. Without
        // this position its stanza would be found, and a forwarder that sends nothing would pass.
        const std::size_t from = server().sentCount();
        // A forwarder is not given the workgroup JID and has to add it itself; the check of the
        // addressee shows that it did. The full list still goes to verifyRequest, so that the
        // numbering stays that of the table.
        entry->second.forward(app(), values.mid(1));
        const std::string s = requestAfter(element, from);
        QVERIFY2(!s.empty(), "the request did not arrive");
        verifyRequest(s, name, element, arguments, values, type, idArgument, payload);
    }

    // Guards the two table tests against shrinking unnoticed. A forwarder dropped from the
    // catalogue would otherwise turn its row into a skip, and a dropped or added entry could pass
    // without a word.
    void standardForwardersAreSeventyFive()
    {
        int standard = 0;
        for (const auto& entry : requestCatalog())
            standard += entry.second.forward ? 1 : 0;
        QCOMPARE(standard, 75);
        // The table has 91 rows with different names and each must be found in the catalogue, so
        // this size means that no entry is without a row. A new request needs a row, an entry and
        // a new number here.
        QCOMPARE(int(requestCatalog().size()), 91); // and the request to the tag service
    }

    void forwardersThatDoMore()
    {
        // One position serves all five requests. Their elements differ, so each is found by its
        // name and the order in which they arrive does not matter.
        const std::size_t from = server().sentCount();
        app().sendWorkgroupUserTag(QStringLiteral("访客-7"));
        app().sendWorkgroupMsgPreKnow(QStringLiteral("visitor-7@velmora.test/web"));
        app().sendWorkgroupMessageForOwnAgent(QStringLiteral("visitor-7@velmora.test"), QStringLiteral("20"));
        app().sendWorkgroupMessageCountForOwnAgent(QStringLiteral("visitor-7@velmora.test"));
        app().sendWorkgroupChangeAvatar(QStringLiteral("http://media.test/a.png"));
        QCOMPARE(app().avatarUrl(), QStringLiteral("http://media.test/a.png")); // before any reply

        // Waits for the request and masks its id, so that the whole stanza can be compared as one
        // text. If the request does not arrive, the comparison that follows fails.
        const auto literal = [&](const char* element) {
            return QString::fromStdString(FakeServer::withoutId(requestAfter(QString::fromLatin1(element), from)));
        };
        // The tag service by its own domain; the visitor's bare JID; the agent's own bare JID.
        QCOMPARE(
            literal("query-user-tag2"),
            envelope("get", "tag.xmpp.test") +
                QStringLiteral("<query-user-tag2 xmlns='http://jabber.org/protocol/tag' username='访客-7'/></iq>"));
        // The call passed the JID with "/web" and the stanza must not have it. The table's row for
        // MsgPreKnow sends its argument unchanged, so the cut is the forwarder's work.
        QCOMPARE(literal("msgpreknow"),
                 envelope("get", kWorkgroupJid) +
                     QStringLiteral("<msgpreknow xmlns='http://jabber.org/protocol/workgroup' "
                                    "fulljid='visitor-7@velmora.test'/></iq>"));
        // The caller gives the visitor and the start index only. The agent's JID is added from the
        // login, without the resource "/pc" that the sender address in the envelope keeps.
        QCOMPARE(literal("message-record-agent"),
                 envelope("get", kWorkgroupJid) +
                     QStringLiteral("<message-record-agent xmlns='http://jabber.org/protocol/workgroup' "
                                    "userjid='visitor-7@velmora.test' agentjid='agent1@xmpp.test' fromindex='20'>"
                                    "<item/></message-record-agent></iq>"));
        QCOMPARE(literal("message-record-agent-count"),
                 envelope("get", kWorkgroupJid) +
                     QStringLiteral("<message-record-agent-count xmlns='http://jabber.org/protocol/workgroup' "
                                    "userjid='visitor-7@velmora.test' agentjid='agent1@xmpp.test'/></iq>"));
        QCOMPARE(literal("change-avatar"),
                 envelope("set", kWorkgroupJid) +
                     QStringLiteral("<change-avatar xmlns='http://jabber.org/protocol/workgroup' "
                                    "avatar='http://media.test/a.png'/></iq>"));
    }

    // Has to stay the last slot: it logs out and does not log in again, and the tests above need
    // the connection.
    void requestsAfterTheConnectionEndedAreDropped()
    {
        QVERIFY(logOut());
        const std::size_t from = server().sentCount();
        app().sendWorkgroupAgentRank();
        // Dropped means neither sent nor kept. A request held here would wait for a next login and
        // go out then, so the count is checked as well as the wire. Compare the first slot, where
        // a request made on a live connection is held.
        QCOMPARE(app().heldRequestCount(), 0);
        QVERIFY(sentSince(from, "<rank ").empty());
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubRequestsTest)
#include "HubRequestsTest.moc"
