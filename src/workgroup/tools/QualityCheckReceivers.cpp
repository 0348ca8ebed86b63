/*
 * Turns each quality-check reply into a call on its typed handler. Every constructor passes the
 * base the connection, the extension type of its element and two functions, one for a result and
 * one for an error. The result function reads the fields by name from the payload and passes them
 * by position to the handler, which makes this the place where names and parameter order meet. The
 * functions capture nothing and work only on what the base hands them.
 */
#include "workgroup/tools/QualityCheckReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

// The base is written without its template argument because the class inherits the name
// WorkgroupReceiver, which here already means the instance for this handler.
WorkgroupQualityCheckSubmit::WorkgroupQualityCheckSubmit(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupQualityCheckSubmit,
          [](WorkgroupQualityCheckSubmitHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Only sessionid is read, the one field that the row names for this reply.
              h.handleWorkgroupQualityCheckSubmitResult(iq.from(), p.field("sessionid"));
          },
          [](WorkgroupQualityCheckSubmitHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupQualityCheckSubmitError(from, e);
          })
{
}

WorkgroupQualityReCheckSubmit::WorkgroupQualityReCheckSubmit(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupQualityReCheckSubmit,
          [](WorkgroupQualityReCheckSubmitHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The same reply shape as the check submit; the extension type given to the base
              // keeps the two apart.
              h.handleWorkgroupQualityReCheckSubmitResult(iq.from(), p.field("sessionid"));
          },
          [](WorkgroupQualityReCheckSubmitHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupQualityReCheckSubmitError(from, e);
          })
{
}

WorkgroupQualityCheckQuery::WorkgroupQualityCheckQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupQualityCheckQuery,
          [](WorkgroupQualityCheckQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The order must follow the handler's parameters: agentname is third and timestamp
              // fourth, whereas the submit has checktype third and agentname fourth. All are
              // strings, so a swap would compile and deliver values under the wrong names.
              h.handleWorkgroupQualityCheckQueryResult(
                  iq.from(), p.field("sessionid"), p.field("fulljid"), p.field("agentname"), p.field("timestamp"),
                  p.field("checkscoretype"), p.field("subject"), p.field("totalscore"), p.field("servicespacscore"),
                  p.field("explaintechscore"), p.field("busisolutionscore"), p.field("wordcorrectscore"),
                  p.field("serviceefficiency"), p.field("comment"));
          },
          [](WorkgroupQualityCheckQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupQualityCheckQueryError(from, e);
          })
{
}

WorkgroupQualityReCheckQuery::WorkgroupQualityReCheckQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupQualityReCheckQuery,
          [](WorkgroupQualityReCheckQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Kept in step with the check query above: a field added to the re-check record
              // needs a change in its row, in the handler's signature and in this call.
              h.handleWorkgroupQualityReCheckQueryResult(
                  iq.from(), p.field("sessionid"), p.field("fulljid"), p.field("agentname"), p.field("timestamp"),
                  p.field("checkscoretype"), p.field("subject"), p.field("totalscore"), p.field("servicespacscore"),
                  p.field("explaintechscore"), p.field("busisolutionscore"), p.field("wordcorrectscore"),
                  p.field("serviceefficiency"), p.field("comment"));
          },
          [](WorkgroupQualityReCheckQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupQualityReCheckQueryError(from, e);
          })
{
}

WorkgroupQualityCheckComplain::WorkgroupQualityCheckComplain(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupQualityCheckComplain,
          [](WorkgroupQualityCheckComplainHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The complaint text is a field of the row but not of its reply, so it is not looked
              // up here.
              h.handleWorkgroupQualityCheckComplainResult(iq.from(), p.field("sessionid"));
          },
          [](WorkgroupQualityCheckComplainHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupQualityCheckComplainError(from, e);
          })
{
}

} // namespace gloox
