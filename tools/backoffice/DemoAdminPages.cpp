/*
 * Builds the demo's back-office pages as HTML strings and registers them on a BackOfficeStandIn
 * through setPage(). Small builders in demopage make the parts (charts, tables, links), page()
 * wraps them, and the install functions choose path and content. The HTML is complete when
 * installed; in the browser, scripts fill in the agent line from the query and pass link clicks to
 * queryAgentWidget. Installing a path again replaces its page, so the order of the install calls
 * decides which content is served.
 */
#include "DemoAdminPages.h"

#include "BackOfficeStandIn.h"
#include "BridgeProbePage.h"
#include "DemoPageParts.h"

#include "storage/HtmlEscape.h"

#include <vector>

namespace backoffice {
namespace {

    // One statistics page, served under two names. The labels become the bars of its chart, in
    // this order; the figures are not stored but come from figure().
    struct DemoStatistic {
        const char* page; // after "statsadmin" / "statsagent"
        const char* title;
        const char* chineseTitle;
        std::vector<const char*> labels;
    };

    // The rows drive both installDemoAdminPages() and installDemoStatistic(), which finds a row by
    // its page name, so a name changed here changes the served path and what callers must pass.
    // Built once, on the first call.
    const std::vector<DemoStatistic>& statistics()
    {
        static const std::vector<DemoStatistic> rows = {
            {"crmlocation",
             "Customer locations",
             "客户地区分析",
             {"Beijing", "Shanghai", "Guangzhou", "Shenzhen", "Hangzhou", "Chengdu"}},
            {"chatsessionsubject",
             "Chat and message subjects",
             "对话留言主题分析",
             {"Billing", "Delivery", "Returns", "Accounts", "Other"}},
            {"chatsessiontimestamp",
             "Chats by time of day",
             "对话留言时段分析",
             {"08-10", "10-12", "12-14", "14-16", "16-18", "18-20"}},
            {"chatsessionevaluation",
             "Chat evaluations",
             "对话留言评估分析",
             {"Very satisfied", "Satisfied", "Neutral", "Dissatisfied"}},
            {"agentqualitycheckscore", "Quality check scores", "质检评分分析", {"agent1", "agent2", "agent3"}},
            {"agentchatsessioncount", "Chats per agent", "对话量分析", {"agent1", "agent2", "agent3"}},
            {"agentchatsessiontimestamp",
             "Agents' chats by time of day",
             "对话时间段分析",
             {"08-10", "10-12", "12-14", "14-16", "16-18"}},
            {"agentcheckon", "Attendance", "客服考勤分析", {"agent1", "agent2", "agent3"}},
            {"agentrate", "Satisfaction per agent", "客服满意度分析", {"agent1", "agent2", "agent3"}},
        };
        return rows;
    }

    // A stable made-up figure for a label of a page.
    int figure(const std::string& page, int index)
    {
        // An FNV-1a style hash over the page name. The same name gives the same figures on each
        // run, and unsigned overflow wraps by definition, so the multiplication is well defined.
        unsigned hash = 2166136261u;
        for (const char c : page)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        // The sum is 12, plus 0 to 87 from the hash, plus 0 to 9 from the index (index 5 adds 15 %
        // 10 = 5), so a figure lies between 12 and 108. Taking index % 16 keeps the shift below
        // the width of the hash for long label lists.
        return 12 + int((hash >> (index % 16)) % 88) + index * 3 % 10;
    }

} // namespace

namespace demopage {

    // The class names are shared with the builders: barChart() emits "row", "label" and "bar" and
    // sets the bar's width inline, and page() emits "who". Renaming one here means renaming it
    // there.
    static const char* const kStyle =
        "<style>body{font-family:sans-serif;margin:16px;color:#333}"
        "h2{font-size:18px;margin:0 0 4px}.who{color:#888;font-size:12px;margin-bottom:12px}"
        ".row{display:flex;align-items:center;margin:5px 0}"
        ".label{width:120px;font-size:13px}.bar{background:#3a8ee6;height:16px;margin-right:6px}"
        "table{border-collapse:collapse;font-size:13px}"
        "td,th{border:1px solid #ddd;padding:4px 10px;text-align:left}th{background:#f3f6fa}"
        "</style>";

    // Fills ".who" with the query's user name and workgroup.
    static const char* const kWhoScript =
        "<script>(function(){var q={};location.search.substring(1).split('&').forEach(function(p){"
        "var i=p.indexOf('=');if(i>0)q[p.substring(0,i)]=decodeURIComponent(p.substring(i+1).replace(/\\+/g,' '));});"
        "var w=document.querySelector('.who');"
        "if(w)w.textContent='agent: '+(q.toviname||'?')+'  workgroup: '+(q.wgname||'?');})();</script>";

    // Inserts title and body as markup, unescaped, so callers escape plain text first. kWhoScript
    // comes after the "who" div because it runs as soon as it is parsed and would not find an
    // element further down. It turns "+" into a space before decoding, so an encoded "%2B" stays a
    // plus, and it writes through textContent, so the query is shown as text and not parsed as
    // markup.
    std::string page(const std::string& title, const std::string& chineseTitle, const std::string& body)
    {
        return "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + title + "</title>" + kStyle +
            "</head><body><h2>" + title + " · " + chineseTitle + "</h2><div class='who'></div>" + body + kWhoScript +
            "</body></html>";
    }

    // Escapes the labels itself, so callers pass plain text. A bar is four pixels wide per unit:
    // the figures from figure(), 12 to 108, give 48 to 432 pixels. An empty list gives an empty
    // body.
    std::string barChart(const std::vector<std::pair<std::string, int>>& rows)
    {
        std::string body;
        for (const auto& [label, value] : rows)
            body += "<div class='row'><span class='label'>" + text(label) + "</span><span class='bar' style='width:" +
                std::to_string(value * 4) + "px'></span>" + std::to_string(value) + "</div>";
        return body;
    }

    // The figures are seeded with the full page name, set included, so the "statsadmin" and
    // "statsagent" pages of one statistic are computed separately.
    static std::string chart(const std::string& pageName, const DemoStatistic& statistic)
    {
        std::vector<std::pair<std::string, int>> rows;
        for (int i = 0; i < int(statistic.labels.size()); ++i)
            rows.emplace_back(statistic.labels[i], figure(pageName, i));
        return barChart(rows);
    }

    // Cells are written as they are, because some hold links from callLink(); cells with plain
    // text from outside must go through text() first. Row lengths are not compared with the
    // header, so callers keep the two in step and give link columns an empty heading.
    std::string table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows)
    {
        std::string body = "<table><tr>";
        for (const std::string& cell : header)
            body += "<th>" + cell + "</th>";
        body += "</tr>";
        for (const auto& row : rows) {
            body += "<tr>";
            for (const std::string& cell : row)
                body += "<td>" + cell + "</td>";
            body += "</tr>";
        }
        return body + "</table>";
    }

    // Calls "queryAgentWidget" when the page has it; every argument a string.
    const char* const kCallScript =
        "<script>function agentCall(method,args){var w=window.queryAgentWidget;"
        "if(w&&typeof w[method]==='function')w[method].apply(null,args);return false;}</script>";

    // The text as it stands in a page.
    std::string text(const std::string& plain)
    {
        return htmlEscaped(QString::fromStdString(plain)).toStdString();
    }

    // A link that calls `method` with `arguments`, any texts.
    std::string callLink(const std::string& label, const std::string& method, const std::vector<std::string>& arguments)
    {
        // Testing the list, not the argument, places the commas correctly even for an empty
        // argument: "" adds two quote characters, so "" followed by "a" gives "","a".
        std::string list;
        for (const std::string& argument : arguments)
            list += (list.empty() ? "" : ",") + javaScriptString(argument);
        // Two layers of quoting, in this order: the arguments become JavaScript literals, then the
        // whole expression is HTML-escaped for the attribute. The browser undoes the HTML layer
        // before it runs the script. agentCall() returns false, which keeps the click from
        // following "#".
        return "<a href='#' onclick='" + text("return agentCall(" + javaScriptString(method) + ",[" + list + "]);") +
            "'>" + text(label) + "</a>";
    }

} // namespace demopage

using namespace demopage;

namespace {

    // One made-up chat session. client is not shown in the table but is passed on in the link's
    // call.
    struct DemoSession {
        const char* visitor;
        const char* client;
        const char* session;
        const char* agent;
        const char* time;
        const char* subject;
    };

    const std::vector<DemoSession>& demoSessions()
    {
        static const std::vector<DemoSession> rows = {
            {"visitor-1", "web", "20240105093012", "agent1", "2024-01-05 09:30", "Billing"},
            {"visitor-2", "android", "20240105101544", "agent1", "2024-01-05 10:15", "Delivery"},
            {"visitor-3", "web", "20240105113020", "agent2", "2024-01-05 11:30", "Returns"},
        };
        return rows;
    }

    // The last cell of a row calls the given method with visitor, client and session, in that
    // order. For the first row and "slotCallChatSessionFromJavascript" this is ("visitor-1",
    // "web", "20240105093012"). Pages using this table must append kCallScript, which defines
    // agentCall().
    std::string sessionTable(const std::string& method, const std::string& action)
    {
        std::vector<std::vector<std::string>> rows;
        for (const DemoSession& s : demoSessions())
            rows.push_back({s.session, s.visitor, s.agent, s.time, s.subject,
                            callLink(action, method, {s.visitor, s.client, s.session})});
        return table({"Session", "Visitor", "Agent", "Time", "Subject", ""}, rows);
    }

    // The links reach the bridge by method name, and agentCall() does nothing when the object has
    // no function of that name. The names must therefore match the bridge letter for letter,
    // including the triple "s" in "slotCallLeaveMesssageFromJavascript".
    void installQualityPages(BackOfficeStandIn& office, const std::string& prefix)
    {
        office.setPage(prefix + "checkerquerychatsessions.php",
                       page("Chat sessions to check", "待质检对话",
                            sessionTable("slotCallChatSessionFromJavascript", "check") + kCallScript));
        // Here the leave-message call has five arguments, with the content before the time. The
        // agent's page below calls the same method with eight, in another order, so the two lists
        // cannot be exchanged.
        office.setPage(
            prefix + "checkerqueryleavemsg.php",
            page("Leave-messages to check", "待质检留言",
                 table({"Message", "Visitor", "Left at", "Content", ""},
                       {{"lm-301", "visitor-4", "2024-01-04 18:02", "Please call me back",
                         callLink("check", "slotCallLeaveMesssageFromJavascript",
                                  {"visitor-4", "web", "lm-301", "Please call me back", "2024-01-04 18:02"})},
                        {"lm-302", "visitor-5", "2024-01-04 21:40", "Where is my parcel",
                         callLink("check", "slotCallLeaveMesssageFromJavascript",
                                  {"visitor-5", "web", "lm-302", "Where is my parcel", "2024-01-04 21:40"})}}) +
                     kCallScript));
        office.setPage(prefix + "checkerqueryqualitychecker.php",
                       page("Quality checks", "质检记录",
                            sessionTable("slotCallViewQualityCheckFromJavascript", "view") + kCallScript));
        office.setPage(prefix + "agentquerychatsessions.php",
                       page("My chat sessions", "我的对话",
                            sessionTable("slotCallChatSessionFromJavascript", "detail") + kCallScript));
        // The two rows call different methods: "reply" passes eight arguments, while "view" passes
        // nine, with the reply text inserted before the agent.
        office.setPage(prefix + "agentqueryleavemsg.php",
                       page("Leave-messages", "留言",
                            table({"Message", "Visitor", "Left at", "Content", ""},
                                  {{"lm-301", "visitor-4", "2024-01-04 18:02", "Please call me back",
                                    callLink("reply", "slotCallLeaveMesssageFromJavascript",
                                             {"visitor-4", "web", "lm-301", "2024-01-04 18:02", "13800000004",
                                              "Please call me back", "0", "agent1"})},
                                   {"lm-300", "visitor-6", "2024-01-03 08:15", "Invoice needed",
                                    callLink("view", "slotCallLeaveMessageViewFromJavascript",
                                             {"visitor-6", "web", "lm-300", "2024-01-03 08:15", "13800000006",
                                              "Invoice needed", "1", "Sent by mail today", "agent1"})}}) +
                                kCallScript));
        office.setPage(prefix + "agentqueryqualitychecker.php",
                       page("Checks of my sessions", "我的质检记录",
                            sessionTable("slotCallQualityCheckFromJavascript", "record") + kCallScript));
    }

    // The notice links come in two shapes: sending and deleting pass just the notice id, while
    // editing and viewing also pass the title, the text and a fourth value. The text appears in no
    // column; it reaches the bridge through the link alone.
    void installNoticePages(BackOfficeStandIn& office, const std::string& prefix)
    {
        office.setPage(prefix + "notifsendbyme.php",
                       page("Notices I sent", "我发送的通知",
                            table({"Notice", "Title", "Receivers", "Expires", "", "", "", ""},
                                  {{"n-7", "Holiday hours", "all", "2024-02-20 18:00",
                                    callLink("send now", "slotSendNow", {"n-7"}),
                                    callLink("edit", "slotUpdateRecord",
                                             {"n-7", "Holiday hours", "We close at 18:00 on Friday.", "1"}),
                                    callLink("view", "slotViewRecord",
                                             {"n-7", "Holiday hours", "We close at 18:00 on Friday.", "1"}),
                                    callLink("delete", "slotDeleteRecord", {"n-7"})}}) +
                                kCallScript));
        office.setPage(prefix + "notifmyreceived.php",
                       page("Notices I received", "我接收到的通知",
                            table({"Notice", "Title", "Sender", "Expires", "", ""},
                                  {{"n-5", "New price list", "admin1", "2024-03-01 00:00",
                                    callLink("view", "slotViewRecord",
                                             {"n-5", "New price list", "The new prices apply from March.", "0"}),
                                    callLink("delete", "slotDeleteRecord", {"n-5"})}}) +
                                kCallScript));
    }

} // namespace

// Replaces the chart of one statistic on both its pages with the given rows, so the two show the
// same numbers. For "agentrate" these are "statsadminagentrate.php" and "statsagentagentrate.php"
// after the prefix. A name not in statistics() installs nothing and reports nothing. Call it after
// installDemoAdminPages(), which would otherwise write the generated charts over it.
void installDemoStatistic(BackOfficeStandIn& office, const std::string& name,
                          const std::vector<std::pair<std::string, int>>& rows, const std::string& prefix)
{
    for (const DemoStatistic& statistic : statistics())
        if (name == statistic.page)
            for (const char* set : {"statsadmin", "statsagent"})
                office.setPage(prefix + set + name + ".php",
                               page(statistic.title, statistic.chineseTitle, barChart(rows)));
}

// Keeps the made-up figures but takes other labels. A figure depends on the label's position, not
// its text, so renaming a label leaves its bar unchanged.
void installDemoStatistic(BackOfficeStandIn& office, const std::string& name, const std::vector<std::string>& labels,
                          const std::string& prefix)
{
    std::vector<std::pair<std::string, int>> rows;
    // Always seeded with the "statsadmin" name, so the admin page keeps the figures
    // installDemoAdminPages() gave it, position by position, and the agent page takes the same
    // ones.
    for (int i = 0; i < int(labels.size()); ++i)
        rows.emplace_back(labels[i], figure("statsadmin" + name, i));
    installDemoStatistic(office, name, rows, prefix);
}

void installDemoAdminPages(BackOfficeStandIn& office, const std::string& prefix)
{
    for (const char* set : {"statsadmin", "statsagent"}) {
        for (const DemoStatistic& statistic : statistics()) {
            const std::string name = std::string(set) + statistic.page;
            office.setPage(prefix + name + ".php",
                           page(statistic.title, statistic.chineseTitle, chart(name, statistic)));
        }
    }
    // This page and the two after it hold no links, so they leave out kCallScript.
    office.setPage(prefix + "crmchatevaluation.php",
                   page("Chat evaluations", "会话评估",
                        table({"Session", "Visitor", "Agent", "Rating", "Time"},
                              {{"20240105093012", "visitor-1", "agent1", "Very satisfied", "2024-01-05 09:30"},
                               {"20240105101544", "visitor-2", "agent1", "Satisfied", "2024-01-05 10:15"},
                               {"20240105113020", "visitor-3", "agent2", "Neutral", "2024-01-05 11:30"}})));
    office.setPage(prefix + "crmcrm.php",
                   page("All customers", "所有客户",
                        table({"Customer", "Name", "Phone", "Company", "Added"},
                              {{"visitor-1", "Li Wei", "138 0000 0001", "North Trading", "2023-11-02"},
                               {"visitor-2", "Zhang Min", "138 0000 0002", "Lake Foods", "2023-12-14"},
                               {"visitor-4", "Wang Fang", "138 0000 0004", "Hill Tools", "2024-01-03"}})));
    office.setPage(
        prefix + "crmblocked.php",
        page("Blocked visitors", "已屏蔽访客",
             table({"Visitor", "Blocked by", "Reason", "Since"}, {{"visitor-9", "agent2", "Spam", "2024-01-02"}})));
    installQualityPages(office, prefix);
    installNoticePages(office, prefix);
    // Gives the task pages their first content; a later installDemoTaskPages() with the same
    // prefix replaces all four of them.
    installDemoTaskPages(office, {},
                         {{"task-9", "", "13800000001", "fee complain", "settle account", "answer now",
                           "2024-01-06 18:00:00", "Charged twice in December", "Refund issued"},
                          {"task-12", "", "13800000001", "fee complain", "settle account", "answer now",
                           "2024-01-06 18:00:00", "Charged twice in December", ""}},
                         prefix);
}

// Writes four pages: undone and done tasks, each for the agent's own tasks ("my" in the name) and
// for those of others. All four are written even without matching tasks, as a table with just its
// header, so a call with a shorter list also clears tasks shown before.
void installDemoTaskPages(BackOfficeStandIn& office, const std::string& agent, const std::vector<DemoTask>& tasks,
                          const std::string& prefix)
{
    for (const bool own : {false, true}) {
        std::vector<std::vector<std::string>> undone, done;
        const auto add = [&](const DemoTask& t) {
            // Both links pass these eight values in the same order. They stay unescaped here
            // because callLink() quotes them, whereas the cells below go through text() since
            // table() does not escape. emergency is passed on but shown in no column.
            const std::vector<std::string> call = {t.id,        t.usernumber, t.problemtype, t.cooperator,
                                                   t.emergency, t.deadline,   t.description, t.reply};
            // An empty reply is what makes a task undone. Undone rows show the deadline, done rows
            // the reply in its place, so the cells must match the two headers used below.
            if (t.reply.empty())
                undone.push_back({text(t.id), text(t.usernumber), text(t.problemtype), text(t.cooperator),
                                  text(t.deadline), text(t.description),
                                  callLink("answer", "slotCallUndoneCooperFromJavascript", call)});
            else
                done.push_back({text(t.id), text(t.usernumber), text(t.problemtype), text(t.cooperator),
                                text(t.description), text(t.reply),
                                callLink("view", "slotCallDoneCooperFromJavascript", call)});
        };
        // Walks the list backwards, so the task added last is shown first. With agent "agent1", a
        // task created by "agent1" passes the test when own is true and one created by "agent2"
        // when it is false.
        for (auto t = tasks.rbegin(); t != tasks.rend(); ++t)
            if (t->creator.empty() || (t->creator == agent) == own) // nobody's: on both sides
                add(*t);
        // With own set, the names become "mycooperationtaskundone.php" and
        // "mycooperationtaskdone.php" after the prefix; otherwise the "my" is left out.
        const std::string name = prefix + (own ? "my" : "") + "cooperationtask";
        office.setPage(
            name + "undone.php",
            page("Undone tasks", "待处理任务",
                 table({"Task", "User number", "Problem", "Partner", "Deadline", "Description", ""}, undone) +
                     kCallScript));
        office.setPage(
            name + "done.php",
            page("Done tasks", "历史处理任务",
                 table({"Task", "User number", "Problem", "Partner", "Description", "Reply", ""}, done) + kCallScript));
    }
}

} // namespace backoffice
