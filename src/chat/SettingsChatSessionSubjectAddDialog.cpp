#include "chat/SettingsChatSessionSubjectAddDialog.h"

#include "hub/SingleApplication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SettingsChatSessionSubjectAddDialog::SettingsChatSessionSubjectAddDialog(QWidget* parent) : ChatDialogWidget(parent)
{
    m_label = new QLabel(tr("subject:"));
    m_text = new QLineEdit;
    m_save = new QPushButton(tr("save"));
    m_cancel = new QPushButton(tr("cancel"));
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_label);
    textRow->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    dialogLayout()->addLayout(textRow);
    dialogLayout()->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &SettingsChatSessionSubjectAddDialog::slotSaveButtonClicked);
    connect(m_cancel, &QPushButton::clicked, this, &SettingsChatSessionSubjectAddDialog::slotCancelButtonClicked);
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalChatSessionSubjectAdded, this,
                &SettingsChatSessionSubjectAddDialog::slotChatSessionSubjectAdded);
        connect(app, &SingleApplication::signalChatSessionSubjectUpdated, this,
                &SettingsChatSessionSubjectAddDialog::slotChatSessionSubjectUpdated);
        connect(app, &SingleApplication::signalWorkgroupError, this,
                &SettingsChatSessionSubjectAddDialog::slotWorkgroupError);
    }
}

void SettingsChatSessionSubjectAddDialog::openWith(int mode, bool edit, const QString& text)
{
    m_mode = mode;
    m_edit = edit;
    m_waiting = false;
    m_text->setText(text);
    m_save->setEnabled(true);
    showAndActivate();
}

void SettingsChatSessionSubjectAddDialog::openForCategory()
{
    openWith(NewCategory, false, QString());
}

void SettingsChatSessionSubjectAddDialog::openForSubcategory(const QString& parentId)
{
    m_parentId = parentId;
    openWith(NewSubcategory, false, QString());
}

void SettingsChatSessionSubjectAddDialog::openForSubject(const QString& parentId)
{
    m_parentId = parentId;
    openWith(NewSubject, false, QString());
}

void SettingsChatSessionSubjectAddDialog::openForEdit(const QString& id, const QString& text)
{
    m_subjectId = id;
    openWith(m_mode, true, text);
}

void SettingsChatSessionSubjectAddDialog::slotSaveButtonClicked()
{
    m_subjectText = m_text->text();
    if (!m_subjectText.trimmed().isEmpty()) {
        SingleApplication* app = appInstance();
        if (m_edit) {
            app->sendWorkgroupChatSessionSubjectUpdate(m_subjectId, m_subjectText);
        } else {
            m_sentParentId = m_mode == NewCategory ? QStringLiteral("0") : m_parentId;
            app->sendWorkgroupChatSessionSubjectAdd(m_sentParentId, m_subjectText);
        }
        m_waiting = true;
    }
    m_save->setEnabled(false);
}

void SettingsChatSessionSubjectAddDialog::slotCancelButtonClicked()
{
    m_waiting = false;
    close();
}

void SettingsChatSessionSubjectAddDialog::slotChatSessionSubjectAdded(const QString& parentid, const QString& id)
{
    // A reply that does not name the parent is taken as naming the one asked for.
    const QString parent = parentid.isEmpty() ? m_sentParentId : parentid;
    if (!m_waiting || m_edit || parent != m_sentParentId)
        return;
    m_waiting = false;
    emit signalAddSubject(parent, id, m_subjectText);
    close();
}

void SettingsChatSessionSubjectAddDialog::slotChatSessionSubjectUpdated(const QString& id)
{
    if (!m_waiting || !m_edit || (!id.isEmpty() && id != m_subjectId))
        return;
    m_waiting = false;
    emit signalEditSubject(m_subjectId, m_subjectText);
    close();
}

// The server refused the pending save: the agent may correct the text and save again.
void SettingsChatSessionSubjectAddDialog::slotWorkgroupError(const QString& element, const QString&)
{
    const QLatin1String expected(m_edit ? "chatsessionsubject-update" : "chatsessionsubject-add");
    if (!m_waiting || element != expected)
        return;
    m_waiting = false;
    m_save->setEnabled(true);
}
