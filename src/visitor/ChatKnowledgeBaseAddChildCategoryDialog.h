/*
 * Turns the base dialog's report of an added child category into a signal, one for the human kind
 * with html and one for the robot kind without. Both pass the parent id on first, so that the
 * receiver inserts the entry below the category the dialog was opened for, rather than below the
 * present selection.
 */
#pragma once

#include "visitor/KnowledgeAddDialog.h"

// Adds a category below the category whose id the opener set (setParentId).
class ChatKnowledgeBaseAddChildCategoryDialog : public KnowledgeAddDialog {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseAddChildCategoryDialog(QWidget* parent = nullptr);

signals:
    void signalAddHumanChildCategory(const QString& parentid, const QString& id, const QString& title,
                                     const QString& content, const QString& html);
    void signalAddRobotChildCategory(const QString& parentid, const QString& id, const QString& title,
                                     const QString& content);

protected:
    void emitHumanAdded(const QString& parentid, const QString& id, const QString& title, const QString& content,
                        const QString& html) override
    {
        emit signalAddHumanChildCategory(parentid, id, title, content, html);
    }
    void emitRobotAdded(const QString& parentid, const QString& id, const QString& title,
                        const QString& content) override
    {
        emit signalAddRobotChildCategory(parentid, id, title, content);
    }
};
