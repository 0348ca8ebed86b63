#pragma once
// The error codes of SingleApplication::signalDisconnected(int): the library's
// gloox::ConnectionError values, and the hub's own beyond them.

// The stream came up, but the workgroup service refused the identity query or did not answer it
// in time: the login failed (the login dialog logs in again, as after a lost connection).
constexpr int ConnWorkgroupIdentityFailed = 100;
