/*
 * Connects extension types to handler interfaces: each constructor gives the base receiver a type
 * and two functions without captures, one that unpacks a payload into the handler's result call
 * and one that forwards an error. WorkgroupUserTag alone does more. It remembers the username of
 * each request and, when an answer's id matches, puts the name into the payload before the base
 * delivers it. Its pending list is shared by rememberRequest() and deliver() under a mutex.
 */
#include "workgroup/core/VisitorDataReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

// Values are fetched by name, so their place in the element doesn't matter: remark is child text
// here and jid an attribute, yet both are read with field().
WorkgroupRemarkQueryResult::WorkgroupRemarkQueryResult(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupRemarkQueryResult,
          [](WorkgroupRemarkQueryResultHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The order of the arguments is what counts, as all the fields are text and two in
              // the wrong place would still compile.
              h.handleWorkgroupRemarkQueryResult(iq.from(), p.field("jid"), p.field("remark"),
                                                 p.field("remarknickname"));
          },
          [](WorkgroupRemarkQueryResultHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupRemarkQueryResultError(from, e);
          })
{
}

// The IQ parameter is left unnamed because this handler's result method takes no sender.
WorkgroupUserTag::WorkgroupUserTag(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupUserTag,
          [](WorkgroupUserTagHandler& h, const IQ&, const velmora::WorkgroupPayload& p) {
              // The row's reply list has no username; the value read here is the one deliver() set
              // when it found the request.
              h.handleWorkgroupUserTagResult(p.field("username"), p.field("nickname"), p.field("sex"),
                                             p.field("language"), p.field("country"), p.field("province"),
                                             p.field("city"), p.field("other"));
          },
          [](WorkgroupUserTagHandler& h, const JID& from, const Error* e) { h.handleWorkgroupUserTagError(from, e); })
{
}

// Keeps id and username pairs, oldest first. When kPendingLimit pairs are held, adding one drops
// the oldest, so requests that are never answered can't make the list grow without end. The price
// is that a late answer to a dropped request no longer finds its name.
void WorkgroupUserTag::rememberRequest(const std::string& id, const std::string& username)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.emplace_back(id, username);
    // Each call adds one pair under the lock, so removing one is enough to get back to the limit.
    if (m_pending.size() > kPendingLimit)
        m_pending.pop_front();
}

// Looks for the answer's id among the pending pairs. With (a1, ann) and (a2, bob) pending, an
// answer with id a2 gets username bob and leaves only a1 behind. Without a match the payload goes
// on with whatever username it came with.
bool WorkgroupUserTag::deliver(const IQ& iq, const velmora::WorkgroupPayload& payload)
{
    // A copy, because payload is const and the username has to be set.
    velmora::WorkgroupPayload named(payload);
    {
        // The lock ends with this block, before the base delivers. A handler called from there may
        // send another tag request, and rememberRequest() then takes this same mutex, which a
        // thread must not lock twice.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->first == iq.id()) {
                // The name has to be read before erase(), which destroys the pair.
                named.setField("username", it->second);
                m_pending.erase(it);
                // erase() has made the iterator invalid, so the loop must not advance it.
                break;
            }
        }
    }
    // The qualified name picks the base version; a plain deliver() would call this method again.
    return WorkgroupReceiver::deliver(iq, named);
}

WorkgroupVCardNoteQuery::WorkgroupVCardNoteQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupVCardNoteQuery,
          [](WorkgroupVCardNoteQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The answer's own username is passed on here; no request is remembered for note
              // cards.
              h.handleWorkgroupVCardNoteQueryResult(iq.from(), p.field("username"), p.field("sex"), p.field("nickname"),
                                                    p.field("type"), p.field("mobile"), p.field("email"),
                                                    p.field("address"), p.field("birthday"), p.field("job"));
          },
          [](WorkgroupVCardNoteQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupVCardNoteQueryError(from, e);
          })
{
}

WorkgroupVCardNoteUpdate::WorkgroupVCardNoteUpdate(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupVCardNoteUpdate,
          [](WorkgroupVCardNoteUpdateHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Reads username only, the single name in this row's reply() list.
              h.handleWorkgroupVCardNoteUpdateResult(iq.from(), p.field("username"));
          },
          [](WorkgroupVCardNoteUpdateHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupVCardNoteUpdateError(from, e);
          })
{
}

WorkgroupDeviceInfoAndroidQuery::WorkgroupDeviceInfoAndroidQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupDeviceInfoAndroidQuery,
          [](WorkgroupDeviceInfoAndroidQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // A further device value needs three changes together: the row's fields(), the
              // handler's parameters and this call.
              h.handleWorkgroupDeviceInfoAndroidQueryResult(iq.from(), p.field("username"), p.field("devicemodel"),
                                                            p.field("versionsdk"), p.field("versionrelease"),
                                                            p.field("appversionname"), p.field("appversioncode"));
          },
          [](WorkgroupDeviceInfoAndroidQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupDeviceInfoAndroidQueryError(from, e);
          })
{
}

WorkgroupDeviceInfoiOSQuery::WorkgroupDeviceInfoiOSQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupDeviceInfoiOSQuery,
          [](WorkgroupDeviceInfoiOSQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Follows the handler's parameter order, which is also the order of the row's
              // fields().
              h.handleWorkgroupDeviceInfoiOSQueryResult(
                  iq.from(), p.field("username"), p.field("devicename"), p.field("systemname"),
                  p.field("systemversion"), p.field("devicemodel"), p.field("devicelocalmodel"), p.field("appname"),
                  p.field("appversion"), p.field("applanguage"), p.field("appcountry"));
          },
          [](WorkgroupDeviceInfoiOSQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupDeviceInfoiOSQueryError(from, e);
          })
{
}

WorkgroupDeviceInfoWebQuery::WorkgroupDeviceInfoWebQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupDeviceInfoWebQuery,
          [](WorkgroupDeviceInfoWebQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The sender comes from the IQ itself and the two texts from the payload.
              h.handleWorkgroupDeviceInfoWebQueryResult(iq.from(), p.field("username"), p.field("browser"));
          },
          [](WorkgroupDeviceInfoWebQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupDeviceInfoWebQueryError(from, e);
          })
{
}

WeixinUserInfoQueryResult::WeixinUserInfoQueryResult(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWeixinUserInfoQueryResult,
          [](WeixinUserInfoQueryResultHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // jid is an attribute and the other nine values are child texts in this row, but
              // field() reads them alike.
              h.handleWeixinUserInfoQueryResult(iq.from(), p.field("jid"), p.field("subscribe"), p.field("nickname"),
                                                p.field("sex"), p.field("language"), p.field("city"),
                                                p.field("province"), p.field("country"), p.field("headimgurl"),
                                                p.field("subscribe_time"));
          },
          [](WeixinUserInfoQueryResultHandler& h, const JID& from, const Error* e) {
              h.handleWeixinUserInfoQueryResultError(from, e);
          })
{
}

} // namespace gloox
