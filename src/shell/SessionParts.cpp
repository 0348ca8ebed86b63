/*
 * Defines the interfaces' destructors out of line, anchoring their vtables here.
 */
#include "shell/SessionParts.h"

SessionParts::~SessionParts() = default;
SessionModule::~SessionModule() = default;
