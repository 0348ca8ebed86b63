/*
 * Gives the application one object per connection for sending notice requests and receiving their
 * answers. The send methods go out through the shared connection reference, and each operation has
 * its own receiver, to which a register method attaches a handler. registerNoticeHandlers does
 * this attaching in one call, choosing the interfaces at compile time. The usual order is to
 * construct the family on a live connection, register the handlers and only then send.
 */
#pragma once
// The notice family of the client: notices to all agents, to workgroups or to agents, saved notices, and the
// attachments registered under a notice's id. A sent notice reaches its recipients as a chat
// message, not through this family.

#include "workgroup/tools/NoticeReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

// A forward declaration is enough because the class is used here only by pointer and reference;
// the source file includes the full type.
class WorkgroupConnection;

// Cannot be copied, since the unique_ptr members rule it out, and the declared destructor keeps a
// move from being generated. Hold it by pointer or reference.
class NoticeFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    // Registers the rows and creates all receivers, so every register method can be used as soon
    // as it returns.
    explicit NoticeFamily(WorkgroupConnection* connection);
    // Defined in the source file, which keeps the destruction of the receivers out of the code
    // that includes this header.
    ~NoticeFamily();

    // For all send methods, to is the address of the request and not a field of the payload. The
    // returned string is what the connection's sendWorkgroup gives back; the outcome itself comes
    // through the handler.
    std::string sendWorkgroupNoticeAll(const std::string& to, const std::string& id, const std::string& type,
                                       const std::string& title, const std::string& content,
                                       const std::string& invalidatetime);
    // The parameters are all strings, so their order is not checked: groupname stands between
    // content and invalidatetime.
    std::string sendWorkgroupNoticeGroup(const std::string& to, const std::string& id, const std::string& type,
                                         const std::string& title, const std::string& content,
                                         const std::string& groupname, const std::string& invalidatetime);
    std::string sendWorkgroupNoticeAgent(const std::string& to, const std::string& id, const std::string& type,
                                         const std::string& title, const std::string& content,
                                         const std::string& agentname, const std::string& invalidatetime);
    // Stores a notice under the caller's id, which the update, send and delete methods then take
    // to refer to it.
    std::string sendWorkgroupNoticeSave(const std::string& to, const std::string& id, const std::string& type,
                                        const std::string& title, const std::string& content,
                                        const std::string& receivertype, const std::string& receivernames,
                                        const std::string& invalidatetime);
    std::string sendWorkgroupNoticeUpdate(const std::string& to, const std::string& id, const std::string& type,
                                          const std::string& title, const std::string& content,
                                          const std::string& receivertype, const std::string& receivernames,
                                          const std::string& invalidatetime);
    // Needs a notice that is already saved, because only its id is given.
    std::string sendWorkgroupNoticeSend(const std::string& to, const std::string& id);
    std::string sendWorkgroupNoticeDelete(const std::string& to, const std::string& id);
    // Use the id of the notice as noticeid. The new attachment's own id comes with the result and
    // is what the delete method below expects.
    std::string sendWorkgroupNoticeFileAdd(const std::string& to, const std::string& filename,
                                           const std::string& filebytes, const std::string& url,
                                           const std::string& noticeid, const std::string& islastone);
    std::string sendWorkgroupNoticeFileSave(const std::string& to, const std::string& filename,
                                            const std::string& filebytes, const std::string& url,
                                            const std::string& noticeid);
    // fileid is an attachment's id as delivered by an add, save or query result; passing a
    // noticeid would compile just as well.
    std::string sendWorkgroupNoticeFileDelete(const std::string& to, const std::string& fileid);
    std::string sendWorkgroupNoticeFileQuery(const std::string& to, const std::string& noticeid);

    // The register methods take plain pointers and leave ownership with the caller.
    void registerWorkgroupNoticeAllHandler(gloox::WorkgroupNoticeAllHandler* handler);
    void registerWorkgroupNoticeGroupHandler(gloox::WorkgroupNoticeGroupHandler* handler);
    void registerWorkgroupNoticeAgentHandler(gloox::WorkgroupNoticeAgentHandler* handler);
    void registerWorkgroupNoticeSaveHandler(gloox::WorkgroupNoticeSaveHandler* handler);
    void registerWorkgroupNoticeUpdateHandler(gloox::WorkgroupNoticeUpdateHandler* handler);
    void registerWorkgroupNoticeSendHandler(gloox::WorkgroupNoticeSendHandler* handler);
    void registerWorkgroupNoticeDeleteHandler(gloox::WorkgroupNoticeDeleteHandler* handler);
    void registerWorkgroupNoticeFileAddHandler(gloox::WorkgroupNoticeFileAddHandler* handler);
    void registerWorkgroupNoticeFileSaveHandler(gloox::WorkgroupNoticeFileSaveHandler* handler);
    void registerWorkgroupNoticeFileDeleteHandler(gloox::WorkgroupNoticeFileDeleteHandler* handler);
    void registerWorkgroupNoticeFileQueryHandler(gloox::WorkgroupNoticeFileQueryHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerNoticeHandlers(Application* app)
    {
        // The check uses the static type of app. A class derived from the "all" and "send"
        // interfaces gets two registrations, and the other nine branches are discarded without
        // being compiled for it, which is why the missing conversions cause no error. Passed
        // through a pointer to a base class, the same object gets only the interfaces visible in
        // that base. Application must be a complete type, and its handler bases must be public and
        // unambiguous, because is_base_of is also true for private bases, where the conversion
        // then fails to compile.
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeAllHandler, Application>)
            registerWorkgroupNoticeAllHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeGroupHandler, Application>)
            registerWorkgroupNoticeGroupHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeAgentHandler, Application>)
            registerWorkgroupNoticeAgentHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeSaveHandler, Application>)
            registerWorkgroupNoticeSaveHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeUpdateHandler, Application>)
            registerWorkgroupNoticeUpdateHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeSendHandler, Application>)
            registerWorkgroupNoticeSendHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeDeleteHandler, Application>)
            registerWorkgroupNoticeDeleteHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeFileAddHandler, Application>)
            registerWorkgroupNoticeFileAddHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeFileSaveHandler, Application>)
            registerWorkgroupNoticeFileSaveHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeFileDeleteHandler, Application>)
            registerWorkgroupNoticeFileDeleteHandler(app);
        // A new operation needs its own branch here; without one, an application that implements
        // the interface would simply not be attached, and no error would show it.
        if constexpr (std::is_base_of_v<gloox::WorkgroupNoticeFileQueryHandler, Application>)
            registerWorkgroupNoticeFileQueryHandler(app);
    }

private:
    // Not owned. As a reference it cannot be rebound, so a new connection needs a new family.
    WorkgroupConnection& m_wg;
    // The receivers are owned here and live exactly as long as the family; the constructor fills
    // each pointer and nothing resets it afterwards.
    std::unique_ptr<gloox::WorkgroupNoticeAll> m_workgroupNoticeAll;
    std::unique_ptr<gloox::WorkgroupNoticeGroup> m_workgroupNoticeGroup;
    std::unique_ptr<gloox::WorkgroupNoticeAgent> m_workgroupNoticeAgent;
    std::unique_ptr<gloox::WorkgroupNoticeSave> m_workgroupNoticeSave;
    std::unique_ptr<gloox::WorkgroupNoticeUpdate> m_workgroupNoticeUpdate;
    std::unique_ptr<gloox::WorkgroupNoticeSend> m_workgroupNoticeSend;
    std::unique_ptr<gloox::WorkgroupNoticeDelete> m_workgroupNoticeDelete;
    std::unique_ptr<gloox::WorkgroupNoticeFileAdd> m_workgroupNoticeFileAdd;
    std::unique_ptr<gloox::WorkgroupNoticeFileSave> m_workgroupNoticeFileSave;
    std::unique_ptr<gloox::WorkgroupNoticeFileDelete> m_workgroupNoticeFileDelete;
    std::unique_ptr<gloox::WorkgroupNoticeFileQuery> m_workgroupNoticeFileQuery;
};

} // namespace velmora
