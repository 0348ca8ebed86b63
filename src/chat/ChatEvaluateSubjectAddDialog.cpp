/*
 * Asks for one line of text and passes it on as a subject or an evaluation value, depending on the
 * mode set by openForMode. The evaluation dialog hears of either by signal; a subject also goes to
 * the server.
 */
#include "chat/ChatEvaluateSubjectAddDialog.h"

#include "hub/SingleApplication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ChatEvaluateSubjectAddDialog::ChatEvaluateSubjectAddDialog(QWidget* parent) : ChatDialogWidget(parent)
{
    // Qt::Dialog makes this a window of its own even though it has a parent.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_caption = new QLabel(tr("add type"));
    m_text = new QLineEdit;
    m_ok = new QPushButton(tr("ok"));
    m_cancel = new QPushButton(tr("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    QVBoxLayout* layout = dialogLayout();
    layout->addWidget(m_caption);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &ChatEvaluateSubjectAddDialog::slotOkButtonClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ChatEvaluateSubjectAddDialog::slotCancelButtonClicked);
}

void ChatEvaluateSubjectAddDialog::openForMode(Mode mode)
{
    m_mode = mode;
    m_text->clear();
    showAndActivate();
}

void ChatEvaluateSubjectAddDialog::slotOkButtonClicked()
{
    const QString text = m_text->text();
    // Blank input leaves the window open. Trimming serves this test only; the text is passed on as
    // typed.
    if (text.trimmed().isEmpty())
        return;
    if (m_mode == AddSubject) {
        // The "0" places the new subject at the top level.
        appInstance()->sendWorkgroupChatSessionSubjectAdd(QStringLiteral("0"), text);
        emit signalAddSubject(text);
    } else {
        emit signalAddEvaluate(text);
    }
    close();
}

void ChatEvaluateSubjectAddDialog::slotCancelButtonClicked()
{
    close();
}
