/*
 * Describes the four file offer elements, owns their receivers and sends the offer itself.
 * Constructing the family adds its rows to the shared element table and then creates one receiver
 * per element; the register methods pass a handler on to the matching receiver. Outgoing offers
 * take a separate path, through the connection's sendWorkgroup.
 */
#include "workgroup/core/FileOfferFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

namespace velmora {

using namespace gloox;

namespace {

    // Cuts at the last slash of either kind, whatever the platform: in "C:\docs\a.pdf" the last
    // separator is at index 7, so the result is substr(8), "a.pdf".
    std::string lastPathComponent(const std::string& path)
    {
        const std::size_t separator = path.find_last_of("/\\");
        // A path without a separator is returned whole. One that ends in a separator gives an
        // empty name: for "docs/" the call is substr(5), which is valid at the end of the string.
        return separator == std::string::npos ? path : path.substr(separator + 1);
    }

    // Shared start of the four rows, so they cannot drift apart in namespace or fields.
    velmora::WorkgroupElement fileOffer(int ext, const char* name)
    {
        return velmora::WorkgroupElement(ext, name, XMLNS_WORKGROUP).fields({"receiverjid", "senderjid", "filename"});
    }

} // namespace

const std::vector<velmora::WorkgroupElement>& FileOfferFamily::elements()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Only the first row is also a request, in line with the single send method.
    static const std::vector<velmora::WorkgroupElement> rows = {
        fileOffer(ExtWorkgroupSendFileRequest, "send-file-request").request(IQ::Set).push(velmora::WorkgroupIqSet),
        fileOffer(ExtWorkgroupSendFileAccept, "send-file-accept").push(velmora::WorkgroupIqSet),
        fileOffer(ExtWorkgroupSendFileReject, "send-file-reject").push(velmora::WorkgroupIqSet),
        fileOffer(ExtWorkgroupSendFileCancel, "send-file-cancel").push(velmora::WorkgroupIqSet),
    };
    return rows;
}

// connection must not be null, as it is dereferenced here, and it must outlive this object, which
// keeps a reference.
FileOfferFamily::FileOfferFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupSendFileRequest = std::make_unique<WorkgroupSendFileRequest>(connection);
    m_workgroupSendFileAccept = std::make_unique<WorkgroupSendFileAccept>(connection);
    m_workgroupSendFileReject = std::make_unique<WorkgroupSendFileReject>(connection);
    m_workgroupSendFileCancel = std::make_unique<WorkgroupSendFileCancel>(connection);
}

FileOfferFamily::~FileOfferFamily() = default;

std::string FileOfferFamily::sendWorkgroupSendFileRequest(const std::string& to, const std::string& receiverjid,
                                                          const std::string& senderjid, const std::string& filename)
{
    // Strip the folders before the field list is built; the full path must not reach
    // sendWorkgroup.
    const std::string name = lastPathComponent(filename);
    return m_wg.sendWorkgroup(ExtWorkgroupSendFileRequest, to,
                              {{"receiverjid", receiverjid}, {"senderjid", senderjid}, {"filename", name}});
}

void FileOfferFamily::registerWorkgroupSendFileRequestHandler(WorkgroupSendFileRequestHandler* handler)
{
    m_workgroupSendFileRequest->registerHandler(handler);
}

void FileOfferFamily::registerWorkgroupSendFileAcceptHandler(WorkgroupSendFileAcceptHandler* handler)
{
    m_workgroupSendFileAccept->registerHandler(handler);
}

void FileOfferFamily::registerWorkgroupSendFileRejectHandler(WorkgroupSendFileRejectHandler* handler)
{
    m_workgroupSendFileReject->registerHandler(handler);
}

void FileOfferFamily::registerWorkgroupSendFileCancelHandler(WorkgroupSendFileCancelHandler* handler)
{
    m_workgroupSendFileCancel->registerHandler(handler);
}

} // namespace velmora
