#pragma once

#include <QHash>
#include <QString>
#include <QTableWidget>
#include <QVector>

class QPushButton;

// One attachment of a notice as the table lists it.
struct NoticeAttachment {
    QString id; // the server's file id; "0" for a file uploaded in this window
    QString filename;
    QString filebytes;
    QString url;
};

// The attachment table of the notice windows: five columns (file id, file name, size,
// address, actions) with the id and address hidden, whole rows selected, nothing editable,
// sorting by a header click, rows 40 pixels high. Each row's action cell holds a "下载"
// (download) button and, when the table offers it, a "删除" (delete) button. A button acts
// on its own row, wherever sorting has moved it, also when another row has the same file
// name; the table never shows text as markup.
class NoticeAttachmentTable : public QTableWidget {
    Q_OBJECT
public:
    enum Column { IdColumn = 0, FileNameColumn, FileBytesColumn, UrlColumn, ActionColumn };

    NoticeAttachmentTable(const QString& urlHeader, bool withDelete, QWidget* parent = nullptr);

    // Appends a row with all its cells and buttons; the table then sorts it into place.
    void addAttachment(const NoticeAttachment& attachment);
    // The rows from the top as shown.
    QVector<NoticeAttachment> attachments() const;
    bool hasUrl(const QString& url) const;
    void clearAttachments();
    // Whether the rows' delete buttons can be pressed.
    void setDeleteEnabled(bool enabled);

    // Hands a checked web address to the hub's downloader, which asks where to save the file.
    static void download(const QString& url);

    // The buttons of row `row` as shown (null when absent), for tests and screenshots.
    QPushButton* deleteButton(int row) const;
    QPushButton* downloadButton(int row) const;

signals:
    // The row was taken out of the table (its delete button).
    void signalAttachmentDeleted(const NoticeAttachment& attachment);
    // The row's download button: the row's address.
    void signalDownloadRequested(const QString& url);

private slots:
    void slotDeleteButtonClicked();
    void slotDownloadButtonClicked();

private:
    QPushButton* rowButton(int row, const char* name) const;
    int rowOfButton(QObject* button) const;
    NoticeAttachment attachmentAt(int row) const;

    bool m_withDelete;
    bool m_deleteEnabled = true;
    QHash<QObject*, QTableWidgetItem*> m_rowOfButton; // each button to its row's id cell
};
