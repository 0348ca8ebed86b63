/*
 * Connects each account element to its handler interface. Every constructor gives the
 * WorkgroupReceiver base an extension type and two lambdas: one spreads a result's fields over the
 * handler's parameters, the other passes on the sender and the error. The lambdas capture nothing
 * and take the handler by reference, so they keep no state and can run only once a handler exists.
 */
#include "workgroup/tools/AccountReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

WorkgroupChangeNickname::WorkgroupChangeNickname(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChangeNickname,
          [](WorkgroupChangeNicknameHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Fields are fetched by name, so the names must match those listed for this element
              // in AccountFamily::elements().
              h.handleWorkgroupChangeNicknameResult(iq.from(), p.field("nickname"), p.field("result"));
          },
          [](WorkgroupChangeNicknameHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChangeNicknameError(from, e);
          })
{
}

WorkgroupChangePassword::WorkgroupChangePassword(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChangePassword,
          [](WorkgroupChangePasswordHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Three strings in a row: the order must follow the handler's declaration, old
              // password, new password, result, because the compiler would accept any other.
              h.handleWorkgroupChangePasswordResult(iq.from(), p.field("oldpassword"), p.field("newpassword"),
                                                    p.field("result"));
          },
          [](WorkgroupChangePasswordHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChangePasswordError(from, e);
          })
{
}

WorkgroupChangeStatus::WorkgroupChangeStatus(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChangeStatus,
          [](WorkgroupChangeStatusHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The status is the one carried by the reply, not a value remembered from the
              // request.
              h.handleWorkgroupChangeStatusResult(iq.from(), p.field("status"), p.field("result"));
          },
          [](WorkgroupChangeStatusHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChangeStatusError(from, e);
          })
{
}

WorkgroupChangeAvatar::WorkgroupChangeAvatar(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChangeAvatar,
          [](WorkgroupChangeAvatarHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupChangeAvatarResult(iq.from(), p.field("avatar"), p.field("result"));
          },
          [](WorkgroupChangeAvatarHandler& h, const JID& from, const Error* e) {
              // Carries no avatar; a handler that must know which request failed reads
              // WorkgroupReplyContext during this call.
              h.handleWorkgroupChangeAvatarError(from, e);
          })
{
}

} // namespace gloox
