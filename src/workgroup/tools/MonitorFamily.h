/*
 * Offers the monitoring operations through one object that owns a receiver for each of them and
 * borrows the connection. Callers construct it with a connection, register handlers, then send
 * requests; results arrive later at the handlers, not as return values. The registration template
 * lets one application object be attached to all its interfaces in a single call.
 */
#pragma once
// The monitoring family of the client: a supervisor's view of the workgroup's current chats and live
// counters, joining and leaving the monitoring of one chat and sending into it.

#include "workgroup/tools/MonitorReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

// Declared only, because this header uses the connection just by pointer and reference.
class WorkgroupConnection;

// Can't be copied, since it holds its receivers in unique_ptr members.
class MonitorFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit MonitorFamily(WorkgroupConnection* connection);
    // Defined in the source file; destroying the family also destroys its receivers.
    ~MonitorFamily();

    std::string sendWorkgroupMonitorCurrentChats(const std::string& to);
    std::string sendWorkgroupMonitorStats(const std::string& to);
    // The session id is the chatsessionid that a current-chats result delivers.
    std::string sendWorkgroupMonitorJoin(const std::string& to, const std::string& chatsessionid);
    std::string sendWorkgroupMonitorStop(const std::string& to, const std::string& chatsessionid);
    std::string sendWorkgroupMonitorSendMessage(const std::string& to, const std::string& chatsessionid,
                                                const std::string& content);

    void registerWorkgroupMonitorCurrentChatsHandler(gloox::WorkgroupMonitorCurrentChatsHandler* handler);
    void registerWorkgroupMonitorStatsHandler(gloox::WorkgroupMonitorStatsHandler* handler);
    void registerWorkgroupMonitorJoinHandler(gloox::WorkgroupMonitorJoinHandler* handler);
    void registerWorkgroupMonitorStopHandler(gloox::WorkgroupMonitorStopHandler* handler);
    void registerWorkgroupMonitorSendMessageHandler(gloox::WorkgroupMonitorSendMessageHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerMonitorHandlers(Application* app)
    {
        // The check happens at compile time. Without if constexpr, passing an application that
        // lacks the interface would not compile. A class with only the stats and join interfaces
        // gets two registrations; one with none compiles too and silently gets nothing.
        // Application must be a complete type here.
        if constexpr (std::is_base_of_v<gloox::WorkgroupMonitorCurrentChatsHandler, Application>)
            registerWorkgroupMonitorCurrentChatsHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupMonitorStatsHandler, Application>)
            registerWorkgroupMonitorStatsHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupMonitorJoinHandler, Application>)
            registerWorkgroupMonitorJoinHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupMonitorStopHandler, Application>)
            registerWorkgroupMonitorStopHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupMonitorSendMessageHandler, Application>)
            registerWorkgroupMonitorSendMessageHandler(app);
    }

private:
    // Used by the send methods only; being a reference, it can't be switched to another connection
    // later.
    WorkgroupConnection& m_wg;
    // The receivers are created in the constructor and not replaced afterwards, so the register
    // methods use them without a null test.
    std::unique_ptr<gloox::WorkgroupMonitorCurrentChats> m_workgroupMonitorCurrentChats;
    std::unique_ptr<gloox::WorkgroupMonitorStats> m_workgroupMonitorStats;
    std::unique_ptr<gloox::WorkgroupMonitorJoin> m_workgroupMonitorJoin;
    std::unique_ptr<gloox::WorkgroupMonitorStop> m_workgroupMonitorStop;
    std::unique_ptr<gloox::WorkgroupMonitorSendMessage> m_workgroupMonitorSendMessage;
};

} // namespace velmora
