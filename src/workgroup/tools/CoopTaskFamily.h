#pragma once
// The cooperation-task family of the client: creating a cooperation task from a visitor chat and answering one.

#include "workgroup/tools/CoopTaskReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

class WorkgroupConnection;

class CoopTaskFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit CoopTaskFamily(WorkgroupConnection* connection);
    ~CoopTaskFamily();

    std::string sendWorkgroupCoopTaskAdd(const std::string& to, const std::string& chatsessionid,
                                         const std::string& fulljid, const std::string& mobile,
                                         const std::string& questiontype, const std::string& dealworkgroup,
                                         const std::string& emergencytype, const std::string& deadline,
                                         const std::string& description);
    std::string sendWorkgroupCoopTaskAnswer(const std::string& to, const std::string& id, const std::string& answer);

    void registerWorkgroupCoopTaskAddHandler(gloox::WorkgroupCoopTaskAddHandler* handler);
    void registerWorkgroupCoopTaskAnswerHandler(gloox::WorkgroupCoopTaskAnswerHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerCoopTaskHandlers(Application* app)
    {
        if constexpr (std::is_base_of_v<gloox::WorkgroupCoopTaskAddHandler, Application>)
            registerWorkgroupCoopTaskAddHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupCoopTaskAnswerHandler, Application>)
            registerWorkgroupCoopTaskAnswerHandler(app);
    }

private:
    WorkgroupConnection& m_wg;
    std::unique_ptr<gloox::WorkgroupCoopTaskAdd> m_workgroupCoopTaskAdd;
    std::unique_ptr<gloox::WorkgroupCoopTaskAnswer> m_workgroupCoopTaskAnswer;
};

} // namespace velmora
