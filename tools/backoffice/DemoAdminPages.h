#pragma once

#include <string>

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

} // namespace backoffice
