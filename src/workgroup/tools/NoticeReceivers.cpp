/*
 * Maps each notice answer onto the matching handler interface. A constructor gives the base its
 * extension type and two stateless lambdas, and the base calls one with the IQ and the parsed
 * payload, or the other with the sender and the Error. The lambdas capture nothing: all they need
 * comes in as arguments, so they hold no reference to the receiver or the connection. Most results
 * read only the id; deleting an attachment and querying attachments differ.
 */
#include "workgroup/tools/NoticeReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

// NoticeFamily creates this receiver after adding the rows, so the row for ExtWorkgroupNoticeAll
// is registered by then. A receiver created elsewhere should follow the same order.
WorkgroupNoticeAll::WorkgroupNoticeAll(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeAll,
          [](WorkgroupNoticeAllHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // "id" is the one field the row's reply lists. Title and content belong to the
              // request and are not expected back.
              h.handleWorkgroupNoticeAllResult(iq.from(), p.field("id"));
          },
          [](WorkgroupNoticeAllHandler& h, const JID& from, const Error* e) {
              // The Error pointer is handed on untouched, without a check, and the handler gets no
              // payload in this case.
              h.handleWorkgroupNoticeAllError(from, e);
          })
{
}

// Group answers look just like those for all agents; the extension type is what keeps them apart
// and brings them to the right handler.
WorkgroupNoticeGroup::WorkgroupNoticeGroup(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeGroup,
          [](WorkgroupNoticeGroupHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupNoticeGroupResult(iq.from(), p.field("id"));
          },
          [](WorkgroupNoticeGroupHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeGroupError(from, e);
          })
{
}

WorkgroupNoticeAgent::WorkgroupNoticeAgent(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeAgent,
          [](WorkgroupNoticeAgentHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupNoticeAgentResult(iq.from(), p.field("id"));
          },
          [](WorkgroupNoticeAgentHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeAgentError(from, e);
          })
{
}

// Save and update have separate receivers although their fields are equal, so a handler knows from
// the method called which of the two was answered.
WorkgroupNoticeSave::WorkgroupNoticeSave(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeSave,
          [](WorkgroupNoticeSaveHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupNoticeSaveResult(iq.from(), p.field("id"));
          },
          [](WorkgroupNoticeSaveHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeSaveError(from, e);
          })
{
}

WorkgroupNoticeUpdate::WorkgroupNoticeUpdate(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeUpdate,
          [](WorkgroupNoticeUpdateHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupNoticeUpdateResult(iq.from(), p.field("id"));
          },
          [](WorkgroupNoticeUpdateHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeUpdateError(from, e);
          })
{
}

// The row's reply() has no list here, yet id is the row's sole field, so reading "id" is all there
// is to do.
WorkgroupNoticeSend::WorkgroupNoticeSend(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeSend,
          [](WorkgroupNoticeSendHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupNoticeSendResult(iq.from(), p.field("id"));
          },
          [](WorkgroupNoticeSendHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeSendError(from, e);
          })
{
}

WorkgroupNoticeDelete::WorkgroupNoticeDelete(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeDelete,
          [](WorkgroupNoticeDeleteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The id names the notice that the delete request was about, so a handler can drop
              // its own entry for it.
              h.handleWorkgroupNoticeDeleteResult(iq.from(), p.field("id"));
          },
          [](WorkgroupNoticeDeleteHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeDeleteError(from, e);
          })
{
}

WorkgroupNoticeFileAdd::WorkgroupNoticeFileAdd(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeFileAdd,
          [](WorkgroupNoticeFileAddHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Here "id" is the attachment's id and not the noticeid that was sent; the reply
              // list leaves out noticeid, so the handler has to remember that link itself.
              h.handleWorkgroupNoticeFileAddResult(iq.from(), p.field("id"));
          },
          [](WorkgroupNoticeFileAddHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeFileAddError(from, e);
          })
{
}

WorkgroupNoticeFileSave::WorkgroupNoticeFileSave(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeFileSave,
          [](WorkgroupNoticeFileSaveHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Read in the same way as for the add variant: the id is absent from the request and
              // first appears here.
              h.handleWorkgroupNoticeFileSaveResult(iq.from(), p.field("id"));
          },
          [](WorkgroupNoticeFileSaveHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeFileSaveError(from, e);
          })
{
}

WorkgroupNoticeFileDelete::WorkgroupNoticeFileDelete(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeFileDelete,
          [](WorkgroupNoticeFileDeleteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Reads "fileid" although the reply writes "id", because the row's readFrom has
              // already moved the value to that name. The row has no field called "id", so
              // changing the name here to match the other receivers would break the lookup.
              h.handleWorkgroupNoticeFileDeleteResult(iq.from(), p.field("fileid"));
          },
          [](WorkgroupNoticeFileDeleteHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeFileDeleteError(from, e);
          })
{
}

// The only receiver in this family that passes on more than an id.
WorkgroupNoticeFileQuery::WorkgroupNoticeFileQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupNoticeFileQuery,
          [](WorkgroupNoticeFileQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Five values go over by position and have the same type, so the order must follow
              // handleWorkgroupNoticeFileQueryResult: attachment id first, noticeid last. Swapping
              // the two would compile and mix up attachment and notice.
              h.handleWorkgroupNoticeFileQueryResult(iq.from(), p.field("id"), p.field("filename"),
                                                     p.field("filebytes"), p.field("url"), p.field("noticeid"));
          },
          [](WorkgroupNoticeFileQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupNoticeFileQueryError(from, e);
          })
{
}

} // namespace gloox
