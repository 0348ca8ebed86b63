#pragma once

#include <QString>

// A chat that a colleague offers to hand over to this agent, as the workgroup's
// invitation push names it.
struct TransferInvitation {
    QString userjid; // the visitor's JID
    QString usernickname; // the visitor's nickname
    QString agentjid; // the transferring agent's JID
    QString sessionid; // the chat session id
    QString comment; // the transferring agent's note
    QString workgroup;
};
