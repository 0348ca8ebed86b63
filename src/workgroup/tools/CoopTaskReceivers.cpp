/*
 * Ties the two cooperation-task replies to their handler interfaces, with one lambda for results
 * and one for errors in each receiver.
 */
#include "workgroup/tools/CoopTaskReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

WorkgroupCoopTaskAdd::WorkgroupCoopTaskAdd(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupCoopTaskAdd,
          [](WorkgroupCoopTaskAddHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Only "id" is handed over, the one field the add row lists for its reply; the
              // values sent with the request do not reach the handler.
              h.handleWorkgroupCoopTaskAddResult(iq.from(), p.field("id"));
          },
          [](WorkgroupCoopTaskAddHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupCoopTaskAddError(from, e);
          })
{
}

WorkgroupCoopTaskAnswer::WorkgroupCoopTaskAnswer(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupCoopTaskAnswer,
          [](WorkgroupCoopTaskAnswerHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The answer text is not passed on, only the "id".
              h.handleWorkgroupCoopTaskAnswerResult(iq.from(), p.field("id"));
          },
          [](WorkgroupCoopTaskAnswerHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupCoopTaskAnswerError(from, e);
          })
{
}

} // namespace gloox
