#pragma once

#include "basics/BaseDialogWidget.h"
#include "collab/NoticeAttachmentTable.h"

#include <QNetworkReply>
#include <QStringList>

#include <functional>
#include <memory>

class AwaitedRequests;
class ChatNotificationChooseAgentnameDialog;
class ChatNotificationChooseWorkgroupnameDialog;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The notice composer: writes a notice (type, title, content, receivers, expiry, attachments)
// and stores it on the server or sends it at once; edits a stored notice; shows one without
// changes. One per process, made by the notice page.
//
// Attachments are uploaded as soon as they are chosen; the notice request follows, and its
// reply brings the notice's id, under which the attachments are announced. Each request is
// answered by its own reply (AwaitedRequests): the attachments that went with it are announced
// under the id its reply gives, also when the composer was closed meanwhile; the composer itself
// (its id, closing, a refusal's box) takes only the answer of the request it still waits for,
// the last one sent since it was opened, and lists only the attachments of the notice it shows.
// A refused request is reported and leaves the composer open.
class ChatNotificationSendDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    explicit ChatNotificationSendDialog(QWidget* parent = nullptr);
    ~ChatNotificationSendDialog() override;

    void newNotice();
    void editNotice(const QString& id, const QString& title, const QString& content, const QString& withfile);
    void viewNotice(const QString& id, const QString& title, const QString& content, const QString& withfile);
    void resetForm();
    // Appends an attachment row (file id "0" for a file uploaded here).
    void addAttachmentRow(const QString& id, const QString& filename, const QString& filebytes, const QString& url);
    // Posts a local file as an attachment (what the file dialog of "上传附件" hands over).
    void uploadFile(const QString& localFile);
    // Suffixes that an upload refuses (compared with letter case); empty unless set.
    void setRefusedSuffixes(const QStringList& suffixes) { m_refusedSuffixes = suffixes; }

    QString noticeId() const { return m_noticeId; }
    bool isUpdate() const { return m_update; }
    QString waitingFor() const { return m_waitingFor; }
    int runningUploads() const { return m_runningUploads; }

    // The parts, for tests and screenshots.
    QComboBox* typeComboBox() const { return m_typeComboBox; }
    QLineEdit* titleEdit() const { return m_titleEdit; }
    QPlainTextEdit* contentEdit() const { return m_contentEdit; }
    QRadioButton* noticeAllRadioButton() const { return m_noticeAllRadioButton; }
    QRadioButton* noticeGroupRadioButton() const { return m_noticeGroupRadioButton; }
    QRadioButton* noticeAgentRadioButton() const { return m_noticeAgentRadioButton; }
    QLineEdit* workgroupnamesEdit() const { return m_workgroupnamesEdit; }
    QLineEdit* agentnamesEdit() const { return m_agentnamesEdit; }
    QDateTimeEdit* invalidTimeEdit() const { return m_invalidTimeEdit; }
    QLabel* progressLabel() const { return m_progressLabel; }
    NoticeAttachmentTable* attachmentTable() const { return m_attachmentTable; }
    QPushButton* uploadButton() const { return m_uploadButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* sendButton() const { return m_sendButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    ChatNotificationChooseWorkgroupnameDialog* workgroupChooser() const { return m_workgroupChooser.get(); }
    ChatNotificationChooseAgentnameDialog* agentChooser() const { return m_agentChooser.get(); }

signals:
    void signalRefresh();

public slots:
    void slotSaveButtonClicked();
    void slotSendButtonClicked();
    void slotCancelButtonClicked();
    void slotNoticeAllRadioButtonClicked();
    void slotNoticeGroupRadioButtonClicked();
    void slotNoticeAgentRadioButtonClicked();
    void slotNoticeWorkgroupnameSelected(const QString& workgroupname);
    void slotNoticeAgentnameSelected(const QString& agentname);
    void slotUploadButtonClicked();
    void slotNetworkUploadReplyFinished(QNetworkReply* reply);
    void slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode);
    void slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void slotNoticeAgent(const QString& id);
    void slotNoticeAll(const QString& id);
    void slotNoticeGroup(const QString& id);
    void slotNoticeSave(const QString& id);
    void slotNoticeUpdate(const QString& id);
    void slotNoticeFileAdd(const QString& id);
    void slotNoticeFileDelete(const QString& id);
    void slotNoticeFileQuery(const QString& id, const QString& filename, const QString& filebytes, const QString& url,
                             const QString& noticeid);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slotAttachmentDeleted(const NoticeAttachment& attachment);
    void slotDownloadRequested(const QString& url);

private:
    struct Receivers {
        bool chosen = false; // false: a group or agent notice without names
        QString type;
        QString names;
    };
    void buildForm();
    void openForNotice(const QString& id, const QString& title, const QString& content);
    void setModeButtons(bool upload, bool save, bool send);
    // Steps shared by save and send: false (after a message when one is due) when the form
    // cannot go out.
    bool formReady();
    Receivers receivers() const;
    QString invalidTime() const;
    static void announceAttachments(const QVector<NoticeAttachment>& rows, const QString& id);
    // Sends the notice request of `element` that `send` makes and follows its answer.
    void sendNoticeRequest(const QString& element, const std::function<bool()>& send);
    // The id that the last notice reply carried (its own signal comes just before its answer).
    void keepReplyId(const QString& id) { m_replyId = id; }
    void finishAndClose();
    void showInformation(const QString& title, const QString& text);
    // Shows the name rows asked for; empties both name edits.
    void showRecipientRows(bool group, bool agent);

    QString m_noticeId = QStringLiteral("-1");
    bool m_update = false;
    bool m_viewOnly = false;
    QString m_waitingFor; // the element of the notice request the composer waits for
    quint64 m_waitingTicket = 0; // that request's (0: none)
    quint64 m_tickets = 0;
    QString m_replyId;
    AwaitedRequests* m_requests = nullptr;
    int m_runningUploads = 0;
    QStringList m_refusedSuffixes;

    QComboBox* m_typeComboBox = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    QPlainTextEdit* m_contentEdit = nullptr;
    QRadioButton* m_noticeAllRadioButton = nullptr;
    QRadioButton* m_noticeGroupRadioButton = nullptr;
    QRadioButton* m_noticeAgentRadioButton = nullptr;
    QLabel* m_workgroupnamesLabel = nullptr;
    QLineEdit* m_workgroupnamesEdit = nullptr;
    QLabel* m_agentnamesLabel = nullptr;
    QLineEdit* m_agentnamesEdit = nullptr;
    QDateTimeEdit* m_invalidTimeEdit = nullptr;
    QPushButton* m_uploadButton = nullptr;
    QLabel* m_progressLabel = nullptr;
    NoticeAttachmentTable* m_attachmentTable = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_sendButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    std::unique_ptr<ChatNotificationChooseWorkgroupnameDialog> m_workgroupChooser;
    std::unique_ptr<ChatNotificationChooseAgentnameDialog> m_agentChooser;
    QNetworkAccessManager* m_manager = nullptr;
};
