/*
 * Shows the human knowledge base as a searchable tree beside a set of edit tabs, with buttons to
 * add, delete and refresh entries and to exchange a template file. The hub's query results fill
 * the tree; a click there sets m_currentId, on which the add and delete buttons act, and opens or
 * raises the entry's tab. Additions come back from the three dialogs as signals, and deletions as
 * answers to a request, before the tree changes. The agent's role and a running upload decide,
 * through updateButtons, which buttons work.
 */
#include "visitor/ChatKnowledgeBaseHumanView.h"

#include "composer/Downloader.h"
#include "basics/MultipartUpload.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"
#include "visitor/ChatKnowledgeBaseAddCategoryDialog.h"
#include "visitor/ChatKnowledgeBaseAddChildCategoryDialog.h"
#include "visitor/ChatKnowledgeBaseAddItemDialog.h"
#include "visitor/ChatKnowledgeBaseTreeItem.h"
#include "visitor/ChatKnowledgeBaseTreeView.h"
#include "visitor/ChatKnowledgebaseEditView.h"
#include "visitor/KnowledgeMessageBox.h"
#include "visitor/KnowledgeRequests.h"
#include "visitor/KnowledgeRole.h"
#include "visitor/KnowledgeTree.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

// The dialogs and the network manager must exist before setupConnections, which connects to them.
ChatKnowledgeBaseHumanView::ChatKnowledgeBaseHumanView(QWidget* parent)
    : QWidget(parent)
    , m_tree(new KnowledgeTree(KnowledgeTree::Kind::Human, this))
{
    setupWidgets();
    setupDialogs();
    m_manager = new QNetworkAccessManager(this);
    setupConnections();
    updateButtons();
    // A role that the application already holds is applied at once, without waiting for the next
    // signalRoleType.
    if (SingleApplication* app = appInstance())
        if (!app->workgroupIdentity().role.isEmpty())
            slotRoleType(app->workgroupIdentity().role);
}

void ChatKnowledgeBaseHumanView::setupWidgets()
{
    m_addCategoryButton = new QPushButton(tr("add category"));
    m_addChildCategoryButton = new QPushButton(tr("add childcategory"));
    m_addItemButton = new QPushButton(tr("add knowledge item"));
    m_deleteButton = new QPushButton(tr("delete"));
    m_refreshButton = new QPushButton(tr("refresh"));
    m_downloadTempButton = new QPushButton(tr("下载模板"));
    m_uploadTempButton = new QPushButton(tr("上传模板"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_addCategoryButton, m_addChildCategoryButton, m_addItemButton, m_deleteButton,
                                m_refreshButton, m_downloadTempButton, m_uploadTempButton})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_tree->searchBox());
    leftLayout->addWidget(m_tree->view());

    m_tabs = new QTabWidget;
    m_tabs->setTabsClosable(true);
    m_tabs->setElideMode(Qt::ElideRight); // a long title ends in "...", its whole text in the tip
    // This first tab lasts as long as the view: slotTreeViewClicked fills it with the first entry
    // opened, and slotTabCloseRequested refuses to close it.
    m_firstEditView = new ChatKnowledgebaseEditView;
    m_tabs->addTab(m_firstEditView, tr("edit/view knowledgebase"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(m_tabs);
    // Extra width is shared one part to the tree and three to the tabs; the starting sizes 320 and
    // 960 have the same ratio.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({320, 960}); // titles of answers in the third level stay readable

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);
}

void ChatKnowledgeBaseHumanView::setupDialogs()
{
    m_addCategoryDialog = new ChatKnowledgeBaseAddCategoryDialog(this);
    m_addChildCategoryDialog = new ChatKnowledgeBaseAddChildCategoryDialog(this);
    m_addItemDialog = new ChatKnowledgeBaseAddItemDialog(this);
    // The dialogs can report a human or a robot entry; this view listens only to their human
    // signals, so the kind must be set before one is shown.
    m_addCategoryDialog->setHumanKind();
    m_addChildCategoryDialog->setHumanKind();
    m_addItemDialog->setHumanKind();
}

void ChatKnowledgeBaseHumanView::setupConnections()
{
    connect(m_addCategoryButton, &QPushButton::clicked, this,
            &ChatKnowledgeBaseHumanView::slotAddCategoryButtonClicked);
    connect(m_addChildCategoryButton, &QPushButton::clicked, this,
            &ChatKnowledgeBaseHumanView::slotAddChildCategoryButtonClicked);
    connect(m_addItemButton, &QPushButton::clicked, this, &ChatKnowledgeBaseHumanView::slotAddItemButtonClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &ChatKnowledgeBaseHumanView::slotDeleteButtonClicked);
    connect(m_refreshButton, &QPushButton::clicked, this, &ChatKnowledgeBaseHumanView::slotRefreshButtonClicked);
    connect(m_downloadTempButton, &QPushButton::clicked, this,
            &ChatKnowledgeBaseHumanView::slotDownloadTempButtonClicked);
    connect(m_uploadTempButton, &QPushButton::clicked, this, &ChatKnowledgeBaseHumanView::slotUploadTempButtonClicked);
    // The manager reports every reply it finishes, so the slot itself checks that the reply is the
    // running upload.
    connect(m_manager, &QNetworkAccessManager::finished, this,
            &ChatKnowledgeBaseHumanView::slotNetworkUploadReplyFinished);
    connect(m_addCategoryDialog, &ChatKnowledgeBaseAddCategoryDialog::signalAddHumanCategory, this,
            &ChatKnowledgeBaseHumanView::slotAddHumanCategory);
    connect(m_addChildCategoryDialog, &ChatKnowledgeBaseAddChildCategoryDialog::signalAddHumanChildCategory, this,
            &ChatKnowledgeBaseHumanView::slotAddHumanChildCategory);
    connect(m_addItemDialog, &ChatKnowledgeBaseAddItemDialog::signalAddHumanItem, this,
            &ChatKnowledgeBaseHumanView::slotAddHumanItem);
    connect(m_tree->view(), &ChatKnowledgeBaseTreeView::signalClicked, this,
            &ChatKnowledgeBaseHumanView::slotTreeViewClicked);
    connect(m_tree->searchBox(), &QLineEdit::textChanged, this,
            &ChatKnowledgeBaseHumanView::slotSearchLineEditTextChanged);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, &ChatKnowledgeBaseHumanView::slotTabCloseRequested);
    // Only the first tab is connected here; slotTreeViewClicked connects each later one as it
    // makes it.
    connect(m_firstEditView, &ChatKnowledgebaseEditView::signalSaveUpdate, this,
            &ChatKnowledgeBaseHumanView::slotSaveUpdate);
    // Without the application the widgets still work among themselves, but no hub signal is heard.
    SingleApplication* app = appInstance();
    if (!app)
        return;
    app->backlog()->hear(&SingleApplication::signalKnowledgeHumanQueryResults, this,
            &ChatKnowledgeBaseHumanView::slotKnowledgeHumanQueryResults);
    app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatKnowledgeBaseHumanView::slotRoleType);
    // Another login may meet another knowledge base: the tree regrows from the hub's query.
    app->backlog()->hear(&SingleApplication::signalConnected, this, [this] {
        // The selection goes with the rows, or m_currentId would name an entry of the previous
        // tree.
        m_tree->clear();
        clearSelection();
    });
}

// The selection is kept as an id and looked up at each use, so no pointer is left behind when the
// tree is cleared or reloaded. Null means nothing is selected, and callers check it.
ChatKnowledgeBaseTreeItem* ChatKnowledgeBaseHumanView::currentItem() const
{
    return m_currentId.isEmpty() ? nullptr : m_tree->item(m_currentId);
}

void ChatKnowledgeBaseHumanView::updateButtons()
{
    // Until a role is known this is true whatever editingAllowed holds; afterwards the two are
    // equal.
    const bool changes = editingAllowed || !m_roleKnown;
    m_addCategoryButton->setEnabled(changes);
    m_deleteButton->setEnabled(changes);
    // Also off during an upload, so updateButtons must run whenever m_upload is set or cleared.
    m_uploadTempButton->setEnabled(changes && !isUploading());
    // Without a selection these two ask for one.
    m_addChildCategoryButton->setEnabled(editingAllowed);
    m_addItemButton->setEnabled(editingAllowed);
}

void ChatKnowledgeBaseHumanView::clearSelection()
{
    m_currentId.clear();
    updateButtons();
}

void ChatKnowledgeBaseHumanView::slotAddCategoryButtonClicked()
{
    addMode = 1;
    m_addCategoryDialog->showDialog();
}

void ChatKnowledgeBaseHumanView::slotAddChildCategoryButtonClicked()
{
    addMode = 2;
    const ChatKnowledgeBaseTreeItem* current = currentItem();
    if (!current) {
        appInstance()->showTrayMessage(tr("promotion"), tr("please select at least one category"));
        return;
    }
    // The dialog's signal brings this id back, so the new category goes below the entry selected
    // at the click.
    m_addChildCategoryDialog->setParentId(current->id());
    m_addChildCategoryDialog->showDialog();
}

void ChatKnowledgeBaseHumanView::slotAddItemButtonClicked()
{
    addMode = 3;
    const ChatKnowledgeBaseTreeItem* current = currentItem();
    if (!current) {
        appInstance()->showTrayMessage(tr("promotion"), tr("please select at least one category"));
        return;
    }
    m_addItemDialog->setParentId(current->id());
    m_addItemDialog->showDialog();
}

void ChatKnowledgeBaseHumanView::slotAddHumanCategory(const QString& id, const QString& title, const QString& content,
                                                      const QString& html)
{
    // "0" is the parent id of the top level; the signal carries none.
    m_tree->insertConfirmed(QStringLiteral("0"), id, title, content, html);
}

void ChatKnowledgeBaseHumanView::slotAddHumanChildCategory(const QString& parentid, const QString& id,
                                                           const QString& title, const QString& content,
                                                           const QString& html)
{
    m_tree->insertConfirmed(parentid, id, title, content, html);
}

void ChatKnowledgeBaseHumanView::slotAddHumanItem(const QString& parentid, const QString& id, const QString& title,
                                                  const QString& content, const QString& html)
{
    m_tree->insertConfirmed(parentid, id, title, content, html);
}

void ChatKnowledgeBaseHumanView::slotDeleteButtonClicked()
{
    const ChatKnowledgeBaseTreeItem* current = currentItem();
    if (!current)
        return;
    // Only an entry without children is deleted, so no request can leave entries without their
    // parent.
    if (current->hasChildren()) {
        showKnowledgeInformation(this, tr("promotion"), tr("please remove child items first"));
        return;
    }
    // A copy, because the answer comes later, when the item behind current may have been replaced.
    const QString id = current->id();
    KnowledgeRequests::instance().send(
        KnowledgeRequests::Kind::HumanDelete, id, this, [&] { return appInstance()->sendWorkgroupKnowledgeHumanDelete(id); },
        [this](const QString& deleted) {
            // The row goes only once the deletion is confirmed; a refusal leaves the tree as it
            // was.
            m_tree->remove(deleted);
            // The agent may have moved on while waiting: if "12" was sent for deletion and "15"
            // clicked since, "12" goes and "15" stays selected.
            if (m_currentId == deleted)
                clearSelection();
        },
        [this](const QString& reason) {
            showKnowledgeInformation(this, tr("promotion"), tr("the entry was not deleted: %1").arg(reason));
        });
}

// Also run after a successful upload. The selection is dropped because the rows are read anew.
void ChatKnowledgeBaseHumanView::slotRefreshButtonClicked()
{
    m_tree->reload();
    clearSelection();
}

void ChatKnowledgeBaseHumanView::slotKnowledgeHumanQueryResults(const QString& parentid, const QString& id,
                                                                const QString& title, const QString& content,
                                                                const QString& html)
{
    m_tree->addQueryResult(parentid, id, title, content, html);
}

void ChatKnowledgeBaseHumanView::slotSearchLineEditTextChanged(const QString& search)
{
    m_tree->search(search);
}

// Each entry has at most one tab. Clicks on A, B and A again put A in the first tab, open a second
// for B and then raise the first.
void ChatKnowledgeBaseHumanView::slotTreeViewClicked(const QModelIndex& index)
{
    const ChatKnowledgeBaseTreeItem* entry = m_tree->itemAt(index);
    // A click that belongs to no entry leaves the selection and the tabs alone.
    if (!entry)
        return;
    m_currentId = entry->id();
    updateButtons();
    // An entry already open is only raised, not loaded again, so text being edited in its tab is
    // kept.
    if (ChatKnowledgebaseEditView* open = editTabsById.value(m_currentId)) {
        m_tabs->setCurrentWidget(open);
        return;
    }
    // Further tabs are added only after the first is in use, so at this point it is the only one
    // and need not be raised.
    if (!firstTabUsed) {
        m_firstEditView->setKnowledge(entry->id(), entry->title(), entry->content(), entry->html());
        // The title comes from outside and goes through outsideText for the tab and plainToolTip
        // for the tip.
        m_tabs->setTabText(0, outsideText(entry->title()));
        m_tabs->setTabToolTip(0, plainToolTip(entry->title()));
        editTabsById.insert(entry->id(), m_firstEditView);
        firstTabUsed = true;
        return;
    }
    auto* view = new ChatKnowledgebaseEditView;
    connect(view, &ChatKnowledgebaseEditView::signalSaveUpdate, this, &ChatKnowledgeBaseHumanView::slotSaveUpdate);
    view->setKnowledge(entry->id(), entry->title(), entry->content(), entry->html());
    // addTab returns the new tab's index, which the tip needs.
    m_tabs->setTabToolTip(m_tabs->addTab(view, outsideText(entry->title())), plainToolTip(entry->title()));
    m_tabs->setCurrentWidget(view);
    editTabsById.insert(entry->id(), view);
}

void ChatKnowledgeBaseHumanView::slotTabCloseRequested(int index)
{
    // The first tab stays, even when its close button is pressed; a negative index names no tab.
    if (index <= 0)
        return;
    auto* view = qobject_cast<ChatKnowledgebaseEditView*>(m_tabs->widget(index));
    if (!view)
        return;
    // The id must leave the map before the view is deleted, or the next click on the entry would
    // raise a dead widget.
    editTabsById.remove(view->knowledgeId());
    m_tabs->removeTab(index);
    // removeTab takes the page out without deleting it.
    view->deleteLater();
}

void ChatKnowledgeBaseHumanView::slotSaveUpdate(const QString& id, const QString& title, const QString& content,
                                                const QString& html)
{
    // Brings the tree's copy in line with the saved texts, since a tab opened later is filled from
    // the tree.
    m_tree->setTexts(id, title, content, html);
}

void ChatKnowledgeBaseHumanView::slotDownloadTempButtonClicked()
{
    SingleApplication* app = appInstance();
    const QUrl url = checkedLink(downloadKnowledgeUrl());
    // An address that checkedLink does not accept ends here with a message, before any request is
    // made.
    if (!url.isValid()) {
        showKnowledgeInformation(this, tr("promotion"), tr("no address is set up for the knowledge template"));
        return;
    }
    if (app && app->downloader())
        app->downloader()->downloadFile(QNetworkRequest(url));
}

void ChatKnowledgeBaseHumanView::slotUploadTempButtonClicked()
{
    auto* dialog = new QFileDialog(this, tr("Please Select File file"), QString(), tr("File Format (*.xls)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is open after this slot has returned and deletes itself on closing. Cancelling
    // emits no fileSelected, so nothing is uploaded.
    connect(dialog, &QFileDialog::fileSelected, this, &ChatKnowledgeBaseHumanView::uploadTemplate);
    dialog->open();
}

void ChatKnowledgeBaseHumanView::uploadTemplate(const QString& path)
{
    // One upload at a time: m_upload holds a single reply, and slotNetworkUploadReplyFinished
    // knows its own reply by it.
    if (path.isEmpty() || isUploading())
        return;
    const QFileInfo file(path);
    m_uploadPath = file.absoluteFilePath();
    m_uploadName = file.fileName();
    // The part after the last dot is tested by its beginning and with its case: "plan.xls" and
    // "plan.xlsx" pass, "plan.XLS" does not.
    if (!file.suffix().startsWith(QLatin1String("xls"))) {
        showKnowledgeInformation(this, tr("promotion"), tr("只允许xls文件类型"));
        return;
    }
    // A file of exactly the limit still passes. The shift turns bytes into whole megabytes for the
    // message: 10485760 >> 20 is 10.
    if (file.size() > maxTemplateBytes) {
        showKnowledgeInformation(this, tr("promotion"),
                                 tr("the file is too large to upload (at most %1 MB)").arg(maxTemplateBytes >> 20));
        return;
    }
    SingleApplication* app = appInstance();
    // The workgroup and agent names go into the query encoded, whatever they hold.
    QString endpoint = uploadKnowledgeFileUrl();
    // Appends to a query the address may already have: "upload" goes on with "?wgname=",
    // "upload?x=1" with "&wgname=".
    endpoint += endpoint.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    endpoint += QLatin1String("wgname=") +
        QString::fromLatin1(QUrl::toPercentEncoding(jidUserPart(app->workgroupJid()))) + QLatin1String("&agentname=") +
        QString::fromLatin1(QUrl::toPercentEncoding(app->username()));
    m_upload = postMultipartFile(m_manager, endpoint, m_uploadPath, m_uploadName, this);
    // No reply means the file could not be opened for sending; the upload button stays enabled for
    // another try.
    if (!m_upload) {
        showKnowledgeInformation(this, tr("send File error"), tr("the file cannot be read: %1").arg(m_uploadName));
        return;
    }
    // Reset for each upload, so that a new one can report its own error and its progress starts
    // afresh.
    m_uploadErrorShown = false;
    m_progress.restart();
    updateButtons();
}

void ChatKnowledgeBaseHumanView::slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    // Progress comes far more often than a tray message is useful; the throttle picks the steps
    // worth showing.
    if (!m_progress.shouldShow(bytesSent, bytesTotal))
        return;
    appInstance()->showTrayMessage(tr("上传中"), UploadProgressThrottle::percentText(bytesSent, bytesTotal));
}

void ChatKnowledgeBaseHumanView::slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode)
{
    // One box for each upload: the flag set here also keeps slotNetworkUploadReplyFinished from
    // reporting the same failure again.
    if (m_uploadErrorShown)
        return;
    m_uploadErrorShown = true;
    showKnowledgeInformation(this, tr("send File error"), QString::number(int(errorCode)));
}

void ChatKnowledgeBaseHumanView::slotNetworkUploadReplyFinished(QNetworkReply* reply)
{
    // Asked for before the check below, so that any reply of this manager is freed. The deletion
    // waits for the event loop, so reply can still be read here.
    reply->deleteLater();
    if (reply != m_upload)
        return;
    // Cleared before updateButtons, which asks isUploading and would otherwise leave the upload
    // button disabled.
    m_upload = nullptr;
    updateButtons();
    // The answer itself has to confirm the upload; a finished transfer alone is not taken as
    // success.
    if (!uploadAnswer(reply)) {
        if (!m_uploadErrorShown) {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // The HTTP status is shown if there is one, such as 500. Without an answer from the
            // server the status is 0 and the network error's number is shown instead, for example
            // 1 for a refused connection.
            showKnowledgeInformation(this, tr("send File error"),
                                     QString::number(status ? status : int(reply->error())));
        }
        return;
    }
    // The uploaded entries are not in the answer, so the tree is read again to show them.
    slotRefreshButtonClicked();
    showKnowledgeInformation(this, tr("提示"), tr("上传完毕"));
}

void ChatKnowledgeBaseHumanView::slotRoleType(const QString& roleType)
{
    // In debug mode the role is ignored and the buttons keep their present state.
    if (isDebug())
        return;
    // From here on editingAllowed alone decides, so a role without the right to edit also disables
    // the buttons that were open while none was known. A later role is judged anew.
    m_roleKnown = true;
    editingAllowed = mayEditKnowledge(roleType);
    updateButtons();
}
