#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QTextEdit;
class QVBoxLayout;
class QWidget;

// The form of the two cooperation-task dialogs: user number, problem type, cooper partner,
// emergency (editable lists: a typed text is sent as typed), deadline and description.
class CooperationTaskForm {
    Q_DECLARE_TR_FUNCTIONS(CooperationTaskForm)
public:
    // Builds the fields as children of `owner` into `layout`: the grid of the first five
    // fields, then "description:" and its box.
    CooperationTaskForm(QWidget* owner, QVBoxLayout* layout);

    // The deadline form on the wire: "yyyy-MM-dd hh:mm:ss".
    static QString deadlineFormat() { return QStringLiteral("yyyy-MM-dd hh:mm:ss"); }
    // A deadline as the task pages hand it over: the wire form, ISO 8601 or Qt's text form;
    // invalid when it is none of them.
    static QDateTime parseDeadline(const QString& text);
    // The three lists' entries, in order.
    static QStringList CooperationProblemType();
    static QStringList CooperationPartner();
    static QStringList CooperationEmergency();

    // Removes the lists' entries and empties every field but the deadline.
    void clearAll();

    QLineEdit* userNumberEdit = nullptr;
    QComboBox* problemTypeComboBox = nullptr;
    QComboBox* partnerComboBox = nullptr;
    QComboBox* emergencyComboBox = nullptr;
    QDateTimeEdit* endTimeEdit = nullptr;
    QTextEdit* descriptionEdit = nullptr;
};
