#pragma once

#include <QString>

class QGridLayout;
class QLabel;

// The grids of caption and value labels of the quality windows. Values come from the
// workgroup service or a back-office page: they are shown as plain text.

// A value label: plain text, selectable with the mouse, empty.
QLabel* newQualityValueLabel();
// Puts `caption` at (row, column) and a new value label at (row, column + 1); returns it.
QLabel* addQualityCaptionedValue(QGridLayout* grid, int row, int column, const QString& caption);
