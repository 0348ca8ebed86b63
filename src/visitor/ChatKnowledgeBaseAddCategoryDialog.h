/*
 * Turns the base dialog's report of an added entry into a signal, one for the human kind with html
 * and one for the robot kind without. The parent id is dropped on the way, as the human view files
 * the entry under "0" itself.
 */
#pragma once

#include "visitor/KnowledgeAddDialog.h"

// Adds a top-level category (parent id "0") to the knowledge base.
class ChatKnowledgeBaseAddCategoryDialog : public KnowledgeAddDialog {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseAddCategoryDialog(QWidget* parent = nullptr);

signals:
    void signalAddHumanCategory(const QString& id, const QString& title, const QString& content, const QString& html);
    void signalAddRobotCategory(const QString& id, const QString& title, const QString& content);

protected:
    void emitHumanAdded(const QString&, const QString& id, const QString& title, const QString& content,
                        const QString& html) override
    {
        emit signalAddHumanCategory(id, title, content, html);
    }
    void emitRobotAdded(const QString&, const QString& id, const QString& title, const QString& content) override
    {
        emit signalAddRobotCategory(id, title, content);
    }
};
