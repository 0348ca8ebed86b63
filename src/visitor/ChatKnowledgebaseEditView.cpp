/*
 * Loads one knowledge entry into two boxes and sends the edited text back. setKnowledge fills the
 * boxes, and the save slot reads them and hands the request to KnowledgeRequests, whose two
 * callbacks end the saving state. The save button depends on the role, a loaded id and no save
 * under way, so code that changes one of these must call updateSaveButton afterwards.
 */
#include "visitor/ChatKnowledgebaseEditView.h"

#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/Settings.h"
#include "visitor/KnowledgeMessageBox.h"
#include "visitor/KnowledgeRequests.h"
#include "visitor/KnowledgeRole.h"
#include "visitor/RichTextEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ChatKnowledgebaseEditView::ChatKnowledgebaseEditView(QWidget* parent) : QWidget(parent)
{
    m_titleBox = new QTextEdit;
    m_titleBox->setAcceptRichText(false);
    m_titleBox->setFixedHeight(50);
    m_editor = new RichTextEdit;
    m_saveButton = new QPushButton(tr("保存"));
    m_saveButton->setFixedWidth(150);
    m_status = new QLabel;
    m_status->setTextFormat(Qt::PlainText);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(m_saveButton);
    saveRow->addWidget(m_status);
    saveRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("标题")));
    layout->addWidget(m_titleBox);
    layout->addWidget(new QLabel(tr("内容")));
    layout->addWidget(m_editor);
    layout->addLayout(saveRow);

    connect(m_saveButton, &QPushButton::clicked, this, &ChatKnowledgebaseEditView::slotSaveUpdateButtonClicked);
    if (SingleApplication* app = appInstance()) {
        app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatKnowledgebaseEditView::slotRoleType);
        // A view opened after the announcement takes the role already known.
        if (!app->workgroupIdentity().role.isEmpty())
            slotRoleType(app->workgroupIdentity().role);
    }
    updateSaveButton();
}

// Replaces whatever the boxes hold, unsaved edits included. m_saving is left alone: a save still
// under way keeps the button disabled until its answer comes.
void ChatKnowledgebaseEditView::setKnowledge(const QString& id, const QString& title, const QString& content,
                                             const QString& html)
{
    m_id = id;
    m_title = title;
    m_content = content;
    m_html = html;
    m_titleBox->setPlainText(title);
    m_editor->setText(html);
    m_status->clear();
    updateSaveButton();
}

void ChatKnowledgebaseEditView::slotSaveUpdateButtonClicked()
{
    // The slot is public and can be called without the button, so it checks for itself that an
    // entry is loaded and no save is pending.
    if (m_id.isEmpty() || m_saving)
        return;
    // The callbacks work with these copies, since the boxes may hold other text or another entry
    // by the time the answer comes. signalSaveUpdate thus reports exactly what was sent.
    const QString id = m_id;
    const QString title = m_titleBox->toPlainText();
    const QString content = m_editor->toPlainText();
    const QString html = m_editor->toHtml();
    m_saving = true;
    m_status->setText(tr("saving..."));
    updateSaveButton();
    // On failure the boxes keep their text, so the user can press the button again.
    KnowledgeRequests::instance().send(
        KnowledgeRequests::Kind::HumanUpdate, id, this,
        [&] { return appInstance()->sendWorkgroupKnowledgeHumanUpdate(id, title, content, html); },
        [this, id, title, content, html](const QString&) {
            m_saving = false;
            m_status->setText(tr("saved"));
            updateSaveButton();
            emit signalSaveUpdate(id, title, content, html);
        },
        [this](const QString& reason) {
            m_saving = false;
            m_status->clear();
            updateSaveButton();
            showKnowledgeInformation(this, tr("promotion"), tr("the knowledge entry was not saved: %1").arg(reason));
        });
}

// With isDebug() the role is ignored and m_roleAllowsSaving stays true, as initialised.
void ChatKnowledgebaseEditView::slotRoleType(const QString& roleType)
{
    if (isDebug())
        return;
    m_roleAllowsSaving = mayEditKnowledge(roleType);
    updateSaveButton();
}

void ChatKnowledgebaseEditView::updateSaveButton()
{
    m_saveButton->setEnabled(m_roleAllowsSaving && !m_id.isEmpty() && !m_saving);
}
