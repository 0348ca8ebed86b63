/*
 * Widens a message box by adding a row to its grid with an empty spacer across all columns.
 */
#include "basics/MessageBoxTitle.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

void fitMessageBoxToTitle(QMessageBox* box)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid)
        return;
    const int margins = grid->contentsMargins().left() + grid->contentsMargins().right();
    // Margins lie outside the cells: a 200 pixel title with margins of 20 needs 340.
    const int needed = box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarRoom - margins;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
