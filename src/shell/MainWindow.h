#pragma once

#include "shell/MainWindowPage.h"
#include "shell/MainWindowTexts.h"

#include <QMainWindow>

#include <array>
#include <memory>

class ChatCRMWidget;
class ChatCooperTaskWidget;
class ChatInternalWidget;
class ChatKnowledgeBaseWidget;
class ChatQualityCheckWidget;
class ChatStatsWidgets;
class ChatWinWidget;
class FramelessTitleBar;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class ShellHub;
class ToolbarPushButton;

// The agent's workspace after login: a frameless window with its own blue title
// bar, a row of seven page buttons over the page stack, and a status bar with
// the build version, the role and the login time. Created once, hidden, at
// start-up; shown after each login; closing only hides it.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(ShellHub& hub, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    // Shows and activates the window, then restores the status and auto-answer buttons.
    void showAndRestoreStatus();
    // The agent's display name in the title bar.
    void setDisplayName(const QString& name);

    // The maximise toggle of the max and restore buttons and of a double click
    // on the title area: covers the available desktop area, or back to 1000 x 756.
    void toggleMaximised();

    ChatWinWidget* chatWinWidget() const { return m_chatWinWidget; }
    ChatInternalWidget* chatInternalWidget() const { return m_chatInternalWidget; }
    int currentPage() const;

    static constexpr int titleAreaBottom = 80;

signals:
    void signalSendMessage(const QString& fulljid, const QString& msgbody);
    void signalSendImageMessage(const QString& fulljid, const QString& msgbody);
    void signalSendInternalMessage(const QString& fulljid, const QString& msgbody);
    void signalSendInitialWelcomeMessage(const QString& fulljid, const QString& msgbody);

public slots:
    // Connected to the hub's signals by the code that creates the window.
    void slotConnected();
    void slotRoleType(const QString& roleType);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slotFeedBackButtonClicked();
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
    void slotSwitchStatsButtonClicked();
    void slotSwitchKnowledgebaseButtonClicked();
    void slotSystemSettingsButtonClicked();
    void slotQuickHelpActionTriggerd();
    void slotFeedBackActionTriggerd();
    void slotShowSettingsDialogForTransfer();
    void slotShowSettingsDialogForWelcomeMessage();
    void slotHideMainWindow();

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
    void initWidgets();
    void initStyles();
    void setupConnections();
    void switchToPage(int page);
    void restoreStatus();
    void restoreAutoAnswer();

    ShellHub& m_hub;
    std::unique_ptr<FramelessTitleBar> m_titleBar; // drag, double click and painting of the title area

    QLabel* m_logoLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QToolButton* m_statusButton = nullptr;
    QLabel* m_autoAnswerLabel = nullptr;
    QToolButton* m_autoAnswerButton = nullptr;
    QPushButton* m_newVersionButton = nullptr;
    QPushButton* m_feedbackButton = nullptr;
    QPushButton* m_messageButton = nullptr;
    ToolbarPushButton* m_menuButton = nullptr;
    ToolbarPushButton* m_minButton = nullptr;
    ToolbarPushButton* m_maxButton = nullptr;
    ToolbarPushButton* m_restoreButton = nullptr;
    ToolbarPushButton* m_closeButton = nullptr;

    QStackedWidget* m_stackedWidget = nullptr;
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

    QLabel* m_loginTimeLabel = nullptr;
    QLabel* m_roleLabel = nullptr;
    int m_internalUnreadCount = 0;

    MainWindowTexts m_texts;
};
