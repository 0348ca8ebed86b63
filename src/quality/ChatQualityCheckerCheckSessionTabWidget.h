#pragma once

#include <QString>
#include <QTabWidget>

class ChatQualityCheckerChatSessionCheckWidget;
class ChatQualityCheckerChatSessionUserinfoWidget;

// The content of the check-session window: one tab, "chatsession detail", holding the
// scoring form. Its submit is passed on as this widget's signal.
class ChatQualityCheckerCheckSessionTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit ChatQualityCheckerCheckSessionTabWidget(QWidget* parent = nullptr);
    ~ChatQualityCheckerCheckSessionTabWidget() override;

    void loadSession(const QString& visitorJid, const QString& chatSessionId);
    void viewSession(const QString& visitorJid, const QString& chatSessionId);

    ChatQualityCheckerChatSessionCheckWidget* checkWidget() const { return m_checkWidget; }

signals:
    void signalSubmitButtonClicked();

private:
    QString m_visitorJid;
    QString m_chatSessionId;
    ChatQualityCheckerChatSessionCheckWidget* m_checkWidget = nullptr;
    // The visitor's card, kept for a later page of this window; not shown and not fed.
    ChatQualityCheckerChatSessionUserinfoWidget* m_userinfoWidget = nullptr;
};
