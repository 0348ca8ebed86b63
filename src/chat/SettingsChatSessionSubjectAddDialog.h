#pragma once

#include "chat/ChatDialogWidget.h"

class AwaitedRequests;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a session subject (a top-level category, a subcategory or a subject under a parent) or
// renames one. "save" sends the request once; the dialog closes on the server's answer to that
// very request (AwaitedRequests: the reply to its IQ id) and relays it with the parent, subject
// and text the request named. Answers to other windows' requests, and to a request the dialog
// no longer waits for (it was closed or opened afresh), are not its own. An error reply gives
// the save back.
class SettingsChatSessionSubjectAddDialog : public ChatDialogWidget {
    Q_OBJECT

public:
    enum Mode { NewCategory = 1, NewSubcategory = 2, NewSubject = 3 };

    explicit SettingsChatSessionSubjectAddDialog(QWidget* parent = nullptr);

    void openForCategory();
    void openForSubcategory(const QString& parentId);
    void openForSubject(const QString& parentId);
    void openForEdit(const QString& id, const QString& text);

    int mode() const { return m_mode; }
    bool isEditing() const { return m_edit; }
    bool isWaiting() const;

signals:
    void signalAddSubject(const QString& parentid, const QString& id, const QString& subject);
    void signalEditSubject(const QString& id, const QString& subject);

private slots:
    void slotSaveButtonClicked();
    void slotCancelButtonClicked();
    void slotChatSessionSubjectAdded(const QString& parentid, const QString& id);
    void closeEvent(QCloseEvent* event) override;

private:
    void openWith(int mode, bool edit, const QString& text);

    int m_mode = NewCategory;
    bool m_edit = false;
    QString m_subjectId;
    QString m_parentId;
    QString m_replyId; // the id the last add result named (its answer comes right after it)
    AwaitedRequests* m_requests;

    QLabel* m_label = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
