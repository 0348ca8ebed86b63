/*
 * Sends the canned-response requests and wires up the receivers for their replies. One static list
 * of rows describes the elements of the family; the constructor adds it to the shared element
 * table and then builds a receiver for each row. A send method only picks the ext type, names its
 * fields by string and leaves the rest to the connection's sendWorkgroup. A reply takes another
 * path: the receiver built for the same ext type reads the fields by name and calls the handler
 * attached through the matching register method.
 */
#include "workgroup/tools/CannedResponseFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

// The list is built on the first call and the same object is returned afterwards, so the reference
// stays good until the program shuts down and the rows must not depend on any one connection.
const std::vector<velmora::WorkgroupElement>& CannedResponseFamily::elements()
{
    // The field names must agree with the keys in the send methods and with the names the
    // receivers look up; all are plain strings, so the compiler does not notice a mismatch. Names
    // wrapped in wgItem belong to the "item" child and bare ones to the element: in
    // query-category-items, categoryid is bare while id and text are wrapped. The two add rows
    // list their request fields separately, because the id of the new entry (categoryid or
    // categoryitemid) is not part of what is sent.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupQueryCUWCategory, "query-category", XMLNS_CUW)
            .fields({velmora::wgItem("type"), velmora::wgItem("text"), velmora::wgItem("id")})
            .request(IQ::Get)
            .reply()
            .feature(XMLNS_DISCO_ITEMS),
        velmora::WorkgroupElement(ExtWorkgroupQueryCUWCategoryItems, "query-category-items", XMLNS_CUW)
            .fields({"categoryid", velmora::wgItem("id"), velmora::wgItem("text")})
            .request(IQ::Get)
            .reply()
            .feature(XMLNS_DISCO_ITEMS),
        velmora::WorkgroupElement(ExtWorkgroupCUWCategoryAdd, "add-category", XMLNS_CUW)
            .fields({"content", "categoryid"})
            .request(IQ::Set, {"content"})
            .reply()
            .feature(XMLNS_WORKGROUP),
        velmora::WorkgroupElement(ExtWorkgroupCUWCategoryUpdate, "update-category", XMLNS_CUW)
            .fields({"id", "text"})
            .request(IQ::Set)
            .reply()
            .feature(""),
        velmora::WorkgroupElement(ExtWorkgroupCUWCategoryDelete, "delete-category", XMLNS_CUW)
            .fields({"id"})
            .request(IQ::Set)
            .reply()
            .feature(""),
        velmora::WorkgroupElement(ExtWorkgroupCUWCategoryItemAdd, "add-category-item", XMLNS_CUW)
            .fields({"categoryid", "content", "categoryitemid"})
            .request(IQ::Set, {"content", "categoryid"})
            .reply()
            .feature(XMLNS_WORKGROUP),
        velmora::WorkgroupElement(ExtWorkgroupCUWItemUpdate, "update-category-item", XMLNS_CUW)
            .fields({"id", "text"})
            .request(IQ::Set)
            .reply()
            .feature(""),
        velmora::WorkgroupElement(ExtWorkgroupCUWItemDelete, "delete-category-item", XMLNS_CUW)
            .fields({"id"})
            .request(IQ::Set)
            .reply()
            .feature(""),
    };
    return rows;
}

// The connection must not be null, since it is dereferenced before the body runs, and it must
// outlive this object, which keeps a reference to it.
CannedResponseFamily::CannedResponseFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // Added before the first receiver is built, so the ext types that the receivers name already
    // have their rows.
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupQueryCUWCategory = std::make_unique<WorkgroupQueryCUWCategory>(connection);
    m_workgroupQueryCUWCategoryItems = std::make_unique<WorkgroupQueryCUWCategoryItems>(connection);
    m_workgroupCUWCategoryAdd = std::make_unique<WorkgroupCUWCategoryAdd>(connection);
    m_workgroupCUWCategoryItemAdd = std::make_unique<WorkgroupCUWCategoryItemAdd>(connection);
    m_workgroupCUWCategoryUpdate = std::make_unique<WorkgroupCUWCategoryUpdate>(connection);
    m_workgroupCUWCategoryDelete = std::make_unique<WorkgroupCUWCategoryDelete>(connection);
    m_workgroupCUWItemUpdate = std::make_unique<WorkgroupCUWItemUpdate>(connection);
    m_workgroupCUWItemDelete = std::make_unique<WorkgroupCUWItemDelete>(connection);
}

// Releases the receivers in reverse order of declaration, from item delete back to the category
// query. The connection is only borrowed, and the rows added by the constructor are not taken out
// here.
CannedResponseFamily::~CannedResponseFamily() = default;

// Sends no field values, as type, text and id are read from the reply. The string returned is the
// one from sendWorkgroup, unchanged, as in the other send methods.
std::string CannedResponseFamily::sendWorkgroupQueryCUWCategory(const std::string& to)
{
    return m_wg.sendWorkgroup(ExtWorkgroupQueryCUWCategory, to);
}

std::string CannedResponseFamily::sendWorkgroupQueryCUWCategoryItems(const std::string& to,
                                                                     const std::string& categoryid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupQueryCUWCategoryItems, to, {{"categoryid", categoryid}});
}

std::string CannedResponseFamily::sendWorkgroupCUWCategoryAdd(const std::string& to, const std::string& content)
{
    return m_wg.sendWorkgroup(ExtWorkgroupCUWCategoryAdd, to, {{"content", content}});
}

std::string CannedResponseFamily::sendWorkgroupCUWCategoryUpdate(const std::string& to, const std::string& id,
                                                                 const std::string& text)
{
    return m_wg.sendWorkgroup(ExtWorkgroupCUWCategoryUpdate, to, {{"id", id}, {"text", text}});
}

std::string CannedResponseFamily::sendWorkgroupCUWCategoryDelete(const std::string& to, const std::string& id)
{
    return m_wg.sendWorkgroup(ExtWorkgroupCUWCategoryDelete, to, {{"id", id}});
}

std::string CannedResponseFamily::sendWorkgroupCUWCategoryItemAdd(const std::string& to, const std::string& categoryid,
                                                                  const std::string& content)
{
    // Each value travels with its key, so the pairs may stand in another order than in the row,
    // which lists content first.
    return m_wg.sendWorkgroup(ExtWorkgroupCUWCategoryItemAdd, to, {{"categoryid", categoryid}, {"content", content}});
}

std::string CannedResponseFamily::sendWorkgroupCUWItemUpdate(const std::string& to, const std::string& id,
                                                             const std::string& text)
{
    // The keys are the same as for a category update; the ext type alone makes this a change to an
    // item.
    return m_wg.sendWorkgroup(ExtWorkgroupCUWItemUpdate, to, {{"id", id}, {"text", text}});
}

std::string CannedResponseFamily::sendWorkgroupCUWItemDelete(const std::string& to, const std::string& id)
{
    return m_wg.sendWorkgroup(ExtWorkgroupCUWItemDelete, to, {{"id", id}});
}

// The pointer is handed on as it is, null included, and this class does not take ownership of it.
// The other register methods work the same way.
void CannedResponseFamily::registerWorkgroupQueryCUWCategoryHandler(WorkgroupQueryCUWCategoryHandler* handler)
{
    m_workgroupQueryCUWCategory->registerHandler(handler);
}

void CannedResponseFamily::registerWorkgroupQueryCUWCategoryItemsHandler(WorkgroupQueryCUWCategoryItemsHandler* handler)
{
    m_workgroupQueryCUWCategoryItems->registerHandler(handler);
}

void CannedResponseFamily::registerWorkgroupCUWCategoryAddHandler(WorkgroupCUWCategoryAddHandler* handler)
{
    m_workgroupCUWCategoryAdd->registerHandler(handler);
}

void CannedResponseFamily::registerWorkgroupCUWCategoryItemAddHandler(WorkgroupCUWCategoryItemAddHandler* handler)
{
    m_workgroupCUWCategoryItemAdd->registerHandler(handler);
}

void CannedResponseFamily::registerWorkgroupCUWCategoryUpdateHandler(WorkgroupCUWCategoryUpdateHandler* handler)
{
    m_workgroupCUWCategoryUpdate->registerHandler(handler);
}

void CannedResponseFamily::registerWorkgroupCUWCategoryDeleteHandler(WorkgroupCUWCategoryDeleteHandler* handler)
{
    m_workgroupCUWCategoryDelete->registerHandler(handler);
}

void CannedResponseFamily::registerWorkgroupCUWItemUpdateHandler(WorkgroupCUWItemUpdateHandler* handler)
{
    m_workgroupCUWItemUpdate->registerHandler(handler);
}

void CannedResponseFamily::registerWorkgroupCUWItemDeleteHandler(WorkgroupCUWItemDeleteHandler* handler)
{
    m_workgroupCUWItemDelete->registerHandler(handler);
}

} // namespace velmora
