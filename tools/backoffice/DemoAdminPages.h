#pragma once

#include <string>
#include <utility>
#include <vector>

namespace backoffice {

class BackOfficeStandIn;

// The back office's statistics pages ("statsadmin..." and "statsagent..."), CRM pages
// ("crmchatevaluation", "crmcrm", "crmblocked") and quality pages ("checkerquery..." and
// "agentquery...") as "<prefix><page>.php": small static pages with a chart or a table of
// made-up figures, which show the user name and workgroup of their address. The quality
// pages' links call "queryAgentWidget" as the back office's do (check, view, reply, record),
// and so do the notice pages ("notifsendbyme", "notifmyreceived": send now, edit, view,
// delete) and the cooperation-task pages ("[my]cooperationtask{undone,done}": answer, view).
// For the demo and the screenshots.
void installDemoAdminPages(BackOfficeStandIn& office, const std::string& prefix = "/admin/");

// One statistics page ("crmlocation", "agentchatsessioncount", ... as after "statsadmin" and
// "statsagent"; both are set) with these bars, or with these labels and made-up figures.
void installDemoStatistic(BackOfficeStandIn& office, const std::string& name,
                          const std::vector<std::pair<std::string, int>>& rows, const std::string& prefix = "/admin/");
void installDemoStatistic(BackOfficeStandIn& office, const std::string& name, const std::vector<std::string>& labels,
                          const std::string& prefix = "/admin/");

// One cooperation task as the back office keeps it: who raised it, the fields of its request
// and the reply (empty while it is undone).
struct DemoTask {
    std::string id, creator, usernumber, problemtype, cooperator, emergency, deadline, description, reply;
};

// The cooperation-task pages of `agent` from `tasks` (newest last): the cooperator side lists
// the tasks others raised, the own side ("my...") those `agent` raised; a task with a reply is
// done. Newest first; every text of a task is escaped in the page and in its link's call.
// A task of nobody's (no creator) is on both sides: installDemoAdminPages lists two made-up ones
// (one undone, one done).
void installDemoTaskPages(BackOfficeStandIn& office, const std::string& agent, const std::vector<DemoTask>& tasks,
                          const std::string& prefix = "/admin/");

} // namespace backoffice
