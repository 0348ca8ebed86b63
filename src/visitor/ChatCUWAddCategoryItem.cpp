/*
 * Edits one canned text, with three possible outcomes for the add button: a new own text is sent
 * under its category id, a changed own text is sent under its item id, and a changed local text is
 * reported by signal only. Which one applies depends on m_addMode, m_local and the ids, so the
 * caller sets these before the user can confirm. A request that did not go out keeps the dialog
 * open with a notice; otherwise a signal is emitted and the dialog closes.
 */
#include "visitor/ChatCUWAddCategoryItem.h"

#include "basics/NamedLook.h"
#include "hub/SingleApplication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ChatCUWAddCategoryItem::ChatCUWAddCategoryItem(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_addTitle(tr("add cuw item"))
    , m_addLabel(tr("add category item"))
    , m_addButtonText(tr("add"))
    , m_editTitle(tr("edit cuw item"))
    , m_editLabel(tr("edit category item"))
    , m_editButton(tr("edit"))
{
    setupUi();
    connect(m_addButton, &QPushButton::clicked, this, &ChatCUWAddCategoryItem::slotAddButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChatCUWAddCategoryItem::slotCancelButtonClicked);
}

void ChatCUWAddCategoryItem::setupUi()
{
    m_label = new QLabel(m_addLabel);
    m_label->setObjectName(QStringLiteral("cuwEditorLabel"));
    m_textEdit = new QTextEdit;
    m_textEdit->setObjectName(QStringLiteral("cuwItemText"));
    m_addButton = new QPushButton(m_addButtonText);
    setNamedLook(m_addButton, QStringLiteral("loginGreenButton"));
    m_addButton->setFlat(true);
    m_cancelButton = new QPushButton(tr("cancel"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setFlat(true);
    for (QPushButton* button : {m_addButton, m_cancelButton})
        button->setFixedSize(80, 25);
    m_notice = new QLabel;
    m_notice->setObjectName(QStringLiteral("cuwEditorNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(QStringLiteral("color: rgb(200, 40, 40);"));
    m_notice->hide();

    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(m_label);
    fieldRow->addWidget(m_textEdit);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_addButton);
    buttonRow->addWidget(m_cancelButton);
    dialogLayout()->addLayout(fieldRow);
    dialogLayout()->addWidget(m_notice);
    dialogLayout()->addLayout(buttonRow);
    setDialogTitle(m_addTitle);
}

void ChatCUWAddCategoryItem::showMode()
{
    setDialogTitle(m_addMode ? m_addTitle : m_editTitle);
    m_label->setText(m_addMode ? m_addLabel : m_editLabel);
    m_addButton->setText(m_addMode ? m_addButtonText : m_editButton);
    m_notice->hide();
}

// Resets the mode, the local flag and the field but not m_categoryId, so a new text goes to the
// category set last unless setCategoryId is called.
void ChatCUWAddCategoryItem::showForAdd()
{
    m_addMode = true;
    m_local = false;
    m_textEdit->clear();
    showMode();
    showAndActivate();
}

// Leaves the local flag and the ids alone. After an add the flag is false, so editing a local text
// also needs setLocal(true).
void ChatCUWAddCategoryItem::setEditMode(const QString& text)
{
    // The stored text is shown as it is, never read as markup.
    m_textEdit->setPlainText(text);
    m_addMode = false;
    showMode();
}

void ChatCUWAddCategoryItem::setCategoryId(const QString& id)
{
    m_categoryId = id;
}

void ChatCUWAddCategoryItem::setItemId(const QString& id)
{
    m_itemId = id;
}

void ChatCUWAddCategoryItem::setLocal(bool local)
{
    m_local = local;
}

// Leaves the typed text in place and the dialog open, so the user can try again.
void ChatCUWAddCategoryItem::refuseNotSent()
{
    m_notice->setText(tr("not connected to the server: nothing was sent"));
    m_notice->show();
}

void ChatCUWAddCategoryItem::slotAddButtonClicked()
{
    // Only the ends are trimmed; line breaks inside the text stay.
    const QString text = m_textEdit->toPlainText().trimmed();
    if (m_addMode) {
        const QString category = m_categoryId.trimmed();
        if (category.isEmpty() || text.isEmpty())
            return;
        // The lambda refers to the local category and text, so the sender has to call it before
        // returning.
        if (!sendCUWChange(m_changeSender, QStringLiteral("add-category-item"),
                           [&] { return appInstance()->sendWorkgroupCUWCategoryItemAdd(category, text); })) {
            refuseNotSent();
            return;
        }
        emit signalCategoryItemAdded(category, text);
        close();
        return;
    }
    if (text.isEmpty())
        return;
    // A local text, or one with a blank id, skips the request and goes straight to the signal.
    // That is why changing a local text works without a connection.
    if (!m_local && !m_itemId.trimmed().isEmpty()) {
        const QString id = m_itemId;
        if (!sendCUWChange(m_changeSender, QStringLiteral("update-category-item"),
                           [&] { return appInstance()->sendWorkgroupCUWItemUpdate(id, text); })) {
            refuseNotSent();
            return;
        }
    }
    // The first argument is the item's id here, whereas signalCategoryItemAdded carries the
    // category's id.
    emit signalCategoryItemUpdated(m_itemId, text);
    close();
}

void ChatCUWAddCategoryItem::slotCancelButtonClicked()
{
    close();
}

void ChatCUWAddCategoryItem::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
