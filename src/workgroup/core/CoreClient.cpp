/*
 * Builds the client from its connection and the protocol families, and gathers the families'
 * element rows. The connection is the first base, so it is already constructed when each family
 * receives it through this, and it is destroyed after them.
 */
#include "workgroup/core/CoreClient.h"

#include "workgroup/core/WorkgroupElementTable.h"

namespace velmora {

CoreClient::CoreClient(const gloox::JID& jid, const std::string& password, const WorkgroupDomains& domains, int port)
    : WorkgroupConnection(jid, password, domains, port)
    , IdentityFamily(this)
    , SessionControlFamily(this)
    , TransferFamily(this)
    , FileOfferFamily(this)
    , VisitorDataFamily(this)
    , MessageRecordFamily(this)
    , EvaluationFamily(this)
{
}

CoreClient::~CoreClient() = default;

std::vector<const std::vector<velmora::WorkgroupElement>*> CoreClient::elementFamilies()
{
    // Holds the addresses of the lists that the families return by reference, so no rows are
    // copied. A family left out here is also left out of registerElements().
    return {&IdentityFamily::elements(),  &SessionControlFamily::elements(), &TransferFamily::elements(),
            &FileOfferFamily::elements(), &VisitorDataFamily::elements(),    &MessageRecordFamily::elements(),
            &EvaluationFamily::elements()};
}

void CoreClient::registerElements()
{
    for (const auto* family : elementFamilies())
        velmora::WorkgroupElementTable::instance().add(*family);
}

} // namespace velmora
