/*
 * Carries the pushes about a chat transfer from the library into the GUI thread, where the sound,
 * the tray, the session ids and the database are used. An invitation stores the session id before
 * it is announced; an acceptance ends the agent's chat; a refusal or an offline colleague gives
 * just a sound and a tray message. History lines are stored when there is a database and announced
 * in either case. Errors go to reportErrorWithPrompt.
 */
#pragma once
// How a chat transfer goes: the invitation, the outcome pushes and the transferred history.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "workgroup/core/TransferHandlers.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

class HubTransferHandlers : public HubHandlerBase,
                            public gloox::WorkgroupTransferChatInviteHandler,
                            public gloox::WorkgroupTransferChatOfflineHandler,
                            public gloox::WorkgroupTransferChatAcceptHandler,
                            public gloox::WorkgroupTransferChatRejectHandler,
                            public gloox::WorkgroupTransferChatMessageHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    // A colleague offers the agent a chat: its session id is held for the visitor.
    void handleWorkgroupTransferChatInvite(const gloox::JID&, const std::string& userjid,
                                           const std::string& usernickname, const std::string& agentjid,
                                           const std::string& sessionid, const std::string& comment,
                                           const std::string& workgroup) override
    {
        // The captures are converted copies, so the lambda does not depend on the library's
        // strings outliving the callback. The other pushes of this class do the same.
        inGuiThread([this, user = q(userjid), nick = q(usernickname), agent = q(agentjid), id = q(sessionid),
                     text = q(comment), group = q(workgroup)] {
            app().playMessageSound();
            // Stored before the signal, so that a directly connected slot already finds the
            // session id. The key is the user part of the JID, while the signal carries the whole
            // JID; a lookup has to shorten it with jidUserPart too.
            app().visitorSessions().setSessionId(jidUserPart(user), id);
            emit app().signalTransferChatInvite(user, nick, agent, id, text, group);
        });
    }
    void handleWorkgroupTransferChatError(const gloox::JID&, const gloox::Error* error) override
    {
        // The third argument repeats the method's name as plain text, so renaming the method means
        // changing it by hand; the same holds for the other errors of this class.
        reportErrorWithPrompt(gloox::ExtWorkgroupTransferChatInvite, error, "handleWorkgroupTransferChatError");
    }

    void handleWorkgroupTransferChatOffline(const gloox::JID&, const std::string&, const std::string&,
                                            const std::string& agentjid, const std::string&) override
    {
        // Of the push only the colleague's JID is used, for the name in the tray text. No signal
        // is emitted and the chat is left as it is.
        inGuiThread([this, agent = q(agentjid)] {
            app().playMessageSound();
            app().showTrayMessage(app().systemTexts().promotion,
                                  jidUserPart(agent) + app().systemTexts().transferOffline);
        });
    }
    void handleWorkgroupTransferChatOfflineError(const gloox::JID&, const gloox::Error* error) override
    {
        reportErrorWithPrompt(gloox::ExtWorkgroupTransferChatOffline, error, "handleWorkgroupTransferChatOfflineError");
    }

    // The colleague took the agent's transfer: the agent's chat with the visitor is over.
    void handleWorkgroupTransferChatAccept(const gloox::JID&, const std::string& userjid, const std::string& agentjid,
                                           const std::string& msgbody) override
    {
        inGuiThread([this, user = q(userjid), agent = q(agentjid), body = q(msgbody)] {
            app().playMessageSound();
            // Emitted before chatTransferredAway, so directly connected slots run while the
            // application has not yet been told that the chat is gone. Swapping the two lines
            // would change what those slots find.
            emit app().signalTransferChatBeAccepted(user, agent, body);
            app().chatTransferredAway(user);
            app().showTrayMessage(app().systemTexts().promotion,
                                  jidUserPart(agent) + app().systemTexts().transferAccepted);
        });
    }
    void handleWorkgroupTransferChatAcceptError(const gloox::JID&, const gloox::Error* error) override
    {
        reportErrorWithPrompt(gloox::ExtWorkgroupTransferChatAccept, error, "handleWorkgroupTransferChatAcceptError");
    }

    void handleWorkgroupTransferChatReject(const gloox::JID&, const std::string&, const std::string& agent,
                                           const std::string&) override
    {
        // Unlike an acceptance, this does not call chatTransferredAway, so a refusal leaves the
        // visitor's chat with the agent.
        inGuiThread([this, agentJid = q(agent)] {
            app().playMessageSound();
            app().showTrayMessage(app().systemTexts().promotion,
                                  jidUserPart(agentJid) + app().systemTexts().transferRejected);
        });
    }
    void handleWorkgroupTransferChatRejectError(const gloox::JID&, const gloox::Error* error) override
    {
        reportErrorWithPrompt(gloox::ExtWorkgroupTransferChatReject, error, "handleWorkgroupTransferChatRejectError");
    }

    // A line of a chat transferred to the agent, stored with its direction: the visitor's own lines
    // as received, an agent's as sent, after the agent's name.
    void handleWorkgroupTransferChatMessage(const std::string& username, const std::string& agentname,
                                            const std::string& content, const std::string& timestamp,
                                            const std::string& sendername, const std::string& fromclient) override
    {
        inGuiThread([this, user = q(username), agent = q(agentname), text = q(content), time = q(timestamp),
                     sender = q(sendername), client = q(fromclient)] {
            // Without a database manager the line is not stored, but the signal below still goes
            // out, so the line can be shown.
            if (DatabaseManager* store = app().databaseManager()) {
                // The direction follows from the sender's name, ignoring case. With user "anna"
                // and text "hi", sender "Anna" stores "hi" with "0"; any other sender, with agent
                // "bob", stores "bob:hi" with "1".
                if (sender.compare(user, Qt::CaseInsensitive) == 0)
                    store->insertChatMessageWithTimestamp(user, text, time, QStringLiteral("0"));
                else
                    store->insertChatMessageWithTimestamp(user, agent + QLatin1Char(':') + text, time,
                                                          QStringLiteral("1"));
            }
            // Carries the text without the agent's name in front, unlike the stored line; the
            // agent and the sender are separate arguments, so a receiver can tell the direction
            // itself.
            emit app().signalTransferChatMessageReceived(user, agent, text, time, sender, client);
        });
    }
    void handleWorkgroupTransferChatMessageError(const gloox::JID&, const gloox::Error* error) override
    {
        reportErrorWithPrompt(gloox::ExtWorkgroupTransferChatMessage, error, "handleWorkgroupTransferChatMessageError");
    }
};

} // namespace velmora
