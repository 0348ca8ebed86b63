#pragma once

#include <QString>

#include <functional>

// Gives the agent's own user name at the moment of the call: the account of the
// last login, empty before the first. Called from either thread, so it must be
// thread-safe. The application object passes [app] { return app->username(); }.
using UsernameProvider = std::function<QString()>;
