/*
 * Gives an application one object for visitor data, with send methods that start requests and
 * register methods that name who gets the answers. Sends go through a connection held by
 * reference; results reach the receivers owned here, which pass them to handlers.
 * registerVisitorDataHandlers() does the registering in one call, by checking at compile time
 * which handler interfaces the application class derives from.
 */
#pragma once
// The visitor data family of the client: the agent's remark on a visitor, the visitor's
// profile from the tag service, note card, device information and CRM entry, and the
// WeChat user information the server may push.

#include "workgroup/core/VisitorDataReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gloox {

using WorkgroupIqRemarkSave = velmora::WorkgroupPayload;
using WorkgroupIqRemarkQuery = velmora::WorkgroupPayload;
using WorkgroupIqAddToCRM = velmora::WorkgroupPayload;

} // namespace gloox

namespace velmora {

// A forward declaration is enough, since this header uses the class only by pointer and reference.
class WorkgroupConnection;

// The unique_ptr members rule out copying, and the declared destructor keeps a move from being
// generated, so an object stays where it was built.
class VisitorDataFamily {
public:
    // Static, so the rows can be read without an object or a connection.
    static const std::vector<velmora::WorkgroupElement>& elements();

    // Construction has an effect outside the object: it adds elements() to the table shared
    // through WorkgroupElementTable::instance().
    explicit VisitorDataFamily(WorkgroupConnection* connection);
    ~VisitorDataFamily();

    // There is no register method to go with this one, so the class doesn't report whether the
    // save succeeded.
    std::string sendWorkgroupRemarkSave(const std::string& to, const std::string& jid, const std::string& remark,
                                        const std::string& remarknickname);
    // The remark comes back in a "remark-query-result" push.
    std::string sendWorkgroupRemarkQuery(const std::string& to, const std::string& jid);
    // Goes to the tag service domain of the settings, read at each call.
    std::string sendWorkgroupUserTag(const std::string& username);
    // Returns the string that the connection gives for the send; the note card itself goes to the
    // WorkgroupVCardNoteQueryHandler.
    std::string sendWorkgroupVCardNoteQuery(const std::string& to, const std::string& username);
    // All nine values are passed on each time, so a caller that changes one field must supply the
    // other eight as well.
    std::string sendWorkgroupVCardNoteUpdate(const std::string& to, const std::string& username, const std::string& sex,
                                             const std::string& nickname, const std::string& type,
                                             const std::string& mobile, const std::string& email,
                                             const std::string& address, const std::string& birthday,
                                             const std::string& job);
    // Each of the three device queries has its own element and handler. The caller picks the one
    // for the visitor's platform; nothing here works it out.
    std::string sendWorkgroupDeviceInfoAndroidQuery(const std::string& to, const std::string& username);
    std::string sendWorkgroupDeviceInfoiOSQuery(const std::string& to, const std::string& username);
    std::string sendWorkgroupDeviceInfoWebQuery(const std::string& to, const std::string& username);
    // The nineteen values in their wire order (sex before nickname).
    std::string sendWorkgroupAddToCRM(const std::string& to, const std::string& username, const std::string& sex,
                                      const std::string& nickname, const std::string& fromclient,
                                      const std::string& category, const std::string& country,
                                      const std::string& province, const std::string& city, const std::string& qq,
                                      const std::string& email, const std::string& tel, const std::string& mobile,
                                      const std::string& company, const std::string& department, const std::string& job,
                                      const std::string& address, const std::string& remark,
                                      const std::string& callback, const std::string& follow);

    void registerWorkgroupRemarkQueryResultHandler(gloox::WorkgroupRemarkQueryResultHandler* handler);
    void registerWorkgroupUserTagHandler(gloox::WorkgroupUserTagHandler* handler);
    void registerWorkgroupVCardNoteQueryHandler(gloox::WorkgroupVCardNoteQueryHandler* handler);
    void registerWorkgroupVCardNoteUpdateHandler(gloox::WorkgroupVCardNoteUpdateHandler* handler);
    void registerWorkgroupDeviceInfoAndroidQueryHandler(gloox::WorkgroupDeviceInfoAndroidQueryHandler* handler);
    void registerWorkgroupDeviceInfoiOSQueryHandler(gloox::WorkgroupDeviceInfoiOSQueryHandler* handler);
    void registerWorkgroupDeviceInfoWebQueryHandler(gloox::WorkgroupDeviceInfoWebQueryHandler* handler);
    void registerWeixinUserInfoQueryResultHandler(gloox::WeixinUserInfoQueryResultHandler* handler);

    // The test uses the static type. A class deriving from WorkgroupUserTagHandler alone gets that
    // one registration, and a pointer to a base class registers only what that base implements.
    // Application must be a complete class at the call.
    template <class Application>
    void registerVisitorDataHandlers(Application* app)
    {
        // if constexpr drops the call when the test is false. With a plain if, app would have to
        // convert to all the handler types, and a class that lacks one would not compile.
        if constexpr (std::is_base_of_v<gloox::WorkgroupRemarkQueryResultHandler, Application>)
            registerWorkgroupRemarkQueryResultHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupUserTagHandler, Application>)
            registerWorkgroupUserTagHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupVCardNoteQueryHandler, Application>)
            registerWorkgroupVCardNoteQueryHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupVCardNoteUpdateHandler, Application>)
            registerWorkgroupVCardNoteUpdateHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupDeviceInfoAndroidQueryHandler, Application>)
            registerWorkgroupDeviceInfoAndroidQueryHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupDeviceInfoiOSQueryHandler, Application>)
            registerWorkgroupDeviceInfoiOSQueryHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupDeviceInfoWebQueryHandler, Application>)
            registerWorkgroupDeviceInfoWebQueryHandler(app);
        // A further handler interface needs its own test in this method; without it an application
        // that implements the interface still compiles but isn't registered here.
        if constexpr (std::is_base_of_v<gloox::WeixinUserInfoQueryResultHandler, Application>)
            registerWeixinUserInfoQueryResultHandler(app);
    }

private:
    // Used by the send methods; the receivers were given the connection pointer when they were
    // built.
    WorkgroupConnection& m_wg;
    // This receiver and the seven below are created in the constructor and not replaced
    // afterwards, so the register methods use them without a null check.
    std::unique_ptr<gloox::WorkgroupRemarkQueryResult> m_workgroupRemarkQueryResult;
    std::unique_ptr<gloox::WorkgroupUserTag> m_workgroupUserTag;
    std::unique_ptr<gloox::WorkgroupVCardNoteQuery> m_workgroupVCardNoteQuery;
    std::unique_ptr<gloox::WorkgroupVCardNoteUpdate> m_workgroupVCardNoteUpdate;
    std::unique_ptr<gloox::WorkgroupDeviceInfoAndroidQuery> m_workgroupDeviceInfoAndroidQuery;
    std::unique_ptr<gloox::WorkgroupDeviceInfoiOSQuery> m_workgroupDeviceInfoiOSQuery;
    std::unique_ptr<gloox::WorkgroupDeviceInfoWebQuery> m_workgroupDeviceInfoWebQuery;
    std::unique_ptr<gloox::WeixinUserInfoQueryResult> m_weixinUserInfoQueryResult;
};

} // namespace velmora
