/*
 * Ties each evaluation and subject extension type to the handler interface that receives its
 * outcome. Every constructor gives the WorkgroupReceiver base the connection, one extension type
 * and two lambdas: the first unpacks payload fields by name into a result call, the second
 * forwards an error with its sender. The constructor bodies are empty and the lambdas capture
 * nothing, so the receivers differ only in these arguments.
 */
#include "workgroup/core/EvaluationReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

// The base can be written without its namespace and template argument because the name is
// inherited from the base class itself; the handler type in the header must match the one both
// lambdas take.
WorkgroupChatSessionEvaluate::WorkgroupChatSessionEvaluate(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChatSessionEvaluate,
          [](WorkgroupChatSessionEvaluateHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Field names are plain literals, so a misspelled one still compiles; they have to
              // match the names used by the payload.
              h.handleWorkgroupChatSessionEvaluateResult(iq.from(), p.field("chatsessionid"), p.field("userjid"));
          },
          [](WorkgroupChatSessionEvaluateHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChatSessionEvaluateError(from, e);
          })
{
}

WorkgroupChatSessionQuery::WorkgroupChatSessionQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChatSessionQuery,
          [](WorkgroupChatSessionQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The arguments are matched by position: six strings in the order of the handler's
              // declaration, with remark last.
              h.handleWorkgroupChatSessionQueryResult(iq.from(), p.field("chatsessionid"), p.field("timestamp"),
                                                      p.field("agentname"), p.field("subject"), p.field("evaluation"),
                                                      p.field("remark"));
          },
          [](WorkgroupChatSessionQueryHandler& h, const JID& from, const Error* e) {
              // Errors bypass the payload, so the handler gets no chatsessionid and cannot tell
              // from the arguments which session was asked for.
              h.handleWorkgroupChatSessionQueryError(from, e);
          })
{
}

WorkgroupChatSessionSubjectAdd::WorkgroupChatSessionSubjectAdd(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChatSessionSubjectAdd,
          [](WorkgroupChatSessionSubjectAddHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // parentid goes first, as the add handler declares it; swapping the two would
              // compile and present the parent as the new subject.
              h.handleWorkgroupChatSessionSubjectAddResult(iq.from(), p.field("parentid"), p.field("id"));
          },
          [](WorkgroupChatSessionSubjectAddHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChatSessionSubjectAddError(from, e);
          })
{
}

WorkgroupChatSessionSubjectUpdate::WorkgroupChatSessionSubjectUpdate(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChatSessionSubjectUpdate,
          [](WorkgroupChatSessionSubjectUpdateHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Passes on the id alone, whatever other fields the payload holds.
              h.handleWorkgroupChatSessionSubjectUpdateResult(iq.from(), p.field("id"));
          },
          [](WorkgroupChatSessionSubjectUpdateHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChatSessionSubjectUpdateError(from, e);
          })
{
}

WorkgroupChatSessionSubjectDelete::WorkgroupChatSessionSubjectDelete(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChatSessionSubjectDelete,
          [](WorkgroupChatSessionSubjectDeleteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Same shape as the update result, but the distinct handler type keeps the two
              // outcomes apart for a class that implements both.
              h.handleWorkgroupChatSessionSubjectDeleteResult(iq.from(), p.field("id"));
          },
          [](WorkgroupChatSessionSubjectDeleteHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChatSessionSubjectDeleteError(from, e);
          })
{
}

WorkgroupChatSessionSubjectQuery::WorkgroupChatSessionSubjectQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChatSessionSubjectQuery,
          [](WorkgroupChatSessionSubjectQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Here id goes before parentid, unlike the add result above, so this call cannot be
              // copied from there unchanged.
              h.handleWorkgroupChatSessionSubjectQueryResult(iq.from(), p.field("id"), p.field("parentid"),
                                                             p.field("content"));
          },
          [](WorkgroupChatSessionSubjectQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChatSessionSubjectQueryError(from, e);
          })
{
}

} // namespace gloox
