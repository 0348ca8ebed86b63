/*
 * Passes the settings' domains to the protocol code as UTF-8 strings.
 */
#include "hub/SettingsWorkgroupDomains.h"

#include "storage/Settings.h"

namespace velmora {

std::string SettingsWorkgroupDomains::workgroupDomain() const
{
    // Without the leading :: the name would mean this method itself.
    return ::workgroupDomain().toStdString();
}

std::string SettingsWorkgroupDomains::tagDomain() const
{
    return ::tagDomain().toStdString();
}

} // namespace velmora
