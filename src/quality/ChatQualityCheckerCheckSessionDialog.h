#pragma once

#include <QMainWindow>
#include <QString>

class ChatQualityCheckerCheckSessionTabWidget;

// The window in which a quality checker checks, or looks again at, one chat session:
// opened maximized by the checker's pages, reused for every session, hidden (not
// destroyed) when closed or when the service has confirmed the check it submitted. A
// submitted check keeps the window open until the service answers; a refusal is reported
// in the window, which keeps its form (and shows itself again if it was closed meanwhile).
class ChatQualityCheckerCheckSessionDialog : public QMainWindow {
    Q_OBJECT

public:
    explicit ChatQualityCheckerCheckSessionDialog(QWidget* parent = nullptr);

    void openForSession(const QString& visitorJid, const QString& chatSessionId);
    // Opens the session for looking at it: "submit" stays disabled.
    void openForView(const QString& visitorJid, const QString& chatSessionId);

    QString visitorJid() const { return m_visitorJid; }
    QString chatSessionId() const { return m_chatSessionId; }
    ChatQualityCheckerCheckSessionTabWidget* tabWidget() const { return m_tabWidget; }

private slots:
    void slotCheckConfirmed();
    void slotCheckRefused();

private:
    void showOpened();

    QString m_visitorJid;
    QString m_chatSessionId;
    ChatQualityCheckerCheckSessionTabWidget* m_tabWidget = nullptr;
};
