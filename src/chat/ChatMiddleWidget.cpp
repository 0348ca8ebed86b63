/*
 * Builds the chat area's column of widgets and connects them, and the application object's
 * reports, to slots and signals. Choosing a row leads to openChat, which stores the input as a
 * draft, switches the current visitor, session and ended flag, points the toolbar, transcript and
 * card at the new chat, and resets the preview timer. Those current fields are shared state: slots
 * for files and records read the visitor from there. The dialogs are built on first use and kept
 * for later openings.
 */
#include "chat/ChatMiddleWidget.h"

#include "basics/AgentSessionWindow.h"
#include "chat/ChatBlockDialog.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatTopRemarkWidget.h"
#include "chat/InputTipWidget.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsDialog.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ChatVCardWidget.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

ChatMiddleWidget::ChatMiddleWidget(QWidget* parent)
    : QWidget(parent)
    , m_promotionText(tr("promotion"))
    , m_offlineCloseText(tr("isOfflineCantCloseChat"))
    , m_inputingText(tr("user is inputing:"))
    , m_noteNameText(tr("notename:"))
    , m_noteText(tr("note:"))
    , m_agentText(tr("agent:"))
    , m_acceptText(tr("accept:"))
    , m_timeText(tr("time:"))
{
    // The timer repeats, so once openChat starts it slotMsgPreKnowTimeOut runs every 3 seconds
    // until it is stopped.
    m_previewTimer.setInterval(3000);
    // The widgets must exist first: both calls below use the pointers that setupUi fills, which
    // are null until then.
    setupUi();
    setupConnections();
    setChatControlsEnabled(false);
}

// Defaulted here, where the dialog classes are complete: the unique_ptr members cannot delete the
// types the header only declares.
ChatMiddleWidget::~ChatMiddleWidget() = default;

void ChatMiddleWidget::setupUi()
{
    m_vcard = new ChatVCardWidget;
    m_remark = new ChatTopRemarkWidget;
    m_records = new ChatMessageRecordsWidget;
    m_previewLabel = new QLabel;
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));
    // Plain text keeps markup in the previewed text from being rendered.
    m_previewLabel->setTextFormat(Qt::PlainText);
    m_previewLabel->setWordWrap(true);
    m_previewLabel->setFixedHeight(20);
    m_inputTips = new InputTipWidget;
    m_inputTips->hide();
    m_toolbar = new ChatInputToolbarWidget;
    m_input = new QTextEdit;
    m_input->setObjectName(QStringLiteral("chatInput"));
    m_input->setAcceptRichText(false);
    m_input->setMaximumHeight(100);
    // Lets eventFilter see key presses before the text box turns them into text.
    m_input->installEventFilter(this);
    m_bottom = new ChatBottomWidget;

    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setHandleWidth(1);
    m_splitter->setChildrenCollapsible(false);
    // The splitter becomes the parent of each child, and the layout below gives the splitter to
    // this widget, so none of these raw pointers is deleted by hand.
    for (QWidget* child : std::initializer_list<QWidget*>{m_vcard, m_remark, m_records, m_previewLabel, m_inputTips,
                                                          m_toolbar, m_input, m_bottom})
        m_splitter->addWidget(child);
    // Index 2 is m_records by its place in the list above (m_vcard 0, m_remark 1); a widget
    // inserted before it shifts the number.
    m_splitter->setStretchFactor(2, 1); // the transcript takes what the others leave
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
}

void ChatMiddleWidget::setupConnections()
{
    connect(m_vcard, &ChatVCardWidget::signalNotenicknameChanged, this, &ChatMiddleWidget::signalNotenicknameChanged);
    connect(m_bottom, &ChatBottomWidget::signalCloseSessionButtonClicked, this,
            &ChatMiddleWidget::slotCloseSessionButtonClicked);
    connect(m_bottom, &ChatBottomWidget::signalSendMessageButtonClicked, this,
            &ChatMiddleWidget::slotSendMessageButtonClicked);
    connect(m_toolbar, &ChatInputToolbarWidget::signalSendFileRequest, this, &ChatMiddleWidget::slotSendFileRequest);
    connect(m_toolbar, &ChatInputToolbarWidget::signalBlockUserClicked, this, &ChatMiddleWidget::slotBlockUserClicked);
    connect(m_toolbar, &ChatInputToolbarWidget::signalEmotionClicked, this, &ChatMiddleWidget::slotEmotionClicked);
    connect(m_toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished, this,
            &ChatMiddleWidget::slotNetworkUploadFinished);
    connect(m_toolbar, &ChatInputToolbarWidget::signalVoiceSend, this, &ChatMiddleWidget::slotVoiceSend);
    connect(m_toolbar, &ChatInputToolbarWidget::signalShowMessageRecordsButtonClicked, this,
            &ChatMiddleWidget::slotShowMessageRecordsButtonClicked);
    connect(m_toolbar, &ChatInputToolbarWidget::signalShowMessageRecordsWithAll, this,
            &ChatMiddleWidget::slotShowMessageRecordsWithAll);
    connect(m_toolbar, &ChatInputToolbarWidget::signalShowSettingsDialogForWelcomeMessage, this,
            &ChatMiddleWidget::signalShowSettingsDialogForWelcomeMessage);
    connect(m_toolbar, &ChatInputToolbarWidget::signalHideMainWindow, this, &ChatMiddleWidget::signalHideMainWindow);
    connect(&m_previewTimer, &QTimer::timeout, this, &ChatMiddleWidget::slotMsgPreKnowTimeOut);
    connect(m_input, &QTextEdit::textChanged, this, &ChatMiddleWidget::slotInputTextEditTextChanged);
    connect(m_inputTips, &InputTipWidget::signalTipItem, this, &ChatMiddleWidget::slotTipItem);

    SingleApplication* app = appInstance();
    // Without an application object the wiring above still works, but no reply reaches the area
    // and the tie below is skipped too.
    if (!app)
        return;
    connect(app, &SingleApplication::signalTransferChatBeAccepted, this, &ChatMiddleWidget::slotTransferChatBeAccepted);
    connect(app, &SingleApplication::signalMessageWithIdReceived, this, &ChatMiddleWidget::slotMessageWithIdReceived);
    connect(app, &SingleApplication::signalRemarkReceived, this, &ChatMiddleWidget::slotRemarkReceived);
    connect(app, &SingleApplication::signalStats, this, &ChatMiddleWidget::slotStats);
    connect(app, &SingleApplication::signalMsgPreKnow, this, &ChatMiddleWidget::slotMsgPreKnow);
    connect(app, &SingleApplication::signalAgentSessionEnded, this, &ChatMiddleWidget::slotAgentSessionEnded);
    // The windows made under the area (its boxes, the visitor card's and the toolbar's dialogs)
    // are its chats': they close when the agent's session ends.
    AgentSessionWindow::tieWindowsUnder(this);
}

// The remark lines and the transcript are left out, so they stay usable while the controls are
// off.
void ChatMiddleWidget::setChatControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_vcard, m_toolbar, m_input, m_bottom})
        control->setEnabled(enabled);
}

bool ChatMiddleWidget::isCurrent(const QString& jid) const
{
    // Comparing bare JIDs lets two resources of one visitor match, as in anna@host/web and
    // anna@host/phone. The empty check keeps an empty jid from matching while no chat is open.
    return !m_currentJid.isEmpty() && jidBare(jid) == jidBare(m_currentJid);
}

void ChatMiddleWidget::slotCurrentChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                                          const QString& chatsessionid, bool isonline)
{
    openChat(fulljid, nickname, chatsessionid, isonline, std::nullopt);
}

void ChatMiddleWidget::slotClosedChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                                         const QString& chatsessionid, bool isonline, int endedAt)
{
    // Passing the int fills the optional, so even an endedAt of 0 opens the chat as closed.
    openChat(fulljid, nickname, chatsessionid, isonline, endedAt);
}

void ChatMiddleWidget::openChat(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                                bool isonline, std::optional<int> endedAt)
{
    // The open chat's input becomes its draft (an empty input replaces an older draft).
    if (!m_currentJid.trimmed().isEmpty()) {
        // Must run before m_currentJid changes, or the text would be filed under the new visitor.
        // It also precedes the lookup below, so clicking the open chat again stores "hello",
        // clears the box and reads "hello" back.
        m_drafts.insert(m_currentJid, m_input->toPlainText());
        m_input->clear();
    }
    const QString draft = m_drafts.value(fulljid);
    // A draft of only spaces is not restored; the box stays as it is.
    if (!draft.trimmed().isEmpty())
        m_input->setPlainText(draft);
    m_currentJid = fulljid;
    m_currentNickname = nickname;
    m_currentSessionId = chatsessionid;
    m_currentEnded = endedAt.has_value();
    // Turning everything on first undoes what an earlier closed chat switched off; for a closed
    // chat only the visitor card then stays enabled.
    setChatControlsEnabled(true);
    if (endedAt) {
        // A closed chat is for reading: nothing is typed or sent into it, and nothing sent
        // before belongs to it any more.
        for (QWidget* control : std::initializer_list<QWidget*>{m_toolbar, m_input, m_bottom})
            control->setEnabled(false);
    } else {
        // One entry per visitor: a newer session replaces the older one. Opening a closed chat
        // skips this, so reading an old session does not displace the visitor's running one.
        m_chatSessions.insert(jidBare(fulljid), chatsessionid);
    }
    // Cleared before the queries below go out, so the last visitor's lines are gone and a reply to
    // the new queries is not wiped.
    m_remark->clearLines();
    m_toolbar->setPeerJid(fulljid, chatsessionid);
    if (endedAt)
        m_records->loadEndedChatHistory(fulljid, *endedAt);
    else
        m_records->loadChatHistory(fulljid);
    m_vcard->setVisitor(fulljid, nickname, chatsessionid, isonline);
    if (SingleApplication* app = appInstance()) {
        app->sendWorkgroupRemarkQuery(fulljid);
        app->sendWorkgroupStats(fulljid);
    }
    // Ends the previous visitor's polling even when the new one is offline. For an online visitor
    // the first poll comes 3 seconds after opening.
    stopPreview();
    if (isonline)
        m_previewTimer.start();
}

bool ChatMiddleWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_input || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the main Return key sends; the keypad's Enter always makes a new line.
    if (key->key() != Qt::Key_Return)
        return false;
    // With enterToSend on, Return sends whatever modifiers are held. With it off, Ctrl+Return
    // sends and plain Return goes on to the text box.
    if (!m_bottom->enterToSend() && !(key->modifiers() & Qt::ControlModifier))
        return false;
    slotSendMessageButtonClicked();
    // True consumes the key; otherwise the text box would also handle the Return that has just
    // sent the message.
    return true;
}

void ChatMiddleWidget::appendParagraph(const QString& content)
{
    // A disabled box still accepts edits made through a cursor, so this check is what keeps text
    // out of a closed chat.
    if (!m_input->isEnabled())
        return;
    // A separate cursor puts the text at the end wherever the agent's caret stands. "Hi" followed
    // by "Bye" gives two paragraphs; an empty box gets no blank first line.
    QTextCursor cursor(m_input->document());
    cursor.movePosition(QTextCursor::End);
    if (!m_input->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(content);
}

void ChatMiddleWidget::slotCUWItemDoubleClicked(const QString& content)
{
    appendParagraph(content);
}

void ChatMiddleWidget::slotKnowledgeDoubleClicked(const QString&, const QString& content)
{
    appendParagraph(content);
}

void ChatMiddleWidget::slotEmotionClicked(const QString& emotionText)
{
    // The whole text is set again, so the emotion lands at the end, not at the caret.
    m_input->setPlainText(m_input->toPlainText() + emotionText);
}

void ChatMiddleWidget::slotInputTextEditTextChanged()
{
    // Also runs when code changes the text, as openChat does when it clears the box or restores a
    // draft.
    const QString text = m_input->toPlainText();
    if (text.trimmed().isEmpty())
        m_inputTips->hide();
    else
        m_inputTips->filterByText(text);
}

void ChatMiddleWidget::slotTipItem(const QString& cuw)
{
    m_input->setPlainText(cuw);
    // Setting the text above has already run slotInputTextEditTextChanged, which filters the list
    // again, so hiding has to come last.
    m_inputTips->hide();
}

void ChatMiddleWidget::slotSendFileRequest(const QString& filename)
{
    SingleApplication* app = appInstance();
    if (!app || m_currentJid.isEmpty())
        return;
    // The signal below is emitted only once the request was accepted, so listeners do not hear of
    // a file that was not sent.
    if (!app->sendWorkgroupSendFileRequest(m_currentJid, filename)) {
        tellNotSent();
        return;
    }
    emit signalSendFileRequest(m_currentJid, filename);
}

void ChatMiddleWidget::slotShowMessageRecordsButtonClicked()
{
    emit signalShowMessageRecordsButtonClicked(m_currentJid);
}

void ChatMiddleWidget::slotShowMessageRecordsWithAll()
{
    recordsDialog()->showForUser(m_currentJid);
}

// The chat area's dialogs are made when first opened.
ChatBlockDialog* ChatMiddleWidget::blockDialog()
{
    if (!m_blockDialog) {
        // The dialog is both a child of this widget and held by unique_ptr. Members are destroyed
        // before the QWidget base, and a deleted child leaves its parent's list, so it is deleted
        // once.
        m_blockDialog = std::make_unique<ChatBlockDialog>(this);
        AgentSessionWindow::tie(m_blockDialog.get());
        // Connected only on creation; connecting at each opening would run slotUserBlocked several
        // times for one block.
        connect(m_blockDialog.get(), &ChatBlockDialog::signalUserBlocked, this, &ChatMiddleWidget::slotUserBlocked);
    }
    return m_blockDialog.get();
}

ChatCloseChatDialog* ChatMiddleWidget::closeDialog()
{
    if (!m_closeDialog) {
        m_closeDialog = std::make_unique<ChatCloseChatDialog>(this);
        AgentSessionWindow::tie(m_closeDialog.get());
        connect(m_closeDialog.get(), &ChatCloseChatDialog::signalCloseChatSessionWithRate, this,
                &ChatMiddleWidget::slotCloseChatSessionWithRate);
        connect(m_closeDialog.get(), &ChatCloseChatDialog::signalCloseChatSessionWithOutRate, this,
                &ChatMiddleWidget::slotCloseChatSessionWithOutRate);
    }
    return m_closeDialog.get();
}

ChatMessageRecordsDialog* ChatMiddleWidget::recordsDialog()
{
    if (!m_recordsDialog) {
        m_recordsDialog = std::make_unique<ChatMessageRecordsDialog>(this);
        AgentSessionWindow::tie(m_recordsDialog.get());
    }
    return m_recordsDialog.get();
}
