#pragma once

#include <QLoggingCategory>

// What the hub logs of its own (dropped requests, untrusted senders): category "velmora.hub".
Q_DECLARE_LOGGING_CATEGORY(hubConnection)
