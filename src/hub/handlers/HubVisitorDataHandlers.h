/*
 * Hands the visitor's data to the application as signals, one per reply. The profile can arrive in
 * two ways, as a user tag reply or as a vCard, and both end in signalVCardReceived with the same
 * order of arguments, so receivers need not know the source. Remarks, note cards and the three
 * kinds of device each have their own signals. Errors of the workgroup operations go to
 * reportError under their extension type. No reply is kept here, so the order of arrival does not
 * matter to this class.
 */
#pragma once
// The visitor data: remarks, the profile (user tags, and vCards of the library's vCard
// manager), note cards and devices.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/VCard.h"
#include "workgroup/core/VisitorDataHandlers.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include <gloox/vcardhandler.h>

#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

// Besides the workgroup interfaces this implements gloox::VCardHandler, whose callbacks come from
// the library's vCard manager and have another form: one for the card and one for the result, with
// no gloox::Error.
class HubVisitorDataHandlers : public HubHandlerBase,
                               public gloox::WorkgroupRemarkQueryResultHandler,
                               public gloox::VCardHandler,
                               public gloox::WorkgroupUserTagHandler,
                               public gloox::WorkgroupVCardNoteQueryHandler,
                               public gloox::WorkgroupVCardNoteUpdateHandler,
                               public gloox::WorkgroupDeviceInfoAndroidQueryHandler,
                               public gloox::WorkgroupDeviceInfoiOSQueryHandler,
                               public gloox::WorkgroupDeviceInfoWebQueryHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupRemarkQueryResult(const gloox::JID&, const std::string& jid, const std::string& remark,
                                          const std::string& remarknickname) override
    {
        // The JID passed on is the one named in the reply, not the unnamed first argument, so the
        // remark is tied to the person it is about.
        emitSignal(&SingleApplication::signalRemarkReceived, q(jid), q(remark), q(remarknickname));
    }
    void handleWorkgroupRemarkQueryResultError(const gloox::JID&, const gloox::Error* error) override
    {
        // Passes two more texts than the other errors of this class, which give reportError just
        // the type and the error.
        reportError(gloox::ExtWorkgroupRemarkQueryResult, error, "remark", "error");
    }

    // The visitor's profile; city and country change places for the signal.
    void handleWorkgroupUserTagResult(const std::string& username, const std::string& nickname, const std::string& sex,
                                      const std::string& language, const std::string& country,
                                      const std::string& province, const std::string& city,
                                      const std::string& other) override
    {
        // The callback brings country, province, city, and the signal takes city, province,
        // country. For "France", "Normandy", "Rouen" it therefore sends "Rouen", "Normandy",
        // "France". All are text, so the compiler would not notice the wrong order.
        emitSignal(&SingleApplication::signalVCardReceived, q(username), q(nickname), q(sex), q(language), q(city),
                   q(province), q(country), q(other));
    }
    void handleWorkgroupUserTagError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupUserTag, error);
    }

    void handleWorkgroupVCardNoteQueryResult(const gloox::JID&, const std::string& username, const std::string& sex,
                                             const std::string& nickname, const std::string& type,
                                             const std::string& mobile, const std::string& email,
                                             const std::string& address, const std::string& birthday,
                                             const std::string& job) override
    {
        // Here sex comes before nickname, while signalVCardReceived takes nickname before sex. A
        // slot written for one signal cannot be reused for the other by matching positions.
        emitSignal(&SingleApplication::signalVCardNoteQueryResults, q(username), q(sex), q(nickname), q(type),
                   q(mobile), q(email), q(address), q(birthday), q(job));
    }
    void handleWorkgroupVCardNoteQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupVCardNoteQuery, error);
    }

    void handleWorkgroupVCardNoteUpdateResult(const gloox::JID&, const std::string& username) override
    {
        // The reply names just the visitor and brings no card values; a receiver that shows the
        // new note card has to have them already or query them again.
        emitSignal(&SingleApplication::signalVCardNoteUpdateResults, q(username));
    }
    void handleWorkgroupVCardNoteUpdateError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupVCardNoteUpdate, error);
    }

    void handleWorkgroupDeviceInfoAndroidQueryResult(const gloox::JID&, const std::string& username,
                                                     const std::string& devicemodel, const std::string& versionsdk,
                                                     const std::string& versionrelease,
                                                     const std::string& appversionname,
                                                     const std::string& appversioncode) override
    {
        // The SDK version and the version code stay text as well, so a receiver has to convert
        // them before comparing them as numbers.
        emitSignal(&SingleApplication::signalDeviceInfoAndroidQueryResults, q(username), q(devicemodel), q(versionsdk),
                   q(versionrelease), q(appversionname), q(appversioncode));
    }
    void handleWorkgroupDeviceInfoAndroidQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupDeviceInfoAndroidQuery, error);
    }

    void handleWorkgroupDeviceInfoiOSQueryResult(const gloox::JID&, const std::string& username,
                                                 const std::string& devicename, const std::string& systemname,
                                                 const std::string& systemversion, const std::string& devicemodel,
                                                 const std::string& devicelocalmodel, const std::string& appname,
                                                 const std::string& appversion, const std::string& applanguage,
                                                 const std::string& appcountry) override
    {
        // Ten texts in an order that differs from the Android signal: devicemodel is the fifth
        // here and the second there. Receivers therefore need a separate slot for each.
        emitSignal(&SingleApplication::signalDeviceInfoiOSQueryResults, q(username), q(devicename), q(systemname),
                   q(systemversion), q(devicemodel), q(devicelocalmodel), q(appname), q(appversion), q(applanguage),
                   q(appcountry));
    }
    void handleWorkgroupDeviceInfoiOSQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupDeviceInfoiOSQuery, error);
    }

    void handleWorkgroupDeviceInfoWebQueryResult(const gloox::JID&, const std::string& username,
                                                 const std::string& browser) override
    {
        // A web visitor has no device or app fields, just the browser text, hence the two
        // arguments.
        emitSignal(&SingleApplication::signalDeviceInfoWebQueryResults, q(username), q(browser));
    }
    void handleWorkgroupDeviceInfoWebQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupDeviceInfoWebQuery, error);
    }

    // A card that the library's vCard manager fetched: the visitor texts of the extended card (all
    // empty when no card came).
    void handleVCard(const gloox::JID& jid, const gloox::VCard* vcard) override
    {
        // dynamic_cast gives null both for a null pointer and for a card that is not the extended
        // type, so the branch below covers the two cases.
        const auto* card = dynamic_cast<const velmora::VCard*>(vcard);
        if (!card) {
            // The user name comes from the JID and is sent even without a card. A plain gloox card
            // still supplies its nickname; the other six texts stay empty because they are read
            // from the extended card only. The signal goes out in each case, so a receiver waiting
            // for the card gets an answer.
            emitSignal(&SingleApplication::signalVCardReceived, q(jid.username()),
                       vcard ? q(vcard->nickname()) : QString(), QString(), QString(), QString(), QString(), QString(),
                       QString());
            // Needed because card is null here and is dereferenced below.
            return;
        }
        // City goes before country, as in the user tag reply, so that both sources fill the same
        // positions of the signal.
        emitSignal(&SingleApplication::signalVCardReceived, q(jid.username()), q(card->nickname()), q(card->sex()),
                   q(card->language()), q(card->city()), q(card->province()), q(card->country()), q(card->other()));
    }
    // gloox::VCardHandler declares this pure virtual, so the class could not be instantiated
    // without it. The body is empty: a result, good or bad, raises no signal here.
    void handleVCardResult(gloox::VCardHandler::VCardContext, const gloox::JID&, gloox::StanzaError) override { }
};

} // namespace velmora
