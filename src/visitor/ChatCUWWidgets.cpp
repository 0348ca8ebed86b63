// The canned responses tree: construction, the rows from the server and the local store, the
// search, the account change. The agent's operations are in ChatCUWWidgetsActions.cpp.
#include "visitor/ChatCUWWidgets.h"

#include "hub/AwaitedRequests.h"
#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"
#include "visitor/CUWSortFilterProxyModel.h"
#include "visitor/ChatCUWAddCategory.h"
#include "visitor/ChatCUWAddCategoryItem.h"
#include "visitor/ChatCUWItem.h"
#include "visitor/ChatCUWItemDelegate.h"

#include <QAction>
#include <QStandardItemModel>

// The order matters: setupConnections links the actions and editors that setupView makes, and the
// slots are connected before the first local rows are read.
ChatCUWWidgets::ChatCUWWidgets(QWidget* parent)
    : QTreeView(parent)
    , m_promotionText(tr("promotion"))
    , m_removeChildrenText(tr("please remove child items first"))
    , m_sureDeleteText(tr("are you sure to delete this item ?"))
{
    setupView();
    expandAll();
    setupConnections();
    if (!appInstance())
        return; // a view without the application (a window shown on its own) has no rows
    // Noted before the rows are read, so that slotConnected for the same account leaves the local
    // group as it is.
    m_localRowsUser = appInstance()->username();
    loadLocalItems();
}

void ChatCUWWidgets::setupView()
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    setHeaderHidden(true);

    m_model = new QStandardItemModel(this);
    m_filter = new CUWSortFilterProxyModel(this);
    m_filter->setSourceModel(m_model);
    // The view shows the filter, not the model, so the view's own indexes belong to the filter and
    // must go through mapToSource before m_model can use them, as currentRow does.
    setModel(m_filter);

    m_mineRoot = makeRow(tr("mine"), CUWItemTag::mine);
    m_publicRoot = makeRow(tr("public(edit in webadmin)"), CUWItemTag::publicGroup);
    m_localRoot = makeRow(tr("local machine"), CUWItemTag::local);
    for (ChatCUWItem* root : {m_mineRoot, m_publicRoot, m_localRoot}) {
        // makeRow gives every row its text as the tip; the three group rows go without one.
        root->setToolTip(QString());
        m_model->appendRow(root);
    }

    m_addToEditBoxAction = new QAction(tr("add to edit box"), this);
    m_addAction = new QAction(tr("add"), this);
    m_editAction = new QAction(tr("edit"), this);
    m_deleteAction = new QAction(tr("delete"), this);
    m_categoryEditor = new ChatCUWAddCategory(this);
    m_itemEditor = new ChatCUWAddCategoryItem(this);
    setItemDelegate(new ChatCUWItemDelegate(this));

    // Rows arrive one by one; the tree is expanded once they have.
    m_expandTimer.setSingleShot(true);
    // Zero milliseconds means the next turn of the event loop. Each scheduleExpand restarts the
    // timer, so fifty rows delivered in one turn cost one expandAll instead of fifty.
    m_expandTimer.setInterval(0);
    connect(&m_expandTimer, &QTimer::timeout, this, &QTreeView::expandAll);
}

void ChatCUWWidgets::setupConnections()
{
    // Without the application only the menu actions and the editors are connected.
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalCategoryReceived, this, &ChatCUWWidgets::slotCUWCategoryReceived);
        connect(app, &SingleApplication::signalCategoryItemReceived, this,
                &ChatCUWWidgets::slotCUWCategoryItemReceived);
        connect(app, &SingleApplication::signalCategoryAdded, this, &ChatCUWWidgets::slotCUWCategoryAdded);
        connect(app, &SingleApplication::signalCategoryItemAdded, this, &ChatCUWWidgets::slotCUWCategoryItemAdded);
        connect(app, &SingleApplication::signalConnected, this, &ChatCUWWidgets::slotConnected);
    }

    m_changes = new AwaitedRequests(this);
    // The editors send through this function, so their changes are tracked in the same m_changes
    // as deletions and a refusal is reported by sendChange.
    auto sender = [this](const QString& element, const std::function<bool()>& send) {
        return sendChange(element, send);
    };
    m_categoryEditor->setChangeSender(sender);
    m_itemEditor->setChangeSender(sender);

    connect(m_addToEditBoxAction, &QAction::triggered, this, &ChatCUWWidgets::slotAddToEditBoxActionTriggered);
    connect(m_addAction, &QAction::triggered, this, &ChatCUWWidgets::slotAddMessageActionTriggered);
    connect(m_editAction, &QAction::triggered, this, &ChatCUWWidgets::slotEditMessageActionTriggered);
    connect(m_deleteAction, &QAction::triggered, this, &ChatCUWWidgets::slotDeleteMessageActionTriggered);

    connect(m_categoryEditor, &ChatCUWAddCategory::signalCategoryAdded, this, &ChatCUWWidgets::slotCategoryAdded);
    connect(m_categoryEditor, &ChatCUWAddCategory::signalCategoryUpdated, this, &ChatCUWWidgets::slotCategoryUpdated);
    connect(m_itemEditor, &ChatCUWAddCategoryItem::signalCategoryItemAdded, this,
            &ChatCUWWidgets::slotCategoryItemAdded);
    connect(m_itemEditor, &ChatCUWAddCategoryItem::signalCategoryItemUpdated, this,
            &ChatCUWWidgets::slotCategoryItemUpdated);
}

// Makes a row that belongs to nobody until it is appended. The text is stored twice: as the
// display text and in CUWItemTextRole, which double click and edit read; a change of text must set
// both, and the tip too.
ChatCUWItem* ChatCUWWidgets::makeRow(const QString& text, const QString& tag)
{
    auto* row = new ChatCUWItem(text);
    row->setData(text, CUWItemTextRole);
    row->setData(tag, CUWItemTagRole);
    row->setToolTip(plainToolTip(text));
    return row;
}

void ChatCUWWidgets::scheduleExpand()
{
    m_expandTimer.start();
}

// Only appends. To read the group again, empty m_localRoot and m_localCategories first, as
// slotConnected does, or every text would appear twice. It needs the application; without a store
// the group stays as it is.
void ChatCUWWidgets::loadLocalItems()
{
    DatabaseManager* store = appInstance()->databaseManager();
    if (!store)
        return;
    const QString me = appInstance()->username();
    for (const CuwTableRow& entry : store->cuwEntries()) {
        // Another agent's texts on this computer stay theirs.
        if (!entry.username.isEmpty() && entry.username != me)
            continue;
        // A category row is made at its first text: entries of the categories A, B, A give two
        // rows, A holding two texts.
        ChatCUWItem* category = m_localCategories.value(entry.category);
        if (!category) {
            category = makeRow(entry.category, CUWItemTag::localCategory);
            m_localRoot->appendRow(category);
            m_localCategories.insert(entry.category, category);
        }
        ChatCUWItem* text = makeRow(entry.content, CUWItemTag::localCategoryItem);
        // The store's id, which deleteRow and slotCategoryItemUpdated need to change the same
        // entry.
        text->setData(entry.id, CUWItemIdRole);
        category->appendRow(text);
    }
    scheduleExpand();
}

void ChatCUWWidgets::slotCUWCategoryReceived(const QString& type, const QString& cateId, const QString& cateText)
{
    // The server's empty answer (no category at all) names no id.
    if (cateId.isEmpty() || m_serverCategories.contains(cateId) || m_hiddenCategories.contains(cateId))
        return;
    QString tag;
    ChatCUWItem* root = nullptr;
    // The type decides both the group and the tag, whatever its case; the tag later decides the
    // menu and whether the row can be changed.
    if (type.compare(CUWItemTag::publicGroup, Qt::CaseInsensitive) == 0) {
        tag = CUWItemTag::publicCategory;
        root = m_publicRoot;
    } else if (type.compare(CUWItemTag::mine, Qt::CaseInsensitive) == 0) {
        tag = CUWItemTag::mineCategory;
        root = m_mineRoot;
    } else {
        // Once noted here, the id is passed over at the top of this slot, even if it comes again
        // with a known type, until clearServerRows empties the set.
        m_hiddenCategories.insert(cateId);
        return;
    }
    ChatCUWItem* row = makeRow(cateText, tag);
    // The row keeps the id as a number and the index keeps it as the string received. idOf turns
    // the number back into a string, which matches the index for plain decimal ids such as "42".
    row->setData(cateId.toInt(), CUWItemIdRole);
    root->appendRow(row);
    m_serverCategories.insert(cateId, row);
    scheduleExpand();
}

void ChatCUWWidgets::slotCUWCategoryAdded(const QString& content, const QString& categoryid)
{
    // An added category is filed as the agent's own. The signal names the content first and the id
    // second, so the two are swapped here.
    slotCUWCategoryReceived(CUWItemTag::mine, categoryid, content);
}

void ChatCUWWidgets::slotCUWCategoryItemReceived(const QString& categoryId, const QString& itemId,
                                                 const QString& itemText)
{
    // The server's empty answer (a category without texts) names no text.
    if (itemId.isEmpty())
        return;
    const int id = itemId.toInt();
    // constFind instead of operator[], which would leave an empty entry for a category that is not
    // known.
    const auto known = m_serverItems.constFind(categoryId);
    if (known != m_serverItems.constEnd() && known->contains(id))
        return;
    // A text has to come after its category. A dropped text is not recorded, so it is still
    // accepted if it is delivered again once the category is there.
    ChatCUWItem* category = m_serverCategories.value(categoryId);
    if (!category)
        return;
    // The signal does not say whose text it is; the kind follows from the category row above it.
    const bool isPublic = category->data(CUWItemTagRole).toString() == CUWItemTag::publicCategory;
    ChatCUWItem* row = makeRow(itemText, isPublic ? CUWItemTag::publicCategoryItem : CUWItemTag::mineCategoryItem);
    row->setData(id, CUWItemIdRole);
    category->appendRow(row);
    m_serverItems[categoryId].insert(id, row);
    scheduleExpand();
}

void ChatCUWWidgets::slotCUWCategoryItemAdded(const QString& content, const QString& categoryid,
                                              const QString& categoryitemid)
{
    // The same path as a queried text, so an id already in the tree gives no second row.
    slotCUWCategoryItemReceived(categoryid, categoryitemid, content);
}

void ChatCUWWidgets::setFilterText(const QString& text)
{
    m_filter->setFilterText(text);
    // The tree is expanded right here, since rows brought back by the filter would be collapsed;
    // an expansion still waiting would only repeat the work.
    m_expandTimer.stop();
    expandAll();
}

// Another account's own and public rows are not this agent's; its local rows are read again.
void ChatCUWWidgets::slotConnected()
{
    const QString me = appInstance()->username();
    // A reconnect of the same account keeps the rows, and the receiving slots ignore ids they
    // already hold. If ann logs in, reconnects and then bob logs in, the server rows are cleared
    // at the first and third connection.
    if (me != m_serverRowsUser) {
        clearServerRows();
        m_serverRowsUser = me;
    }
    if (me != m_localRowsUser) {
        // Removing the rows deletes the items, so the pointers in m_localCategories must go before
        // the group is filled again.
        m_localRoot->removeRows(0, m_localRoot->rowCount());
        m_localCategories.clear();
        m_localRowsUser = me;
        loadLocalItems();
    }
}

void ChatCUWWidgets::clearServerRows()
{
    m_mineRoot->removeRows(0, m_mineRoot->rowCount());
    m_publicRoot->removeRows(0, m_publicRoot->rowCount());
    // These indexes point to items that have just been deleted; a lookup left in them would return
    // a dead row. The hidden ids go too, so that the next account's categories are judged afresh.
    m_serverCategories.clear();
    m_serverItems.clear();
    m_hiddenCategories.clear();
}
