/*
 * Turns the four file offer elements into handler calls. The constructors give the base an
 * extension type and a pair of lambdas, one for a payload and one for an error, and the payload
 * lambdas all pass receiverjid, senderjid and filename in that order.
 */
#include "workgroup/core/FileOfferReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

// Handles offers coming in; sending one is done by FileOfferFamily and does not pass through these
// lambdas.
WorkgroupSendFileRequest::WorkgroupSendFileRequest(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupSendFileRequest,
          [](WorkgroupSendFileRequestHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The IQ supplies from, while senderjid is read from the payload, so the two are
              // separate values and can differ.
              h.handleWorkgroupSendFileRequest(iq.from(), p.field("receiverjid"), p.field("senderjid"),
                                               p.field("filename"));
          },
          [](WorkgroupSendFileRequestHandler& h, const JID& from, const Error* e) {
              // No filename is available on this path; the handler learns only who sent the error
              // and the error itself.
              h.handleWorkgroupSendFileRequestError(from, e);
          })
{
}

// Extension type, handler type and method name have to change together when this block is used as
// a pattern: a wrong extension type would still compile.
WorkgroupSendFileAccept::WorkgroupSendFileAccept(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupSendFileAccept,
          [](WorkgroupSendFileAcceptHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupSendFileAccept(iq.from(), p.field("receiverjid"), p.field("senderjid"),
                                              p.field("filename"));
          },
          [](WorkgroupSendFileAcceptHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupSendFileAcceptError(from, e);
          })
{
}

WorkgroupSendFileReject::WorkgroupSendFileReject(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupSendFileReject,
          [](WorkgroupSendFileRejectHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // receiverjid stays ahead of senderjid, and as both are strings a swap would go
              // unnoticed by the compiler.
              h.handleWorkgroupSendFileReject(iq.from(), p.field("receiverjid"), p.field("senderjid"),
                                              p.field("filename"));
          },
          [](WorkgroupSendFileRejectHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupSendFileRejectError(from, e);
          })
{
}

WorkgroupSendFileCancel::WorkgroupSendFileCancel(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupSendFileCancel,
          [](WorkgroupSendFileCancelHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // filename is what the payload gives to show which offer is meant; there is no
              // separate offer id among the arguments.
              h.handleWorkgroupSendFileCancel(iq.from(), p.field("receiverjid"), p.field("senderjid"),
                                              p.field("filename"));
          },
          [](WorkgroupSendFileCancelHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupSendFileCancelError(from, e);
          })
{
}

} // namespace gloox
