#pragma once

#include "quality/QualityPagesTabWidget.h"

#include <memory>

class ChatQualityCheckerCheckLeavemsgWindow;
class ChatQualityCheckerCheckSessionDialog;

// The quality checker's pages: "checkerquerychatsessions", "checkerqueryleavemsg" and
// "checkerqueryqualitychecker". Their script object is a `QualityCheckerBridge`, whose
// calls open the check-session window (to check or to view a session) and the
// leave-message check window, for the visitor the page names. Each window is made on its
// first use and then reused. When the service confirms a submitted check, the chat-session
// and leave-message pages load again.
class ChatQualityCheckerTabWidget : public QualityPagesTabWidget {
    Q_OBJECT

public:
    explicit ChatQualityCheckerTabWidget(QWidget* parent = nullptr);
    ~ChatQualityCheckerTabWidget() override;

    ChatQualityCheckerCheckSessionDialog* checkSessionDialog();
    ChatQualityCheckerCheckLeavemsgWindow* checkLeavemsgWindow();
    // The windows if they have been made (null before).
    ChatQualityCheckerCheckSessionDialog* madeCheckSessionDialog() const { return m_checkSessionDialog.get(); }
    ChatQualityCheckerCheckLeavemsgWindow* madeCheckLeavemsgWindow() const { return m_checkLeavemsgWindow.get(); }

public slots:
    // What the pages ask for (through the bridge); a visitor that is not a valid JID or an
    // empty session opens nothing.
    void slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                           const QString& chatsessionid);
    void slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                            const QString& chatsessionid);
    void slotCallViewQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                const QString& chatsessionid);
    void slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                             const QString& chatsessionid, const QString& content,
                                             const QString& createtimestamp);
    void slotQualityCheckSubmitResults(const QString& sessionId);

protected:
    BackOfficeBridge* createBridge(int index, QWebView* view) override;

private:
    std::unique_ptr<ChatQualityCheckerCheckSessionDialog> m_checkSessionDialog;
    std::unique_ptr<ChatQualityCheckerCheckLeavemsgWindow> m_checkLeavemsgWindow;
};
