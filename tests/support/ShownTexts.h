#pragma once
// Texts a window shows, as a reader compares them with the stored ones: outside text is shown
// wrapped in direction isolates, which the comparison leaves out.

#include "storage/OutsideText.h"

#include <QStringList>

namespace testkit {

inline QStringList shownWithoutIsolates(QStringList shown)
{
    for (QString& text : shown)
        text = withoutIsolates(text);
    return shown;
}

} // namespace testkit
