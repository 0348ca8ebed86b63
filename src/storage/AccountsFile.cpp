/*
 * Loads the account list into a DOM document and writes it back whole. load() only notes in
 * m_corrupt that the content is unusable; the next save() acts on that by renaming the file before
 * it writes a new one. A load therefore never changes the disk.
 */
#include "storage/AccountsFile.h"

#include "storage/FileNames.h"
#include "storage/SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

namespace velmora {

Q_LOGGING_CATEGORY(lcAccounts, "velmora.storage.accounts")

namespace {

    const char kRootName[] = "accounts";

} // namespace

AccountsFile::AccountsFile(const QString& path) : m_path(path) { }

bool AccountsFile::load()
{
    m_document = QDomDocument();
    m_corrupt = false;
    QFile file(m_path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    // A blank file holds nothing worth keeping, so it counts as an empty list and not as corrupt.
    if (content.trimmed().isEmpty())
        return true;
    QString parseError;
    int line = 0;
    QDomDocument parsed;
    if (!parsed.setContent(content, true, &parseError, &line) ||
        parsed.documentElement().tagName() != QLatin1String(kRootName)) {
        qCWarning(lcAccounts) << "remembered accounts unreadable:"
                              << (parseError.isEmpty() ? QStringLiteral("the root is not <accounts>")
                                                       : QStringLiteral("line %1: %2").arg(line).arg(parseError));
        m_corrupt = true;
        // Still true, because the file could be read; the caller sees an empty document.
        return true;
    }
    m_document = parsed;
    return true;
}

QDomElement AccountsFile::root()
{
    QDomElement root = m_document.documentElement();
    if (root.isNull()) {
        root = m_document.createElement(QLatin1String(kRootName));
        m_document.appendChild(root);
    }
    return root;
}

bool AccountsFile::setAsideCorruptFile()
{
    // The file may have been removed since load(), which leaves nothing to keep.
    if (!QFile::exists(m_path))
        return true;
    const QFileInfo info(m_path);
    const QString aside = uniqueFilePath(info.absolutePath(), info.fileName() + QStringLiteral(".bad"));
    if (QFile::rename(m_path, aside)) {
        qCWarning(lcAccounts) << "unreadable remembered accounts kept as" << aside;
        return true;
    }
    m_error = QStringLiteral("cannot set the unreadable file %1 aside").arg(m_path);
    return false;
}

bool AccountsFile::save()
{
    m_error.clear();
    const QFileInfo info(m_path);
    if (!makePrivateFolder(info.absolutePath())) { // the data folder: the user's alone
        m_error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    if (m_corrupt) {
        if (!setAsideCorruptFile())
            return false;
        // Cleared only after the rename worked, so a failed attempt is repeated at the next save.
        m_corrupt = false;
    }
    root();
    // A loaded document may bring its own declaration. It is dropped before the new one goes in
    // front, since XML allows just one, at the very start.
    const QDomNode first = m_document.firstChild();
    if (first.isProcessingInstruction() && first.toProcessingInstruction().target() == QLatin1String("xml"))
        m_document.removeChild(first);
    m_document.insertBefore(m_document.createProcessingInstruction(
                                QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                            m_document.firstChild());
    QSaveFile file(m_path);
    // QSaveFile writes to a temporary file that replaces the real one in commit(); a failure
    // before that leaves the old file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_document.toByteArray(2)) < 0 || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

} // namespace velmora
