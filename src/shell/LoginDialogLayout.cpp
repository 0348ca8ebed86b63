/*
 * Builds the widget tree of the login dialog in a single pass and stores the pieces in members,
 * which are null until then. Nothing is connected here and no account, password or server choice
 * is loaded, so the code that does so has to run after buildLayout(). The button captions come
 * partly from m_texts, which must be filled before the call. The rows are assembled in
 * free-standing layouts and join the dialog's own layout at the end.
 */
#include "LoginDialog.h"

#include "basics/FramelessTitleBar.h"
#include "basics/NamedLook.h"
#include "hub/PictureIcon.h"
#include "shell/AccountComboBoxDelegate.h"
#include "shell/LoadingWidget.h"
#include "storage/Settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// The login dialog's widgets: the header under the title bar, the form and
// waiting pages, the bottom row.

void LoginDialog::buildLayout()
{
    // Header: the logo and, beside it, the product name over the platform's address.
    m_logoLabel = new QLabel(this);
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/logo/logo106")));
    // The label does not scale its picture, so a pixmap larger than 106 x 106 would be cut off.
    m_logoLabel->setFixedSize(106, 106);
    m_nameLabel = new QLabel(tr("Velmora"), this);
    // A changed copy of the font takes effect only through setFont().
    QFont nameFont = m_nameLabel->font();
    nameFont.setPointSize(12);
    m_nameLabel->setFont(nameFont);
    // Only the host part is shown. An address without a scheme has no host for QUrl and leaves the
    // label empty.
    m_addressLabel = new QLabel(QUrl(adminBaseUrl()).host(), this);
    m_addressLabel->setTextFormat(Qt::PlainText);
    FramelessTitleBar::makeTextWhite(m_nameLabel);
    FramelessTitleBar::makeTextWhite(m_addressLabel);
    auto* captions = new QVBoxLayout;
    captions->addStretch();
    captions->addWidget(m_nameLabel);
    captions->addWidget(m_addressLabel);
    captions->addStretch();
    auto* header = new QHBoxLayout;
    header->addStretch();
    header->addWidget(m_logoLabel);
    header->addLayout(captions);
    header->addStretch();

    // The form page.
    auto* form = new QWidget(this);
    auto* grid = new QGridLayout(form);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(20, 0, 20, 0);
    m_usernameLabel = new QLabel(tr("Username"), form);
    m_passwordLabel = new QLabel(tr("Password"), form);
    // The grid centres these labels vertically only, so they fill the column's width, and
    // AlignRight puts both texts against the fields.
    for (QLabel* label : {m_usernameLabel, m_passwordLabel})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_accountBox = new QComboBox(form);
    m_accountBox->setObjectName(QStringLiteral("accountBox"));
    // A combo box has a line edit, and accepts a completer, only while it is editable.
    m_accountBox->setEditable(true);
    m_accountBox->setFixedHeight(25);
    // Without tracking, mouse moves arrive only while a button is held.
    m_accountBox->view()->setMouseTracking(true);
    // setItemDelegate() takes no ownership. The view is the parent, so replacing the view would
    // delete the delegate too.
    m_delegate = new AccountComboBoxDelegate(m_accountBox->view());
    m_accountBox->setItemDelegate(m_delegate);
    m_passwordEdit = new QLineEdit(form);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setFixedHeight(25);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_autoLoginBox = new QCheckBox(tr("auto login"), form);
    m_autoRunBox = new QCheckBox(tr("auto run"), form);
    m_autoRunBox->setObjectName(QStringLiteral("autoRunBox"));
    m_rememberBox = new QCheckBox(tr("remember password"), form);
    m_rememberBox->setObjectName(QStringLiteral("rememberBox"));
    // An explicit hide() outlasts the showing of the dialog, and the row gives hidden boxes no
    // room.
    m_autoLoginBox->hide();
    m_autoRunBox->hide();
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_autoLoginBox);
    checks->addStretch();
    checks->addWidget(m_autoRunBox);
    checks->addWidget(m_rememberBox);
    grid->addWidget(m_usernameLabel, 0, 0, Qt::AlignVCenter);
    grid->addWidget(m_accountBox, 0, 1);
    grid->addWidget(m_passwordLabel, 1, 0, Qt::AlignVCenter);
    grid->addWidget(m_passwordEdit, 1, 1);
    grid->addLayout(checks, 2, 1);

    m_loadingWidget = new LoadingWidget(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("loginPages"));
    // The first page added becomes the current one: the form is index 0, the waiting page index 1.
    m_pages->addWidget(form);
    m_pages->addWidget(m_loadingWidget);

    // Reachable only through its signal: never shown.
    m_clearButton = new QPushButton(tr("clear passwords"));
    m_clearButton->setFlat(true);

    // Bottom row.
    m_logButton = new QPushButton(QStringLiteral("log"), this);
    m_logButton->hide();
    m_serverButton = new QToolButton(this);
    m_serverButton->setObjectName(QStringLiteral("serverButton"));
    m_serverButton->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership, so the button is made the menu's parent.
    auto* serverMenu = new QMenu(m_serverButton);
    m_normalServerAction = serverMenu->addAction(normalServerText());
    m_ipServerAction = serverMenu->addAction(ipServerText());
    m_serverButton->setMenu(serverMenu);
    m_statusButton = new QToolButton(this);
    m_statusButton->setObjectName(QStringLiteral("loginStatusButton"));
    m_statusButton->setPopupMode(QToolButton::InstantPopup);
    auto* statusMenu = new QMenu(m_statusButton);
    m_onlineAction = statusMenu->addAction(pictureIcon(QStringLiteral(":/status/online")), tr("online"));
    m_invisibleAction = statusMenu->addAction(pictureIcon(QStringLiteral(":/status/invisible")), tr("invisible"));
    m_statusButton->setMenu(statusMenu);
    // The caption is copied now; a later change to m_texts would not reach the button.
    m_loginButton = new QPushButton(m_texts.login, this);
    setNamedLook(m_loginButton, QStringLiteral("loginGreenButton"));
    m_loginButton->setFixedSize(80, 25);
    m_loginButton->setCursor(Qt::PointingHandCursor);
    m_loginButton->setDefault(true);
    m_noticeLabel = new QLabel(this);
    m_noticeLabel->setObjectName(QStringLiteral("loginNoticeLabel"));
    m_noticeLabel->setTextFormat(Qt::PlainText); // the server's words may be in it
    m_noticeLabel->setWordWrap(true);
    // The row has no left margin of its own, so this 20 lines the notice up with the form's left
    // margin.
    m_noticeLabel->setContentsMargins(20, 0, 0, 0);
    m_noticeLabel->setStyleSheet(QStringLiteral("color: rgb(200, 30, 30);"));
    m_noticeLabel->hide();
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 20, 20);
    // With stretch 1 against the spacer's 0, a visible notice gets the spare width to wrap in.
    // While it is hidden, the spacer takes that width and keeps the buttons at the right.
    bottom->addWidget(m_noticeLabel, 1);
    bottom->addStretch();
    bottom->addWidget(m_logButton);
    bottom->addWidget(m_serverButton);
    bottom->addWidget(m_statusButton);
    bottom->addWidget(m_loginButton);

    dialogLayout()->addLayout(header);
    dialogLayout()->addWidget(m_pages);
    dialogLayout()->addLayout(bottom);
}
