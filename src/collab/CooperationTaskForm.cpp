/*
 * Creates the input fields of a cooperation task, lays them out and offers helpers for the list
 * entries, the deadline text and clearing. The fields are children of the owner widget, so this
 * object only points to them and must not be used once the owner is gone.
 */
#include "collab/CooperationTaskForm.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QComboBox* editableList(QWidget* owner, const QStringList& entries)
{
    auto* list = new QComboBox(owner);
    list->setEditable(true);
    list->addItems(entries);
    return list;
}

} // namespace

CooperationTaskForm::CooperationTaskForm(QWidget* owner, QVBoxLayout* layout)
{
    auto* grid = new QGridLayout;
    // Creating the fields in this order also sets the order in which Tab moves through them.
    userNumberEdit = new QLineEdit(owner);
    problemTypeComboBox = editableList(owner, CooperationProblemType());
    partnerComboBox = editableList(owner, CooperationPartner());
    emergencyComboBox = editableList(owner, CooperationEmergency());
    endTimeEdit = new QDateTimeEdit(QDateTime::currentDateTime(), owner);
    endTimeEdit->setDisplayFormat(deadlineFormat());
    endTimeEdit->setCalendarPopup(true);
    for (QWidget* field : std::initializer_list<QWidget*>{userNumberEdit, problemTypeComboBox, partnerComboBox,
                                                          emergencyComboBox, endTimeEdit})
        field->setMinimumWidth(170);
    descriptionEdit = new QTextEdit(owner);
    // Pasted formatting is dropped, so the description stays plain text.
    descriptionEdit->setAcceptRichText(false);

    grid->addWidget(new QLabel(tr("user number:"), owner), 0, 0);
    grid->addWidget(userNumberEdit, 0, 1);
    grid->addWidget(new QLabel(tr("problem type:"), owner), 0, 2);
    grid->addWidget(problemTypeComboBox, 0, 3);
    grid->addWidget(new QLabel(tr("cooper partner:"), owner), 0, 4);
    grid->addWidget(partnerComboBox, 0, 5);
    grid->addWidget(new QLabel(tr("emergency type:"), owner), 1, 0);
    grid->addWidget(emergencyComboBox, 1, 1);
    grid->addWidget(new QLabel(tr("end timestamp:"), owner), 1, 2);
    grid->addWidget(endTimeEdit, 1, 3);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("description:"), owner));
    layout->addWidget(descriptionEdit);
}

// The entries are translated, so the text a box holds depends on the interface language.
QStringList CooperationTaskForm::CooperationProblemType()
{
    return {tr("business consult"), tr("fee complain"), tr("function use")};
}

QStringList CooperationTaskForm::CooperationPartner()
{
    return {tr("content verify"), tr("operation"), tr("settle account")};
}

QStringList CooperationTaskForm::CooperationEmergency()
{
    return {tr("answer now"), tr("answer after")};
}

QDateTime CooperationTaskForm::parseDeadline(const QString& text)
{
    // Tries the strictest form first: "2030-05-01 18:30:00" matches at once, while
    // "2030-05-01T18:30:00" fails there and is read as ISO. Empty text fails all three and comes
    // back invalid, so callers must test isValid().
    const QString trimmed = text.trimmed();
    QDateTime moment = QDateTime::fromString(trimmed, deadlineFormat());
    if (!moment.isValid())
        moment = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!moment.isValid())
        moment = QDateTime::fromString(trimmed, Qt::TextDate);
    return moment;
}

void CooperationTaskForm::clearAll()
{
    userNumberEdit->clear();
    // Drops the entries themselves and not just the selection; a form used again offers no choices
    // until the entries are added back.
    for (QComboBox* list : {problemTypeComboBox, partnerComboBox, emergencyComboBox}) {
        list->clear();
        list->setEditText(QString());
    }
    descriptionEdit->clear();
}
