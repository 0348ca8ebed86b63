/*
 * Declares one receiver class for each kind of visitor data result, each built on the
 * WorkgroupReceiver template over its own handler interface. The payload aliases all name the same
 * velmora::WorkgroupPayload, so the C++ type of a payload does not tell one element from another.
 * Only the user-tag receiver declares state and a delivery step of its own; the others declare
 * just a constructor.
 */
#pragma once
// Receivers of the visitor data family.

#include "workgroup/core/VisitorDataHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace gloox {

class WorkgroupRemarkQueryResult : public velmora::WorkgroupReceiver<WorkgroupRemarkQueryResultHandler> {
public:
    using WorkgroupIqRemarkQueryResult = velmora::WorkgroupPayload;
    explicit WorkgroupRemarkQueryResult(velmora::WorkgroupConnection* parent);
};

// The user-tag result names no visitor; the receiver passes the user name of the request
// that the result answers (matched by IQ id), so that two queries in flight are told apart.
class WorkgroupUserTag : public velmora::WorkgroupReceiver<WorkgroupUserTagHandler> {
public:
    using WorkgroupIqUserTag = velmora::WorkgroupPayload;
    explicit WorkgroupUserTag(velmora::WorkgroupConnection* parent);

    // The id has to be the one the request went out with, as sendWorkgroup returned it. That text
    // is empty when nothing was sent, and then no result will follow.
    void rememberRequest(const std::string& id, const std::string& username);

protected:
    // Overridden because the payload alone lacks the user name; the id of iq is what leads back to
    // the entry in m_pending.
    bool deliver(const IQ& iq, const velmora::WorkgroupPayload& payload) override;

private:
    static constexpr std::size_t kPendingLimit = 64;
    // Makes the receiver non-copyable, which fits attachReceiver: the connection keeps the address
    // of the receiver, not a copy.
    std::mutex m_mutex;
    // Pairs in a sequence rather than a map, so that the order of the requests is kept along with
    // the ids.
    std::deque<std::pair<std::string, std::string>> m_pending; // id, user name; oldest first
};

class WorkgroupVCardNoteQuery : public velmora::WorkgroupReceiver<WorkgroupVCardNoteQueryHandler> {
public:
    using WorkgroupIqVCardNoteQuery = velmora::WorkgroupPayload;
    explicit WorkgroupVCardNoteQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupVCardNoteUpdate : public velmora::WorkgroupReceiver<WorkgroupVCardNoteUpdateHandler> {
public:
    using WorkgroupIqVCardNoteUpdate = velmora::WorkgroupPayload;
    explicit WorkgroupVCardNoteUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupDeviceInfoAndroidQuery : public velmora::WorkgroupReceiver<WorkgroupDeviceInfoAndroidQueryHandler> {
public:
    using WorkgroupIqDeviceInfoAndroidQuery = velmora::WorkgroupPayload;
    explicit WorkgroupDeviceInfoAndroidQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupDeviceInfoiOSQuery : public velmora::WorkgroupReceiver<WorkgroupDeviceInfoiOSQueryHandler> {
public:
    using WorkgroupIqDeviceInfoiOSQuery = velmora::WorkgroupPayload;
    explicit WorkgroupDeviceInfoiOSQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupDeviceInfoWebQuery : public velmora::WorkgroupReceiver<WorkgroupDeviceInfoWebQueryHandler> {
public:
    using WorkgroupIqDeviceInfoWebQuery = velmora::WorkgroupPayload;
    explicit WorkgroupDeviceInfoWebQuery(velmora::WorkgroupConnection* parent);
};

class WeixinUserInfoQueryResult : public velmora::WorkgroupReceiver<WeixinUserInfoQueryResultHandler> {
public:
    using WeixinIqUserInfoQueryResult = velmora::WorkgroupPayload;
    explicit WeixinUserInfoQueryResult(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
