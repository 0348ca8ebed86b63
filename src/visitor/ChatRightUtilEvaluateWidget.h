#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>

class ChatsessionSubjectModel;
class ChatsessionSubjectTreeView;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The "note info" tab of the visitor pane: the note card the server keeps of the visitor whose
// chat is open (name, sex, mobile, address), the remark, and the evaluation of the chat session
// (a subject from the workgroup's subject tree and an evaluation word). "save" sends the note
// card, the evaluation and the remark. Replies about another visitor are ignored.
class ChatRightUtilEvaluateWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatRightUtilEvaluateWidget(QWidget* parent = nullptr);

    // The agent opened this visitor's chat: clears the visitor's fields and asks for the note
    // card and the remark.
    void queryNote(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // No chat is open: the visitor's fields (the subject's text too) empty, "save" is off and no
    // reply is taken.
    void clearVisitor();
    QString visitor() const { return m_fulljid; }

    ChatsessionSubjectModel* subjectModel() const { return m_subjectModel; }

private slots:
    void slotSubjectAdminButtonClicked();
    void slotSaveButtonClicked();
    void slotVCardNoteQueryResults(const QString& username, const QString& sex, const QString& nickname,
                                   const QString& type, const QString& mobile, const QString& email,
                                   const QString& address, const QString& birthday, const QString& job);
    void slotVCardNoteUpdateResults(const QString& username);
    void slotChatSessionSubjectQueryResults(const QString& id, const QString& type, const QString& content);
    void slotRemarkReceived(const QString& userjid, const QString& remark, const QString& remarknickname);
    void slotAddSubject(const QString& parentid, const QString& id, const QString& subject);
    void slotUpdateSubject(const QString& id, const QString& subject);
    void slotDeleteSubject(const QString& id);
    void slotAgentChanged();
    void slotLineEditTextChanged(const QString& text);
    void slotComboBoxCurrentIndexChanged(int index);
    void slotTextEditTextChanged();
    void slotComboBoxActivited(const QString& text);
    void slotSubjectTreeClicked(const QModelIndex& index);

private:
    void setupUi();
    void setupConnections();
    bool isCurrentUser(const QString& username) const;
    // Empties the visitor's fields and forgets the visitor.
    void clearFields();

    QString m_fulljid;
    QString m_nickname;
    QString m_chatsessionid;
    // The note card's fields this tab does not show, as the last reply for the visitor gave
    // them: a save sends them back unchanged.
    QString m_type, m_email, m_birthday, m_job;

    QLineEdit* m_name = nullptr;
    QComboBox* m_sex = nullptr;
    QLineEdit* m_mobile = nullptr;
    QLineEdit* m_locate = nullptr;
    QComboBox* m_subject = nullptr;
    QPushButton* m_subjectAdmin = nullptr;
    QComboBox* m_evaluate = nullptr;
    QTextEdit* m_remark = nullptr;
    QPushButton* m_save = nullptr;
    ChatsessionSubjectTreeView* m_subjectTree = nullptr;
    ChatsessionSubjectModel* m_subjectModel = nullptr;
};
