#pragma once
// The server domains the protocol needs from the settings, read at every use so that a
// change of the server choice takes effect at the next request. The application wires
// the settings getters in; tests and the stand-in use FixedWorkgroupDomains.

#include <string>

namespace velmora {

class WorkgroupDomains {
public:
    virtual ~WorkgroupDomains() = default;
    // The domain of the workgroup service ("workgroupdomain" / "ipworkgroupdomain").
    virtual std::string workgroupDomain() const = 0;
    // The domain of the user-tag service ("tagdomain" / "iptagdomain").
    virtual std::string tagDomain() const = 0;
};

class FixedWorkgroupDomains : public WorkgroupDomains {
public:
    FixedWorkgroupDomains(std::string workgroup, std::string tag)
        : m_workgroup(std::move(workgroup))
        , m_tag(std::move(tag))
    {
    }
    std::string workgroupDomain() const override { return m_workgroup; }
    std::string tagDomain() const override { return m_tag; }
    void setWorkgroupDomain(std::string domain) { m_workgroup = std::move(domain); }
    void setTagDomain(std::string domain) { m_tag = std::move(domain); }

private:
    std::string m_workgroup;
    std::string m_tag;
};

} // namespace velmora
