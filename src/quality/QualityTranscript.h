#pragma once

#include <QString>
#include <QTextBrowser>
#include <QVector>

// The transcript of a quality window: the visitor's locally stored history, then the
// messages the window appends (a session's messages from the workgroup service, a
// leave-message and its reply), each a bubble under its time line: the visitor's on the
// left, the agent's on the right. Bodies are text from outside and are shown escaped;
// nothing in them is followed or run. A load starts afresh, so a reopened window shows
// its session once, not twice. GUI thread only.
class QualityTranscript : public QTextBrowser {
    Q_OBJECT

public:
    struct Entry {
        QString body;
        QString time;
        bool right = false;
    };

    explicit QualityTranscript(QWidget* parent = nullptr);

    // Restarts with the messages stored for the visitor (the user part of its JID).
    void loadChatHistory(const QString& visitorJid);
    void appendMessage(const QString& body, const QString& time, bool right);
    // Shows an empty transcript.
    void clearView();

    QString currentChatJid() const { return m_visitorJid; }
    // The stored messages of the last load, and the messages appended since it.
    int storedCount() const { return m_storedCount; }
    QVector<Entry> appendedMessages() const { return m_appended; }

private:
    void addBubble(const QString& body, const QString& time, bool right);

    QString m_visitorJid;
    int m_storedCount = 0;
    QVector<Entry> m_appended;
};
