#pragma once
// The role codes of the identity reply and of roster items, recognised by their first character.

#include <QString>

enum class RoleType {
    Agent = 0,
    WorkgroupAdministrator = 1,
    QualityChecker = 2,
    QualityCheckerAdministrator = 3,
    OtherCooperator = 4,
    SystemAdministrator = 5,
    Unknown = -1,
};

inline RoleType roleTypeOf(const QString& code)
{
    if (code.isEmpty())
        return RoleType::Unknown;
    const QChar first = code.at(0);
    if (first < QLatin1Char('0') || first > QLatin1Char('5'))
        return RoleType::Unknown;
    return static_cast<RoleType>(first.unicode() - '0');
}
