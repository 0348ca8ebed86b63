/*
 * Writes, removes and reads back a desktop-entry file. Writing applies two layers in a fixed
 * order: quoteExecArgument makes the program a single Exec argument, then escapeValue escapes the
 * value as a whole. Reading undoes them in reverse: readValue takes off the value layer, and
 * splitExec breaks the result into arguments. The working folder is not a command line and gets
 * the value layer only.
 */
#include "AutoStartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

AutoStartEntry::AutoStartEntry(QString entryPath) : m_path(std::move(entryPath)) { }

// For example, /opt/my $app becomes "/opt/my \$app" including the quotes; escapeValue then doubles
// the backslash, so the file holds \\$.
QString AutoStartEntry::quoteExecArgument(const QString& argument)
{
    // Reserved characters force quoting; inside quotes `"`, `` ` ``, `$` and `\`
    // are escaped with a backslash. A literal percent sign is doubled.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString text = argument;
    // A percent sign does not force quoting: a%b becomes a%%b and stays bare.
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // An empty argument has to be written as a pair of quotes, or it would vanish when the line is
    // split.
    bool needsQuotes = text.isEmpty();
    for (QChar c : text)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes)
        return text;
    QString quoted = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// Works one character at a time, so a backslash it adds is not escaped again, as could happen with
// successive replacements.
QString AutoStartEntry::escapeValue(const QString& value)
{
    QString escaped;
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool AutoStartEntry::write(const QString& program, const QString& workingFolder) const
{
    // QSaveFile does not create folders. If this fails, the open below fails too and write returns
    // false.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The text goes to a temporary file that replaces the entry only on commit, so a failed write
    // leaves an existing entry as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=Velmora\n"
        << "Comment=Customer-service agent workstation\n"
        << "Exec=" << escapeValue(quoteExecArgument(program)) << "\n"
        << "Path=" << escapeValue(workingFolder) << "\n"
        << "Terminal=false\n"
        << "X-GNOME-Autostart-enabled=true\n";
    // The stream buffers its output, which must reach the file before commit puts it in place.
    out.flush();
    return file.commit();
}

bool AutoStartEntry::remove() const
{
    // QFile::remove fails on a missing file, but here a missing entry is already the wanted
    // outcome.
    if (!QFile::exists(m_path))
        return true;
    return QFile::remove(m_path);
}

bool AutoStartEntry::exists() const
{
    return QFile::exists(m_path);
}

QString AutoStartEntry::readValue(const QString& entryPath, const QString& key)
{
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('['))) {
            // Each header line switches the flag on or off, so the same key in another group is
            // passed over.
            inGroup = (line == QLatin1String("[Desktop Entry]"));
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // The first equals sign ends the key and later ones belong to the value: Exec=a=b yields
        // a=b. The first matching line wins.
        if (!inGroup || equals < 0 || line.left(equals).trimmed() != key)
            continue;
        const QString raw = line.mid(equals + 1).trimmed();
        QString value;
        for (int i = 0; i < raw.size(); ++i) {
            // A backslash at the very end has nothing to pair with and is kept as it is.
            if (raw.at(i) != QLatin1Char('\\') || i + 1 == raw.size()) {
                value += raw.at(i);
                continue;
            }
            // Besides the escapes written by escapeValue, \s is read as a blank; an unknown escape
            // keeps both its characters.
            const QChar next = raw.at(++i);
            if (next == QLatin1Char('s'))
                value += QLatin1Char(' ');
            else if (next == QLatin1Char('n'))
                value += QLatin1Char('\n');
            else if (next == QLatin1Char('t'))
                value += QLatin1Char('\t');
            else if (next == QLatin1Char('r'))
                value += QLatin1Char('\r');
            else if (next == QLatin1Char('\\'))
                value += QLatin1Char('\\');
            else
                value += QLatin1Char('\\') + QString(next);
        }
        return value;
    }
    return QString();
}

QStringList AutoStartEntry::splitExec(const QString& execValue, bool* ok)
{
    QStringList arguments;
    QString current;
    // started tells an empty quoted argument from none at all: a pair of quotes yields one empty
    // string, while a run of blanks yields nothing.
    bool inQuotes = false, started = false;
    for (int i = 0; i < execValue.size(); ++i) {
        const QChar c = execValue.at(i);
        if (inQuotes) {
            // The escaped character is taken literally, so \" does not close the quotes.
            if (c == QLatin1Char('\\') && i + 1 < execValue.size()) {
                current += execValue.at(++i);
            } else if (c == QLatin1Char('%') && i + 1 < execValue.size() && execValue.at(i + 1) == QLatin1Char('%')) {
                current += QLatin1Char('%');
                ++i;
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            // Quotes may open in the middle of a word: a"b c"d gives the single argument ab cd.
            inQuotes = started = true;
        } else if (c == QLatin1Char(' ')) {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else if (c == QLatin1Char('%')) {
            // "%%" is a literal percent sign; field codes are dropped.
            if (i + 1 < execValue.size() && execValue.at(i + 1) == QLatin1Char('%'))
                current += QLatin1Char('%'), started = true;
            ++i;
        } else {
            current += c;
            started = true;
        }
    }
    // An unclosed quote is reported through ok only; the arguments, including the unfinished one,
    // are still returned.
    const bool valid = !inQuotes;
    if (started)
        arguments << current;
    if (ok)
        *ok = valid;
    return arguments;
}
