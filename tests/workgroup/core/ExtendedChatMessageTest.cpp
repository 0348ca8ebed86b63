// Chat messages: the two sends of the message session and the vocabularies by which
// received messages are sorted.

#include "CoreFixture.h"
#include "WireCheck.h"

#include "workgroup/core/ChatMessageFields.h"
#include "workgroup/core/MessageCategory.h"
#include "workgroup/core/MessageMetadata.h"
#include "workgroup/core/MessageSession.h"
#include "workgroup/core/RawMessageFrom.h"
#include "workgroup/core/SystemInfoKeyword.h"

#include <gloox/message.h>
#include <gloox/messagefilter.h>
#include <gloox/messagehandler.h>

#include <QtTest/QtTest>

using namespace wgtest;

// Checks chat messages from three sides: the stanzas a velmora::MessageSession sends, what
// handlers and the session's thread show after a message arrives, and the functions that sort
// thread, body, id and subject texts. Session tests create a session on the client of a fresh
// CoreFixture, then read stanzas with takeSent or bring one in through feed or handleMessage. The
// sorting tests are tables of texts and need no client. Both enums are declared as metatypes, at
// global scope as Qt requires, so that they can be table columns.
Q_DECLARE_METATYPE(velmora::MessageCategory)
Q_DECLARE_METATYPE(velmora::SystemInfoKeyword)

// Sessions register themselves with the client, which deletes them with itself.
namespace {

// The expected stanzas spell this address out again, so a change here has to be made there as
// well.
const char kTo[] = "wg1@workgroup.xmpp.test";

// Adds one marker child when a message is sent, to show where filters act.
class MarkingFilter : public gloox::MessageFilter {
public:
    explicit MarkingFilter(gloox::MessageSession* session) : gloox::MessageFilter(session) { }
    void decorate(gloox::Message& message) override
    {
        // The message takes ownership of the extension. It appears on the wire as
        // <mark>filter</mark>, and its place among the children tells when the filter ran.
        message.addExtension(new velmora::MessageTextElement(gloox::ExtVelmoraPrivateLast, "mark", "filter"));
    }
    // The base class demands this override for received messages; leaving it empty keeps them as
    // they came.
    void filter(gloox::Message&) override { }
};

// Copies what the tests need out of each message, because the reference is good only during the
// callback.
class Inbox : public gloox::MessageHandler {
public:
    void handleMessage(const gloox::Message& message, gloox::MessageSession*) override
    {
        messages.push_back(message.body());
        extensions.push_back(message.extensions().size());
    }
    std::vector<std::string> messages; // bodies
    std::vector<std::size_t> extensions;
};

// With any count but one, the result is a text such as "0 stanzas". The comparison then fails with
// the count in its output, and front() is never called on an empty vector.
QString single(std::vector<std::string> sent)
{
    return sent.size() == 1 ? QString::fromStdString(sent.front()) : QStringLiteral("%1 stanzas").arg(sent.size());
}

} // namespace

class ExtendedChatMessageTest : public QObject {
    Q_OBJECT

private slots:
    void extendedSend_data();
    void extendedSend();
    void plainSendCarriesAgentAndAFreshId();
    void threadFollowsTheLastSend();
    void filtersDecorateAfterTheMetadata();
    void sentThreadSurvivesReceivedMessages();
    void receivedMetadataIsNotParsed();
    void rawSenderKeepsItsLetterCase();
    void category_data();
    void category();
    void acknowledgement_data();
    void acknowledgement();
    void keyword_data();
    void keyword();
    void keywordTableKeepsItsTexts();
    void noticeThread_data();
    void noticeThread();
    void webJoinSubject_data();
    void webJoinSubject();
};

void ExtendedChatMessageTest::extendedSend_data()
{
    QTest::addColumn<QStringList>("arguments"); // body, subject, id, msgid, type, userjid, timestamp
    // The whole stanza is compared as text, so the order of attributes and children is part of
    // what is checked.
    QTest::addColumn<QString>("wire");

    // clang-format off
    QTest::newRow("every child")
        << QStringList{"Hello Tom", "visitor1@xmpp.test", "s-100", "20161011120000", "txt", "visitor1@xmpp.test/web",
               "2016-10-11 12:00:00"}
        << "<message to='wg1@workgroup.xmpp.test' id='s-100' type='chat' xmlns='jabber:client'><body>Hello Tom</body>"
           "<subject>visitor1@xmpp.test</subject><thread>agent2</thread><msgid>20161011120000</msgid><type>txt</type>"
           "<userjid>visitor1@xmpp.test/web</userjid><version>3</version><timestamp>2016-10-11 12:00:00</timestamp>"
           "</message>";
    // Empty msgid, type, userjid and timestamp give no elements. Version 3 and thread agent2 are
    // not arguments, and the send adds them regardless.
    QTest::newRow("empty metadata: version only")
        << QStringList{"Hi", "visitor1@xmpp.test", "s-100", "", "", "", ""}
        << "<message to='wg1@workgroup.xmpp.test' id='s-100' type='chat' xmlns='jabber:client'><body>Hi</body>"
           "<subject>visitor1@xmpp.test</subject><thread>agent2</thread><version>3</version></message>";
    // The empty subject disappears along with the id, so no empty <subject> element is written
    // either.
    QTest::newRow("empty id: no id attribute")
        << QStringList{"Hi", "", "", "m1", "img", "", ""}
        << "<message to='wg1@workgroup.xmpp.test' type='chat' xmlns='jabber:client'><body>Hi</body>"
           "<thread>agent2</thread><msgid>m1</msgid><type>img</type><version>3</version></message>";
    // XML 1.0 does not allow the character U+0001. It alone is dropped, turning the body into
    // "lineone", and the rest of the message still goes out. The escape ends before the "o"
    // because that is not a hex digit.
    QTest::newRow("a control character does not lose the body")
        << QStringList{"line\x01one", "", "s-1", "", "", "", ""}
        << "<message to='wg1@workgroup.xmpp.test' id='s-1' type='chat' xmlns='jabber:client'><body>lineone</body>"
           "<thread>agent2</thread><version>3</version></message>";
    QTest::newRow("markup in the body") << QStringList{"<b>&", "", "s-1", "", "", "", ""}
                                        << "<message to='wg1@workgroup.xmpp.test' id='s-1' type='chat' "
                                           "xmlns='jabber:client'><body>&lt;b&gt;&amp;</body>"
                                           "<thread>agent2</thread><version>3</version></message>";
    // clang-format on
}

void ExtendedChatMessageTest::extendedSend()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, wire);
    CoreFixture f;
    auto& session = *new velmora::MessageSession(&f.client(), gloox::JID(kTo));
    // The seven strings are read by position, so a row must list them in the parameter order of
    // sendExtended and leave none out.
    const auto a = [&](int i) { return arguments.at(i).toStdString(); };
    session.sendExtended(a(0), a(1), a(2), a(3), a(4), a(5), a(6));
    QCOMPARE(single(f.harness.takeSent()), wire);
}

void ExtendedChatMessageTest::plainSendCarriesAgentAndAFreshId()
{
    CoreFixture f;
    auto& session = *new velmora::MessageSession(&f.client(), gloox::JID("agent2@xmpp.test/pc"));
    session.send("Lunch?");
    const std::vector<std::string> sent = f.harness.takeSent();
    QCOMPARE(sent.size(), std::size_t(1));
    const auto message = parseStanza(sent.front());
    // The generated id differs from run to run and cannot stand in a fixed text. It is checked by
    // itself, then removed so that the rest can be compared whole.
    QVERIFY(isFreshId(message->findAttribute("id")));
    message->removeAttribute("id");
    // Unlike the extended send, the plain one adds no version element, and its thread is "agent"
    // instead of "agent2".
    QCOMPARE(QString::fromStdString(message->xml()),
             QStringLiteral("<message to='agent2@xmpp.test/pc' type='chat' xmlns='jabber:client'><body>Lunch?</body>"
                            "<thread>agent</thread></message>"));
}

void ExtendedChatMessageTest::threadFollowsTheLastSend()
{
    CoreFixture f;
    auto& session = *new velmora::MessageSession(&f.client(), gloox::JID(kTo));
    // Call this once after each send: back() needs at least one stanza waiting. The stanza must
    // also have a thread child, as findChild returns null when there is none.
    const auto threadOfLast = [&] {
        const auto message = parseStanza(f.harness.takeSent().back());
        return QString::fromStdString(message->findChild("thread")->cdata());
    };
    session.sendExtended("a", "", "s-1", "", "", "", "");
    QCOMPARE(threadOfLast(), QStringLiteral("agent2"));
    QCOMPARE(QString::fromStdString(session.threadID()), QStringLiteral("agent2"));
    // A second extended send on the same session must give the same thread again, which shows that
    // the first one left nothing behind to alter it.
    session.sendExtended("b", "", "s-1", "", "", "", "");
    QCOMPARE(threadOfLast(), QStringLiteral("agent2"));
    // Switching to the plain send on the same session changes both the stanza's thread and
    // threadID() from agent2 to agent.
    session.send("c");
    QCOMPARE(threadOfLast(), QStringLiteral("agent"));
    QCOMPARE(QString::fromStdString(session.threadID()), QStringLiteral("agent"));
}

void ExtendedChatMessageTest::filtersDecorateAfterTheMetadata()
{
    CoreFixture f;
    auto& session = *new velmora::MessageSession(&f.client(), gloox::JID(kTo));
    new MarkingFilter(&session); // registers itself with the session, which owns it
    session.sendExtended("a", "", "s-1", "m", "", "", "");
    // The mark comes after msgid and version, so the filter ran once the session had added its own
    // metadata.
    QCOMPARE(
        single(f.harness.takeSent()),
        QStringLiteral("<message to='wg1@workgroup.xmpp.test' id='s-1' type='chat' xmlns='jabber:client'><body>a</body>"
                       "<thread>agent2</thread><msgid>m</msgid><version>3</version><mark>filter</mark></message>"));
    // The plain send lets the filters act before the caller's extensions.
    session.send("b", "", {new gloox::Msgid("own")});
    // The first stanza was already taken above, so front() is the one from the plain send.
    const auto message = parseStanza(f.harness.takeSent().front());
    const auto& children = message->children();
    // The four children are body, thread, mark and msgid. The empty subject adds no element, and
    // there is no version.
    QCOMPARE(children.size(), std::size_t(4));
    // The children are a std::list, whose iterators cannot jump, hence std::next to reach
    // positions 2 and 3.
    auto it = children.begin();
    QCOMPARE(QString::fromStdString((*std::next(it, 2))->name()), QStringLiteral("mark"));
    QCOMPARE(QString::fromStdString((*std::next(it, 3))->name()), QStringLiteral("msgid"));
}

void ExtendedChatMessageTest::sentThreadSurvivesReceivedMessages()
{
    CoreFixture f;
    auto& session = *new velmora::MessageSession(&f.client(), gloox::JID(kTo));
    Inbox inbox;
    session.registerMessageHandler(&inbox);
    session.send("hello");
    gloox::Message received(gloox::Message::Chat, gloox::JID("agent1@xmpp.test/pc"), "hi", "", "visitor-thread");
    // The constructor takes only the recipient, so the sender is set separately, here to the
    // session's own target.
    received.setFrom(gloox::JID(kTo));
    // Hands the message straight to the session, so the client's parsing and its choice of session
    // play no part.
    session.handleMessage(received);
    // Shows that the message did get through; without this, an unchanged thread could simply mean
    // that nothing had arrived.
    QCOMPARE(inbox.messages.size(), std::size_t(1));
    // The received message carried "visitor-thread", but the thread set by the earlier send stays.
    QCOMPARE(QString::fromStdString(session.threadID()), QStringLiteral("agent"));

    // A session that has sent nothing takes the thread of the first message it receives.
    auto& fresh = *new velmora::MessageSession(&f.client(), gloox::JID("wg2@workgroup.xmpp.test"));
    gloox::Message first(gloox::Message::Chat, gloox::JID("agent1@xmpp.test/pc"), "hi", "", "visitor-thread");
    first.setFrom(gloox::JID("wg2@workgroup.xmpp.test"));
    fresh.handleMessage(first);
    QCOMPARE(QString::fromStdString(fresh.threadID()), QStringLiteral("visitor-thread"));
}

void ExtendedChatMessageTest::receivedMetadataIsNotParsed()
{
    CoreFixture f;
    auto* session = new velmora::MessageSession(&f.client(), gloox::JID(kTo), true, 0, false);
    Inbox inbox;
    session->registerMessageHandler(&inbox);
    // Goes in as XML text, so the client's own parsing decides which child elements become
    // extensions. A message built in code would bypass that step.
    f.harness.feed("<message from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc' id='s-100' type='chat'>"
                   "<body>hi</body><thread>x</thread><msgid>m1</msgid><userjid>v@xmpp.test</userjid></message>");
    // A message with an empty body reaches no handler.
    f.harness.feed("<message from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc' id='s-101' type='chat'>"
                   "<thread>x</thread><msgid>m2</msgid></message>");
    // Two messages were fed and one arrived, the one with a body.
    QCOMPARE(inbox.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(inbox.messages.front()), QStringLiteral("hi"));
    QCOMPARE(inbox.extensions.front(), std::size_t(0)); // "msgid" and "userjid" were not made payloads
    // The client deletes the session here, while the inbox it points to still exists. The pointer
    // must not be used afterwards.
    f.client().disposeMessageSession(session);
}

namespace {
// Takes both forms of the sender in the same callback, so equal positions in the two vectors
// belong to the same message.
class SenderInbox : public gloox::MessageHandler {
public:
    void handleMessage(const gloox::Message& message, gloox::MessageSession*) override
    {
        // gloox prepares a JID when it parses one, which puts the node and domain into lower case.
        prepared.push_back(message.from().full());
        raw.push_back(velmora::rawFrom(message));
    }
    std::vector<std::string> prepared, raw;
};
} // namespace

void ExtendedChatMessageTest::rawSenderKeepsItsLetterCase()
{
    CoreFixture f;
    // Must come before the feed: extensions are made from registered prototypes while a stanza is
    // parsed, so a later installation would miss this message.
    velmora::RawMessageFrom::installPrototype(f.client());
    SenderInbox inbox;
    f.client().registerMessageHandler(&inbox);
    f.harness.feed("<message from='oAbC-Xy9@WeiXin.XMPP.test/wx' to='agent1@xmpp.test/pc' id='s-1' type='chat'>"
                   "<body>hi</body></message>");
    // The client holds a plain pointer and outlives the inbox, which is destroyed first as the
    // later local, so the handler is taken off before that.
    f.client().removeMessageHandler(&inbox);
    QCOMPARE(inbox.raw.size(), std::size_t(1));
    // Node and domain are folded to lower case. The resource "wx" was already in lower case, so
    // this row says nothing about how resources are treated.
    QCOMPARE(QString::fromStdString(inbox.prepared.front()), QStringLiteral("oabc-xy9@weixin.xmpp.test/wx"));
    QCOMPARE(QString::fromStdString(inbox.raw.front()), QStringLiteral("oAbC-Xy9@WeiXin.XMPP.test/wx"));
}

void ExtendedChatMessageTest::category_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<velmora::MessageCategory>("category");
    using C = velmora::MessageCategory;
    // clang-format off
    QTest::newRow("agent") << "agent" << C::Agent;
    // Letter case is ignored when threads are sorted.
    QTest::newRow("agent2 in capitals") << "AGENT2" << C::Agent;
    // The test is for a beginning, not for the whole word, so "agentsmith" counts as an agent's
    // message too.
    QTest::newRow("anything beginning with agent") << "agentsmith" << C::Agent;
    QTest::newRow("monitor to visitor in capitals") << "MONITOR_TO_VISITOR" << C::MonitorToVisitor;
    QTest::newRow("monitor to agent") << "monitor_to_agent" << C::MonitorToAgent;
    QTest::newRow("supervisor's message") << "monitor_sendmessage" << C::MonitorSendMessage;
    // The field after "notice" decides the kind: 0 is urgent and 1 is common. The remaining fields
    // have no influence here.
    QTest::newRow("urgent notice") << "notice_0_12_1_admin_2016-10-11 12:00:00" << C::NoticeUrgent;
    QTest::newRow("common notice") << "Notice_1_13_0_admin_2016-10-11 12:00:00" << C::NoticeCommon;
    // Level 2 matches neither notice kind and falls through to Visitor, the result for every
    // thread not recognised.
    QTest::newRow("another notice level") << "notice_2_14" << C::Visitor;
    QTest::newRow("no thread") << "" << C::Visitor;
    QTest::newRow("a library thread") << "gloox4f2a" << C::Visitor;
    // Four letters that agree with the start of "agent" are not enough; the full five must be
    // present.
    QTest::newRow("shorter than agent") << "agen" << C::Visitor;
    QTest::newRow("agent not at the start") << "xagent" << C::Visitor;
    // clang-format on
}

void ExtendedChatMessageTest::category()
{
    QFETCH(QString, thread);
    QFETCH(velmora::MessageCategory, category);
    QCOMPARE(velmora::messageCategory(thread.toStdString()), category);
}

void ExtendedChatMessageTest::acknowledgement_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<bool>("acknowledged");
    // clang-format off
    QTest::newRow("visitor message") << "s-100"
                                     << "" << true;
    // A thread of an agent or a monitor does not stop the acknowledgement; only the two notice
    // kinds do.
    QTest::newRow("colleague's message") << "abc"
                                         << "agent" << true;
    QTest::newRow("monitor message") << "abc"
                                     << "monitor_to_agent" << true;
    QTest::newRow("urgent notice") << "n1"
                                   << "notice_0_1_0_a_b" << false;
    QTest::newRow("common notice") << "n1"
                                   << "notice_1_1_0_a_b" << false;
    // The empty id decides by itself: the same empty thread with id "s-100" is acknowledged above.
    QTest::newRow("no id") << ""
                           << "" << false;
    // clang-format on
}

void ExtendedChatMessageTest::acknowledgement()
{
    QFETCH(QString, id);
    QFETCH(QString, thread);
    QFETCH(bool, acknowledged);
    QCOMPARE(velmora::needsAcknowledgement(id.toStdString(), thread.toStdString()), acknowledged);
}

void ExtendedChatMessageTest::keyword_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<velmora::SystemInfoKeyword>("keyword");
    using K = velmora::SystemInfoKeyword;
    // clang-format off
    QTest::newRow("web join before plain join")
        << "system_info:visitor_join_chat_session2" << K::VisitorJoinChatSession2;
    // This text is the beginning of the one in the row before, and keywords match by beginning.
    // The longer keyword therefore has to be tried first, or every "session2" body would be taken
    // for a plain join.
    QTest::newRow("plain join") << "system_info:visitor_join_chat_session" << K::VisitorJoinChatSession;
    QTest::newRow("leave") << "system_info:visitor_leave_chat_session" << K::VisitorLeaveChatSession;
    QTest::newRow("close") << "system_info:visitor_close_chat_session" << K::VisitorCloseChatSession;
    QTest::newRow("auto close") << "system_info:auto_close_chat_session" << K::AutoCloseChatSession;
    QTest::newRow("rated") << "system_info:visitor_rated" << K::VisitorRated;
    // Text after the keyword is allowed: "system_info:visitor_rated 5 stars" is still
    // VisitorRated.
    QTest::newRow("rated with more text") << "system_info:visitor_rated 5 stars" << K::VisitorRated;
    QTest::newRow("already rated") << "system_info:visitor_already_rated" << K::VisitorAlreadyRated;
    // Keywords are case-sensitive, unlike the thread texts sorted by messageCategory.
    QTest::newRow("capital first letter is an ordinary message") << "System_info:visitor_rated" << K::None;
    QTest::newRow("keyword not at the start") << "hi system_info:visitor_rated" << K::None;
    QTest::newRow("ordinary message") << "hello" << K::None;
    QTest::newRow("empty body") << "" << K::None;
    // clang-format on
}

void ExtendedChatMessageTest::keyword()
{
    QFETCH(QString, body);
    QFETCH(velmora::SystemInfoKeyword, keyword);
    QCOMPARE(velmora::systemInfoKeyword(body.toStdString()), keyword);
}

void ExtendedChatMessageTest::keywordTableKeepsItsTexts()
{
    using K = velmora::SystemInfoKeyword;
    // The entry is dereferenced at once, so each keyword looked up here must have one in the
    // table.
    QCOMPARE(QString::fromUtf8(velmora::systemInfoKeywordEntry(K::VisitorJoinChatSession2)->displayText),
             QStringLiteral("system:visitor come"));
    QCOMPARE(QString::fromUtf8(velmora::systemInfoKeywordEntry(K::AutoCloseChatSession)->displayText),
             QStringLiteral("system:auto close chat session"));
    const velmora::SystemInfoKeywordEntry* already = velmora::systemInfoKeywordEntry(K::VisitorAlreadyRated);
    // Both sides are decoded as UTF-8, since the text is not ASCII and the table holds it as
    // bytes.
    QCOMPARE(QString::fromUtf8(already->displayText), QString::fromUtf8("用户已经评价过,不能重复发起评价"));
    QVERIFY(!already->translated);
    QCOMPARE(QString::fromUtf8(velmora::monitorDisplayText()), QStringLiteral("system:monitor"));
    // Seven is the number of keywords in keyword_data apart from None, so a keyword added to the
    // table needs a new row there as well.
    QCOMPARE(velmora::systemInfoKeywords().size(), std::size_t(7));
}

void ExtendedChatMessageTest::noticeThread_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QStringList>("fields"); // level, id, with-file flag, sender, expiry
    // clang-format off
    QTest::newRow("urgent notice; the blank in the expiry is kept")
        << "notice_0_123_1_admin_2016-10-11 12:00:00" << QStringList{"0", "123", "1", "admin", "2016-10-11 12:00:00"};
    // The sender may contain the separator. Level, id and flag are taken from the front and the
    // expiry from behind the last underscore, so what lies between, "li_wang", remains whole.
    QTest::newRow("sender with an underscore")
        << "notice_1_9_0_li_wang_2016-10-12 00:00:00" << QStringList{"1", "9", "0", "li_wang", "2016-10-12 00:00:00"};
    // Two underscores in a row enclose an empty field. Skipping it would move the flag 0 into the
    // id.
    QTest::newRow("empty fields are kept") << "notice_1__0__x" << QStringList{"1", "", "0", "", "x"};
    // A thread that ends early is accepted, and the fields it lacks are empty strings.
    QTest::newRow("fewer fields") << "notice_0_5" << QStringList{"0", "5", "", "", ""};
    // clang-format on
}

void ExtendedChatMessageTest::noticeThread()
{
    QFETCH(QString, thread);
    QFETCH(QStringList, fields);
    const velmora::NoticeThread notice = velmora::parseNoticeThread(thread.toStdString());
    // All five fields go into one list, so a single comparison covers them and a failure reports
    // the position that differs.
    QCOMPARE(QStringList({QString::fromStdString(notice.level), QString::fromStdString(notice.id),
                          QString::fromStdString(notice.withFile), QString::fromStdString(notice.sender),
                          QString::fromStdString(notice.expiry)}),
             fields);
}

void ExtendedChatMessageTest::webJoinSubject_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("fields"); // nickname, ip, location
    // clang-format off
    QTest::newRow("three fields") << "Tom__10.0.0.1__Shenzhen" << QStringList{"Tom", "10.0.0.1", "Shenzhen"};
    // The separator is a double underscore, so a nickname containing one is cut apart: "To__m"
    // gives nickname "To" and ip "m", and the real address moves to the location.
    QTest::newRow("more than three fields: the first three") << "To__m__10.0.0.1__SZ" << QStringList{"To", "m", "10.0.0.1"};
    QTest::newRow("five fields: the first three") << "Tom__1.2.3.4__SZ__x__y" << QStringList{"Tom", "1.2.3.4", "SZ"};
    // The trailing separator yields an empty location, the same value as when the field is absent
    // altogether.
    QTest::newRow("empty location") << "Tom__10.0.0.1__" << QStringList{"Tom", "10.0.0.1", ""};
    QTest::newRow("nickname only") << "Tom" << QStringList{"Tom", "", ""};
    // clang-format on
}

void ExtendedChatMessageTest::webJoinSubject()
{
    QFETCH(QString, subject);
    QFETCH(QStringList, fields);
    const velmora::WebJoinSubject join = velmora::parseWebJoinSubject(subject.toStdString());
    QCOMPARE(QStringList({QString::fromStdString(join.nickname), QString::fromStdString(join.ip),
                          QString::fromStdString(join.location)}),
             fields);
}

QTEST_GUILESS_MAIN(ExtendedChatMessageTest)
#include "ExtendedChatMessageTest.moc"
