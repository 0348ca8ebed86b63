/*
 * Assembles the full client from the protocol core and the agent-tool families, and gathers the
 * families' element rows for the table.
 */
#include "workgroup/tools/Client.h"

#include "workgroup/core/WorkgroupElementTable.h"

namespace velmora {

// CoreClient is the first base, so it is built before the families that take this object as their
// connection, and is destroyed after them.
Client::Client(const gloox::JID& jid, const std::string& password, const WorkgroupDomains& domains, int port)
    : CoreClient(jid, password, domains, port)
    , CannedResponseFamily(this)
    , KnowledgeBaseFamily(this)
    , NoticeFamily(this)
    , ChatGroupFamily(this)
    , CoopTaskFamily(this)
    , QualityCheckFamily(this)
    , MonitorFamily(this)
    , StatisticsFamily(this)
    , AccountFamily(this)
{
}

Client::~Client() = default;

std::vector<const std::vector<velmora::WorkgroupElement>*> Client::toolFamilies()
{
    // A new family must be listed here too, or registerElements leaves its rows out.
    return {&CannedResponseFamily::elements(), &KnowledgeBaseFamily::elements(), &NoticeFamily::elements(),
            &ChatGroupFamily::elements(),      &CoopTaskFamily::elements(),      &QualityCheckFamily::elements(),
            &MonitorFamily::elements(),        &StatisticsFamily::elements(),    &AccountFamily::elements()};
}

void Client::registerElements()
{
    CoreClient::registerElements();
    for (const auto* family : toolFamilies())
        velmora::WorkgroupElementTable::instance().add(*family);
}

} // namespace velmora
