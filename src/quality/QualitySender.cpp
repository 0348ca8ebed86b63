/*
 * Compares the sender exactly, case included, with three forms of the visitor's JID; an empty name
 * or JID never matches.
 */
#include "QualitySender.h"

#include "storage/Jid.h"

bool isVisitorSender(const QString& sendername, const QString& visitorJid)
{
    if (sendername.isEmpty() || visitorJid.isEmpty())
        return false;
    return sendername == jidUserPart(visitorJid) || sendername == jidBare(visitorJid) || sendername == visitorJid;
}
