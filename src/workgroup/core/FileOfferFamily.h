#pragma once
// The file offer family of the client: the agent offers a file to the visitor of the
// open chat; offers, acceptances, refusals and withdrawals from the other side arrive as
// pushes. No file content travels in these elements.

#include "workgroup/core/FileOfferReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

class WorkgroupConnection;

class FileOfferFamily {
public:
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit FileOfferFamily(WorkgroupConnection* connection);
    ~FileOfferFamily();

    // filename may be the chosen file's full path: only its last component goes out, so
    // the agent's folders and account name are not shown to the other side.
    std::string sendWorkgroupSendFileRequest(const std::string& to, const std::string& receiverjid,
                                             const std::string& senderjid, const std::string& filename);

    void registerWorkgroupSendFileRequestHandler(gloox::WorkgroupSendFileRequestHandler* handler);
    void registerWorkgroupSendFileAcceptHandler(gloox::WorkgroupSendFileAcceptHandler* handler);
    void registerWorkgroupSendFileRejectHandler(gloox::WorkgroupSendFileRejectHandler* handler);
    void registerWorkgroupSendFileCancelHandler(gloox::WorkgroupSendFileCancelHandler* handler);

    template <class Application>
    void registerFileOfferHandlers(Application* app)
    {
        if constexpr (std::is_base_of_v<gloox::WorkgroupSendFileRequestHandler, Application>)
            registerWorkgroupSendFileRequestHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupSendFileAcceptHandler, Application>)
            registerWorkgroupSendFileAcceptHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupSendFileRejectHandler, Application>)
            registerWorkgroupSendFileRejectHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupSendFileCancelHandler, Application>)
            registerWorkgroupSendFileCancelHandler(app);
    }

private:
    WorkgroupConnection& m_wg;
    std::unique_ptr<gloox::WorkgroupSendFileRequest> m_workgroupSendFileRequest;
    std::unique_ptr<gloox::WorkgroupSendFileAccept> m_workgroupSendFileAccept;
    std::unique_ptr<gloox::WorkgroupSendFileReject> m_workgroupSendFileReject;
    std::unique_ptr<gloox::WorkgroupSendFileCancel> m_workgroupSendFileCancel;
};

} // namespace velmora
