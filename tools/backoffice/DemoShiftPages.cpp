/*
 * Turns one shift's record into the admin pages of a demo agent: chats, quality checks, customers,
 * notices, blocked visitors, leave-messages and statistics. installDemoShiftPages builds the pages
 * from the record as it stands, so a later change of the record shows only after another call. The
 * leave-messages are the exception: their content is fixed and dated from the clock. Table cells
 * are markup, so record texts pass through text() first, while callLink takes them raw. Pages with
 * such links end with kCallScript, on which the links depend.
 */
#include "DemoShiftPages.h"

#include "BackOfficeStandIn.h"
#include "DemoAdminPages.h"
#include "DemoPageParts.h"

#include <cstdlib>
#include <ctime>
#include <map>

namespace backoffice {

using namespace demopage;

namespace {

    // The name shown for an agent's user name.
    std::string nameOf(const DemoShiftRecord& shift, const std::string& user)
    {
        for (const DemoShiftRecord::Member& m : shift.team)
            if (m.user == user)
                return m.nickname;
        // A user who is not in the team appears under the user name itself, so the cell still
        // tells who it was.
        return user;
    }

    // One row per session, newest first, with a link that calls `method` with visitor, client and
    // session id. An empty `agent` takes everyone's sessions; the seven cells follow
    // kSessionHeader.
    std::vector<std::vector<std::string>> sessionRows(const DemoShiftRecord& shift, const std::string& agent,
                                                      const std::string& method, const std::string& action,
                                                      bool closedOnly)
    {
        std::vector<std::vector<std::string>> rows;
        for (auto s = shift.sessions.rbegin(); s != shift.sessions.rend(); ++s) {
            // An agent's list includes chats held by somebody else that name the agent as transfer
            // agent. With agent "a1", a chat of "a2" whose transferAgent is "a1" stays; if its end
            // is still empty, closedOnly drops it all the same.
            if ((!agent.empty() && s->agent != agent && s->transferAgent != agent) || (closedOnly && s->end.empty()))
                continue;
            rows.push_back({text(s->id), text(s->nickname + " (" + s->visitor + ")"), text(nameOf(shift, s->agent)),
                            text(s->start),
                            text(s->end.empty() ? "-" : s->end), text(s->subject),
                            callLink(action, method, {s->visitor, s->client, s->id})});
        }
        return rows;
    }

    // The day before today, "yyyy-MM-dd".
    std::string yesterday()
    {
        const std::time_t t = std::time(nullptr) - 24 * 60 * 60;
        std::tm local{};
        localtime_r(&t, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return text;
    }

    // The leave-messages of the night before the shift, to check and to answer.
    void installLeaveMessagePages(BackOfficeStandIn& office, const std::string& agent, const std::string& prefix)
    {
        // Taken once, so the three times below share one date; it counts back from the moment of
        // the call, not from the shift's own times.
        const std::string day = yesterday();
        const std::string evening = day + " 18:02", night = day + " 21:40", morning = day + " 08:15";
        const std::string callBack = "请尽快给我回电话", parcel = "我的包裹到哪里了？", invoice = "Invoice needed";
        office.setPage(prefix + "checkerqueryleavemsg.php",
                       page("Leave-messages to check", "待质检留言",
                            table({"Message", "Visitor", "Left at", "Content", ""},
                                  {{"lm-301", "visitor-4", text(evening), text(callBack),
                                    callLink("check", "slotCallLeaveMesssageFromJavascript",
                                             {"visitor-4", "web", "lm-301", callBack, evening})},
                                   {"lm-302", "visitor-5", text(night), text(parcel),
                                    callLink("check", "slotCallLeaveMesssageFromJavascript",
                                             {"visitor-5", "web", "lm-302", parcel, night})}}) +
                                kCallScript));
        // Message lm-301 is the one on the page above, but the reply call passes eight arguments
        // with the time before the content, where the check call passes five with the content
        // first. lm-300 already has its answer, so it links to the view call, which carries that
        // answer too.
        office.setPage(
            prefix + "agentqueryleavemsg.php",
            page("Leave-messages", "留言",
                 table({"Message", "Visitor", "Left at", "Content", ""},
                       {{"lm-301", "visitor-4", text(evening), text(callBack),
                         callLink("reply", "slotCallLeaveMesssageFromJavascript",
                                  {"visitor-4", "web", "lm-301", evening, "13800000004", callBack, "0", agent})},
                        {"lm-300", "visitor-6", text(morning), text(invoice),
                         callLink("view", "slotCallLeaveMessageViewFromJavascript",
                                  {"visitor-6", "web", "lm-300", morning, "13800000006", invoice, "1",
                                   "Sent by mail today", agent})}}) +
                     kCallScript));
    }

    // The last column has no heading because it holds the link. The order has to match the cells
    // sessionRows writes.
    const std::vector<std::string> kSessionHeader = {"Session", "Visitor", "Agent", "Started", "Ended", "Subject", ""};

    // The statistics of the shift's chats; the agents' other figures under their names.
    void installStatistics(BackOfficeStandIn& office, const DemoShiftRecord& shift, const std::string& prefix)
    {
        std::map<std::string, std::string> cities; // by the visitor's user part
        for (const DemoShiftRecord::Customer& c : shift.customers)
            cities[c.user] = c.city.empty() ? "-" : c.city;
        std::vector<std::pair<std::string, int>> byCity, byAgent, byHour, byEvaluation;
        const auto count = [](std::vector<std::pair<std::string, int>>& rows, const std::string& label) {
            for (auto& row : rows)
                if (row.first == label) {
                    ++row.second;
                    return;
                }
            rows.emplace_back(label, 1);
        };
        // Starting every member at 0 keeps those without a chat on the chart and fixes the team's
        // order. Chats of a user outside the team add a bar after them.
        for (const DemoShiftRecord::Member& m : shift.team)
            byAgent.emplace_back(m.nickname, 0);
        for (const DemoShiftRecord::Session& s : shift.sessions) {
            // Looking with count() first avoids operator[] adding an entry for an unknown visitor,
            // who falls under "-" together with customers of no city.
            count(byCity, cities.count(s.visitor) ? cities[s.visitor] : "-");
            count(byAgent, nameOf(shift, s.agent));
            // The hour sits at characters 11 and 12 of "yyyy-MM-dd hh:mm:ss"; the size check keeps
            // substr from throwing on a shorter text, which counts as hour 0. Hours pair up from
            // the even one: "09" gives 9, then 8 and the label "08-10"; "23" gives "22-24".
            const int hour = s.start.size() >= 13 ? std::atoi(s.start.substr(11, 2).c_str()) : 0;
            const int from = hour - hour % 2;
            count(byHour, (from < 10 ? "0" : "") + std::to_string(from) + "-" + (from + 2 < 10 ? "0" : "") +
                      std::to_string(from + 2));
            count(byEvaluation, s.evaluation.empty() ? "not rated" : s.evaluation);
        }
        installDemoStatistic(office, "crmlocation", byCity, prefix);
        installDemoStatistic(office, "agentchatsessioncount", byAgent, prefix);
        installDemoStatistic(office, "chatsessiontimestamp", byHour, prefix);
        installDemoStatistic(office, "agentchatsessiontimestamp", byHour, prefix);
        installDemoStatistic(office, "chatsessionevaluation", byEvaluation, prefix);
        std::vector<std::string> names;
        for (const DemoShiftRecord::Member& m : shift.team)
            names.push_back(m.nickname);
        // The record holds no figures for these three, so only the names are passed and
        // installDemoStatistic makes the figures up.
        for (const char* name : {"agentqualitycheckscore", "agentcheckon", "agentrate"})
            installDemoStatistic(office, name, names, prefix);
    }

} // namespace

void installDemoShiftPages(BackOfficeStandIn& office, const std::string& agent, const DemoShiftRecord& shift,
                           const std::string& prefix)
{
    std::vector<std::vector<std::string>> evaluations;
    for (auto s = shift.sessions.rbegin(); s != shift.sessions.rend(); ++s)
        evaluations.push_back({text(s->id), text(s->nickname + " (" + s->visitor + ")"), text(nameOf(shift, s->agent)),
                               text(s->evaluation.empty() ? "-" : s->evaluation), text(s->start)});
    office.setPage(
        prefix + "crmchatevaluation.php",
        page("Chat evaluations", "会话评估", table({"Session", "Visitor", "Agent", "Rating", "Time"}, evaluations)));

    std::vector<std::vector<std::string>> customers;
    for (auto c = shift.customers.rbegin(); c != shift.customers.rend(); ++c)
        customers.push_back({text(c->user), text(c->name), text(c->mobile), text(c->email), text(c->firstSeen)});
    office.setPage(
        prefix + "crmcrm.php",
        page("All customers", "所有客户", table({"Customer", "Name", "Phone", "E-mail", "Added"}, customers)));

    // The empty agent takes in everyone's chats; a chat still running is left out, as there is
    // nothing finished to check.
    office.setPage(
        prefix + "checkerquerychatsessions.php",
        page("Chat sessions to check", "待质检对话",
             table(kSessionHeader, sessionRows(shift, {}, "slotCallChatSessionFromJavascript", "check", true)) +
                 kCallScript));
    // Same sessions as the page above; only the called method and the link's label differ.
    office.setPage(
        prefix + "checkerqueryqualitychecker.php",
        page("Quality checks", "质检记录",
             table(kSessionHeader, sessionRows(shift, {}, "slotCallViewQualityCheckFromJavascript", "view", true)) +
                 kCallScript));
    // Of the four session tables only this one includes running chats, with "-" as their end.
    office.setPage(
        prefix + "agentquerychatsessions.php",
        page("My chat sessions", "我的对话",
             table(kSessionHeader, sessionRows(shift, agent, "slotCallChatSessionFromJavascript", "detail", false)) +
                 kCallScript));
    office.setPage(
        prefix + "agentqueryqualitychecker.php",
        page("Checks of my sessions", "我的质检记录",
             table(kSessionHeader, sessionRows(shift, agent, "slotCallQualityCheckFromJavascript", "record", true)) +
                 kCallScript));

    installLeaveMessagePages(office, agent, prefix);
    installStatistics(office, shift, prefix);

    std::vector<std::vector<std::string>> blocked;
    // Kept in the record's order, unlike the reversed lists around it.
    for (const DemoShiftRecord::Blocked& b : shift.blocked)
        blocked.push_back({text(b.visitor), text(nameOf(shift, b.by)), text(b.reason), text(b.since)});
    office.setPage(prefix + "crmblocked.php",
                   page("Blocked visitors", "已屏蔽访客", table({"Visitor", "Blocked by", "Reason", "Since"}, blocked)));

    std::vector<std::vector<std::string>> sent;
    for (auto n = shift.sentNotices.rbegin(); n != shift.sentNotices.rend(); ++n) {
        // Edit and view need the whole notice, in the order id, title, content, type; send now and
        // delete name it by id alone. These four link cells are why the table header ends in four
        // empty headings.
        const std::vector<std::string> call = {n->id, n->title, n->content, n->type};
        sent.push_back({text(n->id), text(n->title), text("all"), text(n->expiry),
                        callLink("send now", "slotSendNow", {n->id}), callLink("edit", "slotUpdateRecord", call),
                        callLink("view", "slotViewRecord", call), callLink("delete", "slotDeleteRecord", {n->id})});
    }
    office.setPage(prefix + "notifsendbyme.php",
                   page("Notices I sent", "我发送的通知",
                        table({"Notice", "Title", "Receivers", "Expires", "", "", "", ""}, sent) + kCallScript));

    std::vector<std::vector<std::string>> notices;
    // Any type other than "0" reads as common.
    for (auto n = shift.notices.rbegin(); n != shift.notices.rend(); ++n)
        notices.push_back({text(n->id), text(n->title), text(n->type == "0" ? "urgent" : "common"),
                           text(nameOf(shift, n->sender)),
                           text(n->time), text(n->expiry),
                           callLink("view", "slotViewRecord", {n->id, n->title, n->content, n->type})});
    office.setPage(
        prefix + "notifmyreceived.php",
        page("Notices I received", "我接收到的通知",
             table({"Notice", "Title", "Level", "Sender", "Received", "Expires", ""}, notices) + kCallScript));
}

} // namespace backoffice
