/*
 * Defines the hub's logging category; debug and info messages stay off unless logging rules enable
 * them.
 */
#include "hub/HubLogging.h"

Q_LOGGING_CATEGORY(hubConnection, "velmora.hub", QtWarningMsg)
