#pragma once

#include <QHash>
#include <QString>

// "./user.ini" as it is at one moment, for code that reads several settings at once (the
// sender checks of every received stanza): one look at the file for all of them. The typed
// getters of Settings.h read through it.
class SettingsSnapshot {
public:
    // The settings file as it is now.
    static SettingsSnapshot current();

    // The text of `key` of group "config"; `fallback` when the key is absent.
    QString value(const QString& key, const QString& fallback = QString()) const;
    // True when "ipserverenabled" starts with "true" (case-sensitive).
    bool isIpServerEnabled() const;
    // A server domain: the key prefixed with "ip" while `isIpServerEnabled()`, else the
    // plain key (such as "glooxdomain"); empty when absent.
    QString domain(const char* plainKey) const;

private:
    QHash<QString, QString> m_values;
};

// The plain keys of the server domains.
namespace DomainKey {
inline const char Gloox[] = "glooxdomain";
inline const char AtGloox[] = "atglooxdomain";
inline const char Workgroup[] = "workgroupdomain";
inline const char Conference[] = "conferencedomain";
inline const char AtConference[] = "atconferencedomain";
inline const char Tag[] = "tagdomain";
inline const char Weixin[] = "weixindomain";
inline const char WeixinOpen[] = "weixinopendomain";
} // namespace DomainKey
