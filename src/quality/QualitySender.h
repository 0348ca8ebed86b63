#pragma once

#include <QString>

// Whether a message of a session, sent by `sendername`, is the visitor's: the sender is
// the visitor's user name, bare JID or full JID. Another sender is an agent.
bool isVisitorSender(const QString& sendername, const QString& visitorJid);
