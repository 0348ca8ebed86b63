#pragma once

#include "basics/BaseDialogWidget.h"

#include <QSize>
#include <QString>

class QLineEdit;
class QPushButton;
class QTextEdit;
class RichTextEdit;

// The one design of the three dialogs that add a knowledge entry on the server (a category, a
// child category, an answer), in human or robot kind. Save sends the addition (refused while
// the title or the text is blank) and waits; the server's confirmation of that very request
// (KnowledgeRequests) hands the entry, with the texts that were sent and the new id, to the
// opener by the subclass's signal, empties the fields and closes. A refused or lost addition
// says so and leaves the dialog open with its texts. Cancel closes and keeps the texts.
class KnowledgeAddDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    struct Variant {
        QSize size;
        bool richText; // an answer: the rich-text editor
        bool topLevel; // the parent id sent is always "0"
    };

    void setHumanKind();
    void setRobotKind();
    void setParentId(const QString& parentid) { m_parentId = parentid; }
    QString parentId() const { return m_topLevel ? QStringLiteral("0") : m_parentId; }
    void showDialog();
    bool isWaiting() const { return m_waiting; }

public slots:
    void slotSaveButtonClicked();
    void slotCancelButtonClicked();
    void slotKnowledgeRobotAdded(const QString& id);
    void slotKnowledgeHumanAdded(const QString& id);

protected:
    KnowledgeAddDialog(QWidget* parent, const Variant& variant, const QString& caption, const QString& secondLabel);
    void paintEvent(QPaintEvent* event) override;

    virtual void emitHumanAdded(const QString& parentid, const QString& id, const QString& title,
                                const QString& content, const QString& html) = 0;
    virtual void emitRobotAdded(const QString& parentid, const QString& id, const QString& title,
                                const QString& content) = 0;

private:
    QString contentText() const;
    QString htmlText() const;
    void clearFields();
    void added(const QString& id, bool human);

    const bool m_topLevel;
    QLineEdit* m_titleField = nullptr;
    QTextEdit* m_textEdit = nullptr; // categories
    RichTextEdit* m_richEdit = nullptr; // answers
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_waiting = false;
    bool m_human = false;
    bool m_robot = false;
    QString m_parentId;
    // What the waiting request sent.
    QString m_sentParentId, m_sentTitle, m_sentContent, m_sentHtml;
};
