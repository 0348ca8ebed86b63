/*
 * Runs one dialog in two modes, adding a category or renaming one; m_addMode picks the texts, the
 * request and the signal. showForAdd opens it for a new name, while for a rename the caller sets
 * the name and the id and then shows the dialog itself. The add button sends the trimmed name
 * through sendCUWChange. If the request went out, a signal follows and the dialog closes; if not,
 * it stays open with a notice.
 */
#include "visitor/ChatCUWAddCategory.h"

#include "basics/NamedLook.h"
#include "hub/SingleApplication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ChatCUWAddCategory::ChatCUWAddCategory(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_editTitle(tr("edit cuw category"))
    , m_editLabel(tr("edit category"))
    , m_editButton(tr("edit"))
    , m_addTitle(tr("add cuw category"))
    , m_addLabel(tr("add category"))
    , m_addButtonText(tr("add"))
{
    // Must come before the connections, since it creates the buttons they use.
    setupUi();
    connect(m_addButton, &QPushButton::clicked, this, &ChatCUWAddCategory::slotAddButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChatCUWAddCategory::slotCancelButtonClicked);
}

void ChatCUWAddCategory::setupUi()
{
    m_label = new QLabel(m_addLabel);
    m_label->setObjectName(QStringLiteral("cuwEditorLabel"));
    m_lineEdit = new QLineEdit;
    m_lineEdit->setObjectName(QStringLiteral("cuwCategoryName"));
    m_label->setBuddy(m_lineEdit);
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
    fieldRow->setSpacing(5);
    fieldRow->setContentsMargins(0, 10, 0, 10);
    fieldRow->addWidget(m_label);
    fieldRow->addWidget(m_lineEdit);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_addButton);
    buttonRow->addWidget(m_cancelButton);
    dialogLayout()->addLayout(fieldRow);
    dialogLayout()->addWidget(m_notice);
    dialogLayout()->addLayout(buttonRow);
    setDialogTitle(m_addTitle);
}

// Reads m_addMode, so callers set that first. It also hides the notice left by an earlier failed
// send.
void ChatCUWAddCategory::showMode()
{
    setDialogTitle(m_addMode ? m_addTitle : m_editTitle);
    m_label->setText(m_addMode ? m_addLabel : m_editLabel);
    m_addButton->setText(m_addMode ? m_addButtonText : m_editButton);
    m_notice->hide();
}

void ChatCUWAddCategory::showForAdd()
{
    m_addMode = true;
    m_lineEdit->clear();
    showMode();
    showAndActivate();
}

void ChatCUWAddCategory::setEditMode(const QString& text)
{
    m_addMode = false;
    m_lineEdit->setText(text);
    showMode();
}

// Needed for a rename only; adding a category ignores the id.
void ChatCUWAddCategory::setCategoryId(const QString& id)
{
    m_categoryId = id;
}

void ChatCUWAddCategory::slotAddButtonClicked()
{
    const QString text = m_lineEdit->text().trimmed();
    // A blank name leaves the dialog open without a notice.
    if (text.isEmpty())
        return;
    SingleApplication* app = appInstance();
    // One copy serves both the request and the signal, so they name the same category even if
    // setCategoryId is called during the send. The lambdas below hold references to these locals,
    // so a sender must run them before it returns and must not keep them.
    const QString id = m_categoryId;
    const bool sent = m_addMode ? sendCUWChange(m_changeSender, QStringLiteral("add-category"),
                                                [&] { return app->sendWorkgroupCUWCategoryAdd(text); })
                                : sendCUWChange(m_changeSender, QStringLiteral("update-category"),
                                                [&] { return app->sendWorkgroupCUWCategoryUpdate(id, text); });
    if (!sent) {
        m_notice->setText(tr("not connected to the server: nothing was sent"));
        m_notice->show();
        return;
    }
    // Emitted once the request has gone out, which does not mean that the server has accepted the
    // change.
    if (m_addMode)
        emit signalCategoryAdded(text);
    else
        emit signalCategoryUpdated(id, text);
    close();
}

void ChatCUWAddCategory::slotCancelButtonClicked()
{
    close();
}

void ChatCUWAddCategory::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
