#pragma once
// The workgroup protocol's server domains, read from the settings at every use.

#include "workgroup/core/WorkgroupDomains.h"

class SettingsWorkgroupDomains : public wg::WorkgroupDomains {
public:
    std::string workgroupDomain() const override;
    std::string tagDomain() const override;
};
