#include "workgroup/core/IdentityFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

const std::vector<WorkgroupElement>& IdentityFamily::elements()
{
    static const std::vector<WorkgroupElement> rows = {
        WorkgroupElement(ExtWorkgroupQueryItems, "query-workgroup", XMLNS_WORKGROUP)
            .fields({wgItem("jid"), wgItem("max_chats"), wgItem("nickname"), wgItem("token"), wgItem("type")})
            .bareRequest(IQ::Get)
            .addressedTo(WorkgroupAddressee::WorkgroupDomain)
            .reply()
            .feature(XMLNS_DISCO_ITEMS),
        WorkgroupElement(ExtWorkgroupRosterItems, "query-roster2", XMLNS_WORKGROUP)
            .fields({wgItem("jid"), wgItem("presence"), wgItem("nickname"), wgItem("avatarurl"), wgItem("roletype"),
                     wgItem("workgroupname"), wgItem("workgroupnick")})
            .bareRequest(IQ::Get)
            .addressedTo(WorkgroupAddressee::WorkgroupDomain)
            .reply()
            .feature(XMLNS_WORKGROUP_ROSTER),
        WorkgroupElement(ExtWorkgroupRosterOnline, "presence-online", XMLNS_WORKGROUP_ROSTER).swallow(),
        WorkgroupElement(ExtWorkgroupRosterOffline, "presence-offline", XMLNS_WORKGROUP_ROSTER).swallow(),
    };
    return rows;
}

IdentityFamily::IdentityFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    WorkgroupElementTable::instance().add(elements());
    m_workgroupQueryItems = std::make_unique<WorkgroupQueryItems>(connection);
    m_workgroupRosterItems = std::make_unique<WorkgroupRosterItems>(connection);
    m_workgroupRosterOnline = std::make_unique<WorkgroupRosterOnline>(connection);
    m_workgroupRosterOffline = std::make_unique<WorkgroupRosterOffline>(connection);
}

IdentityFamily::~IdentityFamily() = default;

std::string IdentityFamily::sendWorkgroupQueryItems()
{
    return m_wg.sendWorkgroup(ExtWorkgroupQueryItems, {});
}

std::string IdentityFamily::sendWorkgroupRosterItems()
{
    return m_wg.sendWorkgroup(ExtWorkgroupRosterItems, {});
}

void IdentityFamily::registerWorkgroupQueryItemsHandler(WorkgroupQueryItemsHandler* handler)
{
    m_workgroupQueryItems->registerHandler(handler);
}

void IdentityFamily::registerWorkgroupRosterItemsHandler(WorkgroupRosterItemsHandler* handler)
{
    m_workgroupRosterItems->registerHandler(handler);
}

} // namespace velmora
