#pragma once

#include <QMainWindow>
#include <QString>

class ChatQualityCheckerCheckSessionTabWidget;

// The window in which a quality checker checks, or looks again at, one chat session:
// opened maximized by the checker's pages, reused for every session, hidden (not
// destroyed) when closed or when the check has been submitted.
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
    void slotSubmitButtonClicked();

private:
    void showOpened();

    QString m_visitorJid;
    QString m_chatSessionId;
    ChatQualityCheckerCheckSessionTabWidget* m_tabWidget = nullptr;
};
