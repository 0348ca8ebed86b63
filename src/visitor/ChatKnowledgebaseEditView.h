#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;
class RichTextEdit;

// One entry of the human knowledge base for reading and editing: its title in a plain text box,
// its answer in the rich-text editor. "保存" sends the update; the owning view hears of it
// (signalSaveUpdate, which changes the entry's row) when the server has confirmed it, and a
// box says so when the change did not reach the server. Saving needs an entry loaded and, on
// the knowledge base page, the role of a workgroup or system administrator.
class ChatKnowledgebaseEditView : public QWidget {
    Q_OBJECT

public:
    explicit ChatKnowledgebaseEditView(QWidget* parent = nullptr);

    void setKnowledge(const QString& id, const QString& title, const QString& content, const QString& html);
    QString knowledgeId() const { return m_id; }
    bool isSaving() const { return m_saving; }

signals:
    void signalSaveUpdate(const QString& id, const QString& title, const QString& content, const QString& html);

public slots:
    void slotSaveUpdateButtonClicked();
    void slotRoleType(const QString& roleType);

private:
    void updateSaveButton();

    QString m_id, m_title, m_content, m_html; // as loaded
    QTextEdit* m_titleBox = nullptr;
    RichTextEdit* m_editor = nullptr;
    QPushButton* m_saveButton = nullptr;
    QLabel* m_status = nullptr;
    bool m_roleAllowsSaving = true;
    bool m_saving = false;
};
