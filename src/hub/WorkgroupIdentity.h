#pragma once
// The agent's place in its workgroup, as the identity reply tells it. Kept by the
// application object and used only in the GUI thread.

#include <QString>

struct WorkgroupIdentity {
    QString workgroupJid; // bare JID of the workgroup: the addressee of every workgroup request
    QString maxChats = QStringLiteral("1");
    QString workgroupNickname;
    QString webToken; // a secret of the embedded web pages: never logged
    QString role; // RoleType code
    QString roomJid; // the workgroup's chat room: user part of the workgroup JID + "@" + conference domain
};
