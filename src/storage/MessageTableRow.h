#pragma once

#include <QString>

// One row of the local table "message" (chat and group-chat messages).
struct MessageTableRow {
    int id = 0;
    QString username; // the agent's own user name
    QString tousername; // the visitor, colleague or chat-group room
    QString type; // "chat" or "groupchat"
    QString timestamp; // "yyyy-MM-dd hh:mm:ss"
    QString content;
    QString issend; // "1" sent by the agent, "0" received
};
