/*
 * Lists a notice's attachments in a sortable table and turns clicks on a row's buttons into
 * signals. The cells are the only store: attachmentAt reads an attachment back from them, hidden
 * columns included. Since sorting moves rows, m_rowOfButton ties a button to its row's id cell
 * instead of a row number, and the cell is asked for its current row at the click. The hash does
 * not own the cells, so its entries are dropped before the rows are deleted.
 */
#include "collab/NoticeAttachmentTable.h"

#include "basics/FramelessTitleBar.h"
#include "composer/Downloader.h"
#include "hub/SingleApplication.h"
#include "storage/OutsideText.h"
#include "storage/SafeLink.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

namespace {

constexpr int kRowHeight = 40;
constexpr int kButtonHeight = 20;

// Leaving out Qt::ItemIsEditable makes the cell itself read-only, whatever edit triggers the view
// has.
QTableWidgetItem* textItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

NoticeAttachmentTable::NoticeAttachmentTable(const QString& urlHeader, bool withDelete, QWidget* parent)
    : QTableWidget(0, 5, parent)
    , m_withDelete(withDelete)
{
    setHorizontalHeaderLabels({QStringLiteral("ID"), tr("文件名"), tr("文件大小"), urlHeader, tr("操作")});
    setColumnHidden(IdColumn, true);
    // Hidden columns still hold their cells, and attachmentAt and hasUrl read the address from
    // here.
    setColumnHidden(UrlColumn, true);
    setColumnWidth(FileNameColumn, 100);
    setColumnWidth(UrlColumn, 100);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows stay in the order they came until a header is clicked.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's current section, so the indicator has to be
    // cleared before this call.
    setSortingEnabled(true);
}

void NoticeAttachmentTable::addAttachment(const NoticeAttachment& attachment)
{
    // Sorting would move the row while its cells are set: it is switched off meanwhile.
    setSortingEnabled(false);
    const int row = rowCount();
    insertRow(row);
    setRowHeight(row, kRowHeight);
    // Kept in a variable because the buttons made below are registered with this cell as their
    // anchor.
    auto* idItem = textItem(attachment.id);
    setItem(row, IdColumn, idItem);
    // The name shows in the order it is stored (no direction trick on its extension); the row
    // keeps it as it came.
    auto* nameItem = textItem(outsideFileName(attachment.filename));
    nameItem->setData(Qt::UserRole, attachment.filename);
    setItem(row, FileNameColumn, nameItem);
    setItem(row, FileBytesColumn, textItem(attachment.filebytes));
    setItem(row, UrlColumn, textItem(attachment.url));

    auto* actions = new QWidget;
    auto* layout = new QHBoxLayout(actions);
    layout->setContentsMargins(2, 0, 2, 0);
    if (m_withDelete) {
        auto* remove = new QPushButton(tr("删除"), actions);
        remove->setObjectName(QStringLiteral("deleteButton"));
        remove->setFixedHeight(kButtonHeight);
        // A row added after setDeleteEnabled takes over the state that was set then.
        remove->setEnabled(m_deleteEnabled);
        connect(remove, &QPushButton::clicked, this, &NoticeAttachmentTable::slotDeleteButtonClicked);
        m_rowOfButton.insert(remove, idItem);
        layout->addWidget(remove);
    }
    auto* download = new QPushButton(tr("下载"), actions);
    download->setObjectName(QStringLiteral("downloadButton"));
    download->setFixedHeight(kButtonHeight);
    if (!m_withDelete) // a received notice's window, activated while the agent may be typing
        FramelessTitleBar::makeClickOnly({download});
    connect(download, &QPushButton::clicked, this, &NoticeAttachmentTable::slotDownloadButtonClicked);
    m_rowOfButton.insert(download, idItem);
    layout->addWidget(download);
    // The table takes ownership of the widget. This has to happen while sorting is off, when `row`
    // still names the new row.
    setCellWidget(row, ActionColumn, actions);
    // If a sort column is chosen, the table sorts here, and `row` may then belong to another
    // attachment.
    setSortingEnabled(true);
}

NoticeAttachment NoticeAttachmentTable::attachmentAt(int row) const
{
    // A missing cell reads as an empty text, so a partly filled row does no harm.
    auto text = [&](int column) { return item(row, column) ? item(row, column)->text() : QString(); };
    const QString name =
        item(row, FileNameColumn) ? item(row, FileNameColumn)->data(Qt::UserRole).toString() : QString();
    return {text(IdColumn), name, text(FileBytesColumn), text(UrlColumn)};
}

QVector<NoticeAttachment> NoticeAttachmentTable::attachments() const
{
    QVector<NoticeAttachment> rows;
    for (int row = 0; row < rowCount(); ++row)
        rows << attachmentAt(row);
    return rows;
}

bool NoticeAttachmentTable::hasUrl(const QString& url) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (item(row, UrlColumn) && item(row, UrlColumn)->text() == url)
            return true;
    return false;
}

void NoticeAttachmentTable::clearAttachments()
{
    // Emptied first, because setRowCount deletes the id cells that the hash points to.
    m_rowOfButton.clear();
    setRowCount(0);
}

void NoticeAttachmentTable::setDeleteEnabled(bool enabled)
{
    // Remembered as well as applied, since addAttachment uses it for new rows and
    // slotDeleteButtonClicked checks it again.
    m_deleteEnabled = enabled;
    for (int row = 0; row < rowCount(); ++row)
        if (QPushButton* button = deleteButton(row))
            button->setEnabled(enabled);
}

QPushButton* NoticeAttachmentTable::rowButton(int row, const char* name) const
{
    QWidget* actions = cellWidget(row, ActionColumn);
    // The lookup goes by object name, so the names set in addAttachment must match those passed by
    // deleteButton and downloadButton.
    return actions ? actions->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

QPushButton* NoticeAttachmentTable::deleteButton(int row) const
{
    return rowButton(row, "deleteButton");
}

QPushButton* NoticeAttachmentTable::downloadButton(int row) const
{
    return rowButton(row, "downloadButton");
}

// Gives -1 for a button that is not registered, including the null sender of a slot that was
// called directly rather than by a signal.
int NoticeAttachmentTable::rowOfButton(QObject* button) const
{
    QTableWidgetItem* anchor = m_rowOfButton.value(button);
    return anchor ? anchor->row() : -1;
}

void NoticeAttachmentTable::slotDeleteButtonClicked()
{
    const int row = rowOfButton(sender());
    if (row < 0 || !m_deleteEnabled)
        return;
    // Copied before the row goes, because its cells are deleted with it and the signal still needs
    // the values.
    const NoticeAttachment attachment = attachmentAt(row);
    QWidget* actions = cellWidget(row, ActionColumn);
    // The row's download button is registered too, so both entries are removed; one left behind
    // would point to a deleted cell.
    for (QPushButton* button : actions->findChildren<QPushButton*>())
        m_rowOfButton.remove(button);
    removeRow(row);
    // Emitted last, so that receivers who read attachments or hasUrl see the table without this
    // row.
    emit signalAttachmentDeleted(attachment);
}

void NoticeAttachmentTable::slotDownloadButtonClicked()
{
    const int row = rowOfButton(sender());
    if (row >= 0)
        emit signalDownloadRequested(attachmentAt(row).url);
}

void NoticeAttachmentTable::download(const QString& url)
{
    // The link is checked before a request is made from it; an invalid result, or a missing
    // application or downloader, ends the call without a download.
    const QUrl address = checkedLink(url);
    SingleApplication* app = appInstance();
    if (address.isValid() && app && app->downloader())
        app->downloader()->downloadFile(QNetworkRequest(address));
}
