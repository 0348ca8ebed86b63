/*
 * Translates canned-response replies into handler calls. Each constructor gives the base receiver
 * the connection, the ext type it serves and two functions, one for a result and one for an error.
 * The result function takes the sender from the IQ and the values from the payload by field name;
 * the error function passes on just the sender and the error. None of the functions captures
 * anything, so they work only on the handler and data given to them in the call.
 */
#include "workgroup/tools/CannedResponseReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

// The base can be named without its namespace or template argument because the class inherits that
// name from it.
WorkgroupQueryCUWCategory::WorkgroupQueryCUWCategory(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupQueryCUWCategory,
          [](WorkgroupQueryCUWCategoryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The lookup uses the plain names, although the row wraps all three in wgItem. The
              // order type, text, id is fixed by the handler and is not checked, as all three are
              // strings.
              h.handleWorkgroupQueryCUWCategoryResult(iq.from(), p.field("type"), p.field("text"), p.field("id"));
          },
          [](WorkgroupQueryCUWCategoryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupQueryCUWCategoryError(from, e);
          })
{
}

WorkgroupQueryCUWCategoryItems::WorkgroupQueryCUWCategoryItems(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupQueryCUWCategoryItems,
          [](WorkgroupQueryCUWCategoryItemsHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Here the id comes before the text, the reverse of the category query; categoryid
              // tells the application which category the item belongs to.
              h.handleWorkgroupQueryCUWCategoryItemsResult(iq.from(), p.field("categoryid"), p.field("id"),
                                                           p.field("text"));
          },
          [](WorkgroupQueryCUWCategoryItemsHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupQueryCUWCategoryItemsError(from, e);
          })
{
}

WorkgroupCUWCategoryAdd::WorkgroupCUWCategoryAdd(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupCUWCategoryAdd,
          [](WorkgroupCUWCategoryAddHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // categoryid is the field that the request did not send, so this is where the
              // application learns it.
              h.handleWorkgroupCUWCategoryAddResult(iq.from(), p.field("content"), p.field("categoryid"));
          },
          [](WorkgroupCUWCategoryAddHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupCUWCategoryAddError(from, e);
          })
{
}

WorkgroupCUWCategoryItemAdd::WorkgroupCUWCategoryItemAdd(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupCUWCategoryItemAdd,
          [](WorkgroupCUWCategoryItemAddHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Three strings in a row: the category's id must stay ahead of the item's id, or the
              // application would file the item under the wrong key.
              h.handleWorkgroupCUWCategoryItemAddResult(iq.from(), p.field("content"), p.field("categoryid"),
                                                        p.field("categoryitemid"));
          },
          [](WorkgroupCUWCategoryItemAddHandler& h, const JID& from, const Error* e) {
              // No field of the request is passed along, so the handler cannot tell from its
              // arguments which addition failed.
              h.handleWorkgroupCUWCategoryItemAddError(from, e);
          })
{
}

WorkgroupCUWCategoryUpdate::WorkgroupCUWCategoryUpdate(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupCUWCategoryUpdate,
          [](WorkgroupCUWCategoryUpdateHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Both fields are empty when the result lacks them, so a handler should not count on
              // them to find the category it changed.
              h.handleWorkgroupCUWCategoryUpdateResult(iq.from(), p.field("id"), p.field("text"));
          },
          [](WorkgroupCUWCategoryUpdateHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupCUWCategoryUpdateError(from, e);
          })
{
}

WorkgroupCUWCategoryDelete::WorkgroupCUWCategoryDelete(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupCUWCategoryDelete,
          [](WorkgroupCUWCategoryDeleteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupCUWCategoryDeleteResult(iq.from(), p.field("id"));
          },
          [](WorkgroupCUWCategoryDeleteHandler& h, const JID& from, const Error* e) {
              // The error arrives without the id that was to be deleted; an application with
              // several deletions under way has to keep track of them itself.
              h.handleWorkgroupCUWCategoryDeleteError(from, e);
          })
{
}

WorkgroupCUWItemUpdate::WorkgroupCUWItemUpdate(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupCUWItemUpdate,
          [](WorkgroupCUWItemUpdateHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Same field names as the category update; only the ext type given above separates
              // the two replies.
              h.handleWorkgroupCUWItemUpdateResult(iq.from(), p.field("id"), p.field("text"));
          },
          [](WorkgroupCUWItemUpdateHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupCUWItemUpdateError(from, e);
          })
{
}

WorkgroupCUWItemDelete::WorkgroupCUWItemDelete(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupCUWItemDelete,
          [](WorkgroupCUWItemDeleteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The id is that of the item and, like the others, is empty when the result does not
              // repeat it.
              h.handleWorkgroupCUWItemDeleteResult(iq.from(), p.field("id"));
          },
          [](WorkgroupCUWItemDeleteHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupCUWItemDeleteError(from, e);
          })
{
}

} // namespace gloox
