/*
 * Binds each knowledge-base operation to its handler interface. Each constructor hands the
 * WorkgroupReceiver base the connection, the extension type of its operation and two lambdas, one
 * for a result and one for an error. The result lambda takes the sender from the IQ and the values
 * from the payload by field name, then calls the handler with them in the order its interface
 * declares. The error lambda passes the sender and the error through unchanged. The constructor
 * bodies are empty because the whole binding is done in the base initializer.
 */
#include "workgroup/tools/KnowledgeBaseReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

// The handler type in the lambdas must be the one the class names as template argument of its
// base, and the extension type must belong to the same operation; a wrong extension type would
// still compile.
WorkgroupKnowledgeHumanAdd::WorkgroupKnowledgeHumanAdd(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeHumanAdd,
          [](WorkgroupKnowledgeHumanAddHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The field is looked up by a string, so a misspelt name is not caught at compile
              // time. A result whose id field is "42" leads to a call with the sender and "42".
              h.handleWorkgroupKnowledgeHumanAddResult(iq.from(), p.field("id"));
          },
          [](WorkgroupKnowledgeHumanAddHandler& h, const JID& from, const Error* e) {
              // The pointer is handed on without being examined or copied here.
              h.handleWorkgroupKnowledgeHumanAddError(from, e);
          })
{
}

// The lambdas capture nothing and get the handler as an argument, so the receiver can be built
// before any handler exists.
WorkgroupKnowledgeHumanUpdate::WorkgroupKnowledgeHumanUpdate(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeHumanUpdate,
          [](WorkgroupKnowledgeHumanUpdateHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupKnowledgeHumanUpdateResult(iq.from(), p.field("id"));
          },
          [](WorkgroupKnowledgeHumanUpdateHandler& h, const JID& from, const Error* e) {
              // Update errors go to their own method, which keeps them apart from add errors when
              // one object handles both.
              h.handleWorkgroupKnowledgeHumanUpdateError(from, e);
          })
{
}

// Differs from the add and update receivers only in extension type and handler; all three read
// just the id.
WorkgroupKnowledgeHumanDelete::WorkgroupKnowledgeHumanDelete(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeHumanDelete,
          [](WorkgroupKnowledgeHumanDeleteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupKnowledgeHumanDeleteResult(iq.from(), p.field("id"));
          },
          [](WorkgroupKnowledgeHumanDeleteHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupKnowledgeHumanDeleteError(from, e);
          })
{
}

WorkgroupKnowledgeHumanQuery::WorkgroupKnowledgeHumanQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeHumanQuery,
          [](WorkgroupKnowledgeHumanQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The call passes parentid before id. All five values are strings, so swapping two
              // of them would compile and silently misplace or mislabel entries.
              h.handleWorkgroupKnowledgeHumanQueryResult(iq.from(), p.field("parentid"), p.field("id"),
                                                         p.field("title"), p.field("content"), p.field("html"));
          },
          [](WorkgroupKnowledgeHumanQueryHandler& h, const JID& from, const Error* e) {
              // A query error reaches the handler once per call of this lambda, without any entry
              // data.
              h.handleWorkgroupKnowledgeHumanQueryError(from, e);
          })
{
}

// Robot entries use extension types and handlers of their own, so their replies never pass through
// the lambdas of the human entries.
WorkgroupKnowledgeRobotAdd::WorkgroupKnowledgeRobotAdd(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeRobotAdd,
          [](WorkgroupKnowledgeRobotAddHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupKnowledgeRobotAddResult(iq.from(), p.field("id"));
          },
          [](WorkgroupKnowledgeRobotAddHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupKnowledgeRobotAddError(from, e);
          })
{
}

WorkgroupKnowledgeRobotUpdate::WorkgroupKnowledgeRobotUpdate(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeRobotUpdate,
          [](WorkgroupKnowledgeRobotUpdateHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Reads only the id from the payload; the handler must know from elsewhere what was
              // changed.
              h.handleWorkgroupKnowledgeRobotUpdateResult(iq.from(), p.field("id"));
          },
          [](WorkgroupKnowledgeRobotUpdateHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupKnowledgeRobotUpdateError(from, e);
          })
{
}

// When copying this block for a new operation, change the extension type, both handler types and
// both called methods together.
WorkgroupKnowledgeRobotDelete::WorkgroupKnowledgeRobotDelete(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeRobotDelete,
          [](WorkgroupKnowledgeRobotDeleteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupKnowledgeRobotDeleteResult(iq.from(), p.field("id"));
          },
          [](WorkgroupKnowledgeRobotDeleteHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupKnowledgeRobotDeleteError(from, e);
          })
{
}

WorkgroupKnowledgeRobotQuery::WorkgroupKnowledgeRobotQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeRobotQuery,
          [](WorkgroupKnowledgeRobotQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Reads four fields and no html, matching the robot query interface, which has no
              // parameter for it.
              h.handleWorkgroupKnowledgeRobotQueryResult(iq.from(), p.field("parentid"), p.field("id"),
                                                         p.field("title"), p.field("content"));
          },
          [](WorkgroupKnowledgeRobotQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupKnowledgeRobotQueryError(from, e);
          })
{
}

// The result lambda reads the id alone, although the file query below also knows filename,
// filebytes and url.
WorkgroupKnowledgeFileAdd::WorkgroupKnowledgeFileAdd(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeFileAdd,
          [](WorkgroupKnowledgeFileAddHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupKnowledgeFileAddResult(iq.from(), p.field("id"));
          },
          [](WorkgroupKnowledgeFileAddHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupKnowledgeFileAddError(from, e);
          })
{
}

WorkgroupKnowledgeFileDelete::WorkgroupKnowledgeFileDelete(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeFileDelete,
          [](WorkgroupKnowledgeFileDeleteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The handler gets the id from the reply, not from the request, so it can drop the
              // matching file from a list without remembering what it asked for.
              h.handleWorkgroupKnowledgeFileDeleteResult(iq.from(), p.field("id"));
          },
          [](WorkgroupKnowledgeFileDeleteHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupKnowledgeFileDeleteError(from, e);
          })
{
}

// Passes flat file data: there is no parentid here, so files are not placed in the tree that the
// entry queries describe.
WorkgroupKnowledgeFileQuery::WorkgroupKnowledgeFileQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupKnowledgeFileQuery,
          [](WorkgroupKnowledgeFileQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The bytes are forwarded exactly as the field text holds them; no decoding happens
              // at this point.
              h.handleWorkgroupKnowledgeFileQueryResult(iq.from(), p.field("id"), p.field("filename"),
                                                        p.field("filebytes"), p.field("url"));
          },
          [](WorkgroupKnowledgeFileQueryHandler& h, const JID& from, const Error* e) {
              // Goes to the file query's error method, so a failed listing can be told from a
              // failed add or delete.
              h.handleWorkgroupKnowledgeFileQueryError(from, e);
          })
{
}

} // namespace gloox
