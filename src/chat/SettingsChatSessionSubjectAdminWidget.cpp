/*
 * Shows the keeper's subject model through a filtering proxy and turns the buttons into requests.
 * Adds and renames go through the dialog, whose signals come back once the server has answered;
 * only then are the model changed and the page's own signal emitted. Deletes go straight to the
 * server after a confirmation, and the keeper removes the row and reports it. Indexes from the
 * tree belong to the proxy and must be mapped to the source before the model is asked about them.
 */
#include "chat/SettingsChatSessionSubjectAdminWidget.h"

#include "basics/ChatsessionSubjectModel.h"
#include "basics/ChatsessionSubjectTreeItem.h"
#include "basics/ChatsessionSubjectTreeView.h"
#include "chat/PromptBox.h"
#include "chat/SettingsChatSessionSubjectAddDialog.h"
#include "chat/SubjectTreeKeeper.h"
#include "hub/SingleApplication.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

// A keeper passed in stays with its owner and may outlive the page; one made here is a child of
// the page and goes with it. setupUi needs m_keeper already set, since it attaches the proxy to
// the keeper's model.
SettingsChatSessionSubjectAdminWidget::SettingsChatSessionSubjectAdminWidget(QWidget* parent, SubjectTreeKeeper* keeper)
    : QWidget(parent)
    , m_keeper(keeper ? keeper : new SubjectTreeKeeper(this))
{
    m_promotionText = tr("promotion");
    m_confirmDeleteText = tr("are you sure to delete this subject ?");
    m_deleteChildrenFirstText = tr("please delete children items first");
    m_selectFirstText = tr("please select one item first");
    setupUi();
    setupConnections();
    // A page made after the role was announced takes it as one made before would have.
    if (m_keeper->isRoleKnown())
        slotRoleType(m_keeper->mayEdit());
    // Subjects reported before the page existed raise no rowsInserted here, so they are opened
    // once by hand.
    m_subjectTree->expandAll();
}

ChatsessionSubjectModel* SettingsChatSessionSubjectAdminWidget::subjectModel() const
{
    return m_keeper->model();
}

void SettingsChatSessionSubjectAdminWidget::setupUi()
{
    m_addCategory = new QPushButton(tr("add category"));
    m_addSubcategory = new QPushButton(tr("add subcategory"));
    m_addSubject = new QPushButton(tr("add subject"));
    m_editSubject = new QPushButton(tr("edit subject"));
    m_deleteSubject = new QPushButton(tr("delete subject"));
    // Editing and deleting start disabled; a click on a subject by an agent with the edit right,
    // or the announcement of such a role, enables them.
    m_editSubject->setEnabled(false);
    m_deleteSubject->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_addCategory, m_addSubcategory, m_addSubject, m_editSubject, m_deleteSubject})
        buttons->addWidget(button);
    buttons->addStretch();

    m_search = new QLineEdit;
    m_search->setPlaceholderText(tr("search chatsession subject"));
    m_proxyModel = new QSortFilterProxyModel(this);
    m_proxyModel->setSourceModel(m_keeper->model());
    m_proxyModel->setDynamicSortFilter(true);
    m_proxyModel->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_proxyModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // A matching subject shows with the categories above it.
    m_proxyModel->setRecursiveFilteringEnabled(true);
    m_subjectTree = new ChatsessionSubjectTreeView;
    m_subjectTree->setModel(m_proxyModel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_search);
    layout->addWidget(m_subjectTree);

    m_addDialog = new SettingsChatSessionSubjectAddDialog(this);
}

// Must run after setupUi, which creates the widgets and the dialog connected here. The proxy
// attached itself to the model there, ahead of the rowsInserted connection below, so it has taken
// in new rows by the time expandAll runs.
void SettingsChatSessionSubjectAdminWidget::setupConnections()
{
    connect(m_addCategory, &QPushButton::clicked, this,
            &SettingsChatSessionSubjectAdminWidget::slotAddSubCategoryButtonClicked);
    connect(m_addSubcategory, &QPushButton::clicked, this,
            &SettingsChatSessionSubjectAdminWidget::slotAddSubChildCategoryButtonClicked);
    connect(m_addSubject, &QPushButton::clicked, this,
            &SettingsChatSessionSubjectAdminWidget::slotAddSubjectButtonClicked);
    connect(m_editSubject, &QPushButton::clicked, this,
            &SettingsChatSessionSubjectAdminWidget::slotEditSubjectButtonClicked);
    connect(m_deleteSubject, &QPushButton::clicked, this,
            &SettingsChatSessionSubjectAdminWidget::slotDeleteSubjectButtonClicked);
    connect(m_addDialog, &SettingsChatSessionSubjectAddDialog::signalAddSubject, this,
            &SettingsChatSessionSubjectAdminWidget::slotAddSubject);
    connect(m_addDialog, &SettingsChatSessionSubjectAddDialog::signalEditSubject, this,
            &SettingsChatSessionSubjectAdminWidget::slotEditSubject);
    connect(m_search, &QLineEdit::textChanged, this, &SettingsChatSessionSubjectAdminWidget::slotSearchTextChanged);
    connect(m_subjectTree, &QTreeView::clicked, this, &SettingsChatSessionSubjectAdminWidget::slotSubjectTreeClicked);
    // The tree shows every subject open, also those added after the page was made.
    connect(m_keeper->model(), &QAbstractItemModel::rowsInserted, m_subjectTree, &QTreeView::expandAll);
    // Forwarded signal to signal: the keeper has already taken the subject out of the shared
    // model, so the page has nothing of its own to remove.
    connect(m_keeper, &SubjectTreeKeeper::signalSubjectDeleted, this,
            &SettingsChatSessionSubjectAdminWidget::signalDeleteSubject);
    connect(m_keeper, &SubjectTreeKeeper::signalRoleType, this, &SettingsChatSessionSubjectAdminWidget::slotRoleType);
    connect(m_keeper, &SubjectTreeKeeper::signalAgentChanged, this,
            &SettingsChatSessionSubjectAdminWidget::slotAgentChanged);
}

bool SettingsChatSessionSubjectAdminWidget::insertSubject(const QString& parentid, const QString& id,
                                                          const QString& content)
{
    // Mind the order: addReported takes the subject's id first and the parent's second, the
    // reverse of this method.
    return m_keeper->model()->addReported(id, parentid, content);
}

// With nothing selected the mapped index is invalid and the model gives no item, so the prompt
// appears and callers only have to check for null. The cast relies on the model holding only
// ChatsessionSubjectTreeItem rows.
ChatsessionSubjectTreeItem* SettingsChatSessionSubjectAdminWidget::currentSubject()
{
    const QModelIndex source = m_proxyModel->mapToSource(m_subjectTree->currentIndex());
    auto* item = static_cast<ChatsessionSubjectTreeItem*>(subjectModel()->itemFromIndex(source));
    if (!item)
        showPromptInformation(this, m_promotionText, m_selectFirstText);
    return item;
}

void SettingsChatSessionSubjectAdminWidget::slotAddSubCategoryButtonClicked()
{
    m_addDialog->openForCategory();
}

void SettingsChatSessionSubjectAdminWidget::slotAddSubChildCategoryButtonClicked()
{
    if (ChatsessionSubjectTreeItem* item = currentSubject())
        m_addDialog->openForSubcategory(item->subjectId());
}

void SettingsChatSessionSubjectAdminWidget::slotAddSubjectButtonClicked()
{
    if (ChatsessionSubjectTreeItem* item = currentSubject())
        m_addDialog->openForSubject(item->subjectId());
}

void SettingsChatSessionSubjectAdminWidget::slotEditSubjectButtonClicked()
{
    if (ChatsessionSubjectTreeItem* item = currentSubject())
        m_addDialog->openForEdit(item->subjectId(), item->text());
}

void SettingsChatSessionSubjectAdminWidget::slotDeleteSubjectButtonClicked()
{
    ChatsessionSubjectTreeItem* item = currentSubject();
    if (!item)
        return;
    // The item comes from the source model, so children hidden by the current search count as
    // well.
    if (item->hasChildren()) {
        showPromptInformation(this, m_promotionText, m_deleteChildrenFirstText);
        return;
    }
    // The row stays until the server's result; the subject is named by its id, not the row.
    const QString id = item->subjectId();
    // The box does not block, so the tree may change while it is open. The callback therefore
    // holds a copy of the id and no item pointer, which could dangle by then.
    confirmPrompt(this, m_promotionText, m_confirmDeleteText,
                  [id] { appInstance()->sendWorkgroupChatSessionSubjectDelete(id); });
}

// The signal goes out even when insertSubject finds the subject already there, because a query
// reply may have put it into the tree first and the other views still need to hear of the add.
void SettingsChatSessionSubjectAdminWidget::slotAddSubject(const QString& parentid, const QString& id,
                                                           const QString& subject)
{
    insertSubject(parentid, id, subject);
    emit signalAddSubject(parentid, id, subject);
}

// The subject may have left the tree while the rename was awaited, through a delete or a change of
// agent; then nothing is updated or relayed.
void SettingsChatSessionSubjectAdminWidget::slotEditSubject(const QString& id, const QString& subject)
{
    if (!subjectModel()->subjectItem(id))
        return;
    subjectModel()->updateSubject(id, subject);
    emit signalUpdateSubject(id, subject);
}

void SettingsChatSessionSubjectAdminWidget::slotSearchTextChanged(const QString& search)
{
    m_proxyModel->setFilterFixedString(search);
    // Rows that the new filter lets back in would otherwise appear collapsed and hide the matches
    // below them. An empty search lets every row through.
    m_subjectTree->expandAll();
}

void SettingsChatSessionSubjectAdminWidget::slotSubjectTreeClicked(const QModelIndex& index)
{
    const QModelIndex source = m_proxyModel->mapToSource(index);
    const QString id = source.data(ChatsessionSubjectTreeItem::SubjectIdRole).toString();
    // A click only ever enables the two buttons; the right is taken away in slotRoleType and
    // slotAgentChanged.
    if (!id.trimmed().isEmpty() && m_mayEdit) {
        m_editSubject->setEnabled(true);
        m_deleteSubject->setEnabled(true);
    }
}

// Workgroup administrators, quality-checker administrators and system administrators may edit
// (SubjectTreeKeeper::roleMayEdit); the server enforces it too.
void SettingsChatSessionSubjectAdminWidget::slotRoleType(bool mayEdit)
{
    m_mayEdit = mayEdit;
    // Sets all five buttons whether or not a subject is selected; currentSubject deals with a
    // missing selection when one of them is clicked.
    for (QPushButton* button : {m_addCategory, m_addSubcategory, m_addSubject, m_editSubject, m_deleteSubject})
        button->setEnabled(m_mayEdit);
}

// The keeper has emptied the tree.
void SettingsChatSessionSubjectAdminWidget::slotAgentChanged()
{
    // The right stays off until slotRoleType brings the new agent's role, so clicks in the tree
    // meanwhile enable nothing.
    m_mayEdit = false;
    m_editSubject->setEnabled(false);
    m_deleteSubject->setEnabled(false);
}
