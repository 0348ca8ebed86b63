// The agent tools end to end: the application's client sends every agent-tool request
// through the rig's Prosody to the workgroup stand-in, which answers from the protocol's
// element table; the replies come back through the library's dispatch to the handlers.
// The steps run in order against one stateful stand-in; after each step a "monitor-stats"
// query marks the end of its replies, so a step's calls are exactly those before it.

#include "AgentToolsStandIn.h"
#include "ProsodyServer.h"
#include "RigFixture.h"
#include "RigToolsClient.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One row of the scenario: what agent1 sends, and what must come back to agent1 and to agent2.
// Lists left out of an initializer are empty, and an empty list is a check too, as the comparison
// then demands that nothing was recorded.
struct Step {
    const char* name;
    // May send several requests. Their replies are compared as one sequence, so the order of the
    // calls in here decides the order of the expected entries.
    std::function<void(velmora::Client&, const std::string& to)> send;
    std::vector<std::string> calls; // at agent1, "{wg}" for the workgroup JID, "{d}" for the domain
    std::vector<std::string> peerCalls; // at agent2
    // Message texts that agent2 must receive, with the same placeholders as the call lists.
    std::vector<std::string> peerMessages;
};

// The four numbers are the queuing, chatting, online and offline values from seed(); a change
// there must be made here as well, or every step waits until its timeout.
const char kSentinel[] = "handleWorkgroupMonitorStatsResult({wg}|1|2|2|0)";

// The steps, in order; the stand-in hands out ids from 100 on.
const std::vector<Step>& steps()
{
    // Ids are written out in the steps, so a step that creates something shifts every later id.
    // The sequence is 100 and 101 for the category and its item, 102 to 104 for the knowledge
    // entries, 105 to 109 for notices and their files, and 110 for the task. Refused requests take
    // no number. Insert a new creating step at the end, or renumber what follows.
    static const std::vector<Step> all = {
        // Canned responses.
        {"query-category: the public category",
         [](velmora::Client& c, const std::string& to) { c.sendWorkgroupQueryCUWCategory(to); },
         {"handleWorkgroupQueryCUWCategoryResult({wg}|public|Greetings|1)"}},
        {"query-category-items: one result per item",
         [](velmora::Client& c, const std::string& to) { c.sendWorkgroupQueryCUWCategoryItems(to, "1"); },
         {"handleWorkgroupQueryCUWCategoryItemsResult({wg}|1|2|Hello, how can I help?)",
          "handleWorkgroupQueryCUWCategoryItemsResult({wg}|1|3|One moment, please)"}},
        {"add-category and add-category-item",
         [](velmora::Client& c, const std::string& to) {
             // The category receives id 100, which the next call already uses as its parent before
             // any reply has been read. The item then receives 101.
             c.sendWorkgroupCUWCategoryAdd(to, "Mine");
             c.sendWorkgroupCUWCategoryItemAdd(to, "100", "See you");
         },
         {"handleWorkgroupCUWCategoryAddResult({wg}|Mine|100)",
          "handleWorkgroupCUWCategoryItemAddResult({wg}|See you|100|101)"}},
        {"update-category and update-category-item",
         [](velmora::Client& c, const std::string& to) {
             // The two updates have no callback in the expected list, so their effect is shown by
             // the two queries after them: the category comes back as Closing and the item as "See
             // you soon". The public category is listed first again because the query returns
             // both.
             c.sendWorkgroupCUWCategoryUpdate(to, "100", "Closing");
             c.sendWorkgroupCUWItemUpdate(to, "101", "See you soon");
             c.sendWorkgroupQueryCUWCategory(to);
             c.sendWorkgroupQueryCUWCategoryItems(to, "100");
         },
         {"handleWorkgroupQueryCUWCategoryResult({wg}|public|Greetings|1)",
          "handleWorkgroupQueryCUWCategoryResult({wg}|mine|Closing|100)",
          "handleWorkgroupQueryCUWCategoryItemsResult({wg}|100|101|See you soon)"}},
        {"an item in a public category is refused",
         [](velmora::Client& c, const std::string& to) { c.sendWorkgroupCUWCategoryItemAdd(to, "1", "Mine now"); },
         {"handleWorkgroupCUWCategoryItemAddError({wg}|error:forbidden)"}},
        {"delete-category-item and delete-category",
         [](velmora::Client& c, const std::string& to) {
             // The deletions report nothing either. That the category is gone shows in the last
             // query, which returns the public one and no longer the one with id 100. The item
             // goes first, while its category still exists.
             c.sendWorkgroupCUWItemDelete(to, "101");
             c.sendWorkgroupCUWCategoryDelete(to, "100");
             c.sendWorkgroupQueryCUWCategory(to);
         },
         {"handleWorkgroupQueryCUWCategoryResult({wg}|public|Greetings|1)"}},
        // Knowledge base.
        {"knowledgehuman-query of the top",
         [](velmora::Client& c, const std::string& to) { c.sendWorkgroupKnowledgeHumanQuery(to, "0"); },
         {"handleWorkgroupKnowledgeHumanQueryResult({wg}|0|4|Billing|Orders and refunds|<p>Orders and "
          "refunds</p>)"}},
        {"knowledgehuman-add, -update and the entry's children",
         [](velmora::Client& c, const std::string& to) {
             // The new entry is placed under the seeded entry 4 and gets id 102. The query for the
             // children of 4 comes after the update, so it must return the 14 days text and not
             // the 7 days one.
             c.sendWorkgroupKnowledgeHumanAdd(to, "4", "Refunds", "Within 7 days", "<b>7</b> days");
             c.sendWorkgroupKnowledgeHumanUpdate(to, "102", "Refunds", "Within 14 days", "<b>14</b> days");
             c.sendWorkgroupKnowledgeHumanQuery(to, "4");
         },
         {"handleWorkgroupKnowledgeHumanAddResult({wg}|102)", "handleWorkgroupKnowledgeHumanUpdateResult({wg}|102)",
          "handleWorkgroupKnowledgeHumanQueryResult({wg}|4|102|Refunds|Within 14 days|<b>14</b> days)"}},
        {"knowledgehuman-delete takes the subtree",
         [](velmora::Client& c, const std::string& to) {
             // Three requests but two callbacks: with entry 4 gone, the query for its children has
             // nothing to report. Deleting 102 then fails with item-not-found, which proves that
             // the child was removed together with its parent.
             c.sendWorkgroupKnowledgeHumanDelete(to, "4");
             c.sendWorkgroupKnowledgeHumanQuery(to, "4");
             c.sendWorkgroupKnowledgeHumanDelete(to, "102");
         },
         {"handleWorkgroupKnowledgeHumanDeleteResult({wg}|4)",
          "handleWorkgroupKnowledgeHumanDeleteError({wg}|error:item-not-found)"}},
        {"knowledgerobot add, update, query, delete",
         [](velmora::Client& c, const std::string& to) {
             // The entry gets id 103. The query stands between update and delete, so it must show
             // the new hours, 8 to 6, while the entry still exists.
             c.sendWorkgroupKnowledgeRobotAdd(to, "0", "Hours", "9 to 5");
             c.sendWorkgroupKnowledgeRobotUpdate(to, "103", "Hours", "8 to 6");
             c.sendWorkgroupKnowledgeRobotQuery(to, "0");
             c.sendWorkgroupKnowledgeRobotDelete(to, "103");
         },
         {"handleWorkgroupKnowledgeRobotAddResult({wg}|103)", "handleWorkgroupKnowledgeRobotUpdateResult({wg}|103)",
          "handleWorkgroupKnowledgeRobotQueryResult({wg}|0|103|Hours|8 to 6)",
          "handleWorkgroupKnowledgeRobotDeleteResult({wg}|103)"}},
        {"knowledgefile add, query, delete",
         [](velmora::Client& c, const std::string& to) {
             // The file gets id 104, and the query must give back name, size and address just as
             // they were sent.
             c.sendWorkgroupKnowledgeFileAdd(to, "terms.pdf", "20480", "http://files.test/k/terms.pdf");
             c.sendWorkgroupKnowledgeFileQuery(to);
             c.sendWorkgroupKnowledgeFileDelete(to, "104");
         },
         {"handleWorkgroupKnowledgeFileAddResult({wg}|104)",
          "handleWorkgroupKnowledgeFileQueryResult({wg}|104|terms.pdf|20480|http://files.test/k/terms.pdf)",
          "handleWorkgroupKnowledgeFileDeleteResult({wg}|104)"}},
        // Notices.
        {"notice-agent with one attachment reaches the agent",
         [](velmora::Client& c, const std::string& to) {
             // The notice gets id 105, which the attachment call refers to, and the attachment
             // itself gets 106. In the message agent2 receives, notice_0_105_1_agent1, the 0 is
             // the value passed after the empty string, 105 is the notice id and agent1 is the
             // sender.
             c.sendWorkgroupNoticeAgent(to, "", "0", "Outage", "Back at 9", "agent2", "2026-12-31 23:59:59");
             // The number after the first id position is 1 in this step's message and 0 in the
             // next step's, where no attachment is added.
             c.sendWorkgroupNoticeFileAdd(to, "plan.pdf", "10", "http://files.test/n/plan.pdf", "105", "1");
             c.sendWorkgroupNoticeFileQuery(to, "105");
         },
         {"handleWorkgroupNoticeAgentResult({wg}|105)", "handleWorkgroupNoticeFileAddResult({wg}|106)",
          "handleWorkgroupNoticeFileQueryResult({wg}|106|plan.pdf|10|http://files.test/n/plan.pdf|105)"},
         {},
         {"{wg}|Outage|notice_0_105_1_agent1_2026-12-31 23:59:59|Back at 9"}},
        {"notice-all without attachments reaches every agent",
         [](velmora::Client& c, const std::string& to) {
             // The notice gets 107. The file call with "no" in its three file fields creates no
             // attachment: its result has an empty id, and no number is used up, so the next step
             // starts at 108.
             c.sendWorkgroupNoticeAll(to, "", "1", "Party", "Friday 5pm", "2026-12-20 18:00:00");
             c.sendWorkgroupNoticeFileAdd(to, "no", "no", "no", "107", "2");
         },
         {"handleWorkgroupNoticeAllResult({wg}|107)", "handleWorkgroupNoticeFileAddResult({wg}|)"},
         {},
         {"{wg}|Party|notice_1_107_0_agent1_2026-12-20 18:00:00|Friday 5pm"}},
        {"notice-save, noticefile-save, notice-update, notice-send",
         [](velmora::Client& c, const std::string& to) {
             // Saves a draft as 108 and a file as 109, changes the draft and then sends it. agent2
             // must receive exactly one message, with the title Final and the text Now: saving and
             // updating alone deliver nothing, and sending uses the updated content.
             c.sendWorkgroupNoticeSave(to, "", "1", "Draft", "Later", "1", "wg1", "2026-12-31 23:59:59");
             c.sendWorkgroupNoticeFileSave(to, "a.pdf", "5", "http://files.test/n/a.pdf", "108");
             c.sendWorkgroupNoticeUpdate(to, "108", "1", "Final", "Now", "1", "wg1", "2026-12-31 23:59:59");
             c.sendWorkgroupNoticeSend(to, "108");
         },
         {"handleWorkgroupNoticeSaveResult({wg}|108)", "handleWorkgroupNoticeFileSaveResult({wg}|109)",
          "handleWorkgroupNoticeUpdateResult({wg}|108)", "handleWorkgroupNoticeSendResult({wg}|108)"},
         {},
         {"{wg}|Final|notice_1_108_1_agent1_2026-12-31 23:59:59|Now"}},
        {"noticefile-delete and notice-delete",
         [](velmora::Client& c, const std::string& to) {
             // Four requests and three callbacks. After the deletions, the file query for 108
             // finds nothing and stays silent, and sending the deleted notice to a group is
             // refused with item-not-found.
             c.sendWorkgroupNoticeFileDelete(to, "109");
             c.sendWorkgroupNoticeDelete(to, "108");
             c.sendWorkgroupNoticeFileQuery(to, "108");
             c.sendWorkgroupNoticeGroup(to, "108", "1", "Gone", "Gone", "wg1", "2026-12-31 23:59:59");
         },
         {"handleWorkgroupNoticeFileDeleteResult({wg}|109)", "handleWorkgroupNoticeDeleteResult({wg}|108)",
          "handleWorkgroupNoticeGroupError({wg}|error:item-not-found)"}},
        // Chat groups.
        {"create-chatgroup invites the colleague",
         [](velmora::Client& c, const std::string& to) {
             // Both sides are checked: agent1 gets the result with the invited JID, and agent2
             // gets an invitation naming agent1 as the inviter. The group name given here is the
             // key that the later group steps use.
             c.sendWorkgroupCreateChatGroup(to, "agent2@velmora.test", "agent1_20261214101500", "Night shift");
         },
         {"handleWorkgroupCreateChatGroupResult({wg}|agent2@velmora.test|agent1_20261214101500|Night "
          "shift|success)"},
         {"handleWorkgroupChatGroupInviteResult({wg}|agent1@velmora.test|agent1_20261214101500|Night shift)"}},
        {"chatgroup-members and chatgroup-query",
         [](velmora::Client& c, const std::string& to) {
             // The members arrive as one callback each, the creator first and then the invited
             // colleague, followed by the result of the group query.
             c.sendWorkgroupChatGroupMembers(to, "agent1_20261214101500");
             c.sendWorkgroupChatGroupQuery(to);
         },
         {"handleWorkgroupChatGroupMembersResult({wg}|agent1_20261214101500|agent1@velmora.test|Agent One|online)",
          "handleWorkgroupChatGroupMembersResult({wg}|agent1_20261214101500|agent2@velmora.test|Agent "
          "Two|online)",
          "handleWorkgroupChatGroupQueryResult({wg}|agent1_20261214101500|Night shift)"}},
        {"a group name that cannot be a room is refused",
         [](velmora::Client& c, const std::string& to) {
             // The name contains "@" and "/", which separate the parts of a JID and so can't stand
             // in a room's local part. The expected answer is jid-malformed, and no invitation may
             // reach agent2.
             c.sendWorkgroupCreateChatGroup(to, "agent2@velmora.test", "evil@other.test/x", "Evil");
         },
         {"handleWorkgroupCreateChatGroupError({wg}|error:jid-malformed)"}},
        {"chatgroup-delete",
         [](velmora::Client& c, const std::string& to) {
             // The deletion itself gives no callback. The group query is silent because no group
             // is left, and the members query gets item-not-found, which shows that the group was
             // really removed.
             c.sendWorkgroupChatGroupDelete(to, "agent1_20261214101500");
             c.sendWorkgroupChatGroupQuery(to);
             c.sendWorkgroupChatGroupMembers(to, "agent1_20261214101500");
         },
         {"handleWorkgroupChatGroupMembersError({wg}|error:item-not-found)"}},
        // Cooperation tasks.
        {"cooptask-add and cooptask-answer",
         [](velmora::Client& c, const std::string& to) {
             // The task gets id 110, the last number handed out in the scenario.
             c.sendWorkgroupCoopTaskAdd(to, "cs-1", "visitor-1@velmora.test/web", "13800000000", "fee complain",
                                        "settle account", "answer now", "2026-12-20 18:00:00", "Charged twice");
             c.sendWorkgroupCoopTaskAnswer(to, "110", "Refunded");
             // No step has handed out 999, so this answer must be refused while the one to 110
             // succeeds.
             c.sendWorkgroupCoopTaskAnswer(to, "999", "Nobody");
         },
         {"handleWorkgroupCoopTaskAddResult({wg}|110)", "handleWorkgroupCoopTaskAnswerResult({wg}|110)",
          "handleWorkgroupCoopTaskAnswerError({wg}|error:item-not-found)"}},
        // Quality checks.
        {"qualitycheck-submit twice: the check and its re-check",
         [](velmora::Client& c, const std::string& to) {
             // The two submissions differ in the argument after agent1, 0 and then 1, and in their
             // scores. The second must come back through the re-check callback, although both are
             // sent with the same function.
             c.sendWorkgroupQualityCheckSubmit(to, "cs-1", "visitor-1@velmora.test/web", "0", "agent1", "0", "Refunds",
                                               "90", "18", "19", "20", "17", "16", "Polite");
             c.sendWorkgroupQualityCheckSubmit(to, "cs-1", "visitor-1@velmora.test/web", "0", "agent1", "1", "Refunds",
                                               "95", "19", "19", "20", "19", "18", "Better");
         },
         {"handleWorkgroupQualityCheckSubmitResult({wg}|cs-1)",
          "handleWorkgroupQualityReCheckSubmitResult({wg}|cs-1)"}},
        {"qualitycheck-query and qualityrecheck-query",
         [](velmora::Client& c, const std::string& to) {
             // The two queries must return their own set of scores, 90 for the check and 95 for
             // the re-check, so the second submission has not overwritten the first. The time in
             // both is the fixed one set in initTestCase.
             c.sendWorkgroupQualityCheckQuery(to, "cs-1");
             c.sendWorkgroupQualityReCheckQuery(to, "cs-1");
             // Nothing was submitted for cs-2. The reply is still a result and not an error: the
             // session id followed by empty fields.
             c.sendWorkgroupQualityReCheckQuery(to, "cs-2");
         },
         {"handleWorkgroupQualityCheckQueryResult({wg}|cs-1|visitor-1@velmora.test/web|agent1|2026-12-14 "
          "10:15:00|0|Refunds|90|18|19|20|17|16|Polite)",
          "handleWorkgroupQualityReCheckQueryResult({wg}|cs-1|visitor-1@velmora.test/web|agent1|2026-12-14 "
          "10:15:00|1|Refunds|95|19|19|20|19|18|Better)",
          "handleWorkgroupQualityReCheckQueryResult({wg}|cs-2||||||||||||)"}},
        {"qualitycheck-complain",
         [](velmora::Client& c, const std::string& to) {
             // Refers to the check submitted for cs-1 two steps earlier.
             c.sendWorkgroupQualityCheckComplain(to, "cs-1", "The visitor was rude first");
         },
         {"handleWorkgroupQualityCheckComplainResult({wg}|cs-1)"}},
        // Monitoring.
        {"monitor-currentchats: one result per chat",
         [](velmora::Client& c, const std::string& to) { c.sendWorkgroupMonitorCurrentChats(to); },
         {"handleWorkgroupMonitorCurrentChatsResult({wg}|wg1|Support|cs-9|visitor-9@velmora.test/web|agent2|Agent "
          "Two)",
          "handleWorkgroupMonitorCurrentChatsResult({wg}|wg1|Support|cs-8|visitor-8@velmora.test/web|agent1|"
          "Agent One)"}},
        {"monitor-join, -sendmessage, -stop",
         [](velmora::Client& c, const std::string& to) {
             // The same message request is sent while monitoring and after stopping. The first is
             // confirmed, the second is refused with not-allowed, so the right to speak must end
             // with the stop.
             c.sendWorkgroupMonitorJoin(to, "cs-9");
             c.sendWorkgroupMonitorSendMessage(to, "cs-9", "I am listening");
             c.sendWorkgroupMonitorStop(to, "cs-9");
             c.sendWorkgroupMonitorSendMessage(to, "cs-9", "Too late");
         },
         {"handleWorkgroupMonitorJoinResult({wg}|cs-9|success)",
          "handleWorkgroupMonitorSendMessageResult({wg}|cs-9|I am listening)",
          "handleWorkgroupMonitorStopResult({wg}|cs-9|success)",
          "handleWorkgroupMonitorSendMessageError({wg}|error:not-allowed)"}},
        // Statistics.
        {"rank: one result per agent",
         [](velmora::Client& c, const std::string& to) { c.sendWorkgroupAgentRank(to); },
         {"handleWorkgroupAgentRankResult({wg}|1|agent2|41|98%)",
          "handleWorkgroupAgentRankResult({wg}|2|agent1|40|97%)"}},
        {"stats of a known and an unknown visitor",
         [](velmora::Client& c, const std::string& to) {
             // visitor-9 is in the seed and visitor-7 is not. An unknown visitor still gives a
             // result, with a count of 0 and the agent and time left empty.
             c.sendWorkgroupStats(to, "visitor-9@velmora.test/web");
             c.sendWorkgroupStats(to, "visitor-7@velmora.test/web");
         },
         {"handleWorkgroupStatsResult({wg}|visitor-9@velmora.test/web|agent2|3|2026-12-13 09:00:00)",
          "handleWorkgroupStatsResult({wg}|visitor-7@velmora.test/web||0|)"}},
        // Account changes.
        {"change-nickname, -status, -avatar",
         [](velmora::Client& c, const std::string& to) {
             c.sendWorkgroupChangeNickname(to, "Ann");
             c.sendWorkgroupChangeStatus(to, "leaveseat");
             // Not an accepted status, so this one is refused with bad-request. The error has to
             // appear between the results of its neighbours, which also shows that a refusal
             // doesn't stop the requests after it.
             c.sendWorkgroupChangeStatus(to, "asleep");
             c.sendWorkgroupChangeAvatar(to, "http://files.test/a/1.png");
         },
         {"handleWorkgroupChangeNicknameResult({wg}|Ann|success)",
          "handleWorkgroupChangeStatusResult({wg}|leaveseat|success)",
          "handleWorkgroupChangeStatusError({wg}|error:bad-request)",
          "handleWorkgroupChangeAvatarResult({wg}|http://files.test/a/1.png|success)"}},
        {"change-password with a wrong and with the right old password",
         [](velmora::Client& c, const std::string& to) {
             // The wrong attempt comes first: it must be refused and leave the seeded password in
             // place, or the second call, which gives old'pw as the old password, could not
             // succeed. The quote and the ampersand also check that the values survive escaping on
             // the way there and back.
             c.sendWorkgroupChangePassword(to, "wrong", "n3w&pass");
             c.sendWorkgroupChangePassword(to, "old'pw", "n3w&pass");
         },
         {"handleWorkgroupChangePasswordError({wg}|error:not-authorized)",
          "handleWorkgroupChangePasswordResult({wg}|old'pw|n3w&pass|success)"}},
    };
    return all;
}

// Fills in the names that are known once the rig runs, so the steps can be written as constants.
// The parameter is a copy, and the tables stay unchanged.
std::string expand(std::string text, const std::string& wg, const std::string& domain)
{
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{wg}", wg}, {"{d}", domain}}) {
        // The search goes on behind the inserted value, not at its start, so a value that
        // contained its own placeholder could not cause an endless loop. In "{wg}|1" with a JID of
        // 9 characters, the next search starts at position 9, on the bar.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

// Keeps the number and order of the lines, since the comparison in the test is by position.
QStringList expanded(const std::vector<std::string>& lines, const std::string& wg, const std::string& domain)
{
    QStringList out;
    for (const std::string& line : lines)
        out << QString::fromStdString(expand(line, wg, domain));
    return out;
}

QStringList qlist(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out;
}

} // namespace

// Runs the steps through a real server with two logged-in agents. initTestCase starts the rig
// once, and the same state then serves all rows, so a row run on its own would find other ids and
// missing data. Qt calls the slots in the order they are declared: the coverage check must stay
// last because it reads the traffic that the steps have left behind.
class AgentToolsRigTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyRequestIsAnsweredThroughTheServer_data();
    void everyRequestIsAnsweredThroughTheServer();
    void everyRequestElementHasAnAnswer();

private:
    standin::AgentToolsState seed() const;

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::AgentToolsStandIn> m_tools;
    std::unique_ptr<wgtest::RigToolsClient> m_agent;
    // Logged in as agent2; it sends none of the steps' requests and serves to observe what reaches
    // a colleague.
    std::unique_ptr<wgtest::RigToolsClient> m_peer;
};

standin::AgentToolsState AgentToolsRigTest::seed() const
{
    standin::AgentToolsState s;
    s.xmppDomain = m_rig.domain();
    s.agents = {"agent1", "agent2"};
    // Category 1 is public, which is why the step that adds an item to it is refused. The two
    // items below name it as their category through their second field.
    s.categories = {{"1", "public", "Greetings", ""}};
    s.cannedItems = {{"2", "1", "Hello, how can I help?"}, {"3", "1", "One moment, please"}};
    // Entry 4 hangs under "0", the value the steps pass to query the top level.
    s.humanAnswers = {{"4", "0", "Billing", "Orders and refunds", "<p>Orders and refunds</p>"}};
    // The order matters: the step for current chats expects cs-9 before cs-8.
    s.currentChats = {{"wg1", "Support", "visitor-9@" + m_rig.domain() + "/web", "cs-9", "agent2", "Agent Two"},
                      {"wg1", "Support", "visitor-8@" + m_rig.domain() + "/web", "cs-8", "agent1", "Agent One"}};
    // These four values make up the numbers in kSentinel. No step changes them, otherwise the end
    // mark would no longer be recognised.
    s.queuing = "1", s.chatting = "2", s.online = "2", s.offline = "0";
    s.rank = {{"1", "agent2", "41", "98%"}, {"2", "agent1", "40", "97%"}};
    s.visitorStats["visitor-9@" + m_rig.domain() + "/web"] = {"agent2", "3", "2026-12-13 09:00:00"};
    s.accounts["agent1"].nickname = "Agent One";
    // Contains a quote on purpose of the last step, which sends it as the old password; agent2
    // needs no password here because that step acts for agent1.
    s.accounts["agent1"].password = "old'pw";
    s.accounts["agent2"].nickname = "Agent Two";
    // Well above the seeded ids 1 to 4, so a created id can't collide with them.
    s.nextId = 100;
    return s;
}

void AgentToolsRigTest::initTestCase()
{
    QVERIFY2(m_rig.start(), m_rig.error().c_str());
    m_tools = std::make_unique<standin::AgentToolsStandIn>(m_rig.standIn(), seed());
    // A fixed time makes the quality check results comparable as text: both contain 2026-12-14
    // 10:15:00.
    m_tools->setClock([] { return std::string("2026-12-14 10:15:00"); });
    m_tools->install();
    m_agent = std::make_unique<wgtest::RigToolsClient>(m_rig.server(), "agent1");
    m_peer = std::make_unique<wgtest::RigToolsClient>(m_rig.server(), "agent2");
    QVERIFY(m_agent->login());
    QVERIFY(m_peer->login());
}

void AgentToolsRigTest::cleanupTestCase()
{
    m_agent.reset();
    m_peer.reset();
    m_tools.reset();
    m_rig.stop();
}

void AgentToolsRigTest::everyRequestIsAnsweredThroughTheServer_data()
{
    QTest::addColumn<int>("index");
    // Rows run in the order they are added, which keeps the order of the scenario. The index leads
    // back to the step, as a Step can't be a column value without further registration.
    for (std::size_t i = 0; i < steps().size(); ++i)
        // clang-format off
        QTest::newRow(steps()[i].name) << int(i);
    // clang-format on
}

// Sends one step and then the closing query, waits until the closing reply is the newest entry at
// agent1, and compares everything before it. After that it checks what agent2 received.
void AgentToolsRigTest::everyRequestIsAnsweredThroughTheServer()
{
    QFETCH(int, index);
    const Step& step = steps()[index];
    const std::string wg = m_rig.workgroupJid();
    const std::string domain = m_rig.domain();
    // Leftovers from the previous row would otherwise count as results of this one. The peer's
    // messages are taken and dropped for the same reason.
    m_agent->recorder().clearCalls();
    m_peer->recorder().clearCalls();
    m_peer->takeMessages();

    step.send(m_agent->client(), wg);
    // Sent on the same connection after the step's own requests, so its reply follows theirs. This
    // makes a missing reply visible as well: a step whose deletion gives no callback doesn't have
    // to wait for a timeout.
    m_agent->client().sendWorkgroupMonitorStats(wg);
    const std::string sentinel = expand(kSentinel, wg, domain);
    QVERIFY2(m_agent->waitUntil(
                 [&] {
                     const auto& calls = m_agent->recorder().calls();
                     // Looks at the newest entry alone. No step sends this query itself, so the
                     // match can't come from the step.
                     return !calls.empty() && calls.back() == sentinel;
                 },
                 10000),
             "the stand-in's replies did not all arrive");
    QStringList calls = qlist(m_agent->recorder().takeCalls());
    // Removes the closing reply, which is certain to be last after the wait above. The comparison
    // that follows covers number, content and order of the entries.
    calls.removeLast();
    QCOMPARE(calls, expanded(step.calls, wg, domain));

    // agent2 sends no closing query, so the wait goes by the expected number of entries. The
    // comparisons afterwards check their content; for most steps both lists are empty.
    QVERIFY(m_peer->waitForCalls(step.peerCalls.size(), 10000));
    QVERIFY(m_peer->waitForMessages(step.peerMessages.size(), 10000));
    QCOMPARE(qlist(m_peer->recorder().takeCalls()), expanded(step.peerCalls, wg, domain));
    QCOMPARE(qlist(m_peer->takeMessages()), expanded(step.peerMessages, wg, domain));
}

// Every request element of the agent tools is answered by the stand-in, and the steps
// above send each of them at least once.
void AgentToolsRigTest::everyRequestElementHasAnAnswer()
{
    std::set<std::string> answered;
    for (const std::string& element : standin::AgentToolsStandIn::elements())
        answered.insert(element);
    std::set<std::string> sent;
    for (const auto* family : velmora::Client::toolFamilies()) {
        for (const velmora::WorkgroupElement& element : *family) {
            if (!element.isSent())
                continue;
            sent.insert(element.name());
            QVERIFY2(answered.count(element.name()), element.name().c_str());
        }
    }
    QCOMPARE(answered.size(), sent.size());
    std::set<std::string> asked;
    for (const standin::Stanza& s : m_rig.standIn().received()) {
        // rfind with position 0 tests for a prefix: agent1@ with any domain or resource matches,
        // agent2@ doesn't. Other stanza kinds are left out.
        if (s.kind == "iq" && s.from.rfind("agent1@", 0) == 0)
            asked.insert(s.element);
    }
    // Fails for a request element that no step uses. The monitor-stats query needs no step of its
    // own, because it closes every one of them.
    for (const std::string& element : sent)
        QVERIFY2(asked.count(element), element.c_str());
}

// Runs with a QCoreApplication, whose event loop the network clients can use without a GUI.
QTEST_GUILESS_MAIN(AgentToolsRigTest)
#include "AgentToolsRigTest.moc"
