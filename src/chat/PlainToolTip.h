#pragma once

#include <QString>

// A tooltip that shows text from outside (a nickname, a comment) as it is: tooltips render
// anything that looks like markup as rich text, so the text goes in escaped inside a rich-text
// span. An empty text gives no tooltip.
QString plainToolTip(const QString& text);
