#pragma once

#include <QString>
#include <QTabWidget>

class ChatQualityAgentViewSessionDetailWidget;

// The content of the session detail window: no tab before the first session, then
// exactly one, "chatsession detail", the session's page.
class ChatQualityAgentViewSessionDetailTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit ChatQualityAgentViewSessionDetailTabWidget(QWidget* parent = nullptr);
    ~ChatQualityAgentViewSessionDetailTabWidget() override;

    void showSession(const QString& visitorJid, const QString& chatSessionId);

    ChatQualityAgentViewSessionDetailWidget* detailWidget() const { return m_detailWidget; }

private:
    QString m_sessionTabTitle;
    ChatQualityAgentViewSessionDetailWidget* m_detailWidget = nullptr;
};
