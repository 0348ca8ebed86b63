/*
 * Builds the centred button row and leaves connecting the clicks to the caller; `cancel` is
 * written without a check and must not be null.
 */
#include "collab/CooperationTaskButtons.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPushButton* addCooperationTaskButtons(QWidget* owner, QVBoxLayout* layout, QPushButton** cancel)
{
    auto* row = new QHBoxLayout;
    // Both texts are looked up in the form's translation context.
    auto* submit = new QPushButton(QCoreApplication::translate("CooperationTaskForm", "submit"), owner);
    *cancel = new QPushButton(QCoreApplication::translate("CooperationTaskForm", "cancel"), owner);
    row->addStretch();
    row->addWidget(submit);
    row->addWidget(*cancel);
    row->addStretch();
    layout->addLayout(row);
    return submit;
}
