/*
 * Builds the dialog from its Variant and carries an addition from the fields to the server and
 * back to the opener. Save copies the texts into the m_sent fields, sends them as human or robot
 * kind and sets m_waiting; the answer ends in added() or in the failure message. A kind must be
 * set before Save does anything.
 */
#include "visitor/KnowledgeAddDialog.h"

#include "hub/SingleApplication.h"
#include "visitor/KnowledgeMessageBox.h"
#include "visitor/KnowledgeRequests.h"
#include "visitor/RichTextEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

KnowledgeAddDialog::KnowledgeAddDialog(QWidget* parent, const Variant& variant, const QString& caption,
                                       const QString& secondLabel)
    : BaseDialogWidget(parent)
    , m_topLevel(variant.topLevel)
{
    setDialogTitle(caption);
    resize(variant.size);
    QVBoxLayout* body = dialogLayout();
    m_titleField = new QLineEdit;
    body->addWidget(new QLabel(tr("title:")));
    body->addWidget(m_titleField);
    body->addWidget(new QLabel(secondLabel));
    // Just one of the two editors is created and the other pointer stays null; the text helpers
    // below choose by m_richEdit.
    if (variant.richText) {
        m_richEdit = new RichTextEdit;
        body->addWidget(m_richEdit);
    } else {
        m_textEdit = new QTextEdit;
        body->addWidget(m_textEdit);
    }
    m_saveButton = new QPushButton(tr("save"));
    m_cancelButton = new QPushButton(tr("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();
    body->addLayout(buttons);
    connect(m_saveButton, &QPushButton::clicked, this, &KnowledgeAddDialog::slotSaveButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &KnowledgeAddDialog::slotCancelButtonClicked);
}

void KnowledgeAddDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

void KnowledgeAddDialog::setHumanKind()
{
    m_human = true;
    m_robot = false;
}

void KnowledgeAddDialog::setRobotKind()
{
    m_robot = true;
    m_human = false;
}

void KnowledgeAddDialog::showDialog()
{
    // Save is still disabled after a successful addition or a cancel while waiting, so showing the
    // dialog again is what enables it.
    m_saveButton->setEnabled(!m_waiting);
    showAndActivate();
}

QString KnowledgeAddDialog::contentText() const
{
    return m_richEdit ? m_richEdit->toPlainText() : m_textEdit->toPlainText();
}

QString KnowledgeAddDialog::htmlText() const
{
    return m_richEdit ? m_richEdit->toHtml() : m_textEdit->toHtml();
}

void KnowledgeAddDialog::clearFields()
{
    m_titleField->clear();
    if (m_richEdit)
        m_richEdit->clear();
    else
        m_textEdit->clear();
}

void KnowledgeAddDialog::slotSaveButtonClicked()
{
    if (m_waiting || (!m_human && !m_robot))
        return;
    const QString title = m_titleField->text();
    const QString content = contentText();
    // Trimming is only for this test; the texts are sent with their outer spaces.
    if (title.trimmed().isEmpty() || content.trimmed().isEmpty())
        return;
    // Copies are kept because the fields can be edited while the request is under way, and the
    // confirmation brings back only the id.
    m_sentTitle = title;
    m_sentContent = content;
    m_sentHtml = htmlText();
    const QString parentid = parentId();
    m_sentParentId = parentid;
    const bool human = m_human;
    m_waiting = true;
    m_saveButton->setEnabled(false);
    KnowledgeRequests::instance().send(
        human ? KnowledgeRequests::Kind::HumanAdd : KnowledgeRequests::Kind::RobotAdd, QString(), this,
        [&] {
            // The HTML goes with the human kind only. This lambda holds the locals by reference,
            // so it must run before the slot returns; the answer handlers below capture by value
            // because they run later.
            return human ? appInstance()->sendWorkgroupKnowledgeHumanAdd(parentid, title, content, m_sentHtml)
                         : appInstance()->sendWorkgroupKnowledgeRobotAdd(parentid, title, content);
        },
        [this, human](const QString& id) {
            if (human)
                slotKnowledgeHumanAdded(id);
            else
                slotKnowledgeRobotAdded(id);
        },
        [this](const QString& reason) {
            m_waiting = false;
            m_saveButton->setEnabled(true);
            showKnowledgeInformation(this, tr("promotion"), tr("the entry was not added: %1").arg(reason));
        });
}

void KnowledgeAddDialog::slotCancelButtonClicked()
{
    // Clearing the flag does not withdraw the request; it tells added() to leave the fields and
    // the window alone.
    m_waiting = false;
    close();
}

void KnowledgeAddDialog::slotKnowledgeRobotAdded(const QString& id)
{
    added(id, false);
}

void KnowledgeAddDialog::slotKnowledgeHumanAdded(const QString& id)
{
    added(id, true);
}

void KnowledgeAddDialog::added(const QString& id, bool human)
{
    // The entry exists on the server now: the opener shows it, also after a cancel.
    if (human)
        emitHumanAdded(m_sentParentId, id, m_sentTitle, m_sentContent, m_sentHtml);
    else
        emitRobotAdded(m_sentParentId, id, m_sentTitle, m_sentContent);
    // After a cancel the opener has been told above, but the texts stay in the fields.
    if (!m_waiting)
        return;
    m_waiting = false;
    clearFields();
    close();
}
