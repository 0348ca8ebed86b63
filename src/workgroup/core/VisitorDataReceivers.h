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

class WorkgroupRemarkQueryResult : public WorkgroupReceiver<WorkgroupRemarkQueryResultHandler> {
public:
    using WorkgroupIqRemarkQueryResult = WorkgroupPayload;
    explicit WorkgroupRemarkQueryResult(velmora::WorkgroupConnection* parent);
};

// The user-tag result names no visitor; the receiver passes the user name of the request
// that the result answers (matched by IQ id), so that two queries in flight are told apart.
class WorkgroupUserTag : public WorkgroupReceiver<WorkgroupUserTagHandler> {
public:
    using WorkgroupIqUserTag = WorkgroupPayload;
    explicit WorkgroupUserTag(velmora::WorkgroupConnection* parent);

    void rememberRequest(const std::string& id, const std::string& username);

protected:
    bool deliver(const IQ& iq, const WorkgroupPayload& payload) override;

private:
    static constexpr std::size_t kPendingLimit = 64;
    std::mutex m_mutex;
    std::deque<std::pair<std::string, std::string>> m_pending; // id, user name; oldest first
};

class WorkgroupVCardNoteQuery : public WorkgroupReceiver<WorkgroupVCardNoteQueryHandler> {
public:
    using WorkgroupIqVCardNoteQuery = WorkgroupPayload;
    explicit WorkgroupVCardNoteQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupVCardNoteUpdate : public WorkgroupReceiver<WorkgroupVCardNoteUpdateHandler> {
public:
    using WorkgroupIqVCardNoteUpdate = WorkgroupPayload;
    explicit WorkgroupVCardNoteUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupDeviceInfoAndroidQuery : public WorkgroupReceiver<WorkgroupDeviceInfoAndroidQueryHandler> {
public:
    using WorkgroupIqDeviceInfoAndroidQuery = WorkgroupPayload;
    explicit WorkgroupDeviceInfoAndroidQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupDeviceInfoiOSQuery : public WorkgroupReceiver<WorkgroupDeviceInfoiOSQueryHandler> {
public:
    using WorkgroupIqDeviceInfoiOSQuery = WorkgroupPayload;
    explicit WorkgroupDeviceInfoiOSQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupDeviceInfoWebQuery : public WorkgroupReceiver<WorkgroupDeviceInfoWebQueryHandler> {
public:
    using WorkgroupIqDeviceInfoWebQuery = WorkgroupPayload;
    explicit WorkgroupDeviceInfoWebQuery(velmora::WorkgroupConnection* parent);
};

class WeixinUserInfoQueryResult : public WorkgroupReceiver<WeixinUserInfoQueryResultHandler> {
public:
    using WeixinIqUserInfoQueryResult = WorkgroupPayload;
    explicit WeixinUserInfoQueryResult(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
