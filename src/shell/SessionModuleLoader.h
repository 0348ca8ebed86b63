#pragma once

#include "shell/SessionParts.h"

// The file name of the session module, beside the program.
extern const char* const sessionModuleFileName;

// Loads the session module from the program's own folder (never from the working folder or
// a path from the environment) and makes the session's parts with it; the module stays loaded
// for the rest of the process. On failure `error` says why.
std::unique_ptr<SessionParts> loadSessionModule(const SessionContext& context, QString& error);
