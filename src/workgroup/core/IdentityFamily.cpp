/*
 * Describes the identity and roster elements, owns their receivers and sends the two queries. The
 * constructor adds the rows to the shared element table and then builds the receivers. A query
 * goes out through the connection with an empty field list, and its reply reaches the application
 * by way of the receiver that holds the registered handler.
 */
#include "workgroup/core/IdentityFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

const std::vector<velmora::WorkgroupElement>& IdentityFamily::elements()
{
    // Built on the first call and kept for the life of the program. The fields of the two query
    // rows describe what the reply's item holds, as the requests themselves are bare. The two
    // presence rows have neither fields nor a request, only swallow().
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupQueryItems, "query-workgroup", XMLNS_WORKGROUP)
            .fields({velmora::wgItem("jid"), velmora::wgItem("max_chats"), velmora::wgItem("nickname"),
                     velmora::wgItem("token"), velmora::wgItem("type")})
            .bareRequest(IQ::Get)
            .addressedTo(velmora::WorkgroupAddressee::WorkgroupDomain)
            .reply()
            .feature(XMLNS_DISCO_ITEMS),
        velmora::WorkgroupElement(ExtWorkgroupRosterItems, "query-roster2", XMLNS_WORKGROUP)
            .fields({velmora::wgItem("jid"), velmora::wgItem("presence"), velmora::wgItem("nickname"),
                     velmora::wgItem("avatarurl"), velmora::wgItem("roletype"), velmora::wgItem("workgroupname"),
                     velmora::wgItem("workgroupnick")})
            .bareRequest(IQ::Get)
            .addressedTo(velmora::WorkgroupAddressee::WorkgroupDomain)
            .reply()
            .feature(XMLNS_WORKGROUP_ROSTER),
        velmora::WorkgroupElement(ExtWorkgroupRosterOnline, "presence-online", XMLNS_WORKGROUP_ROSTER).swallow(),
        velmora::WorkgroupElement(ExtWorkgroupRosterOffline, "presence-offline", XMLNS_WORKGROUP_ROSTER).swallow(),
    };
    return rows;
}

// Needs a connection that is not null and that outlives the family, since m_wg is a reference to
// it.
IdentityFamily::IdentityFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupQueryItems = std::make_unique<WorkgroupQueryItems>(connection);
    m_workgroupRosterItems = std::make_unique<WorkgroupRosterItems>(connection);
    // These two have no register method because they report to no handler; the family just keeps
    // them alive alongside the others.
    m_workgroupRosterOnline = std::make_unique<WorkgroupRosterOnline>(connection);
    m_workgroupRosterOffline = std::make_unique<WorkgroupRosterOffline>(connection);
}

IdentityFamily::~IdentityFamily() = default;

std::string IdentityFamily::sendWorkgroupQueryItems()
{
    // No address is passed, unlike in the file offer family: the row's addressedTo() names the
    // destination.
    return m_wg.sendWorkgroup(ExtWorkgroupQueryItems, {});
}

std::string IdentityFamily::sendWorkgroupRosterItems()
{
    return m_wg.sendWorkgroup(ExtWorkgroupRosterItems, {});
}

void IdentityFamily::registerWorkgroupQueryItemsHandler(WorkgroupQueryItemsHandler* handler)
{
    // One application object may be registered here and for the roster, as the two handler types
    // are independent.
    m_workgroupQueryItems->registerHandler(handler);
}

void IdentityFamily::registerWorkgroupRosterItemsHandler(WorkgroupRosterItemsHandler* handler)
{
    m_workgroupRosterItems->registerHandler(handler);
}

} // namespace velmora
