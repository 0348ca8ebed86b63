#pragma once

#include "chat/ChatDialogWidget.h"

class ChatMessageRecordsWidget;
class ChatsessionSubjectModel;
class ChatsessionSubjectTreeView;
class QComboBox;
class QModelIndex;
class QPushButton;
class QTextEdit;

// The per-session evaluation ("evaluate chatsession"), opened from the unevaluated sessions:
// the session's transcript in the chats' transcript view (the locally stored chat with the
// visitor, then the server's copy of the session; bodies escaped, nothing run), a subject picked from the workgroup's
// subject tree, an evaluation value and a remark, sent as one chatsession-evaluate request. It takes only the messages
// and the confirmation of the session it shows. Its copy of the subject tree is built from every subject reply and kept
// current by the settings' relayed changes; another agent's login empties it. A form given its
// owner's tree shows that one, which the owner keeps from the login on: the form can then be made
// when it is first opened and still lists every subject reported before.
class ChatEvaluateDialog2 : public ChatDialogWidget {
    Q_OBJECT

public:
    explicit ChatEvaluateDialog2(QWidget* parent = nullptr, ChatsessionSubjectModel* subjects = nullptr);

    // Shows the dialog for the session, renders the stored chat and asks for the session's
    // messages and the visitor's note card. Subject and remark stay from the last use within one
    // agent's session; another agent's login starts the form empty.
    void openForSession(const QString& sessionid, const QString& fulljid, const QString& nickname);

    QString sessionId() const { return m_sessionid; }
    ChatsessionSubjectModel* subjectModel() const { return m_subjectModel; }
    QComboBox* subjectBox() const { return m_subject; }
    QComboBox* evaluationBox() const { return m_evaluation; }
    ChatMessageRecordsWidget* transcript() const { return m_transcript; }

    // Keeps the subject tree as a form's own is kept: every subject reply and the settings'
    // relayed changes, for as long as context lives.
    static void hearSubjects(ChatsessionSubjectModel& subjects, QObject* context);

private slots:
    void slotEvaluateButtonClicked();
    void slotCancelButtonClicked();
    void slotSubjectAdminButtonClicked();
    void slotChatSessionEvaluate(const QString& chasessionid, const QString& userjid);
    void slotHistoryChatSessionMsg(const QString& chatsessionid, const QString& timestamp, const QString& sendername,
                                   const QString& msgbody);
    void slotComboBoxActivited(const QString& text);
    void slotSubjectTreeClicked(const QModelIndex& index);
    void slotAgentChanged();

private:
    void setupUi();
    void setupConnections();

    QString m_sessionid;
    QString m_fulljid;
    QString m_username;
    QString m_nickname;

    ChatsessionSubjectModel* m_subjectModel = nullptr;
    ChatsessionSubjectTreeView* m_subjectTree = nullptr;
    QComboBox* m_subject = nullptr;
    QPushButton* m_subjectAdmin = nullptr;
    QComboBox* m_evaluation = nullptr;
    QTextEdit* m_remark = nullptr;
    ChatMessageRecordsWidget* m_transcript = nullptr;
    QPushButton* m_evaluate = nullptr;
    QPushButton* m_cancel = nullptr;
};
