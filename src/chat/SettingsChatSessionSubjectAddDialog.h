#pragma once

#include "chat/ChatDialogWidget.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Adds a session subject (a top-level category, a subcategory or a subject under a parent) or
// renames one. "save" sends the request once; the dialog closes on the server's answer to that
// request (an add result under the parent it named, an update result for the subject it named)
// and relays it with the saved text. Answers to other windows' requests are not its own. An
// error reply gives the save back.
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
    bool isWaiting() const { return m_waiting; }

signals:
    void signalAddSubject(const QString& parentid, const QString& id, const QString& subject);
    void signalEditSubject(const QString& id, const QString& subject);

private slots:
    void slotSaveButtonClicked();
    void slotCancelButtonClicked();
    void slotChatSessionSubjectAdded(const QString& parentid, const QString& id);
    void slotChatSessionSubjectUpdated(const QString& id);
    void slotWorkgroupError(const QString& element, const QString& condition);

private:
    void openWith(int mode, bool edit, const QString& text);

    int m_mode = NewCategory;
    bool m_edit = false;
    bool m_waiting = false; // a save was sent and its answer has not come
    QString m_subjectId;
    QString m_parentId;
    QString m_sentParentId; // the parent the pending add named
    QString m_subjectText;

    QLabel* m_label = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
