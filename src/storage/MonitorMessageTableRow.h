#pragma once

#include <QString>

// One row of the local table "monitor_message" (messages of monitored chats).
struct MonitorMessageTableRow {
    int id = 0;
    QString chatsessionid;
    QString username; // the monitoring agent's own user name
    QString timestamp; // "yyyy-MM-dd hh:mm:ss"
    QString content;
    QString fromagent; // "1" sent by the monitored agent, "0" by the visitor
};
