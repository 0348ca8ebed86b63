/*
 * Callback interfaces through which visitor data reaches the application. Each has one method for
 * a result and one for an error, both pure virtual, so an implementer must write both. The
 * receivers call them with payload values as text, matched by position, so a change to a parameter
 * list must be made in the receiver's call too.
 */
#pragma once
// Handler interfaces of the visitor data family.

#include <gloox/jid.h>

#include <string>

namespace gloox {

// Used by pointer only, so the full definition isn't needed here; an implementer that reads the
// error must include it.
class Error;

// "remark-query-result" pushes (IQ type result): the agent's remark on a visitor.
class WorkgroupRemarkQueryResultHandler {
public:
    // Virtual, so that deleting an implementer through the interface pointer destroys the whole
    // object. The same goes for the interfaces below.
    virtual ~WorkgroupRemarkQueryResultHandler() { }
    // from is the sender of the IQ, while jid is a field of the payload; the two needn't be equal.
    virtual void handleWorkgroupRemarkQueryResult(const JID& from, const std::string& jid, const std::string& remark,
                                                  const std::string& remarknickname) = 0;
    // Carries the sender and the error, but not the jid that was asked about.
    virtual void handleWorkgroupRemarkQueryResultError(const JID& from, const Error* error) = 0;
};

// "query-user-tag2" results from the tag service; username is the one the request named.
class WorkgroupUserTagHandler {
public:
    virtual ~WorkgroupUserTagHandler() { }
    // The one result method here without a sender address. The place runs country, province, city,
    // the reverse of the WeChat callback at the end.
    virtual void handleWorkgroupUserTagResult(const std::string& username, const std::string& nickname,
                                              const std::string& sex, const std::string& language,
                                              const std::string& country, const std::string& province,
                                              const std::string& city, const std::string& other) = 0;
    // Gives the sender but no username, so with several requests open this call alone doesn't tell
    // which user it concerns.
    virtual void handleWorkgroupUserTagError(const JID& from, const Error* error) = 0;
};

// "vcardnote-query" results: the visitor's note card.
class WorkgroupVCardNoteQueryHandler {
public:
    virtual ~WorkgroupVCardNoteQueryHandler() { }
    // sex comes before nickname here, while the tag service callback has them the other way round.
    // Both are strings, so the compiler won't notice a swap.
    virtual void handleWorkgroupVCardNoteQueryResult(const JID& from, const std::string& username,
                                                     const std::string& sex, const std::string& nickname,
                                                     const std::string& type, const std::string& mobile,
                                                     const std::string& email, const std::string& address,
                                                     const std::string& birthday, const std::string& job) = 0;
    virtual void handleWorkgroupVCardNoteQueryError(const JID& from, const Error* error) = 0;
};

// "vcardnote-update" results: the note card of username was stored.
class WorkgroupVCardNoteUpdateHandler {
public:
    virtual ~WorkgroupVCardNoteUpdateHandler() { }
    // Brings no card values, so an implementer that wants to show the stored card must keep what
    // it sent.
    virtual void handleWorkgroupVCardNoteUpdateResult(const JID& from, const std::string& username) = 0;
    virtual void handleWorkgroupVCardNoteUpdateError(const JID& from, const Error* error) = 0;
};

// "deviceinfoandroid-query" results: device and application versions for username.
class WorkgroupDeviceInfoAndroidQueryHandler {
public:
    virtual ~WorkgroupDeviceInfoAndroidQueryHandler() { }
    // versionsdk and appversioncode arrive as text like the rest. An implementer that needs
    // numbers must convert them and cope with text that isn't one.
    virtual void handleWorkgroupDeviceInfoAndroidQueryResult(
        const JID& from, const std::string& username, const std::string& devicemodel, const std::string& versionsdk,
        const std::string& versionrelease, const std::string& appversionname, const std::string& appversioncode) = 0;
    virtual void handleWorkgroupDeviceInfoAndroidQueryError(const JID& from, const Error* error) = 0;
};

// "deviceinfoios-query" results: the sender and then ten texts from the payload.
class WorkgroupDeviceInfoiOSQueryHandler {
public:
    virtual ~WorkgroupDeviceInfoiOSQueryHandler() { }
    // devicemodel and devicelocalmodel stand side by side with the same type, so take care not to
    // exchange them in an override.
    virtual void
    handleWorkgroupDeviceInfoiOSQueryResult(const JID& from, const std::string& username, const std::string& devicename,
                                            const std::string& systemname, const std::string& systemversion,
                                            const std::string& devicemodel, const std::string& devicelocalmodel,
                                            const std::string& appname, const std::string& appversion,
                                            const std::string& applanguage, const std::string& appcountry) = 0;
    virtual void handleWorkgroupDeviceInfoiOSQueryError(const JID& from, const Error* error) = 0;
};

// "deviceinfoweb-query" results, with the browser as the only value besides username.
class WorkgroupDeviceInfoWebQueryHandler {
public:
    virtual ~WorkgroupDeviceInfoWebQueryHandler() { }
    virtual void handleWorkgroupDeviceInfoWebQueryResult(const JID& from, const std::string& username,
                                                         const std::string& browser) = 0;
    virtual void handleWorkgroupDeviceInfoWebQueryError(const JID& from, const Error* error) = 0;
};

// "userinfo-query-result" pushes (IQ type result). The application attaches no handler.
class WeixinUserInfoQueryResultHandler {
public:
    virtual ~WeixinUserInfoQueryResultHandler() { }
    // The place runs city, province, country. subscribe and subscribe_time are handed over as
    // unparsed text.
    virtual void handleWeixinUserInfoQueryResult(const JID& from, const std::string& jid, const std::string& subscribe,
                                                 const std::string& nickname, const std::string& sex,
                                                 const std::string& language, const std::string& city,
                                                 const std::string& province, const std::string& country,
                                                 const std::string& headimgurl, const std::string& subscribe_time) = 0;
    virtual void handleWeixinUserInfoQueryResultError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
