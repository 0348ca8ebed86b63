#pragma once

#include "basics/BaseDialogWidget.h"

#include <QList>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTextEdit;

// "add to crm": the form that enters the visitor of the current chat into the platform's CRM,
// pre-filled from the visitor card and from the answer to the dialog's own user-tag request,
// sent as one add-to-crm request. The form starts afresh for every other visitor, for nobody (an
// empty JID) and at another agent's login.
class ChatAddToCRMDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit ChatAddToCRMDialog(QWidget* parent = nullptr);

    void setVisitor(const QString& fulljid, const QString& nickname);
    // Asks for the visitor's user tags, then shows the dialog.
    void showDialog();

    // The nineteen values a save sends, in the request's order.
    QStringList formValues() const;

private slots:
    void slotSaveButtonClicked();
    void slotCancelButtonClicked();
    void slotVCardReceived(const QString& username, const QString& nickname, const QString& sex,
                           const QString& language, const QString& city, const QString& province,
                           const QString& country, const QString& other);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();
    void resetForm();

    QString m_fulljid;
    QString m_pendingUser; // the user name of the user-tag request not answered yet

    QLineEdit* m_username = nullptr;
    QComboBox* m_sex = nullptr;
    QLineEdit* m_nickname = nullptr;
    QComboBox* m_from = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_province = nullptr;
    QLineEdit* m_city = nullptr;
    QList<QLineEdit*> m_contacts; // qq, email, tel, mobile, company, department, job, address
    QTextEdit* m_note = nullptr;
    QDateTimeEdit* m_callback = nullptr;
    QTextEdit* m_follow = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
