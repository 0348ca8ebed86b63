/*
 * Arranges widgets the caller has made and connects nothing: two lists with the add and remove
 * buttons between them, then ok and cancel below.
 */
#include "collab/InternalPickerLayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void addPickerRows(QVBoxLayout* layout, QWidget* offered, QPushButton* add, QPushButton* remove, QWidget* chosen,
                   QPushButton* ok, QPushButton* cancel)
{
    auto* lists = new QHBoxLayout;
    lists->addWidget(offered);
    auto* middle = new QVBoxLayout;
    // The stretches above and below hold both buttons together at mid-height.
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    lists->addLayout(middle);
    lists->addWidget(chosen);
    layout->addLayout(lists);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}
