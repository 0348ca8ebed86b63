#pragma once

#include "basics/BaseDialogWidget.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QTextEdit;

// "someone profile": the visitor's account and nickname, the user tags the server keeps, the
// service statistics, and the note name and note the agent edits. Saving sends the note and
// note name as the visitor's remark, stores the note name locally and reports it. Replies about
// another visitor are ignored; a remark that arrives after the agent began typing does not
// replace the typed text.
class ChatVCardDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit ChatVCardDialog(QWidget* parent = nullptr);

    // The person the dialog is about. Another person resets the dialog (and, while it is shown,
    // asks for the new person's profile).
    void setVisitor(const QString& fulljid, const QString& nickname);
    // Asks for the profile and shows the dialog.
    void showProfile();

signals:
    void signalNotenicknameChanged(const QString& fulljid, const QString& notenickname);

private slots:
    void slotSave();
    void slotClose();
    void slotVCardReceived(const QString& username, const QString& nickname, const QString& sex,
                           const QString& language, const QString& city, const QString& province,
                           const QString& country, const QString& other);
    void slotRemarkReceived(const QString& userjid, const QString& remark, const QString& remarknickname);
    void slotStats(const QString& userjid, const QString& agentname, const QString& count,
                   const QString& lasttimestamp);
    void slotLineEditTextChanged(const QString& text);
    void slotTextEditTextChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();
    void setupConnections();
    void resetFields();
    void noteEdited();
    bool isVisitorJid(const QString& jid) const;

    QString m_fulljid;
    bool m_filling = false; // the dialog itself is writing the note fields
    bool m_noteTyped = false; // the agent changed the note fields since the profile was asked for

    QLineEdit* m_account = nullptr;
    QLineEdit* m_nick = nullptr;
    QLineEdit* m_noteName = nullptr;
    QTextEdit* m_note = nullptr;
    QLineEdit* m_sex = nullptr;
    QLineEdit* m_language = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_province = nullptr;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_other = nullptr;
    QLineEdit* m_agent = nullptr;
    QLineEdit* m_accept = nullptr;
    QLineEdit* m_time = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
};
