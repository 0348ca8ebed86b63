/*
 * Turns the callbacks of eight visitor data interfaces, from remarks and tags to notes, device
 * details and Weixin profiles, into log entries. Each override hands its own name and then its
 * arguments, in parameter order, to record() of the CallLog base. A test feeds a stanza to the
 * client, the library's dispatch calls the matching override, and the test takes the entries from
 * the log and compares them. The recorder makes no decision of its own, so a wrong, missing or
 * swapped value in an entry comes from the dispatch or the stanza.
 */
#pragma once
// Records the calls of the interfaces of the visitor data family.

#include "CallLog.h"

#include "workgroup/core/VisitorDataHandlers.h"

namespace wgtest {

// Each interface brings a result callback and an error callback, and all of them are overridden
// here, so the test object can be registered for the whole family at once. The virtual CallLog
// base keeps a single log when a class combines this recorder with another one built the same way.
class VisitorDataRecorder : public virtual CallLog,
                            public gloox::WorkgroupRemarkQueryResultHandler,
                            public gloox::WorkgroupUserTagHandler,
                            public gloox::WorkgroupVCardNoteQueryHandler,
                            public gloox::WorkgroupVCardNoteUpdateHandler,
                            public gloox::WorkgroupDeviceInfoAndroidQueryHandler,
                            public gloox::WorkgroupDeviceInfoiOSQueryHandler,
                            public gloox::WorkgroupDeviceInfoWebQueryHandler,
                            public gloox::WeixinUserInfoQueryResultHandler {
public:
    // The jid is recorded next to from: the first is a plain string argument, the second the JID
    // object handed over by the dispatch.
    void handleWorkgroupRemarkQueryResult(const gloox::JID& from, const std::string& jid, const std::string& remark,
                                          const std::string& remarknickname) override
    {
        record("handleWorkgroupRemarkQueryResult", from, jid, remark, remarknickname);
    }
    void handleWorkgroupRemarkQueryResultError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupRemarkQueryResultError", from, error);
    }
    // Gets no sender, so the entry begins with the username. The place runs from country to
    // province to city here, the reverse of the Weixin callback below, so expected entries can't
    // be copied from one to the other.
    void handleWorkgroupUserTagResult(const std::string& username, const std::string& nickname, const std::string& sex,
                                      const std::string& language, const std::string& country,
                                      const std::string& province, const std::string& city,
                                      const std::string& other) override
    {
        record("handleWorkgroupUserTagResult", username, nickname, sex, language, country, province, city, other);
    }
    // Unlike the result above, the error does come with a sender, which is recorded first.
    void handleWorkgroupUserTagError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupUserTagError", from, error);
    }
    // Ten values, with sex before nickname, while the user tag callback has nickname before sex.
    // Both are strings, so the compiler can't notice a swap; the order in the entry is what a test
    // checks.
    void handleWorkgroupVCardNoteQueryResult(const gloox::JID& from, const std::string& username,
                                             const std::string& sex, const std::string& nickname,
                                             const std::string& type, const std::string& mobile,
                                             const std::string& email, const std::string& address,
                                             const std::string& birthday, const std::string& job) override
    {
        record("handleWorkgroupVCardNoteQueryResult", from, username, sex, nickname, type, mobile, email, address,
               birthday, job);
    }
    void handleWorkgroupVCardNoteQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupVCardNoteQueryError", from, error);
    }
    // An update reports the sender and the username, not the stored fields, so a test that wants
    // to see those needs the query result above.
    void handleWorkgroupVCardNoteUpdateResult(const gloox::JID& from, const std::string& username) override
    {
        record("handleWorkgroupVCardNoteUpdateResult", from, username);
    }
    void handleWorkgroupVCardNoteUpdateError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupVCardNoteUpdateError", from, error);
    }
    // Seven values; the model comes straight after the username, and the two application values
    // come last.
    void handleWorkgroupDeviceInfoAndroidQueryResult(const gloox::JID& from, const std::string& username,
                                                     const std::string& devicemodel, const std::string& versionsdk,
                                                     const std::string& versionrelease,
                                                     const std::string& appversionname,
                                                     const std::string& appversioncode) override
    {
        record("handleWorkgroupDeviceInfoAndroidQueryResult", from, username, devicemodel, versionsdk, versionrelease,
               appversionname, appversioncode);
    }
    void handleWorkgroupDeviceInfoAndroidQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupDeviceInfoAndroidQueryError", from, error);
    }
    // Eleven values. The device model is the sixth here, after the device name, system name and
    // system version, while in the Android callback it is the third.
    void handleWorkgroupDeviceInfoiOSQueryResult(const gloox::JID& from, const std::string& username,
                                                 const std::string& devicename, const std::string& systemname,
                                                 const std::string& systemversion, const std::string& devicemodel,
                                                 const std::string& devicelocalmodel, const std::string& appname,
                                                 const std::string& appversion, const std::string& applanguage,
                                                 const std::string& appcountry) override
    {
        record("handleWorkgroupDeviceInfoiOSQueryResult", from, username, devicename, systemname, systemversion,
               devicemodel, devicelocalmodel, appname, appversion, applanguage, appcountry);
    }
    void handleWorkgroupDeviceInfoiOSQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupDeviceInfoiOSQueryError", from, error);
    }
    // The shortest of the device results: the sender, the username and one browser string.
    void handleWorkgroupDeviceInfoWebQueryResult(const gloox::JID& from, const std::string& username,
                                                 const std::string& browser) override
    {
        record("handleWorkgroupDeviceInfoWebQueryResult", from, username, browser);
    }
    void handleWorkgroupDeviceInfoWebQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupDeviceInfoWebQueryError", from, error);
    }
    // Eleven values, with the place running from city to province to country. The subscribe
    // argument and the subscribe_time argument are separate strings and stand far apart, third and
    // last in the entry.
    void handleWeixinUserInfoQueryResult(const gloox::JID& from, const std::string& jid, const std::string& subscribe,
                                         const std::string& nickname, const std::string& sex,
                                         const std::string& language, const std::string& city,
                                         const std::string& province, const std::string& country,
                                         const std::string& headimgurl, const std::string& subscribe_time) override
    {
        record("handleWeixinUserInfoQueryResult", from, jid, subscribe, nickname, sex, language, city, province,
               country, headimgurl, subscribe_time);
    }
    void handleWeixinUserInfoQueryResultError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWeixinUserInfoQueryResultError", from, error);
    }
};

} // namespace wgtest
