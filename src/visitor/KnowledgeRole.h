#pragma once

#include <QString>

// Who may change the knowledge base from the knowledge base page: workgroup administrators
// ("1") and system administrators ("5"), by the whole role code.
inline bool mayEditKnowledge(const QString& roleCode)
{
    return roleCode == QLatin1String("1") || roleCode == QLatin1String("5");
}
