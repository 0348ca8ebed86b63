#pragma once
// The workgroup protocol's server domains, read from the settings at every use (from the
// parsed settings file: a look at the file's status, no parsing).

#include "workgroup/core/WorkgroupDomains.h"

namespace velmora {

class SettingsWorkgroupDomains : public velmora::WorkgroupDomains {
public:
    std::string workgroupDomain() const override;
    std::string tagDomain() const override;
};

} // namespace velmora
