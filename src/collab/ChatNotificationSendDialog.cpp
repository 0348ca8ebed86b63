/*
 * Runs the notice form from input to server answer. An attachment is uploaded first and becomes a
 * table row once its address arrives; saving or sending then takes a copy of those rows and issues
 * one request under a fresh ticket. The notice id comes in through a signal that merely stores it,
 * and the success callback picks it up, follows up the attachments, then refreshes the pages and
 * closes the form if that ticket is still waited for. The mode (new, edit, view) is set by the
 * opening methods and decides which buttons work.
 */
#include "collab/ChatNotificationSendDialog.h"

#include "basics/QualityMessageBox.h"
#include "collab/ChatNotificationChooseAgentnameDialog.h"
#include "collab/ChatNotificationChooseWorkgroupnameDialog.h"
#include "basics/MultipartUpload.h"
#include "hub/AwaitedRequests.h"
#include "hub/SingleApplication.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Dynamic property names that tie a file's name and size to its network reply. uploadFile writes
// them and slotNetworkUploadReplyFinished reads them; a mismatch would not fail, it would give
// empty strings.
const char* const kFileName = "noticeFileName";
const char* const kFileBytes = "noticeFileBytes";

} // namespace

// The choosers have this dialog as parent and are also held by unique_ptr. That is no double
// delete: members are destroyed before the QWidget base deletes its children, and a destroyed
// child takes itself off its parent's list.
ChatNotificationSendDialog::ChatNotificationSendDialog(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_requests(new AwaitedRequests(this))
    , m_workgroupChooser(std::make_unique<ChatNotificationChooseWorkgroupnameDialog>(this))
    , m_agentChooser(std::make_unique<ChatNotificationChooseAgentnameDialog>(this))
    , m_manager(new QNetworkAccessManager(this))
{
    setDialogTitle(tr("Send Notif"));
    resize(500, 600);
    // Has to come before the connects below, which use the widgets it creates.
    buildForm();

    connect(m_saveButton, &QPushButton::clicked, this, &ChatNotificationSendDialog::slotSaveButtonClicked);
    connect(m_sendButton, &QPushButton::clicked, this, &ChatNotificationSendDialog::slotSendButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChatNotificationSendDialog::slotCancelButtonClicked);
    // The radio buttons are followed by clicked, not toggled: setChecked() in resetForm does not
    // emit clicked, so resetting the form opens no chooser.
    connect(m_noticeAllRadioButton, &QRadioButton::clicked, this,
            &ChatNotificationSendDialog::slotNoticeAllRadioButtonClicked);
    connect(m_noticeGroupRadioButton, &QRadioButton::clicked, this,
            &ChatNotificationSendDialog::slotNoticeGroupRadioButtonClicked);
    connect(m_noticeAgentRadioButton, &QRadioButton::clicked, this,
            &ChatNotificationSendDialog::slotNoticeAgentRadioButtonClicked);
    connect(m_workgroupChooser.get(), &ChatNotificationChooseWorkgroupnameDialog::signalNoticeWorkgroupnameSelected,
            this, &ChatNotificationSendDialog::slotNoticeWorkgroupnameSelected);
    connect(m_agentChooser.get(), &ChatNotificationChooseAgentnameDialog::signalNoticeAgentnameSelected, this,
            &ChatNotificationSendDialog::slotNoticeAgentnameSelected);
    connect(m_uploadButton, &QPushButton::clicked, this, &ChatNotificationSendDialog::slotUploadButtonClicked);
    // One connection serves all uploads of this manager; the reply passed along tells them apart.
    connect(m_manager, &QNetworkAccessManager::finished, this,
            &ChatNotificationSendDialog::slotNetworkUploadReplyFinished);
    connect(m_attachmentTable, &NoticeAttachmentTable::signalAttachmentDeleted, this,
            &ChatNotificationSendDialog::slotAttachmentDeleted);
    connect(m_attachmentTable, &NoticeAttachmentTable::signalDownloadRequested, this,
            &ChatNotificationSendDialog::slotDownloadRequested);

    // Without an application object the form can still be built; it then hears no server signals.
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalNoticeAgent, this, &ChatNotificationSendDialog::slotNoticeAgent);
        connect(app, &SingleApplication::signalNoticeAll, this, &ChatNotificationSendDialog::slotNoticeAll);
        connect(app, &SingleApplication::signalNoticeGroup, this, &ChatNotificationSendDialog::slotNoticeGroup);
        connect(app, &SingleApplication::signalNoticeSave, this, &ChatNotificationSendDialog::slotNoticeSave);
        connect(app, &SingleApplication::signalNoticeUpdate, this, &ChatNotificationSendDialog::slotNoticeUpdate);
        connect(app, &SingleApplication::signalNoticeFileAdd, this, &ChatNotificationSendDialog::slotNoticeFileAdd);
        connect(app, &SingleApplication::signalNoticeFileDelete, this,
                &ChatNotificationSendDialog::slotNoticeFileDelete);
        connect(app, &SingleApplication::signalNoticeFileQuery, this, &ChatNotificationSendDialog::slotNoticeFileQuery);
    }
}

// Defined here because unique_ptr needs the complete chooser types to delete them, and the header
// only declares them.
ChatNotificationSendDialog::~ChatNotificationSendDialog() = default;

// Creates the widgets and lays them out from top to bottom: grid of fields, expiry, upload,
// attachments, buttons. The connections are left to the constructor.
void ChatNotificationSendDialog::buildForm()
{
    auto* grid = new QGridLayout;
    m_typeComboBox = new QComboBox(this);
    // The position in this list is what goes to the server: the save and send slots pass
    // currentIndex() as the type, so urgent is "0" and common is "1". Reordering the items changes
    // the meaning of what is sent.
    m_typeComboBox->addItems({tr("urgent notice"), tr("common notice")});
    m_titleEdit = new QLineEdit(this);
    m_contentEdit = new QPlainTextEdit(this);
    auto* receiversBox = new QGroupBox(this);
    auto* receiversRow = new QHBoxLayout(receiversBox);
    // The three buttons share receiversBox as parent, which makes them mutually exclusive without
    // a button group.
    m_noticeAllRadioButton = new QRadioButton(tr("notice all"), receiversBox);
    m_noticeGroupRadioButton = new QRadioButton(tr("notice group"), receiversBox);
    m_noticeAgentRadioButton = new QRadioButton(tr("notice agent"), receiversBox);
    m_noticeAllRadioButton->setChecked(true);
    receiversRow->addWidget(m_noticeAllRadioButton);
    receiversRow->addWidget(m_noticeGroupRadioButton);
    receiversRow->addWidget(m_noticeAgentRadioButton);
    m_workgroupnamesLabel = new QLabel(tr("selected workgroupnames:"), this);
    m_workgroupnamesEdit = new QLineEdit(this);
    // Disabled so that names are picked rather than typed; setText() from the chooser's slot still
    // works on a disabled edit.
    m_workgroupnamesEdit->setEnabled(false);
    m_agentnamesLabel = new QLabel(tr("selected agentnames:"), this);
    m_agentnamesEdit = new QLineEdit(this);
    m_agentnamesEdit->setEnabled(false);

    grid->addWidget(new QLabel(tr("notice type:"), this), 0, 0);
    grid->addWidget(m_typeComboBox, 0, 1);
    grid->addWidget(new QLabel(tr("notice title:"), this), 1, 0);
    grid->addWidget(m_titleEdit, 1, 1);
    grid->addWidget(new QLabel(tr("notice content:"), this), 2, 0);
    grid->addWidget(m_contentEdit, 2, 1);
    grid->addWidget(new QLabel(tr("notice receivers:"), this), 3, 0);
    grid->addWidget(receiversBox, 3, 1);
    grid->addWidget(m_workgroupnamesLabel, 4, 0);
    grid->addWidget(m_workgroupnamesEdit, 4, 1);
    grid->addWidget(m_agentnamesLabel, 5, 0);
    grid->addWidget(m_agentnamesEdit, 5, 1);
    // The form starts with "notice all" checked, so neither name row is wanted yet.
    showRecipientRows(false, false);

    auto* expiryRow = new QHBoxLayout;
    m_invalidTimeEdit = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    m_invalidTimeEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_invalidTimeEdit->setCalendarPopup(true);
    expiryRow->addWidget(new QLabel(tr("失效时间"), this));
    expiryRow->addWidget(m_invalidTimeEdit);
    expiryRow->addStretch();

    auto* uploadRow = new QHBoxLayout;
    m_uploadButton = new QPushButton(tr("上传附件"), this);
    m_uploadButton->setFixedWidth(100);
    m_progressLabel = new QLabel(this);
    // Fixes the format, since a QLabel otherwise guesses and could render its text as markup.
    m_progressLabel->setTextFormat(Qt::PlainText);
    uploadRow->addWidget(m_uploadButton);
    uploadRow->addWidget(m_progressLabel);
    uploadRow->addStretch();

    m_attachmentTable = new NoticeAttachmentTable(QStringLiteral("URL"), true, this);

    auto* buttonRow = new QHBoxLayout;
    m_saveButton = new QPushButton(tr("保存"), this);
    m_sendButton = new QPushButton(tr("send"), this);
    m_cancelButton = new QPushButton(tr("cancel"), this);
    buttonRow->addStretch();
    buttonRow->addWidget(m_saveButton);
    buttonRow->addWidget(m_sendButton);
    buttonRow->addWidget(m_cancelButton);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 5, 10, 10);
    body->addLayout(grid);
    body->addLayout(expiryRow);
    body->addLayout(uploadRow);
    body->addWidget(m_attachmentTable);
    body->addLayout(buttonRow);
    dialogLayout()->addLayout(body);
}

void ChatNotificationSendDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

// --- Modes -------------------------------------------------------------------------------------

void ChatNotificationSendDialog::setModeButtons(bool upload, bool save, bool send)
{
    // New passes true for all three, edit only for save, view for none. Cancel is not touched and
    // so stays usable in the three modes.
    m_uploadButton->setEnabled(upload);
    m_saveButton->setEnabled(save);
    m_sendButton->setEnabled(send);
}

// Opens the composer empty for a notice the server does not know yet.
void ChatNotificationSendDialog::newNotice()
{
    resetForm();
    m_update = false;
    m_viewOnly = false;
    // "-1" stands for a notice without an id. It goes out as the id of a first save or send, and
    // slotNoticeFileQuery lists nothing while it is set.
    m_noticeId = QStringLiteral("-1");
    m_waitingFor.clear();
    // Gives up waiting for an earlier request: its answer still follows up its own attachments but
    // no longer alters or closes this form.
    m_waitingTicket = 0;
    m_attachmentTable->setDeleteEnabled(true);
    showAndActivate();
    setModeButtons(true, true, true);
    // Puts back the label that editNotice replaces.
    m_saveButton->setText(tr("保存"));
}

// Shared part of editNotice and viewNotice. They set their flags before calling it and the buttons
// after it.
void ChatNotificationSendDialog::openForNotice(const QString& id, const QString& title, const QString& content)
{
    resetForm();
    // Set before the attachment query goes out, because slotNoticeFileQuery compares each answer
    // with this id and drops those for another notice.
    m_noticeId = id;
    m_waitingFor.clear();
    m_waitingTicket = 0;
    m_titleEdit->setText(title);
    m_contentEdit->setPlainText(content);
    // The attachments are asked for whatever "withfile" says.
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupNoticeFileQuery(id);
    showAndActivate();
}

void ChatNotificationSendDialog::editNotice(const QString& id, const QString& title, const QString& content,
                                            const QString&)
{
    // Makes slotSaveButtonClicked send "notice-update" instead of "notice-save".
    m_update = true;
    m_viewOnly = false;
    // Turned on again in case the composer last showed a notice for viewing.
    m_attachmentTable->setDeleteEnabled(true);
    openForNotice(id, title, content);
    // With uploading off, an edit adds no files here, which fits the "notice-update" row: its
    // answer triggers no work on attachments.
    setModeButtons(false, true, false);
    m_saveButton->setText(tr("更新"));
}

void ChatNotificationSendDialog::viewNotice(const QString& id, const QString& title, const QString& content,
                                            const QString&)
{
    // The composer is reused, so the flag of an earlier edit has to be taken back.
    m_update = false;
    m_viewOnly = true;
    // Viewing changes nothing on the server: the attachments cannot be deleted.
    m_attachmentTable->setDeleteEnabled(false);
    openForNotice(id, title, content);
    setModeButtons(false, false, false);
}

void ChatNotificationSendDialog::showRecipientRows(bool group, bool agent)
{
    m_workgroupnamesLabel->setVisible(group);
    m_workgroupnamesEdit->setVisible(group);
    m_agentnamesLabel->setVisible(agent);
    m_agentnamesEdit->setVisible(agent);
    // Both edits are emptied on every call, so names picked for groups cannot turn up as agents
    // after a switch. Clicking the same receiver button again also starts the list afresh.
    m_workgroupnamesEdit->clear();
    m_agentnamesEdit->clear();
}

// Clears the input but leaves the id, the mode flags and the ticket alone; newNotice and
// openForNotice set those themselves.
void ChatNotificationSendDialog::resetForm()
{
    m_titleEdit->clear();
    m_contentEdit->clear();
    m_noticeAllRadioButton->setChecked(true);
    // Called directly because setChecked() above does not run the radio button's clicked slot.
    showRecipientRows(false, false);
    m_attachmentTable->clearAttachments();
}

// --- Save and send -----------------------------------------------------------------------------

void ChatNotificationSendDialog::showInformation(const QString& title, const QString& text)
{
    showQualityInformation(this, title, text);
}

bool ChatNotificationSendDialog::formReady()
{
    // A file still uploading has no table row yet, and sendNoticeRequest copies the rows at the
    // moment of sending, so the notice would go out without it.
    if (m_runningUploads > 0) {
        showInformation(tr("提示"), tr("正在上传文件，请稍后"));
        return false;
    }
    // Trimming serves the test alone: a title of three spaces counts as empty, while a title with
    // spaces around it is sent as typed.
    if (m_titleEdit->text().trimmed().isEmpty() || m_contentEdit->toPlainText().trimmed().isEmpty()) {
        showInformation(tr("提示"), tr("通知内容或标题不能为空"));
        return false;
    }
    return true;
}

// Turns the radio buttons into the receiver code and names. With "sales,support" picked as groups
// the result is {true, "1", "sales,support"}; with no group picked it is {false, "1", ""}. Notice
// all needs no names and is {true, "0", "all"}.
ChatNotificationSendDialog::Receivers ChatNotificationSendDialog::receivers() const
{
    if (m_noticeGroupRadioButton->isChecked()) {
        const QString names = m_workgroupnamesEdit->text();
        return {!names.trimmed().isEmpty(), QStringLiteral("1"), names};
    }
    if (m_noticeAgentRadioButton->isChecked()) {
        const QString names = m_agentnamesEdit->text();
        return {!names.trimmed().isEmpty(), QStringLiteral("2"), names};
    }
    return {true, QStringLiteral("0"), QStringLiteral("all")};
}

QString ChatNotificationSendDialog::invalidTime() const
{
    return dateTimeString(m_invalidTimeEdit->dateTime());
}

// Stores the notice without sending it out, as a new one or as an update depending on m_update.
// Nothing is sent and no message appears when a group or agent notice has no names.
void ChatNotificationSendDialog::slotSaveButtonClicked()
{
    if (!formReady())
        return;
    const Receivers to = receivers();
    if (!to.chosen)
        return;
    SingleApplication* app = appInstance();
    if (!app)
        return;
    const QString type = QString::number(m_typeComboBox->currentIndex());
    const QString title = m_titleEdit->text();
    const QString content = m_contentEdit->toPlainText();
    if (m_update) {
        // The lambda holds the local strings by reference, so it has to run before this slot
        // returns and must not be kept for later.
        sendNoticeRequest(QStringLiteral("notice-update"), [&] {
            return app->sendWorkgroupNoticeUpdate(m_noticeId, type, title, content, to.type, to.names, invalidTime());
        });
    } else {
        sendNoticeRequest(QStringLiteral("notice-save"), [&] {
            return app->sendWorkgroupNoticeSave(m_noticeId, type, title, content, to.type, to.names, invalidTime());
        });
    }
}

// Sends at once. The receiver code from receivers() picks one of three requests; the element name
// given with it later decides, through kNoticeReplies, that the attachments are announced.
void ChatNotificationSendDialog::slotSendButtonClicked()
{
    if (!formReady())
        return;
    const Receivers to = receivers();
    SingleApplication* app = appInstance();
    if (!to.chosen || !app)
        return;
    const QString type = QString::number(m_typeComboBox->currentIndex());
    const QString title = m_titleEdit->text();
    const QString content = m_contentEdit->toPlainText();
    if (to.type == QLatin1String("1")) {
        sendNoticeRequest(QStringLiteral("notice-group"), [&] {
            return app->sendWorkgroupNoticeGroup(m_noticeId, type, title, content, to.names, invalidTime());
        });
    } else if (to.type == QLatin1String("2")) {
        sendNoticeRequest(QStringLiteral("notice-agent"), [&] {
            return app->sendWorkgroupNoticeAgent(m_noticeId, type, title, content, to.names, invalidTime());
        });
    } else {
        // Reached with code "0". This request takes no names, so the "all" from receivers() goes
        // unused here.
        sendNoticeRequest(QStringLiteral("notice-all"), [&] {
            return app->sendWorkgroupNoticeAll(m_noticeId, type, title, content, invalidTime());
        });
    }
}

// Empties the text and receivers, then closes. The attachment rows stay until resetForm runs at
// the next opening. A request already sent is not withdrawn; closeEvent just stops waiting for it.
void ChatNotificationSendDialog::slotCancelButtonClicked()
{
    m_titleEdit->clear();
    m_contentEdit->clear();
    m_noticeAllRadioButton->setChecked(true);
    showRecipientRows(false, false);
    close();
}

// --- Replies -----------------------------------------------------------------------------------

namespace {

// What the answer to each notice request does besides closing the composer: the attachments
// that went with a sent notice are announced under its id, those of a stored one saved with it.
enum class Follow { Announce, Save, Nothing };

// clang-format off
const struct {
    // Has to equal the string given to sendNoticeRequest. A name that matches no row falls back to
    // Follow::Nothing, and the attachments of that request would be neither announced nor saved.
    const char* element;
    Follow follow;
} kNoticeReplies[] = {
    {"notice-all", Follow::Announce},
    {"notice-group", Follow::Announce},
    {"notice-agent", Follow::Announce},
    {"notice-save", Follow::Save},
    {"notice-update", Follow::Nothing},
};
// clang-format on

Follow replyFollowOf(const QString& element)
{
    for (const auto& row : kNoticeReplies)
        if (element == QLatin1String(row.element))
            return row.follow;
    return Follow::Nothing;
}

} // namespace

// Issues one request and ties its answer to a ticket. Say ticket 1 is sent and the composer
// closed, then opened again and ticket 2 sent. When answer 1 arrives, m_waitingTicket is 2, so its
// attachments are followed up but the form stays as it is; answer 2 matches and closes it.
void ChatNotificationSendDialog::sendNoticeRequest(const QString& element, const std::function<bool()>& send)
{
    // Incremented before use, so the first ticket is 1 and 0 stays free to mean that nothing is
    // waited for.
    const quint64 ticket = ++m_tickets;
    m_waitingFor = element;
    m_waitingTicket = ticket;
    // What went with the request: its answer follows it up whatever the form shows by then.
    const QVector<NoticeAttachment> rows = m_attachmentTable->attachments();
    // Fallback for an answer that brings no id, and a copy because m_noticeId may belong to
    // another notice by then.
    const QString sentId = m_noticeId;
    const Follow follow = replyFollowOf(element);
    auto stillWaited = [this, ticket] {
        if (m_waitingTicket != ticket)
            return false; // given up: the composer was closed or opened afresh
        // Testing also ends the wait, so it returns true at most once per ticket.
        m_waitingTicket = 0;
        m_waitingFor.clear();
        return true;
    };
    const QString sent = m_requests->send(
        element, send,
        [this, stillWaited, rows, sentId, follow] {
            // Takes the stored id and empties it in one step; otherwise an answer without an id
            // would pick up the one left by the answer before.
            const QString id = std::exchange(m_replyId, QString());
            const QString noticeId = id.isEmpty() ? sentId : id;
            if (follow == Follow::Announce)
                announceAttachments(rows, noticeId);
            else if (follow == Follow::Save)
                for (const NoticeAttachment& row : rows)
                    appInstance()->sendWorkgroupNoticeFileSave(row.filename, row.filebytes, row.url, noticeId);
            // Comes after the attachment work on purpose: a closed or reopened composer must not
            // keep the sent notice from getting its files.
            if (!stillWaited())
                return;
            m_noticeId = noticeId;
            finishAndClose();
        },
        [this, stillWaited](const QString&) {
            // The form keeps its contents and stays open, so the user can try again under a new
            // ticket.
            if (stillWaited())
                showInformation(tr("提示"), tr("the server did not accept the notice"));
        },
        [stillWaited] { stillWaited(); });
    // An empty result means that no request went out, so no answer will end the wait;
    // stillWaited() ends it here.
    if (sent.isEmpty() && stillWaited()) // not sent: no connection
        showNotDoneOffline(this);
}

// Sends one message per attachment, with a last argument that marks the end of the series: three
// rows go out with "0", "0", "1", a single row with "1". The order matters, since the final row
// carries the mark.
void ChatNotificationSendDialog::announceAttachments(const QVector<NoticeAttachment>& rows, const QString& id)
{
    SingleApplication* app = appInstance();
    if (rows.isEmpty()) {
        // A notice without attachments is announced too, with "no" in place of the file's data and
        // the code "2".
        app->sendWorkgroupNoticeFileAdd(QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("no"), id,
                                        QStringLiteral("2"));
        return;
    }
    for (int i = 0; i < rows.size(); ++i)
        app->sendWorkgroupNoticeFileAdd(rows[i].filename, rows[i].filebytes, rows[i].url, id,
                                        QLatin1String(i == rows.size() - 1 ? "1" : "0"));
}

// Ends a successful request. The notice page answers signalRefresh by reloading both of its tabs.
void ChatNotificationSendDialog::finishAndClose()
{
    emit signalRefresh();
    close();
}

// Cancel, a finished request and the window's own close button all come through here, so the wait
// is dropped in one place. With the ticket at 0, stillWaited() in sendNoticeRequest matches no
// request.
void ChatNotificationSendDialog::closeEvent(QCloseEvent* event)
{
    // A closed composer waits for nothing: a later answer does not close or refresh it again.
    m_waitingTicket = 0;
    m_waitingFor.clear();
    BaseDialogWidget::closeEvent(event);
}

// Like the four slots after it, this only stores the id. Closing the form here would be too early:
// the attachments are handled in the success callback, which also knows whether the request is
// still waited for.
void ChatNotificationSendDialog::slotNoticeAgent(const QString& id)
{
    keepReplyId(id);
}

void ChatNotificationSendDialog::slotNoticeAll(const QString& id)
{
    keepReplyId(id);
}

void ChatNotificationSendDialog::slotNoticeGroup(const QString& id)
{
    keepReplyId(id);
}

void ChatNotificationSendDialog::slotNoticeSave(const QString& id)
{
    keepReplyId(id);
}

void ChatNotificationSendDialog::slotNoticeUpdate(const QString& id)
{
    keepReplyId(id);
}

// Answers about added and deleted attachments change nothing in the form, so this slot and the
// next are empty.
void ChatNotificationSendDialog::slotNoticeFileAdd(const QString&) { }

void ChatNotificationSendDialog::slotNoticeFileDelete(const QString&) { }

void ChatNotificationSendDialog::slotNoticeFileQuery(const QString& id, const QString& filename,
                                                     const QString& filebytes, const QString& url,
                                                     const QString& noticeid)
{
    // Only the attachments of the notice on view (the received-notice window asks too, and both
    // hear every answer: an address listed already is not listed again).
    if (noticeid != m_noticeId || m_noticeId == QLatin1String("-1"))
        return;
    // Each answer brings one file, so a notice with three attachments fills the table in three
    // calls.
    addAttachmentRow(id, filename, filebytes, url);
}

// Both finished uploads and the server's list of attachments come through here.
void ChatNotificationSendDialog::addAttachmentRow(const QString& id, const QString& filename, const QString& filebytes,
                                                  const QString& url)
{
    // Rows without an address are not compared, so several of them can be listed.
    if (!url.isEmpty() && m_attachmentTable->hasUrl(url))
        return; // one row per address
    m_attachmentTable->addAttachment({id, filename, filebytes, url});
}

// --- Receivers ---------------------------------------------------------------------------------

void ChatNotificationSendDialog::slotNoticeAllRadioButtonClicked()
{
    // The slot is public; the check keeps a direct call from changing the rows while another
    // receiver kind is selected.
    if (!m_noticeAllRadioButton->isChecked())
        return;
    showRecipientRows(false, false);
}

void ChatNotificationSendDialog::slotNoticeGroupRadioButtonClicked()
{
    if (!m_noticeGroupRadioButton->isChecked())
        return;
    // Empties the names before the chooser opens, so the picks build a new list.
    showRecipientRows(true, false);
    m_workgroupChooser->showAndActivate();
}

void ChatNotificationSendDialog::slotNoticeAgentRadioButtonClicked()
{
    if (!m_noticeAgentRadioButton->isChecked())
        return;
    showRecipientRows(false, true);
    m_agentChooser->showAndActivate();
}

namespace {

// Builds the comma-separated list that receivers() hands on unchanged: picking "sales" and then
// "support" gives "sales" and then "sales,support". A name picked twice is listed twice.
void appendName(QLineEdit* edit, const QString& name)
{
    const QString text = edit->text();
    edit->setText(text.trimmed().isEmpty() ? text + name : text + QLatin1Char(',') + name);
}

} // namespace

void ChatNotificationSendDialog::slotNoticeWorkgroupnameSelected(const QString& workgroupname)
{
    appendName(m_workgroupnamesEdit, workgroupname);
}

void ChatNotificationSendDialog::slotNoticeAgentnameSelected(const QString& agentname)
{
    appendName(m_agentnamesEdit, agentname);
}

// --- Attachments -------------------------------------------------------------------------------

void ChatNotificationSendDialog::slotUploadButtonClicked()
{
    // Made on the heap because open() returns at once and the dialog must outlive this slot;
    // WA_DeleteOnClose frees it. Cancelling emits no fileSelected, so nothing is uploaded.
    auto* dialog = new QFileDialog(this, tr("Please Select File file"), QString(), tr("File Format (*.*)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &ChatNotificationSendDialog::uploadFile);
    dialog->open();
}

void ChatNotificationSendDialog::uploadFile(const QString& localFile)
{
    if (localFile.isEmpty())
        return;
    const QFileInfo file(localFile);
    // suffix() is the part after the last dot: "logs.tar.gz" is tested as "gz". With "exe" in the
    // list, "a.EXE" passes.
    if (m_refusedSuffixes.contains(file.suffix())) {
        showInformation(tr("promotion"), tr("the type of file not allowed"));
        return;
    }
    QNetworkReply* reply =
        postMultipartFile(m_manager, uploadFileUrl(), file.absoluteFilePath(), file.fileName(), this);
    if (!reply) {
        showInformation(tr("send File error"), tr("the file cannot be read"));
        return;
    }
    // Each upload keeps its own file's name and size: several may run at once.
    reply->setProperty(kFileName, file.fileName());
    reply->setProperty(kFileBytes, QString::number(file.size()));
    // Counted only once a reply exists, because the finished slot is what lowers the count.
    // Counting before the returns above would leave it raised, and formReady would go on refusing
    // to save or send.
    ++m_runningUploads;
    m_progressLabel->setText(tr("通知文件上传中 %1").arg(QStringLiteral("0%")));
}

// Writes the share sent into the label that all uploads use, so with several running it shows the
// one that reported last. 512 of 2048 bytes gives "25%", 1 of 3 gives "33.3333%".
void ChatNotificationSendDialog::slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    // Qt reports an unknown total as -1; the test also keeps a total of 0 out of the division.
    if (bytesTotal <= 0)
        return; // the size is not known yet
    const float percent = float(bytesSent) / float(bytesTotal) * 100.0f;
    m_progressLabel->setText(tr("通知文件上传中 %1").arg(QString::number(percent, 'g', 6) + QLatin1Char('%')));
}

void ChatNotificationSendDialog::slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode)
{
    // Shows Qt's numeric error code, for instance 1 for a refused connection.
    showInformation(tr("send File error"), QString::number(int(errorCode)));
}

void ChatNotificationSendDialog::slotNetworkUploadReplyFinished(QNetworkReply* reply)
{
    // QNetworkAccessManager leaves finished replies to the receiver. Deletion is deferred to the
    // event loop, so the reply can still be read below.
    reply->deleteLater();
    // Lowered before the early returns, so a failed upload does not keep formReady blocked.
    if (m_runningUploads > 0)
        --m_runningUploads;
    if (m_runningUploads == 0)
        m_progressLabel->clear();
    // A failed upload adds no row: its error has been reported.
    const std::optional<QString> address = uploadAnswer(reply);
    if (!address)
        return;
    // Three outcomes are told apart: no value is a failed upload, an empty one an upload that
    // succeeded without giving an address, and the rest is the file's address.
    if (address->isEmpty()) {
        showInformation(tr("send File error"), tr("the upload gave no address"));
        return;
    }
    // The id "0" marks a file the server has not tied to a notice; slotAttachmentDeleted relies on
    // it.
    addAttachmentRow(QStringLiteral("0"), reply->property(kFileName).toString(), reply->property(kFileBytes).toString(),
                     *address);
}

// Follows up a row deleted in the table. A row with id "15" leads to a delete request for 15, one
// with "0" or no id to none.
void ChatNotificationSendDialog::slotAttachmentDeleted(const NoticeAttachment& attachment)
{
    // A file uploaded here is not on the notice yet: only its row goes.
    if (attachment.id != QLatin1String("0") && !attachment.id.isEmpty())
        if (SingleApplication* app = appInstance())
            app->sendWorkgroupNoticeFileDelete(attachment.id);
}

void ChatNotificationSendDialog::slotDownloadRequested(const QString& url)
{
    NoticeAttachmentTable::download(url);
}
