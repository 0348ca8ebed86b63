#pragma once

#include "basics/BaseDialogWidget.h"
#include "collab/NoticeAttachmentTable.h"

class QLabel;
class QPushButton;

// The window of a received notice: urgent or common, its title, content, sender and expiry
// as plain text, and its attachments with a download button each. One per process, made by
// the main window; each notice replaces the one shown before. It lists only the attachments
// of the notice it shows, each address once.
class ChatNotificationDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    explicit ChatNotificationDialog(QWidget* parent = nullptr);

    // Fill the window, show and activate it, and ask for the notice's attachments
    // (whatever "withfile" says).
    void showUrgentNotice(const QString& id, const QString& title, const QString& content, const QString& withfile,
                          const QString& sender, const QString& invalidatetime);
    void showCommonNotice(const QString& id, const QString& title, const QString& content, const QString& withfile,
                          const QString& sender, const QString& invalidatetime);
    void clearNotice();
    // Appends an attachment row unless its address is listed already.
    void addAttachmentRow(const QString& id, const QString& filename, const QString& filebytes, const QString& url);

    QString noticeId() const { return m_noticeId; }
    QLabel* typeLabel() const { return m_typeLabel; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* contentLabel() const { return m_contentLabel; }
    QLabel* senderLabel() const { return m_senderLabel; }
    QLabel* invalidTimeLabel() const { return m_invalidTimeLabel; }
    NoticeAttachmentTable* attachmentTable() const { return m_attachmentTable; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void slotOkButtonClicked();
    void slotDownloadButtonClicked(const QString& url);
    void slotNoticeFileQuery(const QString& id, const QString& filename, const QString& filebytes, const QString& url,
                             const QString& noticeid);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showNotice(const QString& type, const QString& id, const QString& title, const QString& content,
                    const QString& sender, const QString& invalidatetime);

    QString m_noticeId;
    QLabel* m_typeLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_contentLabel = nullptr;
    QLabel* m_senderLabel = nullptr;
    QLabel* m_invalidTimeLabel = nullptr;
    NoticeAttachmentTable* m_attachmentTable = nullptr;
    QPushButton* m_okButton = nullptr;
};
