/*
 * Defines the virtual destructor of the credential store interface out of line.
 */
#include "storage/CredentialStore.h"

namespace velmora {

CredentialStore::~CredentialStore() = default;

} // namespace velmora
