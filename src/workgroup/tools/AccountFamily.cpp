/*
 * Describes the four account elements and gives callers one place to send their requests and
 * attach their handlers. The constructor adds the rows to the element table and then builds one
 * receiver per element. Each send method passes named values to the connection under the element's
 * extension type, and each register method hands its handler to the matching receiver. The
 * extension type ties a row, its request and its receiver together, so all three must use the same
 * one.
 */
#include "workgroup/tools/AccountFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

const std::vector<velmora::WorkgroupElement>& AccountFamily::elements()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. In each row the request names are a subset of the fields; "result" is the extra
    // one, which only the reply brings.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupChangeNickname, "change-nickname", XMLNS_WORKGROUP)
            .fields({"nickname", "result"})
            .request(IQ::Set, {"nickname"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupChangePassword, "change-password", XMLNS_WORKGROUP)
            .fields({"oldpassword", "newpassword", "result"})
            .request(IQ::Set, {"oldpassword", "newpassword"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupChangeStatus, "change-status", XMLNS_WORKGROUP)
            .fields({"status", "result"})
            .request(IQ::Set, {"status"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupChangeAvatar, "change-avatar", XMLNS_WORKGROUP)
            .fields({"avatar", "result"})
            .request(IQ::Set, {"avatar"})
            .reply(),
    };
    return rows;
}

// The connection is dereferenced at once, so it must not be null. It is not owned and must outlive
// the family, which sends through the reference.
AccountFamily::AccountFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // The rows go in before any receiver is built, since a receiver is constructed with just its
    // extension type and binds a reference to its element.
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupChangeNickname = std::make_unique<WorkgroupChangeNickname>(connection);
    m_workgroupChangePassword = std::make_unique<WorkgroupChangePassword>(connection);
    m_workgroupChangeStatus = std::make_unique<WorkgroupChangeStatus>(connection);
    m_workgroupChangeAvatar = std::make_unique<WorkgroupChangeAvatar>(connection);
}

// The receivers are destroyed in reverse order of declaration, the avatar's first.
AccountFamily::~AccountFamily() = default;

std::string AccountFamily::sendWorkgroupChangeNickname(const std::string& to, const std::string& nickname)
{
    // The name must be spelled as in the element's row. The value is not checked here, so an empty
    // one is handed on like any other.
    return m_wg.sendWorkgroup(ExtWorkgroupChangeNickname, to, {{"nickname", nickname}});
}

std::string AccountFamily::sendWorkgroupChangePassword(const std::string& to, const std::string& oldpassword,
                                                       const std::string& newpassword)
{
    // Both values are strings, so the compiler cannot notice a swap; the names paired with them
    // here decide which password is the old one.
    return m_wg.sendWorkgroup(ExtWorkgroupChangePassword, to,
                              {{"oldpassword", oldpassword}, {"newpassword", newpassword}});
}

std::string AccountFamily::sendWorkgroupChangeStatus(const std::string& to, const std::string& status)
{
    return m_wg.sendWorkgroup(ExtWorkgroupChangeStatus, to, {{"status", status}});
}

std::string AccountFamily::sendWorkgroupChangeAvatar(const std::string& to, const std::string& avatar)
{
    return m_wg.sendWorkgroup(ExtWorkgroupChangeAvatar, to, {{"avatar", avatar}});
}

void AccountFamily::registerWorkgroupChangeNicknameHandler(WorkgroupChangeNicknameHandler* handler)
{
    // The family neither stores nor deletes the handler; the pointer goes straight to the
    // receiver.
    m_workgroupChangeNickname->registerHandler(handler);
}

void AccountFamily::registerWorkgroupChangePasswordHandler(WorkgroupChangePasswordHandler* handler)
{
    m_workgroupChangePassword->registerHandler(handler);
}

void AccountFamily::registerWorkgroupChangeStatusHandler(WorkgroupChangeStatusHandler* handler)
{
    m_workgroupChangeStatus->registerHandler(handler);
}

void AccountFamily::registerWorkgroupChangeAvatarHandler(WorkgroupChangeAvatarHandler* handler)
{
    m_workgroupChangeAvatar->registerHandler(handler);
}

} // namespace velmora
