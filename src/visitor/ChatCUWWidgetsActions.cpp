// The canned responses tree: what the agent does with a row (menu, double click, add, edit,
// delete), the editors' results and the server's refusals.
#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"
#include "hub/AwaitedRequests.h"
#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"
#include "visitor/CUWSortFilterProxyModel.h"
#include "visitor/ChatCUWAddCategory.h"
#include "visitor/ChatCUWAddCategoryItem.h"
#include "visitor/ChatCUWItem.h"
#include "visitor/ChatCUWWidgets.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace {

QString tagOf(const ChatCUWItem* row)
{
    return row->data(CUWItemTagRole).toString();
}

// A row without a stored id, such as a group row, gives "0".
QString idOf(const ChatCUWItem* row)
{
    return QString::number(row->data(CUWItemIdRole).toInt());
}

} // namespace

// Maps the view's current index from the filter to the model. Returns null when nothing is
// current, so callers check it. The cast relies on every row of the model being made by makeRow.
ChatCUWItem* ChatCUWWidgets::currentRow() const
{
    const QModelIndex index = m_filter->mapToSource(currentIndex());
    return index.isValid() ? static_cast<ChatCUWItem*>(m_model->itemFromIndex(index)) : nullptr;
}

void ChatCUWWidgets::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first: it moves the current row to the one under the pointer, which
    // currentRow reads here and again when a menu action is triggered.
    QTreeView::mousePressEvent(event);
    ChatCUWItem* row = currentRow();
    if (event->button() != Qt::RightButton || !row)
        return;
    const QString tag = tagOf(row);
    QList<QAction*> actions;
    // Texts are tested before categories, so a text whose tag also begins with the category tag
    // still gets the text menu. A row that passes neither test gets no menu.
    if (tag.startsWith(CUWItemTag::mineCategoryItem) || tag.startsWith(CUWItemTag::localCategoryItem))
        actions = {m_addToEditBoxAction, m_editAction, m_deleteAction};
    else if (tag.startsWith(CUWItemTag::mineCategory))
        actions = {m_addAction, m_editAction, m_deleteAction};
    if (actions.isEmpty())
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cuwMenu"));
    // popup returns at once, so the menu has to delete itself when it closes. The actions belong
    // to the tree and outlive it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(actions);
    // The first action tells the text menu from the category menu. The default entry does the same
    // as a double click.
    if (actions.first() == m_addToEditBoxAction)
        menu->setDefaultAction(m_addToEditBoxAction);
    menu->popup(event->globalPos());
}

void ChatCUWWidgets::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    const ChatCUWItem* row = currentRow();
    // One test on the end of the tag covers the texts of all groups; a new kind of row whose tag
    // ends in "item" would be handed over as well.
    if (row && tagOf(row).endsWith(QLatin1String("item")))
        emit signalCUWItemDoubleClicked(row->data(CUWItemTextRole).toString());
}

void ChatCUWWidgets::slotAddToEditBoxActionTriggered()
{
    if (const ChatCUWItem* row = currentRow())
        emit signalCUWItemDoubleClicked(row->data(CUWItemTextRole).toString());
}

void ChatCUWWidgets::slotAddMessageActionTriggered()
{
    const ChatCUWItem* row = currentRow();
    if (!row)
        return;
    const QString tag = tagOf(row);
    // Exactly the own category tag opens the text editor for that category, and a tag that does
    // not begin with it opens the category editor. A tag that only begins with it opens nothing.
    if (!tag.startsWith(CUWItemTag::mineCategory)) {
        m_categoryEditor->showForAdd();
    } else if (tag.compare(CUWItemTag::mineCategory, Qt::CaseInsensitive) == 0) {
        m_itemEditor->showForAdd();
        m_itemEditor->setCategoryId(idOf(row));
        m_itemEditor->setLocal(false);
    }
}

void ChatCUWWidgets::slotEditMessageActionTriggered()
{
    ChatCUWItem* row = currentRow();
    if (!row)
        return;
    const QString tag = tagOf(row);
    const QString text = row->data(CUWItemTextRole).toString();
    const bool ownText = tag.compare(CUWItemTag::mineCategoryItem, Qt::CaseInsensitive) == 0;
    const bool localText = tag.compare(CUWItemTag::localCategoryItem, Qt::CaseInsensitive) == 0;
    // A persistent index follows the row while others come and go, and turns invalid when the row
    // is removed; slotCategoryItemUpdated relies on that.
    m_editedRow = QPersistentModelIndex(row->index());
    if (ownText || localText) {
        // The same editor serves adding and editing: it is opened as for adding, then given the
        // row's id and its present text.
        m_itemEditor->showForAdd();
        m_itemEditor->setItemId(idOf(row));
        m_itemEditor->setEditMode(text);
        m_itemEditor->setLocal(localText);
    } else if (tag.compare(CUWItemTag::mineCategory, Qt::CaseInsensitive) == 0) {
        m_categoryEditor->showForAdd();
        m_categoryEditor->setEditMode(text);
        m_categoryEditor->setCategoryId(idOf(row));
    }
}

void ChatCUWWidgets::slotDeleteMessageActionTriggered()
{
    const ChatCUWItem* row = currentRow();
    if (!row)
        return;
    // The answer comes later: the row is looked up again then (it may be gone).
    const QPersistentModelIndex asked(row->index());
    ask(m_sureDeleteText, [this, asked] {
        // The index is invalid if, say, another account logged in while the question was open and
        // its group was cleared; then nothing is deleted.
        if (asked.isValid())
            deleteRow(static_cast<ChatCUWItem*>(m_model->itemFromIndex(asked)));
    });
}

// An own row goes as soon as its request is out, without waiting for the answer; a local row goes
// once the store has deleted its entry. In both cases removeRow deletes the item, so row must not
// be used afterwards.
void ChatCUWWidgets::deleteRow(ChatCUWItem* row)
{
    const QString tag = tagOf(row);
    SingleApplication* app = appInstance();
    const bool ownText = tag.startsWith(CUWItemTag::mineCategoryItem);
    const bool ownCategory = !ownText && tag.startsWith(CUWItemTag::mineCategory);
    // Checked before anything is sent, so an own category with texts never reaches the server as a
    // deletion.
    if (ownCategory && row->rowCount() > 0) {
        inform(m_removeChildrenText);
        return;
    }
    if (ownText || ownCategory) {
        const QString id = idOf(row);
        const bool sent = ownText ? sendChange(QStringLiteral("delete-category-item"),
                                               [&] { return app->sendWorkgroupCUWItemDelete(id); })
                                  : sendChange(QStringLiteral("delete-category"),
                                               [&] { return app->sendWorkgroupCUWCategoryDelete(id); });
        if (!sent) {
            inform(tr("not connected to the server: nothing was deleted"));
            return;
        }
        removeRow(row);
    } else if (tag.startsWith(CUWItemTag::localCategoryItem)) {
        DatabaseManager* store = app->databaseManager();
        // A missing store and a failed deletion are treated alike: the row stays and the agent is
        // told.
        if (!store || !store->deleteCuw(row->data(CUWItemIdRole).toInt())) {
            inform(tr("the canned response could not be deleted from this computer"));
            return;
        }
        removeRow(row);
    }
}

// Takes the row out of the tree and out of the server indexes.
void ChatCUWWidgets::removeRow(ChatCUWItem* row)
{
    const QString tag = tagOf(row);
    QStandardItem* parent = row->parent();
    if (tag == CUWItemTag::mineCategory || tag == CUWItemTag::publicCategory) {
        // The category is found by its pointer, not by its stored number, so the key is the very
        // string the server sent. Its texts are indexed under that key and go with it.
        const QString key = m_serverCategories.key(row);
        m_serverCategories.remove(key);
        m_serverItems.remove(key);
    } else if (tag == CUWItemTag::mineCategoryItem || tag == CUWItemTag::publicCategoryItem) {
        // A text is indexed below its category's key, so the parent has to be looked up first.
        // Local texts match neither branch, as the server indexes do not hold them.
        const QString key = m_serverCategories.key(static_cast<ChatCUWItem*>(parent));
        auto items = m_serverItems.find(key);
        if (items != m_serverItems.end())
            items->remove(row->data(CUWItemIdRole).toInt());
    }
    // Last, because this deletes the item that the lookups above still read. The row must have a
    // parent; the three group rows have none.
    parent->removeRow(row->row());
}

// Nothing to do for this and the next signal: the new row comes with the hub's own signals,
// through slotCUWCategoryAdded and slotCUWCategoryItemAdded, which carry its id.
void ChatCUWWidgets::slotCategoryAdded(const QString&) { }

void ChatCUWWidgets::slotCategoryItemAdded(const QString&, const QString&) { }

void ChatCUWWidgets::slotCategoryUpdated(const QString& categoryId, const QString& content)
{
    // An id that is not in the tree is ignored. The stored text, the shown text and the tip are
    // changed together.
    if (ChatCUWItem* row = m_serverCategories.value(categoryId)) {
        row->setData(content, CUWItemTextRole);
        row->setText(content);
        row->setToolTip(plainToolTip(content));
    }
}

void ChatCUWWidgets::slotCategoryItemUpdated(const QString&, const QString& itemText)
{
    // The row is the one noted when the editor was opened, not one looked up by the id passed in.
    // If it has gone meanwhile, the result is dropped.
    if (!m_editedRow.isValid())
        return;
    auto* row = static_cast<ChatCUWItem*>(m_model->itemFromIndex(m_editedRow));
    if (tagOf(row).startsWith(CUWItemTag::localCategoryItem)) {
        DatabaseManager* store = appInstance()->databaseManager();
        // A local text is saved first and shown only if the store took it; the store is also given
        // the category, read from the parent row. An own text needs no saving here, as its editor
        // sends it through the change sender.
        if (!store || !store->updateCuw(row->data(CUWItemIdRole).toInt(), row->parent()->text(), itemText)) {
            inform(tr("the canned response could not be saved on this computer"));
            return;
        }
    }
    row->setText(itemText);
    row->setData(itemText, CUWItemTextRole);
    row->setToolTip(plainToolTip(itemText));
}

// AwaitedRequests answers with an identifier of the request, empty if nothing went out, hence the
// negation: an empty one gives false. A refusal comes later, through the handler.
bool ChatCUWWidgets::sendChange(const QString& element, const std::function<bool()>& send)
{
    return !m_changes
                ->send(element, send, {},
                       [this](const QString& condition) {
                           inform(tr("the server did not take the change of the canned responses (%1)")
                                      .arg(condition));
                       })
                .isEmpty();
}

void ChatCUWWidgets::inform(const QString& text)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, m_promotionText, text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("cuwMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The text can hold a condition named by the server; as plain text, any markup in it is shown
    // literally.
    box->setTextFormat(Qt::PlainText);
    fitMessageBoxToTitle(box);
    box->open();
}

// Returns while the question is still open, so onOk must hold its own copies of what it needs, as
// the persistent index in slotDeleteMessageActionTriggered does.
void ChatCUWWidgets::ask(const QString& text, std::function<void()> onOk)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, m_promotionText, text,
                                      QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setObjectName(QStringLiteral("cuwQuestion"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Any result but Ok, closing the box included, leaves things as they are.
    connect(box, &QMessageBox::finished, this, [onOk = std::move(onOk)](int result) {
        if (result == QMessageBox::Ok)
            onOk();
    });
    fitMessageBoxToTitle(box);
    box->open();
}
