/*
 * Turns the base dialog's report of an added answer into a signal, one for the human kind and one
 * for the robot kind. The parent id leads in both, so the receiver knows where to insert the
 * answer; only the human signal carries the html beside the plain content.
 */
#pragma once

#include "visitor/KnowledgeAddDialog.h"

// Adds an answer (a title with a formatted text) below the category whose id the opener set.
class ChatKnowledgeBaseAddItemDialog : public KnowledgeAddDialog {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseAddItemDialog(QWidget* parent = nullptr);

signals:
    void signalAddHumanItem(const QString& parentid, const QString& id, const QString& title, const QString& content,
                            const QString& html);
    void signalAddRobotItem(const QString& parentid, const QString& id, const QString& title, const QString& content);

protected:
    void emitHumanAdded(const QString& parentid, const QString& id, const QString& title, const QString& content,
                        const QString& html) override
    {
        emit signalAddHumanItem(parentid, id, title, content, html);
    }
    void emitRobotAdded(const QString& parentid, const QString& id, const QString& title,
                        const QString& content) override
    {
        emit signalAddRobotItem(parentid, id, title, content);
    }
};
