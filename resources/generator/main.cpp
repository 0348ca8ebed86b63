// Draws the workstation's pictures and writes the resource list that embeds
// them, plus the message sound.
//   velmora-resgen PICTURE_FOLDER SOUND_FILE
#include "Canvas.h"
#include "PictureTable.h"
#include "WaveFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

// Returns 2 for a wrong call and 1 for a failed write. The pictures come first, then the list,
// then the sound, so a failure leaves the outputs of the earlier steps in place.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Read from the application rather than argv, since Qt takes out the options it handles
    // itself; the program name and two paths must remain.
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velmora-resgen PICTURE_FOLDER SOUND_FILE\n");
        return 2;
    }
    const QDir folder(args.at(1));

    QString qrc;
    QTextStream list(&qrc);
    list << "<!DOCTYPE RCC><RCC version=\"1.0\">\n";
    QString openPrefix;
    for (const PictureSpec& spec : pictureTable()) {
        // Only neighbours with the same prefix share a section: prefixes a, a, b give two
        // sections, while a, b, a would give three.
        if (spec.prefix != openPrefix) {
            if (!openPrefix.isEmpty())
                list << "</qresource>\n";
            list << "<qresource prefix=\"/" << spec.prefix << "\">\n";
            openPrefix = spec.prefix;
        }
        const QString file = spec.prefix + "/" + spec.alias + ".png";
        // The result is not looked at here; a folder that could not be made shows up as a failed
        // save below.
        folder.mkpath(spec.prefix);
        Canvas canvas(spec.width, spec.height);
        spec.draw(canvas);
        if (!canvas.finish().save(folder.filePath(file))) {
            std::fprintf(stderr, "velmora-resgen: cannot write %s\n", qPrintable(folder.filePath(file)));
            return 1;
        }
        list << "  <file alias=\"" << spec.alias << "\">" << file << "</file>\n";
    }
    list << "</qresource>\n</RCC>\n";
    list.flush();

    QSaveFile qrcFile(folder.filePath("pictures.qrc"));
    // The steps run left to right and stop at the first failure, so a list that was not fully
    // written is not committed.
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0 || !qrcFile.commit()) {
        std::fprintf(stderr, "velmora-resgen: cannot write the resource list\n");
        return 1;
    }
    if (!writeMessageSound(args.at(2))) {
        std::fprintf(stderr, "velmora-resgen: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
