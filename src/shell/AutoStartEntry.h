#pragma once

#include <QString>
#include <QStringList>

// The desktop's autostart entry that starts the workstation with the user's
// session (an XDG autostart "velmora.desktop"). The program path and the
// working folder are written quoted and escaped by the desktop-entry rules, so
// paths with blanks, quotes, backslashes, dollars or percent signs survive.
class AutoStartEntry {
public:
    // `entryPath` is the .desktop file to manage.
    explicit AutoStartEntry(QString entryPath);

    // Writes the entry for `program`, started in `workingFolder`. False when the
    // file could not be written.
    bool write(const QString& program, const QString& workingFolder) const;
    // Removes the entry; true when it is gone afterwards.
    bool remove() const;
    bool exists() const;
    QString path() const { return m_path; }

    // One argument of an Exec key, quoted when needed, before the general
    // escaping of string values.
    static QString quoteExecArgument(const QString& argument);
    // The general escaping of a string value (backslash, newline, tab, CR).
    static QString escapeValue(const QString& value);

    // Reading back, by the same rules: the value of `key` in the entry's
    // [Desktop Entry] group, unescaped; and an Exec value split into arguments.
    static QString readValue(const QString& entryPath, const QString& key);
    static QStringList splitExec(const QString& execValue, bool* ok = nullptr);

private:
    QString m_path;
};
