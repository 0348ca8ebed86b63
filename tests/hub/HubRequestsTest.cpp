// Every request method of the connection thread and every forwarder of the application object,
// end to end against the rig: the element, its IQ type and addressee, the IQ id rule, each
// argument in the attribute of its name (Chinese arriving as UTF-8), and requests that need
// the workgroup JID held back until the identity reply has named it.
#include "support/HubDriver.h"
#include "support/RequestCatalog.h"

#include "WorkgroupScenario.h"

#include <gloox/tag.h>

using namespace hubtest;
using standin::Stanza;
using standin::WorkgroupStandIn;

namespace {

// The value of a request field: the element's attribute, the first item's, or a child's text.
std::string fieldOf(const Stanza& s, const std::string& name)
{
    if (s.attributes.count(name))
        return s.attributes.at(name);
    if (!s.items.empty() && s.items.front().count(name))
        return s.items.front().at(name);
    if (s.tag) {
        if (const gloox::Tag* element = s.tag->findChild(s.element)) {
            if (const gloox::Tag* child = element->findChild(name))
                return child->cdata();
            if (const gloox::Tag* item = element->findChild("item"))
                if (const gloox::Tag* child = item->findChild(name))
                    return child->cdata();
        }
    }
    return "<absent>";
}

// Values that tell the arguments apart, with Chinese text in each.
QStringList markers(const QString& name, int count)
{
    QStringList values;
    for (int i = 1; i < count; ++i)
        values << QStringLiteral("%1-%2-值").arg(name).arg(i);
    return values;
}

} // namespace

class HubRequestsTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;
    std::string m_identityRequest; // the held identity query's XML, answered by the test

    QString password() { return QString::fromStdString(m_rig.server().password("agent1")); }
    QString workgroupJid() { return QString::fromStdString(m_rig.workgroupJid()); }

    void addTable()
    {
        // The request methods of the connection thread: element, IQ type and the argument whose
        // value is the IQ id (none: a fresh id).
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("idArgument");
        auto row = [](const char* name, const char* element, const char* type, const char* id = "") {
            // clang-format off
            QTest::newRow(name) << QString::fromLatin1(element) << QString::fromLatin1(type) << QString::fromLatin1(id);
            // clang-format on
        };
        row("AcceptChat", "accept3", "set", "chatsessionid");
        row("CloseSession", "close-session2", "set", "chatsessionid");
        row("CloseSessionByuser", "close-session-byuser2", "set", "chatsessionid");
        row("CloseSessionByagent", "close-session-byagent2", "set", "chatsessionid");
        row("Block", "block", "set");
        row("Rate", "request-rate", "set");
        row("MessageReceived", "message-ack", "set");
        row("Quit", "quit", "set");
        row("PingWeb", "pingweb", "get");
        row("MsgPreKnow", "msgpreknow", "get");
        row("TransferChat", "transfer-chat2", "set", "chatsessionid");
        row("TransferChatAccept", "transfer-chat-accept2", "set", "chatsessionid");
        row("TransferChatReject", "transfer-chat-reject", "set", "id");
        row("SendFileRequest", "send-file-request", "set");
        row("RemarkQuery", "remark-query", "get");
        row("RemarkSave", "remark-save", "set");
        row("VCardNoteQuery", "vcardnote-query", "get");
        row("VCardNoteUpdate", "vcardnote-update", "set");
        row("DeviceInfoAndroidQuery", "deviceinfoandroid-query", "get");
        row("DeviceInfoiOSQuery", "deviceinfoios-query", "get");
        row("DeviceInfoWebQuery", "deviceinfoweb-query", "get");
        row("AddToCRM", "add-to-crm", "set");
        row("Message", "message-record-agent", "get");
        row("MessageAgent", "message-agent", "get");
        row("MessageCount", "message-record-agent-count", "get");
        row("MessageRecordSession", "message-record-session", "get");
        row("MessageSession", "message-session", "get");
        row("HistoryConversation", "history-conversation2", "get");
        row("HistoryConversationCount", "history-conversation-count", "get");
        row("HistoryChatSessionDetail", "chatsession-detail", "get");
        row("HistoryChatSessionMsg", "chatsession-msg", "get");
        row("LeaveMessageReply", "leavemessage-reply", "set");
        row("LeaveMessageReplyQuery", "leavemessage-replyquery", "get");
        row("EvaluateChat", "evaluate-chat", "set");
        row("ChatSessionEvaluate", "chatsession-evaluate", "set");
        row("ChatSessionQuery", "chatsession-query", "get");
        row("ChatSessionSubjectAdd", "chatsessionsubject-add", "set");
        row("ChatSessionSubjectUpdate", "chatsessionsubject-update", "set");
        row("ChatSessionSubjectDelete", "chatsessionsubject-delete", "set");
        row("ChatSessionSubjectQuery", "chatsessionsubject-query", "get");
        row("QueryCUWCategory", "query-category", "get");
        row("QueryCUWCategoryItems", "query-category-items", "get");
        row("CUWCategoryAdd", "add-category", "set");
        row("CUWCategoryUpdate", "update-category", "set");
        row("CUWCategoryDelete", "delete-category", "set");
        row("CUWCategoryItemAdd", "add-category-item", "set");
        row("CUWItemUpdate", "update-category-item", "set");
        row("CUWItemDelete", "delete-category-item", "set");
        row("KnowledgeHumanAdd", "knowledgehuman-add", "set");
        row("KnowledgeHumanUpdate", "knowledgehuman-update", "set");
        row("KnowledgeHumanDelete", "knowledgehuman-delete", "set");
        row("KnowledgeHumanQuery", "knowledgehuman-query", "get");
        row("KnowledgeRobotAdd", "knowledgerobot-add", "set");
        row("KnowledgeRobotUpdate", "knowledgerobot-update", "set");
        row("KnowledgeRobotDelete", "knowledgerobot-delete", "set");
        row("KnowledgeRobotQuery", "knowledgerobot-query", "set");
        row("KnowledgeFileAdd", "knowledgefile-add", "set");
        row("KnowledgeFileDelete", "knowledgefile-delete", "set");
        row("KnowledgeFileQuery", "knowledgefile-query", "get");
        row("NoticeAll", "notice-all", "set");
        row("NoticeGroup", "notice-group", "set");
        row("NoticeAgent", "notice-agent", "set");
        row("NoticeSave", "notice-save", "set");
        row("NoticeSend", "notice-send", "set");
        row("NoticeUpdate", "notice-update", "set");
        row("NoticeDelete", "notice-delete", "set");
        row("NoticeFileAdd", "noticefile-add", "set");
        row("NoticeFileSave", "noticefile-save", "set");
        row("NoticeFileDelete", "noticefile-delete", "set");
        row("NoticeFileQuery", "noticefile-query", "set");
        row("QualityCheckQuery", "qualitycheck-query", "get");
        row("QualityCheckSubmit", "qualitycheck-submit", "set");
        row("QualityCheckComplain", "qualitycheck-complain", "set");
        row("QualityReCheckQuery", "qualityrecheck-query", "get");
        row("ChangeNickname", "change-nickname", "set");
        row("ChangePassword", "change-password", "set");
        row("ChangeStatus", "change-status", "set");
        row("ChangeAvatar", "change-avatar", "set");
        row("CreateChatGroup", "create-chatgroup", "set");
        row("ChatGroupMembers", "chatgroup-members", "get");
        row("ChatGroupQuery", "chatgroup-query", "get");
        row("ChatGroupDelete", "chatgroup-delete", "set");
        row("MonitorCurrentChats", "monitor-currentchats", "get");
        row("MonitorStats", "monitor-stats", "get");
        row("MonitorJoin", "monitor-join", "set");
        row("MonitorStop", "monitor-stop", "set");
        row("MonitorSendMessage", "monitor-sendmessage", "set");
        row("CoopTaskAdd", "cooptask-add", "set");
        row("CoopTaskAnswer", "cooptask-answer", "set");
        row("AgentRank", "rank", "get");
        row("Stats", "stats", "get");
    }

    // The one request the stand-in received for element after `after`.
    std::optional<Stanza> requestAfter(const QString& element, long after)
    {
        const auto found = waitForStandIn(m_rig, WorkgroupStandIn::iqElement(element.toStdString()), 1, after);
        if (found.empty())
            return std::nullopt;
        return found.front();
    }

    void verifyRequest(const Stanza& s, const QString& name, const QStringList& arguments, const QStringList& values,
                       const QString& type, const QString& idArgument)
    {
        QCOMPARE(QString::fromStdString(s.type), type);
        QCOMPARE(QString::fromStdString(s.to), workgroupJid());
        QCOMPARE(QString::fromStdString(s.from), QString::fromStdString(m_rig.agentFullJid("agent1")));
        for (int i = 1; i < arguments.size(); ++i)
            if (arguments[i] != QLatin1String("id") || idArgument != QLatin1String("id")) // the IQ id only
                QCOMPARE(QString::fromStdString(fieldOf(s, arguments[i].toStdString())), values[i]);
        if (name == QLatin1String("SendFileRequest"))
            QCOMPARE(fieldOf(s, "senderjid"), m_rig.agentFullJid("agent1"));
        if (idArgument.isEmpty())
            QVERIFY(!s.id.empty() && !values.contains(QString::fromStdString(s.id)));
        else
            QCOMPARE(QString::fromStdString(s.id), values[arguments.indexOf(idArgument)]);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_rig.start(), m_rig.error().c_str());
        QVERIFY(!m_rig.writeUserIni(QDir::currentPath().toStdString()).empty());
    }

    // Runs first: this process has not learnt a workgroup JID yet.
    void requestsWaitForTheWorkgroupJid()
    {
        m_rig.standIn().setResponder("query-workgroup", [this](const Stanza& request) {
            m_identityRequest = request.xml;
            return std::vector<std::string>{};
        });
        const long before = m_rig.standIn().lastSequence();
        login("agent1", password());
        QVERIFY(waitForStandIn(m_rig, WorkgroupStandIn::iqElement("query-workgroup"), 1, before).size() == 1);
        QVERIFY(waitUntil([] { return app().isConnected(); }));
        QVERIFY(app().workgroupJid().isEmpty());

        app().sendWorkgroupStats(QStringLiteral("visitor-held@velmora.test"));
        app().sendWorkgroupPingWeb(QStringLiteral("visitor-held@velmora.test/web"));
        QCOMPARE(app().heldRequestCount(), 2);
        QVERIFY(m_rig.standIn().received(WorkgroupStandIn::iqElement("stats")).empty());

        // The identity reply names the workgroup: the held requests follow it, in order.
        const auto identity = m_rig.standIn().received(WorkgroupStandIn::iqElement("query-workgroup")).back();
        m_rig.standIn().send(
            standin::xml::result(identity,
                                 standin::xml::itemElement("query-workgroup", standin::kWorkgroupNamespace,
                                                           {{"jid", m_rig.workgroupJid()},
                                                            {"max_chats", "2"},
                                                            {"nickname", "wg"},
                                                            {"token", "t"},
                                                            {"type", "0"}})));
        const auto stats = requestAfter(QStringLiteral("stats"), before);
        const auto ping = requestAfter(QStringLiteral("pingweb"), before);
        QVERIFY(stats && ping);
        QCOMPARE(stats->to, m_rig.workgroupJid());
        QCOMPARE(stats->field("userjid"), std::string("visitor-held@velmora.test"));
        QCOMPARE(ping->field("fulljid"), std::string("visitor-held@velmora.test")); // the bare JID
        QVERIFY(stats->sequence < ping->sequence);
        QCOMPARE(app().heldRequestCount(), 0);
        m_rig.applyScenario();
    }

    void everyRequestMethod_data() { addTable(); }

    void everyRequestMethod()
    {
        QVERIFY(app().isConnected());
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QFETCH(QString, element);
        QFETCH(QString, type);
        QFETCH(QString, idArgument);
        const auto entry = requestCatalog().find(name);
        QVERIFY2(entry != requestCatalog().end(), "no request method of this name");
        const QStringList& arguments = entry->second.arguments;
        const QStringList values = QStringList{workgroupJid()} + markers(name, arguments.size());

        const long before = m_rig.standIn().lastSequence();
        entry->second.request(const_cast<GlooxClient&>(app().connectionThread()), values);
        const auto s = requestAfter(element, before);
        QVERIFY2(s, "the request did not arrive");
        verifyRequest(*s, name, arguments, values, type, idArgument);
    }

    void everyStandardForwarder_data() { addTable(); }

    void everyStandardForwarder()
    {
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QFETCH(QString, element);
        QFETCH(QString, type);
        QFETCH(QString, idArgument);
        const auto entry = requestCatalog().find(name);
        QVERIFY(entry != requestCatalog().end());
        if (!entry->second.forward)
            QSKIP("no standard forwarder: the hub sends it itself, or its forwarder does more");
        const QStringList& arguments = entry->second.arguments;
        const QStringList values = QStringList{workgroupJid()} + markers(name, arguments.size());

        const long before = m_rig.standIn().lastSequence();
        entry->second.forward(app(), values.mid(1));
        const auto s = requestAfter(element, before);
        QVERIFY2(s, "the request did not arrive");
        verifyRequest(*s, name, arguments, values, type, idArgument);
    }

    void standardForwardersAreSeventyFive()
    {
        int standard = 0;
        for (const auto& entry : requestCatalog())
            standard += entry.second.forward ? 1 : 0;
        QCOMPARE(standard, 75);
        QCOMPARE(int(requestCatalog().size()), 91); // and the request to the tag service
    }

    void forwardersThatDoMore()
    {
        const long before = m_rig.standIn().lastSequence();
        app().sendWorkgroupUserTag(QStringLiteral("访客-7"));
        app().sendWorkgroupMsgPreKnow(QStringLiteral("visitor-7@velmora.test/web"));
        app().sendWorkgroupMessageForOwnAgent(QStringLiteral("visitor-7@velmora.test"), QStringLiteral("20"));
        app().sendWorkgroupMessageCountForOwnAgent(QStringLiteral("visitor-7@velmora.test"));
        app().sendWorkgroupChangeAvatar(QStringLiteral("http://media.test/a.png"));
        QCOMPARE(app().avatarUrl(), QStringLiteral("http://media.test/a.png")); // before any reply

        const auto tag = requestAfter(QStringLiteral("query-user-tag2"), before);
        QVERIFY(tag);
        QCOMPARE(tag->to, m_rig.tagDomain());
        QCOMPARE(tag->field("username"), std::string("访客-7"));
        const auto preKnow = requestAfter(QStringLiteral("msgpreknow"), before);
        QVERIFY(preKnow);
        QCOMPARE(preKnow->field("fulljid"), std::string("visitor-7@velmora.test"));
        const auto records = requestAfter(QStringLiteral("message-record-agent"), before);
        QVERIFY(records);
        QCOMPARE(records->field("agentjid"), "agent1@" + m_rig.domain());
        QCOMPARE(records->field("fromindex"), std::string("20"));
        const auto count = requestAfter(QStringLiteral("message-record-agent-count"), before);
        QVERIFY(count);
        QCOMPARE(count->field("agentjid"), "agent1@" + m_rig.domain());
        const auto avatar = requestAfter(QStringLiteral("change-avatar"), before);
        QVERIFY(avatar);
        QCOMPARE(avatar->field("avatar"), std::string("http://media.test/a.png"));
    }

    void requestsAfterTheConnectionEndedAreDropped()
    {
        QVERIFY(logoutAndWait());
        app().sendWorkgroupAgentRank();
        QCOMPARE(app().heldRequestCount(), 0);
    }
};

VELMORA_HUB_TEST_MAIN(HubRequestsTest)
#include "HubRequestsTest.moc"
