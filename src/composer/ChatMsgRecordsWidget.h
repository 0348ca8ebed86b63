#pragma once
// The records browser: one page of the message records that the server keeps, as time lines and
// bubbles (the visitor's records grey on the left, the agents' green on the right). Embedded in
// the visitor pane's records page and in both tabs of the message records dialog.
//
// The host sets a filter and asks the server for a page; every browser receives every record
// the hub emits and keeps those of its own visitor and its own agent (or chat session). Each
// record goes directly below the page's head, above the ones received before it: a page whose
// records arrive newest first reads oldest at the top. Bodies are rendered with
// `MessageRenderer::RecordRules` (escaped text, faces, ".amr" voice links, pictures); the
// server's system markers of a visitor's record become texts. GUI thread only.

#include "composer/TranscriptWebView.h"

#include <QNetworkRequest>
#include <QString>

class ChatMsgRecordsWidget : public TranscriptWebView {
    Q_OBJECT
public:
    explicit ChatMsgRecordsWidget(QWidget* parent = nullptr);

    // Records of the visitor with this agent from now on; the page starts empty.
    void showRecordsByAgent(const QString& userjid, const QString& agentjid);
    // Records of the visitor's chat session from now on; the page starts empty.
    void showRecordsBySession(const QString& userjid, const QString& sessionid);
    // Empties the page for the next page of the same records (the filters stay).
    void resetPage();

    QString userFilter() const { return m_userFilter; }
    QString agentFilter() const { return m_agentFilter; }
    QString sessionFilter() const { return m_sessionFilter; }
    // Records on the page since the last reset.
    int recordCount() const { return m_recordCount; }

public slots:
    void slotMessageRecords(const QString& userjid, const QString& agentjid, const QString& content,
                            const QString& timestamp, const QString& sender);
    void slotMessageRecordsSession(const QString& userjid, const QString& sessionid, const QString& content,
                                   const QString& timestamp, const QString& sender);
    // Hands the request to the hub's downloader.
    void slotDownloadRequested(QNetworkRequest request);

protected:
    bool offerPlayVoice(const QUrl& link) override;

private:
    bool isOwnVisitor(const QString& userjid) const;
    void addRecord(const QString& userjid, const QString& content, const QString& timestamp, const QString& sender);
    void startPage(const QString& userjid);

    QString m_userFilter;
    QString m_agentFilter;
    QString m_sessionFilter;
    QString m_blocks; // the records' time lines and bubbles, the latest received first
    int m_recordCount = 0;
};
