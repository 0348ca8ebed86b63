#pragma once

#include "BackOfficeStandIn.h"

#include "storage/StoreSeeds.h"

#include <QFile>

// The face pictures that the local store's face list names (velmora_f001.png ...), kept by the
// back office under "/faces/" (the demo's "emotionfaceimageurl"): the workstation's own faces,
// so that a face sent shows in the transcripts as the picker showed it.
inline void installDemoFaces(backoffice::BackOfficeStandIn& office)
{
    const int faces = velmora::seedFaceTexts().size();
    for (int number = 1; number <= faces; ++number) {
        QFile picture(QStringLiteral(":/emotion/%1").arg(number));
        if (!picture.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = picture.readAll();
        office.setPage("/faces/" + velmora::seedFacePictureName(number).toStdString(),
                       std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), "image/png");
    }
}
