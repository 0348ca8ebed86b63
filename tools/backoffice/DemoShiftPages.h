#pragma once

#include <string>
#include <vector>

namespace backoffice {

class BackOfficeStandIn;

// What the back office knows of the demo's shift: its chats, its visitors and the notices
// the agent received. Times as the service writes them ("yyyy-MM-dd hh:mm:ss").
struct DemoShiftRecord {
    struct Session {
        std::string id, visitor, nickname, client, agent, start, end, subject, evaluation, transferAgent;
    };
    struct Customer {
        std::string user, name, mobile, email, firstSeen;
    };
    struct Notice {
        std::string id, title, content, sender, type, expiry, time; // type: "0" urgent, "1" common
    };
    std::vector<Session> sessions; // oldest first
    std::vector<Customer> customers;
    std::vector<Notice> notices; // oldest first
};

// The CRM pages ("crmchatevaluation", "crmcrm"), the quality pages of chats
// ("checkerquerychatsessions", "checkerqueryqualitychecker", "agentquerychatsessions",
// "agentqueryqualitychecker") and the received notices ("notifmyreceived") of `agent` from the
// shift, newest first, over the demo's made-up ones (installDemoAdminPages); the leave-message
// pages ("checkerqueryleavemsg", "agentqueryleavemsg") with the messages left the evening before.
// Every text is escaped in the page and in its links' calls.
void installDemoShiftPages(BackOfficeStandIn& office, const std::string& agent, const DemoShiftRecord& shift,
                           const std::string& prefix = "/admin/");

} // namespace backoffice
