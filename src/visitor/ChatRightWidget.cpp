/*
 * Builds the pane, joins the tool bar, the pages and the application's signals, and runs the pager
 * of the message records. A tool bar click comes back as a signal that sets the page of the stack,
 * while opening or closing the records sets both page and button from here. Opening records sends
 * two requests, one for the records and one for their number, and the answer with the number fills
 * the pager label and enables its buttons. The offset is 0 on the first page and grows by 10 a
 * page, so "previous" raises it and "next" lowers it.
 */
#include "visitor/ChatRightWidget.h"

#include "composer/ChatMsgRecordsWidget.h"
#include "hub/PictureIcon.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "visitor/ChatCUWWidgets.h"
#include "visitor/ChatKnowledgebaseHumanViewSimple.h"
#include "visitor/ChatRightUtilTabWidget.h"
#include "visitor/ChatToolbarWidget.h"
#include "visitor/ChatTransferFileWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Used for the step of the offset as well as for the page number and page count, which must agree.
constexpr int kRecordsPerPage = 10;

} // namespace

ChatRightWidget::ChatRightWidget(QWidget* parent, WeixinAvatarFetcher* weixin) : QWidget(parent), m_weixin(weixin)
{
    // The widgets must exist before setupConnections, which connects to their pointers.
    setupUi();
    setupConnections();
}

ChatRightWidget::~ChatRightWidget() = default;

void ChatRightWidget::setupUi()
{
    // Looked up once and filled by updatePagerLabel: %1 is the number of records, %2 the page on
    // view, %3 the number of pages.
    m_pagerTemplate = tr("all %1 msg, curpage %2/%3");
    m_tabs = new ChatRightUtilTabWidget(nullptr, m_weixin);
    m_toolbar = new ChatToolbarWidget;
    m_pages = new QStackedWidget;
    m_transferFile = new ChatTransferFileWidget;
    // The canned responses and the records view are created before the two page builders below,
    // which put them into their layouts.
    m_cuw = new ChatCUWWidgets;
    m_records = new ChatMsgRecordsWidget;
    m_knowledge = new ChatKnowledgebaseHumanViewSimple;
    // The order of these four calls gives the stack its indexes, so it must match the Page enum.
    m_pages->addWidget(makeCommonUsedWordsPage());
    m_pages->addWidget(makeMessageRecordsPage());
    m_pages->addWidget(m_transferFile);
    m_pages->addWidget(m_knowledge);
    m_pages->setCurrentIndex(CommonUsedWordsPage);

    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(m_toolbar);
    lowerLayout->addWidget(m_pages);
    lowerLayout->addSpacing(0);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_tabs);
    splitter->addWidget(lower);
    // The widgets were made without a parent; layouts, stack and splitter take them over, so that
    // they are destroyed with the pane.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
}

QWidget* ChatRightWidget::makeCommonUsedWordsPage()
{
    m_search = new QLineEdit;
    m_search->setPlaceholderText(tr("search cuw"));
    m_addCuw = new QPushButton(tr("add cuw"));
    m_editCuw = new QPushButton(tr("edit cuw"));
    m_deleteCuw = new QPushButton(tr("delete cuw"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_addCuw, m_editCuw, m_deleteCuw}) {
        button->setFlat(true);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_search);
    layout->addWidget(m_cuw);
    layout->addLayout(buttons);
    return page;
}

QWidget* ChatRightWidget::makeMessageRecordsPage()
{
    m_closeRecords = new QPushButton(pictureIcon(QStringLiteral(":/toolbar/close")), tr("close msgrecords"));
    m_firstPage = new QPushButton(tr("first page"));
    m_previousPage = new QPushButton(tr("pre page"));
    m_nextPage = new QPushButton(tr("next page"));
    m_pager = new QLabel;
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_closeRecords);
    closeRow->addStretch();
    auto* pagerRow = new QHBoxLayout;
    // The pager buttons stay disabled until a record count arrives, since there is no visitor to
    // page through before that.
    for (QPushButton* button : {m_firstPage, m_previousPage, m_nextPage}) {
        button->setFlat(true);
        button->setEnabled(false);
        pagerRow->addWidget(button);
    }
    pagerRow->addStretch();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(closeRow);
    layout->addWidget(m_records);
    layout->addWidget(m_pager);
    layout->addLayout(pagerRow);
    return page;
}

void ChatRightWidget::setupConnections()
{
    // The tool bar only reports clicks; the page changes in the slots connected here.
    connect(m_toolbar, &ChatToolbarWidget::signalCommonUsedWordsButtonClicked, this,
            &ChatRightWidget::slotSwitchToCommonUsedWordsWidgets);
    connect(m_toolbar, &ChatToolbarWidget::signalKnowledgeBaseButtonClicked, this,
            &ChatRightWidget::slotSwitchToKnowledgeBaseWidgets);
    connect(m_toolbar, &ChatToolbarWidget::signalMessageRecordsButtonClicked, this,
            &ChatRightWidget::slotSwitchToMessageRecordsWidgets);
    connect(m_toolbar, &ChatToolbarWidget::signalTransferFileButtonClicked, this,
            &ChatRightWidget::slotSwitchToTransferFileWidgets);
    // Double clicks are passed straight on as the pane's own signals, so its user need not know
    // the inner views.
    connect(m_cuw, &ChatCUWWidgets::signalCUWItemDoubleClicked, this, &ChatRightWidget::signalCUWItemDoubleClicked);
    connect(m_knowledge, &ChatKnowledgebaseHumanViewSimple::signalKnowledgeDoubleClicked, this,
            &ChatRightWidget::signalKnowledgeDoubleClicked);
    connect(m_search, &QLineEdit::textChanged, this, &ChatRightWidget::slotSearchTextChanged);
    connect(m_addCuw, &QPushButton::clicked, this, &ChatRightWidget::slotAddCUWButtonClicked);
    connect(m_editCuw, &QPushButton::clicked, this, &ChatRightWidget::slotEditCUWButtonClicked);
    connect(m_deleteCuw, &QPushButton::clicked, this, &ChatRightWidget::slotDeleteCUWButtonClicked);
    connect(m_closeRecords, &QPushButton::clicked, this, &ChatRightWidget::slotCloseMsgRecordsButtonClicked);
    connect(m_firstPage, &QPushButton::clicked, this, &ChatRightWidget::slotFirstPageButtonClicked);
    connect(m_previousPage, &QPushButton::clicked, this, &ChatRightWidget::slotPreviousPageButtonClicked);
    connect(m_nextPage, &QPushButton::clicked, this, &ChatRightWidget::slotNexPageButtonClicked);
    SingleApplication* app = appInstance();
    // These signals come from the application object and are not tied to this pane, so
    // slotMessageRecordsCount has to check whom an answer is about.
    connect(app, &SingleApplication::signalMessageRecordsCount, this, &ChatRightWidget::slotMessageRecordsCount);
    connect(app, &SingleApplication::signalSendFileAccept, this, &ChatRightWidget::slotSendFileAccept);
    connect(app, &SingleApplication::signalSendFileReject, this, &ChatRightWidget::slotSendFileReject);
    connect(app, &SingleApplication::signalAgentSessionEnded, this, &ChatRightWidget::slotAgentSessionEnded);
}

int ChatRightWidget::currentPage() const
{
    return m_pages->currentIndex();
}

QString ChatRightWidget::pagerText() const
{
    return m_pager->text();
}

// Only the information tabs follow the chat selection. The record pager keeps its own visitor, set
// when the records are opened.
void ChatRightWidget::slotCurrentChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                                         const QString& chatsessionid, bool)
{
    m_tabs->queryVisitorInfo(fulljid, nickname, chatsessionid);
}

void ChatRightWidget::slotNoChatShown()
{
    m_tabs->clearVisitor();
    // With no visitor stored, slotMessageRecordsCount drops a count that arrives late, so it
    // cannot fill the label or enable the buttons again.
    m_recordsVisitor.clear();
    m_recordOffset = 0;
    m_recordCount.clear();
    m_pageCount = 1;
    m_records->showRecordsByAgent(QString(), QString()); // an empty page that takes no record
    m_pager->clear();
    for (QPushButton* button : {m_firstPage, m_previousPage, m_nextPage})
        button->setEnabled(false);
    // An agent who is looking at the records is taken back to the canned responses; on another
    // page the page stays and only the records button goes.
    if (m_pages->currentIndex() == MessageRecordsPage)
        slotCloseMsgRecordsButtonClicked();
    else
        m_toolbar->hideMessageRecordsButton();
}

void ChatRightWidget::slotSwitchToCommonUsedWordsWidgets()
{
    m_pages->setCurrentIndex(CommonUsedWordsPage);
}

void ChatRightWidget::slotSwitchToMessageRecordsWidgets()
{
    m_pages->setCurrentIndex(MessageRecordsPage);
}

void ChatRightWidget::slotSwitchToTransferFileWidgets()
{
    m_pages->setCurrentIndex(TransferFilePage);
}

void ChatRightWidget::slotSwitchToKnowledgeBaseWidgets()
{
    m_pages->setCurrentIndex(KnowledgeBasePage);
}

void ChatRightWidget::slotSearchTextChanged(const QString& search)
{
    m_cuw->setFilterText(search);
}

void ChatRightWidget::slotAddCUWButtonClicked()
{
    m_cuw->slotAddMessageActionTriggered();
}

void ChatRightWidget::slotEditCUWButtonClicked()
{
    m_cuw->slotEditMessageActionTriggered();
}

void ChatRightWidget::slotDeleteCUWButtonClicked()
{
    m_cuw->slotDeleteMessageActionTriggered();
}

// Built at each call from the name the application holds at that moment, so it is not stored in
// the pane.
QString ChatRightWidget::ownAgentJid() const
{
    return appInstance()->username() + atGlooxDomain();
}

void ChatRightWidget::slotShowMessageRecordsButtonClicked(const QString& userjid)
{
    // The visitor and the offset are set before the requests go out, because the count's answer is
    // matched against this visitor and the label is worked out from this offset.
    m_recordsVisitor = userjid;
    m_recordOffset = 0;
    m_toolbar->showMessageRecordsButton();
    m_pages->setCurrentIndex(MessageRecordsPage);
    m_records->showRecordsByAgent(userjid, ownAgentJid());
    // "0" is the offset of the first page, the same value showPage(0) would send.
    appInstance()->sendWorkgroupMessageForOwnAgent(userjid, QStringLiteral("0"));
    appInstance()->sendWorkgroupMessageCountForOwnAgent(userjid);
}

void ChatRightWidget::slotCloseMsgRecordsButtonClicked()
{
    m_pages->setCurrentIndex(CommonUsedWordsPage);
    m_toolbar->hideMessageRecordsButton();
}

// The page number comes from the offset: offset 20 gives 20 / 10 + 1 = page 3. Call it after a
// change of count, offset or page count, as the label does not follow them by itself.
void ChatRightWidget::updatePagerLabel()
{
    m_pager->setText(m_pagerTemplate.arg(m_recordCount).arg(m_recordOffset / kRecordsPerPage + 1).arg(m_pageCount));
}

void ChatRightWidget::slotMessageRecordsCount(const QString& userjid, const QString& agentjid, const QString& count)
{
    // Counts asked for by another view (the message records dialog) are not this pager's.
    if (m_recordsVisitor.isEmpty() || jidBare(userjid) != jidBare(m_recordsVisitor) ||
        (!agentjid.isEmpty() && jidBare(agentjid) != jidBare(ownAgentJid())))
        return;
    // The count is shown as the text that came in; only the page count needs it as a number.
    m_recordCount = count;
    // 25 records give 25 / 10 + 1 = 3 pages. Text that is not a number makes toInt return 0, which
    // gives one page.
    m_pageCount = count.toInt() / kRecordsPerPage + 1;
    updatePagerLabel();
    // The count is asked for when the records open at offset 0, where there is no lower offset for
    // "next" to go to.
    m_firstPage->setEnabled(true);
    m_nextPage->setEnabled(false);
    m_previousPage->setEnabled(m_pageCount != 1);
}

// The shared step of the three pager buttons: resets the view, stores the offset, asks for that
// page and redraws the label. The callers set the buttons afterwards, because they work from the
// new offset.
void ChatRightWidget::showPage(int offset)
{
    m_records->resetPage();
    m_recordOffset = offset;
    appInstance()->sendWorkgroupMessageForOwnAgent(m_recordsVisitor, QString::number(offset));
    updatePagerLabel();
}

void ChatRightWidget::slotFirstPageButtonClicked()
{
    showPage(0);
    m_nextPage->setEnabled(false);
    m_previousPage->setEnabled(m_pageCount != 1);
}

// Goes to the next higher page number. With 3 pages, offset 0 becomes 10, which is page 2, and 2 <
// 3 keeps the button enabled; one more click gives offset 20, page 3, and disables it.
void ChatRightWidget::slotPreviousPageButtonClicked()
{
    showPage(m_recordOffset + kRecordsPerPage);
    m_nextPage->setEnabled(true);
    m_previousPage->setEnabled(m_recordOffset / kRecordsPerPage + 1 < m_pageCount);
}

// Goes back towards page 1. Offset 20 becomes 10 and "next" stays enabled; 10 becomes 0 and
// disables it. qMax keeps the offset from going below 0.
void ChatRightWidget::slotNexPageButtonClicked()
{
    showPage(qMax(0, m_recordOffset - kRecordsPerPage));
    m_previousPage->setEnabled(true);
    m_nextPage->setEnabled(m_recordOffset / kRecordsPerPage != 0);
}

void ChatRightWidget::slotSendFileRequest(const QString&, const QString&)
{
    // The tool bar button is checked by hand, since no click took place to do it; checking it
    // emits no page signal, so the page is set here too.
    m_toolbar->checkTransferFileButton();
    m_pages->setCurrentIndex(TransferFilePage);
}

// Tells the agent by a tray message only; the page on view does not change.
void ChatRightWidget::slotSendFileAccept(const QString&, const QString&, const QString&)
{
    appInstance()->showTrayMessage(tr("file transfer"), tr("the visitor accepted the file"));
}

void ChatRightWidget::slotSendFileReject(const QString&, const QString&, const QString&)
{
    appInstance()->showTrayMessage(tr("file transfer"), tr("the visitor rejected the file"));
}

// Takes the same path as having no chat open, so the tabs, the pager and the records are emptied
// by one piece of code.
void ChatRightWidget::slotAgentSessionEnded()
{
    slotNoChatShown();
}
