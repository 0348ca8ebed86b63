#pragma once
// The library's name of a stanza error condition, spelled as the library spells it
// ("StanzaErrorBadRequest" ... "StanzaErrorUndefined"), or "unknown error".

#include <QString>

#include <gloox/gloox.h>

QString stanzaErrorName(gloox::StanzaError error);
