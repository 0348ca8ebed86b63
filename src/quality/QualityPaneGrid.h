#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QScrollArea;
class QSplitter;
class QWidget;

// The grids of caption and value labels of the quality windows. Values come from the
// workgroup service or a back-office page: they are shown as plain text.

// A value label: plain text, selectable with the mouse, empty.
QLabel* newQualityValueLabel();
// Puts `caption` at (row, column) and a new value label at (row, column + 1); returns it.
QLabel* addQualityCaptionedValue(QGridLayout* grid, int row, int column, const QString& caption);
// Lets the captions and values of a four-column grid take their natural widths (a value
// wraps only when the pane is narrower than that); the room left over stays on the right.
void finishQualityValueGrid(QGridLayout* grid);
// The two sides of a quality window in a horizontal splitter: the session on the left, a
// third of the width, and the records or the scoring on the right, two thirds.
QSplitter* newQualitySides(QWidget* left, QWidget* right);
// A scroll area around `content` (resized with the area; scroll bars when it is too small).
QScrollArea* newQualityScrollArea(QWidget* content);
