#include "MainWindow.h"

#include "basics/AgentSessionWindow.h"
#include "basics/FramelessTitleBar.h"
#include "basics/NamedLook.h"
#include "basics/ToolbarPushButton.h"
#include "chat/UnreadMessageDialog.h"
#include "collab/ChatInternalWidget.h"
#include "collab/ChatNotificationDialog.h"
#include "hub/PictureIcon.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "shell/AutoAnswerDialog.h"
#include "shell/AutoAnswerMenu.h"
#include "shell/ChatWinWidget.h"
#include "shell/SettingsFileWatcher.h"
#include "shell/ShellHub.h"
#include "shell/StatusMenu.h"
#include "shell/SystemTray.h"
#include "shell/VersionCheck.h"
#include "shell/settings/SettingsChangePasswordDialog.h"
#include "storage/ConfigFile.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// Opens a web address from the settings in the desktop browser; only web addresses.
void openInBrowser(const QString& address)
{
    const QUrl url = checkedLink(address);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

// The status and auto-answer drop-downs on the blue title bar: flat, white text, room
// for the menu arrow after the text.
QString titleBarMenuButtonStyle()
{
    return QStringLiteral("QToolButton { border-style: flat; color: white; padding-right: 12px; }");
}

} // namespace

MainWindow::MainWindow(ShellHub& hub, Notifier& notifier, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_hub(hub)
    , m_notifier(notifier)
{
    buildForm();
    menuBar()->hide();
    findChild<QToolBar*>(QStringLiteral("mainToolBar"))->hide();
    setWindowFlags(Qt::FramelessWindowHint);
    initWidgets();
    initStyles();
    setupConnections();
    // Its normal place, where the restore button brings it back: 1000 x 756 in the middle of its
    // screen's work area; it starts filling that area.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(1000, 756),
                                    screen()->availableGeometry()));
    slotMaxButtonClicked();
}

MainWindow::~MainWindow()
{
    delete m_firstLoginPasswordDialog.data();
}

void MainWindow::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MainWindowClass"));
    resize(600, 400);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    setMenuBar(bar);
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("mainToolBar"));
    addToolBar(Qt::TopToolBarArea, toolBar);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    setStatusBar(status);
    setWindowTitle(QCoreApplication::translate("MainWindowClass", "MainWindow"));
}

void MainWindow::initWidgets()
{
    m_texts = MainWindowTexts::translated();
    // Every start begins without an automatic answer.
    writeConfigValue(userIniPath(), QStringLiteral("autoAnswer"), QStringLiteral("5"));
    m_internalUnreadCount = 0;

    // Title bar.
    m_titleBar =
        std::make_unique<FramelessTitleBar>(this, titleAreaBottom, m_texts.caption, m_texts.min, m_texts.close);
    m_titleBar->setDoubleClickAction([this] { toggleMaximised(); });
    m_logoLabel = m_titleBar->logoLabel();
    m_titleLabel = m_titleBar->captionLabel();
    m_titleAgent = m_hub.username();
    m_nameLabel = new QLabel(QStringLiteral(" ") + m_titleAgent, this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_statusButton = new QToolButton(this);
    m_statusButton->setObjectName(QStringLiteral("statusButton"));
    m_statusButton->setStyleSheet(titleBarMenuButtonStyle());
    m_statusButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_statusButton->setPopupMode(QToolButton::InstantPopup);
    m_statusMenu = new StatusMenu(
        m_statusButton, m_hub, m_texts, [this] { return m_chatWinWidget ? m_chatWinWidget->currentChatCount() : 0; },
        this);
    m_statusMenu->restoreStatus();
    m_autoAnswerLabel = new QLabel(m_texts.autoAnswer, this);
    m_autoAnswerButton = new QToolButton(this);
    m_autoAnswerButton->setObjectName(QStringLiteral("autoAnswerButton"));
    m_autoAnswerButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_autoAnswerButton->setPopupMode(QToolButton::InstantPopup);
    m_autoAnswerButton->setStyleSheet(titleBarMenuButtonStyle());
    m_autoAnswerDialog = std::make_unique<AutoAnswerDialog>(m_hub, this);
    AgentSessionWindow::tie(m_autoAnswerDialog.get());
    m_autoAnswerMenu = new AutoAnswerMenu(m_autoAnswerButton, m_autoAnswerDialog.get(), m_texts);
    m_newVersionButton = new QPushButton(m_texts.newVersion, this);
    m_feedbackButton = new QPushButton(m_texts.feedback, this);
    m_messageButton = new QPushButton(pictureIcon(QStringLiteral(":/chat/records")), m_texts.message, this);
    auto makeWindowButton = [this](const char* picture, const QString& tip) {
        auto* button = new ToolbarPushButton(QString::fromLatin1(picture), this);
        button->setToolTip(tip);
        return button;
    };
    m_menuButton = makeWindowButton(":/toolbar/menu", m_texts.menu);
    m_minButton = m_titleBar->minButton();
    m_maxButton = makeWindowButton(":/toolbar/max", m_texts.max);
    m_restoreButton = makeWindowButton(":/toolbar/restore", m_texts.restore);
    m_restoreButton->hide();
    m_closeButton = m_titleBar->closeButton();
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_minButton->setObjectName(QStringLiteral("minButton"));
    m_maxButton->setObjectName(QStringLiteral("maxButton"));
    m_restoreButton->setObjectName(QStringLiteral("restoreButton"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    QHBoxLayout* titleRow =
        FramelessTitleBar::makeRow({m_logoLabel, m_titleLabel, m_nameLabel, m_statusButton, m_autoAnswerLabel,
                                    m_autoAnswerButton, nullptr, m_newVersionButton, m_feedbackButton, m_messageButton,
                                    m_menuButton, m_minButton, m_maxButton, m_restoreButton, m_closeButton});

    m_mainMenu = new QMenu(m_menuButton);
    m_aboutAction = m_mainMenu->addAction(pictureIcon(QStringLiteral(":/tools/about")), m_texts.about);
    m_helpAction = m_mainMenu->addAction(pictureIcon(QStringLiteral(":/tools/help")), m_texts.help);
    m_settingsAction = m_mainMenu->addAction(pictureIcon(QStringLiteral(":/tools/settings")), m_texts.settings);

    auto* mainLayout = new QVBoxLayout;
    mainLayout->setSpacing(12);
    mainLayout->addLayout(titleRow);
    mainLayout->addLayout(buildPageRow());
    buildPages();
    mainLayout->addWidget(m_stackedWidget);
    centralWidget()->setLayout(mainLayout);

    // The notifier makes its pop-ups; these windows are the main window's (the notice window
    // made when the first notice comes).
    m_unreadMessageDialog = std::make_unique<UnreadMessageDialog>(this);
    AgentSessionWindow::tie(m_unreadMessageDialog.get());
    // The windows made under the main window (the settings and unevaluated-sessions dialogs, every
    // dialog and box of its pages) close when the agent's session ends; the window itself hides.
    AgentSessionWindow::tieWindowsUnder(this);

    applyDebugMode();
    connect(new SettingsFileWatcher(this), &SettingsFileWatcher::changed, this, &MainWindow::applyDebugMode);
    m_messageButton->hide();

    // The version is a label of the status bar, not its passing message: the status tips of
    // menus, message boxes and hovered widgets come and go without taking it away.
    m_versionLabel = new QLabel(buildVersion(), this);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    statusBar()->addWidget(m_versionLabel, 1);
    m_roleLabel = new QLabel(this);
    m_roleLabel->setObjectName(QStringLiteral("roleLabel"));
    m_loginTimeLabel = new QLabel(this);
    m_loginTimeLabel->setObjectName(QStringLiteral("loginTimeLabel"));
    statusBar()->addPermanentWidget(m_roleLabel, 0);
    statusBar()->addPermanentWidget(m_loginTimeLabel, 0);

    m_versionCheck = new VersionCheck(m_hub,
                                      {m_texts.foundNewVersion, m_texts.goDownload, m_texts.noNewVersionFound,
                                       m_texts.errorTitle, m_texts.notAVersion},
                                      this, this);
}

void MainWindow::initStyles()
{
    m_logoLabel->setFixedHeight(10);
    m_titleLabel->setFixedHeight(10);
    for (QWidget* label : std::initializer_list<QWidget*>{m_titleLabel, m_nameLabel, m_autoAnswerLabel})
        FramelessTitleBar::makeTextWhite(label);
    setNamedLook(m_newVersionButton, QStringLiteral("switchButton"));
    for (QPushButton* button : m_pageButtons) {
        setNamedLook(button, QStringLiteral("switchButton"));
        button->setCheckable(true);
        button->setFixedSize(120, 30);
    }
    m_pageButtons[ChatWindowPage]->setChecked(true);
    for (QPushButton* button : {m_systemSettingsButton, m_quickEntranceButton}) {
        setNamedLook(button, QStringLiteral("switchButton"));
        button->setFixedSize(120, 30);
        button->setCheckable(false);
    }
    // Links on the blue title band: white text, no button frame.
    for (QPushButton* button : {m_feedbackButton, m_messageButton}) {
        button->setFlat(true);
        setNamedLook(button, QStringLiteral("titleLinkButton"));
    }
}

void MainWindow::setupConnections()
{
    connect(m_newVersionButton, &QPushButton::clicked, this, &MainWindow::slotNewVersionUpdateTipClicked);
    connect(m_feedbackButton, &QPushButton::clicked, this, &MainWindow::slotFeedBackButtonClicked);
    connect(m_messageButton, &QPushButton::clicked, this, &MainWindow::slotMessageBoxButtonClicked);
    connect(m_menuButton, &QPushButton::clicked, this, &MainWindow::slotMenuButtonClicked);
    connect(m_minButton, &QPushButton::clicked, this, &MainWindow::slotMinButtonClicked);
    connect(m_maxButton, &QPushButton::clicked, this, &MainWindow::slotMaxButtonClicked);
    connect(m_restoreButton, &QPushButton::clicked, this, &MainWindow::slotRestoreButtonClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &MainWindow::slotCloseButtonClicked);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::slotAbout);
    connect(m_settingsAction, &QAction::triggered, this, &MainWindow::slotSettings);
    for (int page = 0; page < MainWindowPageCount; ++page)
        connect(m_pageButtons[page], &QPushButton::clicked, this, s_pageRows[page].slot);
    connect(m_systemSettingsButton, &QPushButton::clicked, this, &MainWindow::slotSystemSettingsButtonClicked);
    connect(m_quickEntranceButton, &QPushButton::clicked, this, &MainWindow::slotQuickJumpToWebSiteButtonClicked);
    connect(m_helpAction, &QAction::triggered, this, &MainWindow::slotQuickHelpActionTriggerd);
    connect(m_quickHelpAction, &QAction::triggered, this, &MainWindow::slotQuickHelpActionTriggerd);
    connect(m_feedbackAction, &QAction::triggered, this, &MainWindow::slotFeedBackActionTriggerd);
    connect(m_chatWinWidget, &ChatWinWidget::signalShowSettingsDialogForTransfer, this,
            &MainWindow::slotShowSettingsDialogForTransfer);
    connect(m_chatWinWidget, &ChatWinWidget::signalShowSettingsDialogForWelcomeMessage, this,
            &MainWindow::slotShowSettingsDialogForWelcomeMessage);
    connect(m_chatWinWidget, &ChatWinWidget::signalHideMainWindow, this, &MainWindow::slotHideMainWindow);
    connect(m_versionCheck, &VersionCheck::signalFirstLoginReply, this, &MainWindow::slotFirstLoginReply);
    if (SingleApplication* app = appInstance()) {
        connect(app->backlog(), &SessionBacklog::signalFull, this, &MainWindow::makeRemainingPages);
        connect(app, &SingleApplication::signalAgentSessionEnded, this, &MainWindow::slotAgentSessionEnded);
    }
}

void MainWindow::showAndRestoreStatus()
{
    // Brought back from the task bar too (the tray, a pop-up's "OK", a login).
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    activateWindow();
    m_statusMenu->restoreStatus();
    m_autoAnswerMenu->restoreAutoAnswer();
}

void MainWindow::setDisplayName(const QString& name)
{
    m_nameLabel->setText(QStringLiteral(" ") + name);
}

// The first connection of the agent's session (the end of the last one cleared the title, also
// at another agent's login after a lost connection): its user name until its nickname comes; a
// re-login of the same agent keeps the name and role shown.
void MainWindow::slotConnected()
{
    m_loginTimeLabel->setText(m_texts.loginTime + currentDateTimeString());
    if (m_titleAgent.isEmpty()) {
        m_titleAgent = m_hub.username();
        setDisplayName(m_titleAgent);
    }
}

void MainWindow::slotRoleType(const QString& roleType)
{
    for (int role = 0; role < int(m_texts.roles.size()); ++role) {
        if (roleType.startsWith(QString::number(role))) {
            m_roleLabel->setText(m_texts.roleType + m_texts.roles[role]);
            return;
        }
    }
}

void MainWindow::toggleMaximised()
{
    // Filling the work area is also the window manager's maximised state: a frameless window
    // that merely covers the screen counts there as full-screen and, once clicked, rises above
    // the pop-ups that are to stay on top. The geometry is asked for too, for a display without
    // a window manager.
    if (isMaximized()) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setGeometry(m_normalGeometry);
        m_maxButton->show();
        m_restoreButton->hide();
    } else {
        m_normalGeometry = geometry();
        setGeometry(screen()->availableGeometry()); // the work area of the window's own screen
        setWindowState(windowState() | Qt::WindowMaximized);
        m_maxButton->hide();
        m_restoreButton->show();
    }
}

void MainWindow::slotFeedBackButtonClicked()
{
    openInBrowser(startChatUrl());
}
void MainWindow::slotFeedBackActionTriggerd()
{
    slotFeedBackButtonClicked();
}
void MainWindow::slotQuickHelpActionTriggerd()
{
    openInBrowser(tutorialUrl());
}

void MainWindow::slotMenuButtonClicked()
{
    m_mainMenu->exec(mapToGlobal(QPoint(rect().right() - 120, rect().top() + 30)));
}

void MainWindow::slotMinButtonClicked()
{
    showMinimized();
}
void MainWindow::slotMaxButtonClicked()
{
    toggleMaximised();
}
void MainWindow::slotRestoreButtonClicked()
{
    toggleMaximised();
}
void MainWindow::slotCloseButtonClicked()
{
    close();
}
void MainWindow::slotHideMainWindow()
{
    showMinimized();
}

void MainWindow::applyDebugMode()
{
    const bool debug = isDebug();
    m_aboutAction->setVisible(debug);
    m_pageButtons[CooperTaskPage]->setVisible(debug);
}

void MainWindow::slotAbout()
{
    if (isDebug())
        m_hub.showLogWindow();
}

void MainWindow::slotSettings()
{
    m_hub.showSettingsDialog();
}
void MainWindow::slotSystemSettingsButtonClicked()
{
    slotSettings();
}
// The quick-entrance button's menu opens by itself.
void MainWindow::slotQuickJumpToWebSiteButtonClicked() { }
void MainWindow::slotShowSettingsDialogForTransfer()
{
    m_hub.showSettingsTransferPage();
}
void MainWindow::slotShowSettingsDialogForWelcomeMessage()
{
    m_hub.showSettingsWelcomeMessagePage();
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    m_titleBar->mousePress(event);
    QMainWindow::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_titleBar->mouseMove(event);
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_titleBar->mouseDoubleClick(event); // the maximise toggle
    QMainWindow::mouseDoubleClickEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    QMainWindow::mouseReleaseEvent(event);
}

// A shadow of ten outlines around a white rectangle inset by 10 pixels, then the
// blue band over the whole window with white from y = 90 down (which covers the
// shadow: the window is not translucent).
void MainWindow::paintEvent(QPaintEvent*)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRect(10, 10, width() - 20, height() - 20);
        painter.fillPath(path, Qt::white);
        for (int i = 0; i < 10; ++i) {
            QPainterPath outline;
            outline.setFillRule(Qt::WindingFill);
            outline.addRect(10 - i, 10 - i, width() - (10 - i) * 2, height() - (10 - i) * 2);
            painter.setPen(QColor(0, 0, 0, int(150 - 50 * qSqrt(i))));
            painter.drawPath(outline);
        }
    }
    FramelessTitleBar::paintBand(this, 90);
}

// Hidden, the window comes back only through the tray icon: without a tray host the close
// button quits instead (the quit guard may refuse, and the window then stays).
void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!SystemTray::isHostAvailable()) {
        emit signalQuitApp();
        return;
    }
    hide();
    m_hub.showTrayMessage(m_texts.promotion, m_texts.rightClickToExit);
}
