#pragma once

#include <QString>

// An agent's login name as the XMPP server compares it: the node of the agent's JID after
// nodeprep (letter case folded, compatibility forms normalised), so "Agent1" and "agent1" are one
// agent. The local store keeps each agent's rows under this form. A name that nodeprep refuses
// (it cannot be a login) is only case-folded.
QString comparedAgentName(const QString& login);
