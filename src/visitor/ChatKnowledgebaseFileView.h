#pragma once

#include "visitor/UploadProgressThrottle.h"

#include <QHash>
#include <QNetworkReply>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The "file knowledge" tab: the workgroup's knowledge-base files as the server lists them, one
// row per file (id, name, size, address and the buttons copy, download, delete), with "upload"
// (workgroup and system administrators) and "refresh".
//
// An upload posts the chosen file (streamed, at most maxUploadBytes) to the back office's
// upload endpoint and registers the returned address with the server; the row appears when the
// server confirms, with the name and size of that very upload. One upload runs at a time: the
// upload button rests meanwhile and a line beside it shows the progress. A failed upload or a
// refused registration adds nothing and says why. A deleted file's row goes when the server
// confirms the deletion.
class ChatKnowledgebaseFileView : public QWidget {
    Q_OBJECT

public:
    explicit ChatKnowledgebaseFileView(QWidget* parent = nullptr);

    // Checks and posts a file as the upload button's file dialog does.
    void uploadFile(const QString& path);
    bool isUploading() const { return !m_uploads.isEmpty(); }
    static constexpr qint64 maxUploadBytes = 100ll * 1024 * 1024;

public slots:
    void slotUploadButtonClicked();
    void slotRefreshButtonClicked();
    void slotNetworkUploadReplyFinished(QNetworkReply* reply);
    void slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode);
    void slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void slotKnowledgeFileAdd(const QString& id);
    void slotKnowledgeFileDelete(const QString& id);
    void slotKnowledgeFileQuery(const QString& id, const QString& filename, const QString& filebytes,
                                const QString& url);
    void slotCopyURLButtonClicked();
    void slotDownloadButtonClicked();
    void slotDeleteButtonClicked();
    void slotRoleType(const QString& roleType);

private:
    struct UploadRecord {
        QString path;
        QString name;
        QString size;
        QString address;
    };

    void setupWidgets();
    void setupTable();
    void setupConnections();
    void addFileRow(const QString& id, const QString& filename, const QString& filebytes, const QString& url);
    int rowOfButton(QObject* button) const;
    void registerUpload(const UploadRecord& upload);
    void updateUploadButton();
    void clearRows();

    QPushButton* m_uploadButton = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QLabel* m_uploadStatus = nullptr;
    QTableWidget* m_table = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    QHash<QObject*, QString> m_fileIdsByButton;
    QHash<QString, QTableWidgetItem*> m_idCells;
    QHash<QNetworkReply*, UploadRecord> m_uploads;
    bool m_uploadErrorShown = false;
    UploadRecord m_lastUpload; // the upload whose registration the server confirmed last
    const QStringList m_refusedSuffixes{QStringLiteral("php"), QStringLiteral("h"), QStringLiteral("cpp"),
                                        QStringLiteral("exe")};
    bool m_roleAllowsUpload = true;
    UploadProgressThrottle m_progress{250};
    // The texts, translated once.
    QString m_sendFileErrorText, m_selectFileText, m_fileFormatText, m_promotionText, m_typeNotAllowedText,
        m_deleteQuestionText, m_copyUrlText, m_downloadText, m_deleteText;
};
