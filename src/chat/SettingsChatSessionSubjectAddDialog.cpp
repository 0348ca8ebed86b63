/*
 * Runs one add or rename at a time through a single form. The openFor methods record the target
 * and go through openWith, which resets the form; saving then hands AwaitedRequests the send
 * function and the callbacks for its outcome. A successful add needs two steps in order: the
 * added-subject signal stores the new id in m_replyId, then the request's answer passes it on in
 * signalAddSubject. Closing the dialog drops the awaited request.
 */
#include "chat/SettingsChatSessionSubjectAddDialog.h"

#include "chat/ChatInformationBox.h"
#include "hub/AwaitedRequests.h"
#include "hub/SingleApplication.h"

#include <QCloseEvent>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

SettingsChatSessionSubjectAddDialog::SettingsChatSessionSubjectAddDialog(QWidget* parent)
    : ChatDialogWidget(parent)
    , m_requests(new AwaitedRequests(this))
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
    }
}

// Common end of the openFor methods. It leaves m_parentId and m_subjectId alone, so the caller
// first sets the one its request needs.
void SettingsChatSessionSubjectAddDialog::openWith(int mode, bool edit, const QString& text)
{
    m_mode = mode;
    m_edit = edit;
    m_requests->forget(); // opened afresh: an earlier save's answer is no longer awaited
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
    // A rename keeps the earlier mode, which has no effect on it: the save looks at m_edit first
    // and then names the subject by id alone.
    openWith(m_mode, true, text);
}

bool SettingsChatSessionSubjectAddDialog::isWaiting() const
{
    return m_requests->isWaiting();
}

void SettingsChatSessionSubjectAddDialog::slotSaveButtonClicked()
{
    // Disabled before sending, so that a second click cannot send the same request twice.
    m_save->setEnabled(false);
    const QString text = m_text->text();
    SingleApplication* app = appInstance();
    if (text.trimmed().isEmpty() || !app)
        return;
    // The server refused the save: the agent may correct the text and save again.
    auto refused = [this](const QString&) { m_save->setEnabled(true); };
    QString sent;
    if (m_edit) {
        // Copied by value, because the answer comes later and must relay what was sent, even if
        // the field has been edited since.
        const QString id = m_subjectId;
        sent = m_requests->send(
            QStringLiteral("chatsessionsubject-update"),
            [&] { return app->sendWorkgroupChatSessionSubjectUpdate(id, text); },
            [this, id, text] {
                emit signalEditSubject(id, text);
                close();
            },
            refused, [this] { m_save->setEnabled(true); });
    } else {
        // A new category goes under "0", the top level, so an m_parentId left from an earlier
        // opening is ignored; the other modes send the id they were opened with.
        const QString parent = m_mode == NewCategory ? QStringLiteral("0") : m_parentId;
        sent = m_requests->send(
            QStringLiteral("chatsessionsubject-add"),
            [&] { return app->sendWorkgroupChatSessionSubjectAdd(parent, text); },
            [this, parent, text] {
                // The exchange empties m_replyId as it is read, so this id cannot be reported
                // again for a later add.
                emit signalAddSubject(parent, std::exchange(m_replyId, QString()), text);
                close();
            },
            refused, [this] { m_save->setEnabled(true); });
    }
    if (sent.isEmpty()) { // not sent (no connection): the text stays, to be saved once connected
        m_save->setEnabled(true);
        showNotDone(this);
    }
}

void SettingsChatSessionSubjectAddDialog::slotCancelButtonClicked()
{
    close();
}

void SettingsChatSessionSubjectAddDialog::closeEvent(QCloseEvent* event)
{
    m_requests->forget(); // a later answer does nothing here
    ChatDialogWidget::closeEvent(event);
}

// Every add result comes here; its answer, right after it, names the request it is for.
void SettingsChatSessionSubjectAddDialog::slotChatSessionSubjectAdded(const QString&, const QString& id)
{
    m_replyId = id;
}
