#pragma once

#include <string>
#include <vector>

namespace backoffice {

class BackOfficeStandIn;

// What the back office knows of the demo's workgroup and shift: its agents, its chats, its
// visitors, the notices the agent sent and received and the visitors blocked. Times as the
// service writes them ("yyyy-MM-dd hh:mm:ss").
struct DemoShiftRecord {
    struct Member {
        std::string user, nickname;
    };
    struct Session {
        std::string id, visitor, nickname, client, agent, start, end, subject, evaluation, transferAgent;
    };
    struct Customer {
        std::string user, name, mobile, email, firstSeen, city;
    };
    struct Notice {
        std::string id, title, content, sender, type, expiry, time; // type: "0" urgent, "1" common
    };
    struct Blocked {
        std::string visitor, by, reason, since;
    };
    std::vector<Member> team; // the agent first
    std::vector<Session> sessions; // oldest first
    std::vector<Customer> customers;
    std::vector<Notice> notices; // received, oldest first
    std::vector<Notice> sentNotices;
    std::vector<Blocked> blocked;
};

// From the shift, over the demo's made-up pages (installDemoAdminPages): the CRM pages
// ("crmchatevaluation", "crmcrm", "crmblocked"), the quality pages of chats
// ("checkerquerychatsessions", "checkerqueryqualitychecker", "agentquerychatsessions",
// "agentqueryqualitychecker") and the notices ("notifmyreceived", "notifsendbyme") of `agent`,
// newest first; the statistics ("statsadmin..." and "statsagent...": the chats by the visitors'
// cities, by agent, by hour and by evaluation, and the agents' figures under their names); the
// leave-message pages ("checkerqueryleavemsg", "agentqueryleavemsg") with the messages left the
// evening before. Every text is escaped in the page and in its links' calls.
void installDemoShiftPages(BackOfficeStandIn& office, const std::string& agent, const DemoShiftRecord& shift,
                           const std::string& prefix = "/admin/");

} // namespace backoffice
