// Writes "emotion.ini", the face picker's texts: group "config", keys "001" to "105", each the
// face text of the local store's face list at that number, so that a picked face is the text
// that transcripts show as its picture.
//   velmora-emotiongen FILE
#include "storage/ConfigFile.h"
#include "storage/StoreSeeds.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: velmora-emotiongen FILE\n");
        return 2;
    }
    const QString target = args.at(1);
    const QString written = target + QStringLiteral(".new");
    QFile::remove(written);
    const QStringList faces = velmora::seedFaceTexts();
    for (int number = 1; number <= faces.size(); ++number) {
        const QString code = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
        if (!writeConfigValue(written, code, faces.at(number - 1))) {
            std::fprintf(stderr, "velmora-emotiongen: cannot write %s\n", qPrintable(written));
            return 1;
        }
    }
    QFile::remove(target);
    if (!QFile::rename(written, target)) {
        std::fprintf(stderr, "velmora-emotiongen: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
