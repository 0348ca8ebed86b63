/*
 * Lists knowledge files in a table and uploads, downloads and deletes them. An upload passes from
 * uploadFile through the network reply to slotNetworkUploadReplyFinished, then to registerUpload,
 * and gets its row only in addFileRow, which also takes the rows of a server query. Sorting moves
 * rows, so nothing stores a row number: m_fileIdsByButton leads from a button to a file id, and
 * m_idCells from the id to a cell that knows its present row. Both maps must change together with
 * the table. m_uploads holds the running upload and thereby decides whether another may start.
 */
#include "visitor/ChatKnowledgebaseFileView.h"

#include "composer/Downloader.h"
#include "basics/MultipartUpload.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/OutsideText.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"
#include "visitor/KnowledgeMessageBox.h"
#include "visitor/KnowledgeRequests.h"
#include "visitor/KnowledgeRole.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The order must match the header labels set in setupTable.
enum Column { IdColumn = 0, NameColumn = 1, SizeColumn = 2, UrlColumn = 3, ActionsColumn = 4 };
}

// The order counts: the widgets and m_manager must exist before setupConnections connects to them,
// and slotRoleType needs the upload button.
ChatKnowledgebaseFileView::ChatKnowledgebaseFileView(QWidget* parent) : QWidget(parent)
{
    m_sendFileErrorText = tr("send File error");
    m_selectFileText = tr("Please Select File file");
    m_fileFormatText = tr("File Format (*.*)");
    m_promotionText = tr("promotion");
    m_typeNotAllowedText = tr("the type of file not allowed");
    m_deleteQuestionText = tr("are you sure to delete this item ?");
    m_copyUrlText = tr("copy url");
    m_downloadText = tr("download");
    m_deleteText = tr("delete");
    setupWidgets();
    m_manager = new QNetworkAccessManager(this);
    setupTable();
    setupConnections();
    if (SingleApplication* app = appInstance())
        if (!app->workgroupIdentity().role.isEmpty())
            slotRoleType(app->workgroupIdentity().role);
}

void ChatKnowledgebaseFileView::setupWidgets()
{
    m_uploadButton = new QPushButton(tr("upload"));
    m_refreshButton = new QPushButton(tr("refresh"));
    m_uploadStatus = new QLabel;
    // The line shows file names, which as plain text are never read as markup.
    m_uploadStatus->setTextFormat(Qt::PlainText);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_uploadButton);
    buttons->addWidget(m_refreshButton);
    buttons->addWidget(m_uploadStatus);
    buttons->addStretch();
    m_table = new QTableWidget;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_table);
}

void ChatKnowledgebaseFileView::setupTable()
{
    m_table->setColumnCount(5);
    m_table->setHorizontalHeaderLabels({tr("ID"), tr("filename"), tr("filebytes"), tr("url"), tr("actions")});
    m_table->setColumnWidth(NameColumn, 300);
    m_table->setColumnWidth(UrlColumn, 500);
    m_table->setColumnWidth(ActionsColumn, 200);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(40);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(IdColumn, Qt::DescendingOrder);
}

void ChatKnowledgebaseFileView::setupConnections()
{
    // The manager reports each finished request here, failed ones too, so this one connection
    // covers both outcomes of an upload.
    connect(m_manager, &QNetworkAccessManager::finished, this,
            &ChatKnowledgebaseFileView::slotNetworkUploadReplyFinished);
    connect(m_uploadButton, &QPushButton::clicked, this, &ChatKnowledgebaseFileView::slotUploadButtonClicked);
    connect(m_refreshButton, &QPushButton::clicked, this, &ChatKnowledgebaseFileView::slotRefreshButtonClicked);
    SingleApplication* app = appInstance();
    if (!app)
        return;
    app->backlog()->hear(&SingleApplication::signalKnowledgeFileQuery, this,
            &ChatKnowledgebaseFileView::slotKnowledgeFileQuery);
    app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatKnowledgebaseFileView::slotRoleType);
    // Another login may list the files of another workgroup: the list starts afresh.
    app->backlog()->hear(&SingleApplication::signalConnected, this, &ChatKnowledgebaseFileView::clearRows);
}

void ChatKnowledgebaseFileView::addFileRow(const QString& id, const QString& filename, const QString& filebytes,
                                           const QString& url)
{
    // An id already listed keeps its first row. A file can arrive twice, for instance from a query
    // and from the confirmation of its upload.
    if (m_idCells.contains(id))
        return;
    // The row is filled unsorted, then moves to its sorted place as a whole.
    m_table->setSortingEnabled(false);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* idCell = new QTableWidgetItem(id);
    m_table->setItem(row, IdColumn, idCell);
    m_table->setItem(row, NameColumn, new QTableWidgetItem(outsideFileName(filename)));
    m_table->setItem(row, SizeColumn, new QTableWidgetItem(filebytes));
    m_table->setItem(row, UrlColumn, new QTableWidgetItem(url));

    auto* actions = new QWidget;
    auto* layout = new QHBoxLayout(actions);
    layout->setContentsMargins(2, 0, 2, 0);
    auto* copy = new QPushButton(m_copyUrlText);
    auto* download = new QPushButton(m_downloadText);
    auto* remove = new QPushButton(m_deleteText);
    for (QPushButton* button : {copy, download, remove}) {
        button->setFixedHeight(20);
        layout->addWidget(button);
        // All three buttons lead to the file's id rather than to its row, which changes when the
        // table is sorted or a row above goes.
        m_fileIdsByButton.insert(button, id);
    }
    connect(copy, &QPushButton::clicked, this, &ChatKnowledgebaseFileView::slotCopyURLButtonClicked);
    connect(download, &QPushButton::clicked, this, &ChatKnowledgebaseFileView::slotDownloadButtonClicked);
    connect(remove, &QPushButton::clicked, this, &ChatKnowledgebaseFileView::slotDeleteButtonClicked);
    m_table->setCellWidget(row, ActionsColumn, actions);
    // The buttons' texts are not cut: the column is at least as wide as they need.
    if (m_table->columnWidth(ActionsColumn) < actions->sizeHint().width())
        m_table->setColumnWidth(ActionsColumn, actions->sizeHint().width());
    // The table owns the cell; the map only borrows it, so the entry must go whenever the row
    // does.
    m_idCells.insert(id, idCell);
    // Switching sorting on sorts at once, so row may no longer be this file's row from here on.
    m_table->setSortingEnabled(true);
}

// Goes from the button to the file id, from the id to its cell, and asks the cell for its row. If
// the file "17" was added as row 9 and sorted to row 2, its buttons give 2. Without a cell the
// result is -1, on which the callers do nothing.
int ChatKnowledgebaseFileView::rowOfButton(QObject* button) const
{
    const QTableWidgetItem* cell = m_idCells.value(m_fileIdsByButton.value(button));
    return cell ? cell->row() : -1;
}

void ChatKnowledgebaseFileView::slotKnowledgeFileQuery(const QString& id, const QString& filename,
                                                       const QString& filebytes, const QString& url)
{
    addFileRow(id, filename, filebytes, url);
}

// Emptying the table deletes its cells and buttons, so both maps, which point to them, are emptied
// in the same step. A running upload is not affected: its record stays in m_uploads and its row is
// added when the server confirms.
void ChatKnowledgebaseFileView::clearRows()
{
    m_table->setRowCount(0);
    m_fileIdsByButton.clear();
    m_idCells.clear();
}

void ChatKnowledgebaseFileView::slotRefreshButtonClicked()
{
    // The rows go first because addFileRow skips known ids: otherwise deleted files would stay
    // listed and changed ones would keep their old values.
    clearRows();
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupKnowledgeFileQuery();
}

void ChatKnowledgebaseFileView::slotUploadButtonClicked()
{
    auto* dialog = new QFileDialog(this, m_selectFileText, QString(), m_fileFormatText);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &ChatKnowledgebaseFileView::uploadFile);
    // open() returns at once. The chosen path arrives later through fileSelected, which is not
    // emitted on cancel, and the dialog deletes itself on closing.
    dialog->open();
}

// Tests the cheap conditions first and posts only when all hold; each refusal except the first
// shows a box. The record is kept under its reply, and from then on isUploading() is true until
// the reply has finished.
void ChatKnowledgebaseFileView::uploadFile(const QString& path)
{
    if (path.isEmpty() || isUploading())
        return;
    const QFileInfo file(path);
    // Name and size are fixed here, so the later row shows them even if the file changes on disk
    // meanwhile. The address is filled in from the upload's answer.
    const UploadRecord upload{file.absoluteFilePath(), file.fileName(), QString::number(file.size()), QString()};
    // suffix() is the part after the last dot and case is ignored: "Setup.EXE" is refused, while
    // "notes.tar.gz" is tested as "gz".
    if (m_refusedSuffixes.contains(file.suffix(), Qt::CaseInsensitive)) {
        showKnowledgeInformation(this, m_promotionText, m_typeNotAllowedText);
        return;
    }
    // A file of exactly 104857600 bytes still passes. Shifting right by 20 bits turns that limit
    // into the 100 of the message.
    if (file.size() > maxUploadBytes) {
        showKnowledgeInformation(this, m_promotionText,
                                 tr("the file is too large to upload (at most %1 MB)").arg(maxUploadBytes >> 20));
        return;
    }
    QNetworkReply* reply = postMultipartFile(m_manager, uploadFileUrl(), upload.path, upload.name, this);
    if (!reply) {
        showKnowledgeInformation(this, m_sendFileErrorText, tr("the file cannot be read: %1").arg(upload.name));
        return;
    }
    m_uploads.insert(reply, upload);
    // The flag belongs to one upload, so an error shown for the last one does not silence this
    // one.
    m_uploadErrorShown = false;
    m_progress.restart();
    m_uploadStatus->setText(tr("uploading %1").arg(upload.name));
    updateUploadButton();
}

void ChatKnowledgebaseFileView::slotNetworkUploadReplyFinished(QNetworkReply* reply)
{
    // The reply is still emitting its signal, so it may only be deleted later, not here.
    reply->deleteLater();
    if (!m_uploads.contains(reply))
        return;
    // The record is taken out before the outcome is known, so a failed upload frees the button as
    // well.
    UploadRecord upload = m_uploads.take(reply);
    m_uploadStatus->clear();
    updateUploadButton();
    // There are two kinds of failure: no value means that the upload itself failed, an empty one
    // that it brought no address.
    const std::optional<QString> address = uploadAnswer(reply);
    if (!address || address->isEmpty()) {
        if (!m_uploadErrorShown) {
            // The box shows the HTTP status if there was a response, such as 413. Without one the
            // attribute converts to 0 and Qt's error code is shown instead, for example 1 for a
            // refused connection.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            showKnowledgeInformation(this, m_sendFileErrorText,
                                     address ? tr("the upload brought no address back")
                                             : QString::number(status ? status : int(reply->error())));
        }
        return;
    }
    upload.address = *address;
    registerUpload(upload);
}

// Asks the server to list the uploaded file. The id is known only from the confirmation, so the
// request carries none. Both callbacks hold their own copy of the record, because the upload
// button is free again and another upload may finish before this answer comes.
void ChatKnowledgebaseFileView::registerUpload(const UploadRecord& upload)
{
    SingleApplication* app = appInstance();
    KnowledgeRequests::instance().send(
        KnowledgeRequests::Kind::FileAdd, QString(), this,
        [&] { return app->sendWorkgroupKnowledgeFileAdd(upload.name, upload.size, upload.address); },
        [this, upload](const QString& id) {
            // slotKnowledgeFileAdd receives only the id and reads the rest from m_lastUpload, so
            // this must be set first.
            m_lastUpload = upload;
            slotKnowledgeFileAdd(id);
        },
        [this, upload](const QString& reason) {
            showKnowledgeInformation(
                this, m_sendFileErrorText,
                tr("%1 was uploaded but not added to the knowledge base: %2").arg(upload.name, reason));
        });
}

void ChatKnowledgebaseFileView::slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode)
{
    if (m_uploadErrorShown)
        return;
    // slotNetworkUploadReplyFinished looks at this flag and then shows no second box for the same
    // upload.
    m_uploadErrorShown = true;
    showKnowledgeInformation(this, m_sendFileErrorText, QString::number(int(errorCode)));
}

void ChatKnowledgebaseFileView::slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    // cbegin() below needs a non-empty hash, which isUploading() ensures, and names the right file
    // because only one upload runs at a time.
    if (!isUploading() || !m_progress.shouldShow(bytesSent, bytesTotal))
        return;
    m_uploadStatus->setText(
        tr("uploading %1: %2")
            .arg(m_uploads.cbegin()->name, UploadProgressThrottle::percentText(bytesSent, bytesTotal)));
}

void ChatKnowledgebaseFileView::slotKnowledgeFileAdd(const QString& id)
{
    addFileRow(id, m_lastUpload.name, m_lastUpload.size, m_lastUpload.address);
}

void ChatKnowledgebaseFileView::slotKnowledgeFileDelete(const QString& id)
{
    // Taking the entry out makes a repeated call for the same id harmless: it finds no cell and
    // returns.
    QTableWidgetItem* cell = m_idCells.take(id);
    if (!cell)
        return;
    // Removes the entries of the row's three buttons before removeRow deletes the buttons. erase()
    // already returns the next entry, so the loop advances by itself only where it keeps one.
    for (auto it = m_fileIdsByButton.begin(); it != m_fileIdsByButton.end();)
        it = it.value() == id ? m_fileIdsByButton.erase(it) : std::next(it);
    m_table->removeRow(cell->row());
}

void ChatKnowledgebaseFileView::slotCopyURLButtonClicked()
{
    // sender() is set only while a signal is being delivered, so this slot works from a button's
    // click and does nothing when called directly.
    const int row = rowOfButton(sender());
    if (row < 0)
        return;
    QApplication::clipboard()->setText(m_table->item(row, UrlColumn)->text());
    showKnowledgeInformation(this, tr("提示"), tr("复制成功"));
}

void ChatKnowledgebaseFileView::slotDownloadButtonClicked()
{
    const int row = rowOfButton(sender());
    SingleApplication* app = appInstance();
    if (row < 0 || !app || !app->downloader())
        return;
    // The cell holds the address as it came, so it goes through checkedLink before anything is
    // requested; an invalid result ends in a box instead of a download.
    const QUrl url = checkedLink(m_table->item(row, UrlColumn)->text());
    if (!url.isValid()) {
        showKnowledgeInformation(this, m_promotionText, tr("the address of this file cannot be downloaded"));
        return;
    }
    app->downloader()->downloadFile(QNetworkRequest(url));
}

void ChatKnowledgebaseFileView::slotDeleteButtonClicked()
{
    const QString id = m_fileIdsByButton.value(sender());
    if (id.isEmpty())
        return;
    // The id is captured, not the row, since rows may move or go while the question is open. The
    // row itself stays until the deletion is confirmed.
    askKnowledgeConfirmation(this, m_promotionText, m_deleteQuestionText, [this, id] {
        SingleApplication* app = appInstance();
        KnowledgeRequests::instance().send(
            KnowledgeRequests::Kind::FileDelete, id, this, [&] { return app->sendWorkgroupKnowledgeFileDelete(id); },
            [this](const QString& deleted) { slotKnowledgeFileDelete(deleted); },
            [this](const QString& reason) {
                showKnowledgeInformation(this, m_promotionText, tr("the file was not deleted: %1").arg(reason));
            });
    });
}

void ChatKnowledgebaseFileView::slotRoleType(const QString& roleType)
{
    // In debug mode the role is ignored and uploading stays allowed, as m_roleAllowsUpload starts
    // out true.
    if (isDebug())
        return;
    m_roleAllowsUpload = mayEditKnowledge(roleType);
    updateUploadButton();
}

// Must run after each change of the role flag or of m_uploads, as the button does not follow them
// by itself.
void ChatKnowledgebaseFileView::updateUploadButton()
{
    m_uploadButton->setEnabled(m_roleAllowsUpload && !isUploading());
}
