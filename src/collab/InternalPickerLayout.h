#pragma once

class QPushButton;
class QVBoxLayout;
class QWidget;

// The rows of every dialog that picks entries into a selection: the offered entries, a column
// with "add" and "remove" between stretches, the chosen entries; then "ok" and "cancel" at
// the right.
void addPickerRows(QVBoxLayout* layout, QWidget* offered, QPushButton* add, QPushButton* remove, QWidget* chosen,
                   QPushButton* ok, QPushButton* cancel);
