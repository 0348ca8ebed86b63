// The agent-tool rows as a whole: each element under its own extension type, what the
// receivers advertise, and payloads copied from replies.

#include "ToolsWireCheck.h"

#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"
#include "workgroup/core/WorkgroupPayload.h"

#include <gloox/disco.h>
#include <gloox/tag.h>

#include <QtTest/QtTest>

#include <memory>
#include <set>

using namespace gloox;

// Checks the element table from three sides: a fixed list of names and numbers, the tool families
// that fill it, and the payloads created from its types. A change to an element usually has to be
// matched in more than one of these tests.
class ToolElementsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, so the lookups by name and by type below find a
    // filled table.
    void initTestCase() { velmora::Client::registerElements(); }
    void elementsHaveTheirTypes_data();
    void elementsHaveTheirTypes();
    void everyToolRowIsInTheTable();
    void receiversAdvertiseTheirFeaturesOnce();
    void copiesOfRepliesWriteOnlyRequestFields_data();
    void copiesOfRepliesWriteOnlyRequestFields();
};

// Spells out the expected mapping by hand instead of reading it from the table, so that a changed
// constant or a moved element shows up as a failing row.
void ToolElementsTest::elementsHaveTheirTypes_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("xmlns");
    QTest::addColumn<int>("ext");
    // The plain number behind the constant. It is kept in a column of its own so that the constant
    // is checked against something other than itself.
    QTest::addColumn<int>("protocolValue");
    const QString wgNs = QString::fromStdString(XMLNS_WORKGROUP);
    const QString cuwNs = QString::fromStdString(XMLNS_CUW);
    // The cuw flag picks the namespace: true for the canned-response one, false for the workgroup
    // one. The numbers have gaps, for example knowledgefile-add is 142 and knowledgefile-delete is
    // 144, so a new value can't be found by counting on from the row above.
    const struct {
        const char* element;
        bool cuw;
        int ext;
        int value;
    } rows[] = {
        {"query-category", true, ExtWorkgroupQueryCUWCategory, 52},
        {"query-category-items", true, ExtWorkgroupQueryCUWCategoryItems, 53},
        {"update-category-item", true, ExtWorkgroupCUWItemUpdate, 54},
        {"delete-category-item", true, ExtWorkgroupCUWItemDelete, 55},
        {"add-category", true, ExtWorkgroupCUWCategoryAdd, 56},
        {"update-category", true, ExtWorkgroupCUWCategoryUpdate, 57},
        {"delete-category", true, ExtWorkgroupCUWCategoryDelete, 58},
        {"add-category-item", true, ExtWorkgroupCUWCategoryItemAdd, 59},
        {"rank", false, ExtWorkgroupAgentRank, 88},
        {"stats", false, ExtWorkgroupStats, 97},
        {"change-nickname", false, ExtWorkgroupChangeNickname, 110},
        {"change-password", false, ExtWorkgroupChangePassword, 111},
        {"change-status", false, ExtWorkgroupChangeStatus, 112},
        {"change-avatar", false, ExtWorkgroupChangeAvatar, 113},
        {"create-chatgroup", false, ExtWorkgroupCreateChatGroup, 114},
        {"chatgroup-invite", false, ExtWorkgroupChatGroupInvite, 115},
        {"chatgroup-members", false, ExtWorkgroupChatGroupMembers, 116},
        {"chatgroup-query", false, ExtWorkgroupChatGroupQuery, 117},
        {"chatgroup-delete", false, ExtWorkgroupChatGroupDelete, 118},
        {"monitor-currentchats", false, ExtWorkgroupMonitorCurrentChats, 125},
        {"monitor-stats", false, ExtWorkgroupMonitorStats, 126},
        {"monitor-join", false, ExtWorkgroupMonitorJoin, 127},
        {"monitor-stop", false, ExtWorkgroupMonitorStop, 128},
        {"monitor-sendmessage", false, ExtWorkgroupMonitorSendMessage, 129},
        {"knowledgehuman-add", false, ExtWorkgroupKnowledgeHumanAdd, 134},
        {"knowledgehuman-update", false, ExtWorkgroupKnowledgeHumanUpdate, 135},
        {"knowledgehuman-delete", false, ExtWorkgroupKnowledgeHumanDelete, 136},
        {"knowledgehuman-query", false, ExtWorkgroupKnowledgeHumanQuery, 137},
        {"knowledgerobot-add", false, ExtWorkgroupKnowledgeRobotAdd, 138},
        {"knowledgerobot-update", false, ExtWorkgroupKnowledgeRobotUpdate, 139},
        {"knowledgerobot-delete", false, ExtWorkgroupKnowledgeRobotDelete, 140},
        {"knowledgerobot-query", false, ExtWorkgroupKnowledgeRobotQuery, 141},
        {"knowledgefile-add", false, ExtWorkgroupKnowledgeFileAdd, 142},
        {"knowledgefile-delete", false, ExtWorkgroupKnowledgeFileDelete, 144},
        {"knowledgefile-query", false, ExtWorkgroupKnowledgeFileQuery, 145},
        {"noticefile-add", false, ExtWorkgroupNoticeFileAdd, 146},
        {"noticefile-delete", false, ExtWorkgroupNoticeFileDelete, 148},
        {"noticefile-query", false, ExtWorkgroupNoticeFileQuery, 149},
        {"noticefile-save", false, ExtWorkgroupNoticeFileSave, 150},
        {"notice-all", false, ExtWorkgroupNoticeAll, 151},
        {"notice-group", false, ExtWorkgroupNoticeGroup, 152},
        {"notice-agent", false, ExtWorkgroupNoticeAgent, 153},
        {"notice-save", false, ExtWorkgroupNoticeSave, 154},
        {"notice-send", false, ExtWorkgroupNoticeSend, 155},
        {"notice-delete", false, ExtWorkgroupNoticeDelete, 156},
        {"notice-update", false, ExtWorkgroupNoticeUpdate, 157},
        {"qualitycheck-submit", false, ExtWorkgroupQualityCheckSubmit, 163},
        {"qualityrecheck-submit", false, ExtWorkgroupQualityReCheckSubmit, 164},
        {"qualitycheck-query", false, ExtWorkgroupQualityCheckQuery, 165},
        {"qualityrecheck-query", false, ExtWorkgroupQualityReCheckQuery, 166},
        {"qualitycheck-complain", false, ExtWorkgroupQualityCheckComplain, 167},
        {"cooptask-add", false, ExtWorkgroupCoopTaskAdd, 170},
        {"cooptask-answer", false, ExtWorkgroupCoopTaskAnswer, 171},
    };
    // The element name doubles as the row title, so a failure names the element directly.
    for (const auto& r : rows)
        // clang-format off
        QTest::newRow(r.element) << QString::fromLatin1(r.element) << (r.cuw ? cuwNs : wgNs) << r.ext << r.value;
    // clang-format on
}

void ToolElementsTest::elementsHaveTheirTypes()
{
    QFETCH(QString, element);
    QFETCH(QString, xmlns);
    QFETCH(int, ext);
    QFETCH(int, protocolValue);
    // Ties the constant to its number first. For rank, ExtWorkgroupAgentRank has to equal
    // wgExt(88); the checks that follow then rely on ext alone.
    QCOMPARE(ext, wgExt(protocolValue));
    // The lookup needs both name and namespace, so an element registered under the wrong namespace
    // is not found even if its name is right.
    const velmora::WorkgroupElement* row =
        velmora::WorkgroupElementTable::instance().find(element.toStdString(), xmlns.toStdString());
    // QVERIFY leaves the function when it fails, which keeps the next line from reading through a
    // null pointer.
    QVERIFY(row);
    QCOMPARE(row->ext(), ext);
    // A payload built from the type alone has to report the same type, as the library matches
    // extensions by that number.
    QCOMPARE(velmora::WorkgroupPayload(ext).extensionType(), ext);
}

// Walks the families rather than the list above, so a row that was added to a family but not to
// that list is noticed through the count.
void ToolElementsTest::everyToolRowIsInTheTable()
{
    // Collects the distinct types. A type used by two rows enters the set once and makes it
    // smaller than the row count.
    std::set<int> types;
    int rows = 0;
    for (const auto* family : velmora::Client::toolFamilies()) {
        for (const velmora::WorkgroupElement& element : *family) {
            ++rows;
            types.insert(element.ext());
            // Compares addresses, not contents: the lookup by type must lead to the very element
            // the family holds. If two rows shared a type, one lookup could not return both, and
            // one of them would fail here.
            QCOMPARE(velmora::WorkgroupElementTable::instance().find(element.ext()), &element);
        }
    }
    // Equals the number of rows in elementsHaveTheirTypes_data. Adding or removing a tool element
    // means changing both places.
    QCOMPARE(rows, 53);
    // Holds only if no two rows share an extension type.
    QCOMPARE(int(types.size()), rows);
}

// The canned-response queries advertise service discovery of items, the additions the
// workgroup namespace; the canned-response namespace itself is never advertised, and the reply
// names no feature twice however many receivers (and the library itself) name it.
void ToolElementsTest::receiversAdvertiseTheirFeaturesOnce()
{
    wgtest::ToolsSetup setup;
    // Counts how often each feature is named. A set would hide the repeats this test is looking
    // for.
    std::map<std::string, int> count;
    for (const std::string& feature : wgtest::advertisedFeatures(setup.harness))
        ++count[feature];
    // Reading with [] adds a missing feature with the count 0, so an absent namespace fails here
    // as 0 against 1.
    QCOMPARE(count[XMLNS_WORKGROUP], 1);
    QCOMPARE(count[XMLNS_DISCO_ITEMS], 1);
    // Uses count() and not [] on purpose of the loop below: [] would insert the namespace with 0
    // uses, and the loop would then fail on that entry.
    QCOMPARE(count.count(XMLNS_CUW), std::size_t(0));
    // Covers the remaining features as well, including those the library adds by itself. The
    // feature name is the failure message.
    for (const auto& [feature, uses] : count)
        QVERIFY2(uses == 1, feature.c_str());
}

// Each row gives a type, a reply as it arrives and the text expected when a copy of the parsed
// reply is written again. The comparison is on text, so attribute order and quote style count too.
void ToolElementsTest::copiesOfRepliesWriteOnlyRequestFields_data()
{
    QTest::addColumn<int>("ext");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("written");
    // clang-format off
    QTest::newRow("noticefile-add never writes the attachment id")
        << int(ExtWorkgroupNoticeFileAdd)
        << "<noticefile-add xmlns='http://jabber.org/protocol/workgroup' id='9' filename='a.pdf' filebytes='10' "
           "url='http://f/a.pdf' noticeid='31' islastone='1'/>"
        << "<noticefile-add xmlns='http://jabber.org/protocol/workgroup'/>";
    // The notice id 31 is what a request asks by, so it stays, while the attachment's id and
    // filename are read but not written.
    QTest::newRow("noticefile-query writes the notice id alone")
        << int(ExtWorkgroupNoticeFileQuery)
        << "<noticefile-query xmlns='http://jabber.org/protocol/workgroup' id='9' filename='a.pdf' noticeid='31'/>"
        << "<noticefile-query xmlns='http://jabber.org/protocol/workgroup' noticeid='31'/>";
    // One field has two names: 77 is read from id and comes out as fileid. Using a single name for
    // both directions would break either the reading or the request.
    QTest::newRow("noticefile-delete writes what it read from id as fileid")
        << int(ExtWorkgroupNoticeFileDelete)
        << "<noticefile-delete xmlns='http://jabber.org/protocol/workgroup' id='77'/>"
        << "<noticefile-delete xmlns='http://jabber.org/protocol/workgroup' fileid='77'/>";
    // The three attributes a request carries come back in the same order, and only the outcome in
    // result is left out.
    QTest::newRow("create-chatgroup never writes result")
        << int(ExtWorkgroupCreateChatGroup)
        << "<create-chatgroup xmlns='http://jabber.org/protocol/workgroup' inviteejid='agent2@xmpp.test' "
           "groupname='g1' groupnickname='Night' result='ok'/>"
        << "<create-chatgroup xmlns='http://jabber.org/protocol/workgroup' inviteejid='agent2@xmpp.test' "
           "groupname='g1' groupnickname='Night'/>";
    // With the task id dropped nothing remains, so the expected output is the bare element.
    QTest::newRow("cooptask-add never writes the task id")
        << int(ExtWorkgroupCoopTaskAdd) << "<cooptask-add xmlns='http://jabber.org/protocol/workgroup' id='5'/>"
        << "<cooptask-add xmlns='http://jabber.org/protocol/workgroup'/>";
    // Both wg1 and cs-1 are dropped, though the payload was parsed from a reply that had them.
    QTest::newRow("monitor-currentchats is always written bare")
        << int(ExtWorkgroupMonitorCurrentChats)
        << "<monitor-currentchats xmlns='http://jabber.org/protocol/workgroup' workgroupname='wg1' "
           "chatsessionid='cs-1'/>"
        << "<monitor-currentchats xmlns='http://jabber.org/protocol/workgroup'/>";
    // The opposite case: queuing and online come out as they were read, and counters missing from
    // the reply are not added as empty attributes.
    QTest::newRow("monitor-stats writes the counters it holds")
        << int(ExtWorkgroupMonitorStats)
        << "<monitor-stats xmlns='http://jabber.org/protocol/workgroup' queuing='2' online='5'/>"
        << "<monitor-stats xmlns='http://jabber.org/protocol/workgroup' queuing='2' online='5'/>";
    // Of the three attributes just the session cs-1 is written; fulljid and timestamp belong to
    // the reply.
    QTest::newRow("qualitycheck-query writes the session alone")
        << int(ExtWorkgroupQualityCheckQuery)
        << "<qualitycheck-query xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-1' fulljid='v@x/web' "
           "timestamp='t'/>"
        << "<qualitycheck-query xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-1'/>";
    QTest::newRow("change-password never writes result")
        << int(ExtWorkgroupChangePassword)
        << "<change-password xmlns='http://jabber.org/protocol/workgroup' oldpassword='a' newpassword='b' "
           "result='ok'/>"
        << "<change-password xmlns='http://jabber.org/protocol/workgroup' oldpassword='a' newpassword='b'/>";
    // The second item, with order 2, is lost on parsing, in line with the single call the rank
    // handler gets for a reply with two items.
    QTest::newRow("rank keeps its one item")
        << int(ExtWorkgroupAgentRank)
        << "<rank xmlns='http://jabber.org/protocol/workgroup'><item order='1' agent='a'/><item order='2'/></rank>"
        << "<rank xmlns='http://jabber.org/protocol/workgroup'><item order='1' agent='a'/></rank>";
    // clang-format on
}

// Follows a payload through the steps parse, copy and write. Writing from the copy rather than the
// parsed object means that a field lost in clone() fails the test as well.
void ToolElementsTest::copiesOfRepliesWriteOnlyRequestFields()
{
    QFETCH(int, ext);
    QFETCH(QString, reply);
    QFETCH(QString, written);
    const std::unique_ptr<Tag> tag = wgtest::parseStanza(reply.toStdString());
    // A typing error in a row's XML stops here, before the tag is handed to the payload.
    QVERIFY(tag);
    // Holds no values and serves only to create instances, the way the library uses a registered
    // extension to build one from a matching tag.
    const velmora::WorkgroupPayload prototype(ext);
    // newInstance(), clone() and tag() each return an object the caller owns, so each result goes
    // straight into a unique_ptr.
    const std::unique_ptr<StanzaExtension> parsed(prototype.newInstance(tag.get()));
    const std::unique_ptr<StanzaExtension> copy(parsed->clone());
    const std::unique_ptr<Tag> out(copy->tag());
    // Compared as QString so that a failure prints both texts.
    QCOMPARE(QString::fromStdString(out->xml()), written);
}

QTEST_GUILESS_MAIN(ToolElementsTest)
#include "ToolElementsTest.moc"
