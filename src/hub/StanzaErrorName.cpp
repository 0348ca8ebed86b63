/*
 * Maps a gloox stanza error condition to the spelling of its enumerator through one lookup in a
 * table built on first use.
 */
#include "hub/StanzaErrorName.h"

#include <map>

// A condition in the table gives its own name, so StanzaErrorGone gives "StanzaErrorGone". A value
// without an entry, such as one cast from an integer outside the enumeration, gives "unknown
// error", so the result is never empty.
QString stanzaErrorName(gloox::StanzaError error)
{
    // Built during the first call and only read afterwards; C++ guards that first initialisation,
    // so calls from several threads need no lock here. A condition added to the library needs a
    // row here, or it falls to "unknown error".
    static const std::map<gloox::StanzaError, const char*> names = {
        {gloox::StanzaErrorBadRequest, "StanzaErrorBadRequest"},
        {gloox::StanzaErrorConflict, "StanzaErrorConflict"},
        {gloox::StanzaErrorFeatureNotImplemented, "StanzaErrorFeatureNotImplemented"},
        {gloox::StanzaErrorForbidden, "StanzaErrorForbidden"},
        {gloox::StanzaErrorGone, "StanzaErrorGone"},
        {gloox::StanzaErrorInternalServerError, "StanzaErrorInternalServerError"},
        {gloox::StanzaErrorItemNotFound, "StanzaErrorItemNotFound"},
        {gloox::StanzaErrorJidMalformed, "StanzaErrorJidMalformed"},
        {gloox::StanzaErrorNotAcceptable, "StanzaErrorNotAcceptable"},
        {gloox::StanzaErrorNotAllowed, "StanzaErrorNotAllowed"},
        {gloox::StanzaErrorNotAuthorized, "StanzaErrorNotAuthorized"},
        {gloox::StanzaErrorNotModified, "StanzaErrorNotModified"},
        {gloox::StanzaErrorPaymentRequired, "StanzaErrorPaymentRequired"},
        {gloox::StanzaErrorRecipientUnavailable, "StanzaErrorRecipientUnavailable"},
        {gloox::StanzaErrorRedirect, "StanzaErrorRedirect"},
        {gloox::StanzaErrorRegistrationRequired, "StanzaErrorRegistrationRequired"},
        {gloox::StanzaErrorRemoteServerNotFound, "StanzaErrorRemoteServerNotFound"},
        {gloox::StanzaErrorRemoteServerTimeout, "StanzaErrorRemoteServerTimeout"},
        {gloox::StanzaErrorResourceConstraint, "StanzaErrorResourceConstraint"},
        {gloox::StanzaErrorServiceUnavailable, "StanzaErrorServiceUnavailable"},
        {gloox::StanzaErrorSubscribtionRequired, "StanzaErrorSubscribtionRequired"},
        {gloox::StanzaErrorUndefinedCondition, "StanzaErrorUndefinedCondition"},
        {gloox::StanzaErrorUnexpectedRequest, "StanzaErrorUnexpectedRequest"},
        {gloox::StanzaErrorUnknownSender, "StanzaErrorUnknownSender"},
        {gloox::StanzaErrorUndefined, "StanzaErrorUndefined"},
    };
    // find() leaves the table as it is and tells a missing key apart; operator[] would need a map
    // that can be changed and would insert a null name.
    const auto found = names.find(error);
    return QString::fromLatin1(found != names.end() ? found->second : "unknown error");
}
