#pragma once

#include <QMainWindow>
#include <QString>

class ChatQualityAgentViewSessionDetailWidget;

// The agent's check record of one chat session ("complain"): the session, its transcript,
// its re-check, check and evaluation records and the complaint, as
// `ChatQualityAgentViewSessionDetailWidget` shows them. Reused for every session; closing
// only hides it.
class ChatQualityAgentCheckRecordDialog : public QMainWindow {
    Q_OBJECT

public:
    explicit ChatQualityAgentCheckRecordDialog(QWidget* parent = nullptr);

    // Clears the records, shows the visitor's local history, asks for the five records of
    // the session and shows the window.
    void openForSession(const QString& visitorJid, const QString& chatSessionId);
    void clearRecords();

    QString visitorJid() const;
    QString chatSessionId() const;
    ChatQualityAgentViewSessionDetailWidget* recordWidget() const { return m_recordWidget; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChatQualityAgentViewSessionDetailWidget* m_recordWidget = nullptr;
};
