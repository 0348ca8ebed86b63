#pragma once
// The workgroup identity (the login completes with it) and the workgroup roster.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/ColleagueRoster.h"
#include "hub/SingleApplication.h"
#include "hub/WorkgroupIdentity.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/IdentityHandlers.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

class HubIdentityHandlers : public HubHandlerBase,
                            public gloox::WorkgroupQueryItemsHandler,
                            public gloox::WorkgroupRosterItemsHandler {
public:
    HubIdentityHandlers(SingleApplication& app, ColleagueRoster& colleagues)
        : HubHandlerBase(app)
        , m_colleagues(colleagues)
    {
    }

    // The workgroup identity.
    void handleWorkgroupQueryItemsResult(const gloox::JID& jid, const std::string& max_chats,
                                         const std::string& nickname, const std::string& token,
                                         const std::string& type) override
    {
        WorkgroupIdentity identity;
        identity.workgroupJid = q(jid.bare());
        identity.maxChats = q(max_chats);
        identity.workgroupNickname = q(nickname);
        identity.webToken = q(token);
        identity.role = q(type);
        inGuiThread([this, identity] { applyWorkgroupIdentity(identity); });
    }
    // A refused identity query fails the login: the hub ends the connection and the login dialog
    // logs in again.
    void handleWorkgroupQueryItemsError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupQueryItems, error, "handleworkgroupitem", "error");
        inGuiThread([this] { failLogin(); });
    }

    // A colleague of the workgroup, or the agent's own item (nickname and avatar). The roster
    // of colleagues learns it after the widgets, so that a message that waited for it finds the
    // colleague listed.
    void handleWorkgroupRosterItemsResult(const gloox::JID& jid, const std::string& presence,
                                          const std::string& nickname, const std::string& avatarurl,
                                          const std::string& roletype, const std::string& workgroupname,
                                          const std::string& workgroupnick) override
    {
        inGuiThread([this, bare = q(jid.bare()), p = q(presence), n = q(nickname), a = q(avatarurl), r = q(roletype),
                     wn = q(workgroupname), wk = q(workgroupnick)] { applyRosterItem(bare, p, n, a, r, wn, wk); });
        m_colleagues.addColleague(jid.bare());
    }
    void handleWorkgroupRosterItemsError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupRosterItems, error, "handleRoster", "error");
        m_colleagues.rosterFailed();
        inGuiThread([this] { rosterRefused(); }); // the agent's own entry is not coming
    }

private:
    ColleagueRoster& m_colleagues;
};

} // namespace velmora
