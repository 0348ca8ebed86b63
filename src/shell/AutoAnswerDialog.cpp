/*
 * Lets the agent edit the self-defined automatic answer. The constructor fills the text box from
 * the user's settings file, and the OK slot checks, stores, signals and closes in that order, so
 * listeners hear only of a text that has been saved.
 */
#include "AutoAnswerDialog.h"

#include "shell/ShellHub.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

AutoAnswerDialog::AutoAnswerDialog(ShellHub& hub, QWidget* parent)
    : BaseDialogWidget(parent)
    , m_hub(hub)
    , m_label(new QLabel(tr("auto answer"), this))
    , m_textEdit(new QTextEdit(this))
    , m_okButton(new QPushButton(tr("ok"), this))
    , m_cancelButton(new QPushButton(tr("cancel"), this))
{
    setDialogTitle(tr("Auto answer"));
    // Only plain text is stored, so formatting is dropped on pasting and the box shows just what
    // will be kept.
    m_textEdit->setAcceptRichText(false);
    QString stored;
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::AutoAnswerSelfDefineText), stored);
    m_textEdit->setPlainText(stored);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    dialogLayout()->addWidget(m_label);
    dialogLayout()->addWidget(m_textEdit);
    dialogLayout()->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, &AutoAnswerDialog::slotOkButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &AutoAnswerDialog::slotCancelButtonClicked);
}

void AutoAnswerDialog::slotOkButtonClicked()
{
    const QString text = m_textEdit->toPlainText();
    // Trimming serves the test alone: two blanks and a line break count as empty, while a text
    // with leading blanks is stored with them.
    if (text.trimmed().isEmpty())
        return;
    if (!writeConfigValue(userIniPath(), QLatin1String(ConfigKey::AutoAnswerSelfDefineText), text)) {
        m_hub.showInformation(this, tr("promotion"), tr("the auto answer could not be saved"));
        return;
    }
    emit signalAutoAnswerSelfDefineText(text);
    close();
}

// Writes nothing and sends no signal, so the stored text and the menu's choice stay as they were.
void AutoAnswerDialog::slotCancelButtonClicked()
{
    close();
}

void AutoAnswerDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
