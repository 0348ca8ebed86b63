#pragma once

#include "hub/MessageKind.h"
#include "shell/MainWindowPage.h"
#include "shell/MainWindowTexts.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class AutoAnswerDialog;
class AutoAnswerMenu;
class ChatCRMWidget;
class ChatCooperTaskWidget;
class ChatInternalWidget;
class ChatKnowledgeBaseWidget;
class ChatNotificationDialog;
class ChatQualityCheckWidget;
class ChatStatsWidgets;
class ChatWinWidget;
class FramelessTitleBar;
class Notifier;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SettingsChangePasswordDialog;
class ShellHub;
class StatusMenu;
class ToolbarPushButton;
class UnreadMessageDialog;
class VersionCheck;

// The agent's workspace after login: a frameless window with its own blue title
// bar, a row of seven page buttons over the page stack, and a status bar with
// the build version, the role and the login time. Made when the first login
// starts, with the chat page; every other page is made when it is first opened.
// Shown after each login. Closing hides it while the desktop has a tray
// host to bring it back; without one, closing quits as the tray's "exit" does.
//
// It tells the agent what arrives while they look elsewhere (pop-ups through the
// notifier, markers on the page buttons), sends the chosen automatic answer, and
// checks for a new version (MainWindowMessages.cpp).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(ShellHub& hub, Notifier& notifier, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    // Shows and activates the window, then restores the status and auto-answer buttons.
    void showAndRestoreStatus();
    // The agent's display name in the title bar.
    void setDisplayName(const QString& name);

    // The maximise toggle of the max and restore buttons and of a double click on the title
    // area: maximised over the work area of the window's screen, or back where it was before
    // (first 1000 x 756 in the middle of the screen).
    void toggleMaximised();

    ChatWinWidget* chatWinWidget() const { return m_chatWinWidget; }
    // The internal-collaboration page, made now if not yet.
    ChatInternalWidget* chatInternalWidget();
    int currentPage() const;
    // Whether the page is made: the chat page is made with the window, the others when first
    // opened, caught up then on what the hub told the pages meanwhile.
    bool isPageMade(int page) const { return m_pages[page] != nullptr; }
    // The page, made now if not yet.
    QWidget* page(int page);
    StatusMenu* statusMenu() const { return m_statusMenu; }
    AutoAnswerMenu* autoAnswerMenu() const { return m_autoAnswerMenu; }

    // Asks the web back office for a newer build (the "new version" button, and the
    // tray menu's entry until the settings dialog has its update page).
    void checkNewVersion();

    static constexpr int titleAreaBottom = 80;

signals:
    // The close button without a tray host: the quit of the tray's menu, with its guard.
    void signalQuitApp();

public slots:
    // Connected to the hub's signals by the code that creates the window.
    void slotConnected();
    void slotRoleType(const QString& roleType);
    void slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody, velmora::MessageKind kind);
    void slotInternalMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody,
                                     const QDateTime& received);
    void slotMUCMessageReceived(const QString& roomname, const QString& from, const QString& content,
                                const QDateTime& received);
    void slotWebUserJoinChat(const QString& fulljid, const QString& sessionid, const QString& nickname,
                             const QString& ip, const QString& location);
    void slotTransferChatInvite(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                const QString& sessionid, const QString& comment, const QString& workgroup);
    void slotNoticeUrgent(const QString& id, const QString& title, const QString& content, const QString& withfile,
                          const QString& sender, const QString& invalidatetime);
    void slotNoticeCommon(const QString& id, const QString& title, const QString& content, const QString& withfile,
                          const QString& sender, const QString& invalidatetime);
    void slotChangeNicknameResult(const QString& nickname, const QString& result);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slotNewVersionUpdateTipClicked();
    void slotFeedBackButtonClicked();
    void slotMessageBoxButtonClicked();
    void slotMenuButtonClicked();
    void slotMinButtonClicked();
    void slotMaxButtonClicked();
    void slotRestoreButtonClicked();
    void slotCloseButtonClicked();
    void slotAbout();
    void slotSettings();
    void slotSwitchChatWindowButtonClicked();
    void slotSwitchInternalChatButtonClicked();
    void slotSwitchCRMButtonClicked();
    void slotSwitchQualityCheckButtonClicked();
    void slotSwitchCooperTaskButtonClicked();
    void slotSwitchStatButtonClicked();
    void slotSwitchKnowledgebaseButtonClicked();
    void slotSystemSettingsButtonClicked();
    void slotQuickJumpToWebSiteButtonClicked();
    void slotQuickHelpActionTriggerd();
    void slotFeedBackActionTriggerd();
    void slotShowSettingsDialogForTransfer();
    void slotShowSettingsDialogForWelcomeMessage();
    void slotHideMainWindow();
    void slotFirstLoginReply();
    void slotAgentSessionEnded();

private:
    struct PageRow {
        const char* buttonName;
        void (MainWindow::*slot)();
        QWidget* (*create)(MainWindow&);
        void (*beforeSwitch)(MainWindow&); // may be null
        void (*afterSwitch)(MainWindow&); // may be null
    };
    static const std::array<PageRow, MainWindowPageCount> s_pageRows;

    void buildForm();
    QHBoxLayout* buildPageRow();
    void buildPages();
    void makePage(int page);
    void stopKeepingOnceAllMade();
    void makeRemainingPages();
    void initWidgets();
    void initStyles();
    void setupConnections();
    // What "isdebug" shows: the main menu's about entry and the task page's button; applied
    // when the window is made and again whenever "./user.ini" changes.
    void applyDebugMode();
    void switchToPage(int page);
    // Message handling: whether to pop up (marking the page button on the way), and
    // the automatic answer.
    bool popsUpVisitorTraffic();
    bool popsUpInternalTraffic();
    void sendAutoAnswer(const QString& fulljid);
    ChatNotificationDialog* noticeDialog(); // made when first needed

    ShellHub& m_hub;
    Notifier& m_notifier;
    std::unique_ptr<FramelessTitleBar> m_titleBar; // drag, double click and painting of the title area
    // Where the window was before it was maximised, where the restore button brings it back (the
    // toolkit's own record follows the geometry asked for the maximised window).
    QRect m_normalGeometry;

    QLabel* m_logoLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QString m_titleAgent; // the agent whose name and role the title and status bars show
    QToolButton* m_statusButton = nullptr;
    StatusMenu* m_statusMenu = nullptr;
    QLabel* m_autoAnswerLabel = nullptr;
    QToolButton* m_autoAnswerButton = nullptr;
    AutoAnswerMenu* m_autoAnswerMenu = nullptr;
    // Top-level windows without a parent, made once with the main window.
    std::unique_ptr<AutoAnswerDialog> m_autoAnswerDialog;
    std::unique_ptr<UnreadMessageDialog> m_unreadMessageDialog;
    std::unique_ptr<ChatNotificationDialog> m_noticeDialog;
    QPointer<SettingsChangePasswordDialog> m_firstLoginPasswordDialog; // made on first use, gone with the session
    QPushButton* m_newVersionButton = nullptr;
    QPushButton* m_feedbackButton = nullptr;
    QPushButton* m_messageButton = nullptr;
    ToolbarPushButton* m_menuButton = nullptr;
    ToolbarPushButton* m_minButton = nullptr;
    ToolbarPushButton* m_maxButton = nullptr;
    ToolbarPushButton* m_restoreButton = nullptr;
    ToolbarPushButton* m_closeButton = nullptr;

    QStackedWidget* m_stackedWidget = nullptr;
    std::array<QWidget*, MainWindowPageCount> m_pages{}; // null until made
    ChatWinWidget* m_chatWinWidget = nullptr;
    ChatInternalWidget* m_chatInternalWidget = nullptr;
    ChatCRMWidget* m_chatCRMWidget = nullptr;
    ChatQualityCheckWidget* m_chatQualityCheckWidget = nullptr;
    ChatCooperTaskWidget* m_chatCooperTaskWidget = nullptr;
    ChatStatsWidgets* m_chatStatsWidgets = nullptr;
    ChatKnowledgeBaseWidget* m_chatKnowledgeBaseWidget = nullptr;
    std::array<QPushButton*, MainWindowPageCount> m_pageButtons{};
    QPushButton* m_systemSettingsButton = nullptr;
    QPushButton* m_quickEntranceButton = nullptr;
    QAction* m_quickHelpAction = nullptr;
    QAction* m_feedbackAction = nullptr;
    QMenu* m_mainMenu = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_helpAction = nullptr;
    QAction* m_settingsAction = nullptr;

    QLabel* m_versionLabel = nullptr;
    QLabel* m_loginTimeLabel = nullptr;
    QLabel* m_roleLabel = nullptr;
    int m_internalUnreadCount = 0;
    VersionCheck* m_versionCheck = nullptr; // its network manager and the last reply

    MainWindowTexts m_texts;
};
