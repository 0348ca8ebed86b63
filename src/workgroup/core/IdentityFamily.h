#pragma once
// The workgroup identity and roster family of the client: who the agent is in the
// workgroup ("query-workgroup") and who the colleagues are ("query-roster2"), plus the
// presence announcements that are taken and ignored.

#include "workgroup/core/IdentityReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

class WorkgroupConnection;

class IdentityFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit IdentityFamily(WorkgroupConnection* connection);
    ~IdentityFamily();

    // Both go to the workgroup service domain of the settings, read at each call.
    std::string sendWorkgroupQueryItems();
    std::string sendWorkgroupRosterItems();

    void registerWorkgroupQueryItemsHandler(gloox::WorkgroupQueryItemsHandler* handler);
    void registerWorkgroupRosterItemsHandler(gloox::WorkgroupRosterItemsHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerIdentityHandlers(Application* app)
    {
        if constexpr (std::is_base_of_v<gloox::WorkgroupQueryItemsHandler, Application>)
            registerWorkgroupQueryItemsHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupRosterItemsHandler, Application>)
            registerWorkgroupRosterItemsHandler(app);
    }

private:
    WorkgroupConnection& m_wg;
    std::unique_ptr<gloox::WorkgroupQueryItems> m_workgroupQueryItems;
    std::unique_ptr<gloox::WorkgroupRosterItems> m_workgroupRosterItems;
    std::unique_ptr<gloox::WorkgroupRosterOnline> m_workgroupRosterOnline;
    std::unique_ptr<gloox::WorkgroupRosterOffline> m_workgroupRosterOffline;
};

} // namespace velmora
