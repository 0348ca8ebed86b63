/*
 * Lets a user browse and change the robot's knowledge entries. A click on the tree stores the
 * entry's id and fills the two text boxes; saving, deleting and adding below an entry start from
 * that id. Saves and deletions go out through KnowledgeRequests, whose success callbacks change
 * the tree, while additions come back as signals of the add dialogs. The tree is filled entry by
 * entry from query results, requested when the view is shown and again after a new connection.
 */
#include "visitor/ChatKnowledgeBaseRobotView.h"

#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "visitor/ChatKnowledgeBaseAddCategoryDialog.h"
#include "visitor/ChatKnowledgeBaseAddChildCategoryDialog.h"
#include "visitor/ChatKnowledgeBaseAddItemDialog.h"
#include "visitor/ChatKnowledgeBaseTreeItem.h"
#include "visitor/ChatKnowledgeBaseTreeView.h"
#include "visitor/KnowledgeMessageBox.h"
#include "visitor/KnowledgeRequests.h"
#include "visitor/KnowledgeTree.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

ChatKnowledgeBaseRobotView::ChatKnowledgeBaseRobotView(QWidget* parent)
    : QWidget(parent)
    , m_tree(new KnowledgeTree(KnowledgeTree::Kind::Robot, this))
{
    // Comes first because setupConnections and updateButtons use the buttons made here; it needs
    // the tree from the initializer list, whose view it places in the splitter.
    setupWidgets();
    m_addCategoryDialog = new ChatKnowledgeBaseAddCategoryDialog(this);
    m_addChildCategoryDialog = new ChatKnowledgeBaseAddChildCategoryDialog(this);
    m_addItemDialog = new ChatKnowledgeBaseAddItemDialog(this);
    // The dialogs must be in robot kind because setupConnections listens only to their robot
    // signals.
    m_addCategoryDialog->setRobotKind();
    m_addChildCategoryDialog->setRobotKind();
    m_addItemDialog->setRobotKind();
    setupConnections();
    updateButtons();
}

void ChatKnowledgeBaseRobotView::setupWidgets()
{
    m_addCategoryButton = new QPushButton(tr("add category"));
    m_addChildCategoryButton = new QPushButton(tr("add childcategory"));
    m_addItemButton = new QPushButton(tr("add knowledge item"));
    m_editButton = new QPushButton(tr("edit"));
    m_saveButton = new QPushButton(tr("save"));
    m_deleteButton = new QPushButton(tr("delete"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
         {m_addCategoryButton, m_addChildCategoryButton, m_addItemButton, m_editButton, m_saveButton, m_deleteButton})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_titleBox = new QTextEdit;
    // Formatting of pasted text is dropped on entry, matching the toPlainText call on saving.
    m_titleBox->setAcceptRichText(false);
    m_titleBox->setFixedHeight(50);
    m_contentBox = new QTextEdit;
    m_contentBox->setAcceptRichText(false);
    rightLayout->addWidget(new QLabel(tr("title")));
    rightLayout->addWidget(m_titleBox);
    rightLayout->addWidget(new QLabel(tr("content")));
    rightLayout->addWidget(m_contentBox);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_tree->view());
    splitter->addWidget(right);
    // Stretch is shared 1 to 3: of 400 extra pixels in width, about 100 go to the tree and 300 to
    // the text boxes.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);

    // The buttons, labels and boxes were made without a parent; installing this layout puts them
    // under the view, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);
}

void ChatKnowledgeBaseRobotView::setupConnections()
{
    connect(m_addCategoryButton, &QPushButton::clicked, this,
            &ChatKnowledgeBaseRobotView::slotAddCategoryButtonClicked);
    connect(m_addChildCategoryButton, &QPushButton::clicked, this,
            &ChatKnowledgeBaseRobotView::slotAddChildCategoryButtonClicked);
    connect(m_addItemButton, &QPushButton::clicked, this, &ChatKnowledgeBaseRobotView::slotAddItemButtonClicked);
    connect(m_editButton, &QPushButton::clicked, this, &ChatKnowledgeBaseRobotView::slotEditButtonClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &ChatKnowledgeBaseRobotView::slotSaveUpdateButtonClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &ChatKnowledgeBaseRobotView::slotDeleteButtonClicked);
    connect(m_addCategoryDialog, &ChatKnowledgeBaseAddCategoryDialog::signalAddRobotCategory, this,
            &ChatKnowledgeBaseRobotView::slotAddRobotCategory);
    connect(m_addChildCategoryDialog, &ChatKnowledgeBaseAddChildCategoryDialog::signalAddRobotChildCategory, this,
            &ChatKnowledgeBaseRobotView::slotAddRobotChildCategory);
    connect(m_addItemDialog, &ChatKnowledgeBaseAddItemDialog::signalAddRobotItem, this,
            &ChatKnowledgeBaseRobotView::slotAddRobotItem);
    connect(m_tree->view(), &ChatKnowledgeBaseTreeView::signalClicked, this,
            &ChatKnowledgeBaseRobotView::slotTreeViewClicked);
    // Without an application instance the view can still be built, but no query results or
    // connection signal reach it.
    if (SingleApplication* app = appInstance()) {
        app->backlog()->hear(&SingleApplication::signalKnowledgeRobotQueryResults, this,
                &ChatKnowledgeBaseRobotView::slotKnowledgeRobotQueryResults);
        // A new connection discards the tree and the selection, then marks the tree as not loaded.
        // A hidden view loads at its next show; a visible one gets no show event, so showEvent is
        // called directly.
        app->backlog()->hear(&SingleApplication::signalConnected, this, [this] {
            m_tree->clear();
            m_currentId.clear();
            m_loaded = false;
            updateButtons();
            if (isVisible())
                showEvent(nullptr);
        });
    }
}

void ChatKnowledgeBaseRobotView::showEvent(QShowEvent* event)
{
    // The event is null when the connection handler calls this, and the base class must not
    // receive that.
    if (event)
        QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before the request, so hiding and showing the view does not load again until a
    // connection resets the flag.
    m_loaded = true;
    m_tree->reload();
}

// Looks the entry up by id each time. The view keeps no pointer to an entry, since a deletion or a
// new connection can remove it from the tree.
ChatKnowledgeBaseTreeItem* ChatKnowledgeBaseRobotView::currentItem() const
{
    return m_currentId.isEmpty() ? nullptr : m_tree->item(m_currentId);
}

// Only adding below an entry depends on the selection here. Call this after each change of
// m_currentId; saving and deleting check the selection themselves when clicked.
void ChatKnowledgeBaseRobotView::updateButtons()
{
    const bool selected = currentItem() != nullptr;
    m_addChildCategoryButton->setEnabled(selected);
    m_addItemButton->setEnabled(selected);
}

void ChatKnowledgeBaseRobotView::showSelectionNeeded()
{
    appInstance()->showTrayMessage(tr("promotion"), tr("please select at least one category"));
}

void ChatKnowledgeBaseRobotView::slotAddCategoryButtonClicked()
{
    m_addCategoryDialog->showDialog();
}

void ChatKnowledgeBaseRobotView::slotAddChildCategoryButtonClicked()
{
    const ChatKnowledgeBaseTreeItem* current = currentItem();
    if (!current)
        return showSelectionNeeded();
    // The parent is settled when the dialog opens: slotAddRobotChildCategory takes it from the
    // dialog's signal, not from the selection at that moment.
    m_addChildCategoryDialog->setParentId(current->id());
    m_addChildCategoryDialog->showDialog();
}

void ChatKnowledgeBaseRobotView::slotAddItemButtonClicked()
{
    const ChatKnowledgeBaseTreeItem* current = currentItem();
    if (!current)
        return showSelectionNeeded();
    m_addItemDialog->setParentId(current->id());
    m_addItemDialog->showDialog();
}

void ChatKnowledgeBaseRobotView::slotSaveUpdateButtonClicked()
{
    const ChatKnowledgeBaseTreeItem* current = currentItem();
    if (!current)
        return showSelectionNeeded();
    // The id and texts are copied because the answer can come after the entry is gone or another
    // one fills the boxes.
    const QString id = current->id();
    const QString title = m_titleBox->toPlainText();
    const QString content = m_contentBox->toPlainText();
    // Blocks a second save while this one is pending; both callbacks below must enable the button
    // again.
    m_saveButton->setEnabled(false);
    // The sending lambda captures locals by reference, so it must run before this method returns.
    // The two result callbacks hold copies and may run later.
    KnowledgeRequests::instance().send(
        KnowledgeRequests::Kind::RobotUpdate, id, this,
        [&] { return appInstance()->sendWorkgroupKnowledgeRobotUpdate(id, title, content); },
        [this, id, title, content](const QString&) {
            m_saveButton->setEnabled(true);
            // Stores the texts that were sent, under the id they were sent for, whatever the boxes
            // show by now.
            m_tree->setTexts(id, title, content);
        },
        [this](const QString& reason) {
            m_saveButton->setEnabled(true);
            // The tree keeps its old texts and the boxes are left alone, so the user can try
            // again.
            showKnowledgeInformation(this, tr("promotion"), tr("the entry was not saved: %1").arg(reason));
        });
}

void ChatKnowledgeBaseRobotView::slotEditButtonClicked() { }

void ChatKnowledgeBaseRobotView::slotDeleteButtonClicked()
{
    const ChatKnowledgeBaseTreeItem* current = currentItem();
    if (!current)
        return;
    // Refused before any request is sent, so a branch has to be deleted from its lowest entries
    // upwards.
    if (current->hasChildren()) {
        showKnowledgeInformation(this, tr("promotion"), tr("please remove child items first"));
        return;
    }
    const QString id = current->id();
    KnowledgeRequests::instance().send(
        KnowledgeRequests::Kind::RobotDelete, id, this, [&] { return appInstance()->sendWorkgroupKnowledgeRobotDelete(id); },
        [this](const QString& deleted) {
            m_tree->remove(deleted);
            // The user may have moved on while waiting: if "a" is deleted after "b" was clicked,
            // the ids differ and the boxes keep showing "b".
            if (m_currentId == deleted) {
                m_currentId.clear();
                m_titleBox->clear();
                m_contentBox->clear();
                updateButtons();
            }
        },
        [this](const QString& reason) {
            showKnowledgeInformation(this, tr("promotion"), tr("the entry was not deleted: %1").arg(reason));
        });
}

void ChatKnowledgeBaseRobotView::slotAddRobotCategory(const QString& id, const QString& title, const QString& content)
{
    // A category has no parent entry, so "0" is passed as the parent id.
    m_tree->insertConfirmed(QStringLiteral("0"), id, title, content);
}

void ChatKnowledgeBaseRobotView::slotAddRobotChildCategory(const QString& parentid, const QString& id,
                                                           const QString& title, const QString& content)
{
    // A false result means the entry was not inserted, and the user gets the same tray message as
    // for a missing selection.
    if (!m_tree->insertConfirmed(parentid, id, title, content))
        showSelectionNeeded();
}

void ChatKnowledgeBaseRobotView::slotAddRobotItem(const QString& parentid, const QString& id, const QString& title,
                                                  const QString& content)
{
    slotAddRobotChildCategory(parentid, id, title, content);
}

void ChatKnowledgeBaseRobotView::slotTreeViewClicked(const QModelIndex& index)
{
    const ChatKnowledgeBaseTreeItem* entry = m_tree->itemAt(index);
    // A click that hits no entry keeps the previous selection and the text in the boxes.
    if (!entry)
        return;
    m_currentId = entry->id();
    m_titleBox->setPlainText(entry->title());
    m_contentBox->setPlainText(entry->content());
    updateButtons();
}

// The tracker hands each confirmation to the request it answers; these change nothing.
void ChatKnowledgeBaseRobotView::slotKnowledgeRobotAdded(const QString&) { }
void ChatKnowledgeBaseRobotView::slotKnowledgeRobotUpdated(const QString&) { }
void ChatKnowledgeBaseRobotView::slotKnowledgeRobotDeleted(const QString&) { }

void ChatKnowledgeBaseRobotView::slotKnowledgeRobotQueryResults(const QString& parentid, const QString& id,
                                                                const QString& title, const QString& content)
{
    // Each call brings one entry, with the parent id that tells the tree where it belongs.
    m_tree->addQueryResult(parentid, id, title, content);
}
