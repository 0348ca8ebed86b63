/*
 * Normalises a login through gloox's JID username check, falling back to plain case folding.
 */
#include "storage/ComparedAgentName.h"

#include <gloox/jid.h>

QString comparedAgentName(const QString& login)
{
    if (login.isEmpty())
        return login;
    gloox::JID jid;
    if (!jid.setUsername(login.toStdString()))
        return login.toCaseFolded();
    return QString::fromStdString(jid.username());
}
