#pragma once

#include <QPlainTextEdit>

// The transcript of the per-session evaluation, as plain text: each message a time line and its
// body, the agent's marked as such. It offers the transcript view's operations, which replace
// it when the chat workspace's transcript view is there. GUI thread only.
class ChatEvaluateTranscript : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ChatEvaluateTranscript(QWidget* parent = nullptr);

    // The locally stored messages with the visitor (its user part names the stored rows).
    void loadChatHistory(const QString& peerJid);
    // A message; `right` marks the agent's side.
    void appendMessage(const QString& body, const QString& time, bool right);
    // Shows an empty page.
    void clearView();

    int messageCount() const { return m_messageCount; }

private:
    int m_messageCount = 0;
};
