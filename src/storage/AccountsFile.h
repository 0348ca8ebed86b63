#pragma once

#include <QDomDocument>
#include <QString>

namespace velmora {

// The file "accounts.xml" as a document: root "accounts", one "account" element per
// remembered account with "bareJid" and "password" children.
//
// It is written whole and atomically (a crash leaves the old file or the new one,
// never a mix), as UTF-8 with an XML declaration and an indentation of 2. A file that
// does not parse, or whose root is not "accounts", is never overwritten: it is
// renamed to "accounts.xml.bad" (or "accounts.xml_2.bad", ...) beside itself at the
// next save, and the document starts empty.
class AccountsFile {
public:
    explicit AccountsFile(const QString& path);

    const QString& path() const { return m_path; }
    QDomDocument& document() { return m_document; }

    // Replaces the document with the file's current content; a missing file gives
    // an empty document. False only when an existing file could not be read.
    bool load();
    // Writes the document. False when the file could not be written (or a corrupt
    // file could not be set aside), with `errorString` saying why.
    bool save();
    QString errorString() const { return m_error; }

    // The root "accounts" element, created when the document has none.
    QDomElement root();

private:
    bool setAsideCorruptFile();

    const QString m_path;
    QDomDocument m_document;
    bool m_corrupt = false;
    QString m_error;
};

} // namespace velmora
