/*
 * Shows one notice at a time and gathers its attachments as they are reported. The two public show
 * methods differ just in the type text and meet in `showNotice`, which empties the window, notes
 * the new ID, fills the labels, brings the window up and then asks for the files. The answers come
 * back later through `slotNoticeFileQuery`, which matches them against `m_noticeId`; that ID ties
 * the request to its answers. A click on a row's download button passes its address on to
 * `NoticeAttachmentTable`.
 */
#include "collab/ChatNotificationDialog.h"

#include "basics/FramelessTitleBar.h"
#include "hub/SingleApplication.h"
#include "storage/OutsideText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a label for a value of the notice. Wrapping is asked for where the text may run long, the
// title and the content; type, sender and expiry stay on one line unless they contain line breaks.
QLabel* valueLabel(QWidget* parent, bool wrap)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // texts from the network never show as markup
    label->setWordWrap(wrap);
    // Lets the agent mark and copy the text with the mouse.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ChatNotificationDialog::ChatNotificationDialog(QWidget* parent) : BaseDialogWidget(parent)
{
    setDialogTitle(tr("notification"));
    resize(500, 400);
    m_typeLabel = valueLabel(this, false);
    m_titleLabel = valueLabel(this, true);
    m_contentLabel = valueLabel(this, true);
    m_senderLabel = valueLabel(this, false);
    m_invalidTimeLabel = valueLabel(this, false);

    auto* rows = new QGridLayout;
    const QList<QPair<QString, QLabel*>> fields = {{tr("通知类型"), m_typeLabel},
                                                   {tr("title:"), m_titleLabel},
                                                   {tr("content:"), m_contentLabel},
                                                   {tr("发送人:"), m_senderLabel},
                                                   {tr("失效时间"), m_invalidTimeLabel}};
    // The order of the list is the order on screen: captions go to column 0, values to column 1.
    for (int row = 0; row < fields.size(); ++row) {
        // Aligned to the top so that the caption stays level with the first line of a wrapped
        // value.
        rows->addWidget(new QLabel(fields[row].first, this), row, 0, Qt::AlignTop);
        rows->addWidget(fields[row].second, row, 1);
    }
    // Spare width goes to the values, so long titles and contents wrap later.
    rows->setColumnStretch(1, 1);

    m_attachmentTable = new NoticeAttachmentTable(tr("文件地址"), false, this);
    m_okButton = new QPushButton(tr("ok"), this);
    // The window is activated when a notice arrives, often while the agent types elsewhere.
    FramelessTitleBar::makeClickOnly({m_okButton});
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(m_okButton);
    okRow->addStretch();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 5, 10, 10);
    body->addLayout(rows);
    body->addWidget(m_attachmentTable);
    body->addStretch();
    body->addLayout(okRow);
    dialogLayout()->addLayout(body);

    connect(m_okButton, &QPushButton::clicked, this, &ChatNotificationDialog::slotOkButtonClicked);
    connect(m_attachmentTable, &NoticeAttachmentTable::signalDownloadRequested, this,
            &ChatNotificationDialog::slotDownloadButtonClicked);
    // The signal brings file answers for whatever notice was asked about, so the slot has to sort
    // out those that belong here.
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalNoticeFileQuery, this, &ChatNotificationDialog::slotNoticeFileQuery);
}

void ChatNotificationDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

void ChatNotificationDialog::clearNotice()
{
    // With the ID empty, `slotNoticeFileQuery` turns down every answer, so a cleared window stays
    // empty until the next notice.
    m_noticeId.clear();
    for (QLabel* label : {m_typeLabel, m_titleLabel, m_contentLabel, m_senderLabel, m_invalidTimeLabel})
        label->clear();
    m_attachmentTable->clearAttachments();
}

void ChatNotificationDialog::showNotice(const QString& type, const QString& id, const QString& title,
                                        const QString& content, const QString& sender, const QString& invalidatetime)
{
    // Clears first, or the attachments of the previous notice would stay listed under the new one.
    clearNotice();
    // Has to be set before the query below goes out, since answers are accepted by this ID.
    m_noticeId = id;
    m_typeLabel->setText(type);
    m_titleLabel->setText(outsideText(title));
    m_contentLabel->setText(content);
    m_senderLabel->setText(outsideText(sender));
    m_invalidTimeLabel->setText(invalidatetime);
    showAndActivate();
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupNoticeFileQuery(id);
}

void ChatNotificationDialog::showUrgentNotice(const QString& id, const QString& title, const QString& content,
                                              const QString&, const QString& sender, const QString& invalidatetime)
{
    showNotice(tr("URGENT NOTICE"), id, title, content, sender, invalidatetime);
}

void ChatNotificationDialog::showCommonNotice(const QString& id, const QString& title, const QString& content,
                                              const QString&, const QString& sender, const QString& invalidatetime)
{
    showNotice(tr("COMMON NOTICE"), id, title, content, sender, invalidatetime);
}

// Example: notice "5" is replaced by "7" while its files are still being reported; the late
// answers carry "5" and are dropped. The test for an empty ID matters after `clearNotice`, when an
// answer with an empty notice ID would otherwise match.
void ChatNotificationDialog::slotNoticeFileQuery(const QString& id, const QString& filename, const QString& filebytes,
                                                 const QString& url, const QString& noticeid)
{
    // Only the shown notice's attachments, each address once.
    if (!m_noticeId.isEmpty() && noticeid == m_noticeId)
        addAttachmentRow(id, filename, filebytes, url);
}

void ChatNotificationDialog::addAttachmentRow(const QString& id, const QString& filename, const QString& filebytes,
                                              const QString& url)
{
    // The address alone decides what counts as a duplicate: two files of the same name at
    // different addresses get a row each, while a repeated answer for one address adds nothing.
    if (!m_attachmentTable->hasUrl(url))
        m_attachmentTable->addAttachment({id, filename, filebytes, url});
}

void ChatNotificationDialog::slotDownloadButtonClicked(const QString& url)
{
    NoticeAttachmentTable::download(url);
}

void ChatNotificationDialog::slotOkButtonClicked()
{
    // Leaves the texts and the ID in place; `showNotice` clears them when the next notice comes.
    close();
}
