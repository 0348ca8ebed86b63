#include "storage/CredentialStore.h"

CredentialStore::~CredentialStore() = default;
