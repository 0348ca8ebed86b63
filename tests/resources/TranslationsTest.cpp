// The Chinese translation covers every English text the program shows: lupdate reads src/ into a
// copy of the translation file, and every text it finds there must have a finished translation.
// Texts written in Chinese already need none. The file itself holds each text once and nothing
// unfinished, so the build's lrelease step has nothing to drop or leave out.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Parses a Qt .ts file into flat records, one per message, and holds two checks against them. One
// lets lupdate merge the source tree into a throwaway copy and looks for texts left without a
// translation; the other reads the file in the source tree as it stands. The checks share no
// state, so their order is free. Both gather their findings in a list and fail once with all of
// them.
struct Entry {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "", "unfinished", "obsolete", "vanished"
};

// Returns an empty list when the file can't be opened as well as when its XML is broken, so
// callers test for emptiness first; their loops would otherwise pass without having looked at
// anything.
QVector<Entry> readEntries(const QString& path, QStringList* contexts = nullptr)
{
    QVector<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("context")) {
            context.clear();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
            if (contexts)
                contexts->append(context);
        } else if (name == QLatin1String("message")) {
            // Starting from a fresh record keeps a message without a comment from inheriting the
            // previous message's.
            entry = Entry{context, {}, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            entry.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // The attribute has to be read first: readElementText moves the reader to the end tag,
            // which carries no attributes.
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural translations hold numerusform children. The default behaviour raises an error
            // on child elements, and that would empty the whole result.
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries.append(entry);
        }
    }
    return xml.hasError() ? QVector<Entry>() : entries;
}

QString translationFile()
{
    return qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/resources/translations/velmora_zh.ts");
}

bool isChinese(const QString& text)
{
    // One matching character anywhere is enough, and fullwidth punctuation counts: "VIP，" is
    // Chinese by its comma alone.
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}\\x{3000}-\\x{303f}\\x{ff00}-\\x{ffef}]"));
    return han.match(text).hasMatch();
}

QString describe(const Entry& e)
{
    return e.context + QStringLiteral(": \"") + e.source + QLatin1Char('"');
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void everyEnglishTextOfTheProgramIsTranslated()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("velmora_zh.ts"));
        // lupdate rewrites the file given after -ts, so it works on a copy and the source tree
        // stays unchanged.
        QVERIFY(QFile::copy(translationFile(), copy));
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(VELMORA_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/src"), QStringLiteral("-ts"),
                       copy});
        // False if lupdate could not start or ran past 90 seconds; the exit code means something
        // only after this.
        QVERIFY(lupdate.waitForFinished(90000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

        const QVector<Entry> entries = readEntries(copy);
        QVERIFY(!entries.isEmpty());
        QStringList missing;
        for (const Entry& e : entries) {
            // lupdate keeps entries whose text it no longer finds in the sources under these
            // types, so they need no translation here.
            if (e.type == QLatin1String("obsolete") || e.type == QLatin1String("vanished") || isChinese(e.source))
                continue;
            if (e.type == QLatin1String("unfinished") || e.translation.isEmpty())
                missing.append(describe(e));
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("texts without a Chinese translation:\n  ") + missing.join(QStringLiteral("\n  "))));
    }

    void theTranslationFileHoldsEachTextOnceAndNothingUnfinished()
    {
        QStringList contexts;
        const QVector<Entry> entries = readEntries(translationFile(), &contexts);
        QVERIFY(!entries.isEmpty());

        QStringList problems;
        QSet<QString> seenContexts;
        for (const QString& context : contexts) {
            if (seenContexts.contains(context))
                problems.append(QStringLiteral("context twice: ") + context);
            seenContexts.insert(context);
        }
        QSet<QString> seen;
        for (const Entry& e : entries) {
            // The comment is part of the key because it tells apart equal texts in one context.
            // The null characters keep the parts separate: "ab" + "c" and "a" + "bc" stay
            // different.
            const QString key = e.context + QChar(0) + e.source + QChar(0) + e.comment;
            if (seen.contains(key))
                problems.append(QStringLiteral("twice: ") + describe(e));
            seen.insert(key);
            // Any type at all counts here, so obsolete and vanished entries fail too, unlike in
            // the check above.
            if (!e.type.isEmpty() || e.translation.isEmpty())
                problems.append(QStringLiteral("not finished: ") + describe(e));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
