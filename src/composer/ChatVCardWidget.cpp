/*
 * Keeps the identity of the person set last and turns clicks on the strip into actions on that
 * person. setVisitor() and setPeer() store the identity, then showKind() draws icon and name; the
 * click slots read the stored fields when they run. For a WeChat jid a picture is also requested,
 * and it comes back by signal to loadAvatarFromUrl(), which compares it with the person on view by
 * then. Transfer and follow-up leave as signals, the rating request goes through the application
 * object after a question, and the two dialogs are kept once made.
 */
#include "composer/ChatVCardWidget.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"
#include "basics/NamedLook.h"
#include "basics/PictureThumbnail.h"
#include "basics/WeixinAvatarFetcher.h"
#include "composer/ChatAddToCRMDialog.h"
#include "composer/ChatVCardDialog.h"
#include "composer/VisitorClientKind.h"
#include "hub/PictureIcon.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/Settings.h"

#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

ChatVCardWidget::ChatVCardWidget(QWidget* parent, WeixinAvatarFetcher* weixin)
    : QWidget(parent)
    , m_weixin(weixin ? weixin : WeixinAvatarFetcher::shared())
{
    // The widgets must exist before the connections below, which take the member pointers that
    // setupUi() fills.
    setupUi();
    connect(m_avatar, &QToolButton::clicked, this, &ChatVCardWidget::slotAvatarButtonClicked);
    connect(m_addToCrmButton, &QPushButton::clicked, this, &ChatVCardWidget::slotAddToCRMButtonClicked);
    connect(m_addFollowButton, &QPushButton::clicked, this, &ChatVCardWidget::slotAddFollowButtonClicked);
    connect(m_rateButton, &QPushButton::clicked, this, &ChatVCardWidget::slotRateButtonClicked);
    connect(m_transferButton, &QPushButton::clicked, this, &ChatVCardWidget::slotTransferButtonClicked);
    // The fetcher may be shared with other cards, so its signal can bring pictures that this card
    // never asked for; the slot sorts them out by bare jid.
    connect(m_weixin, &WeixinAvatarFetcher::signalAvatarFetched, this, &ChatVCardWidget::loadAvatarFromUrl);
}

void ChatVCardWidget::setupUi()
{
    setFixedHeight(50);
    m_rateTitle = tr("promotion");
    m_rateQuestion = tr("are you sure to request rate?");
    m_androidPrefix = tr("(android)");
    m_iphonePrefix = tr("(iphone)");
    m_weixinPrefix = tr("(weixin)");

    // Made without a parent, like the push buttons below. Adding them to the layout installed on
    // this widget makes them its children, and it then deletes them.
    m_avatar = new QToolButton;
    m_avatar->setIcon(pictureIcon(QStringLiteral(":/status/avatar")));
    m_avatar->setText(tr("nickname"));
    m_avatar->setIconSize(QSize(35, 35));
    m_avatar->setAutoRaise(false);
    setNamedLook(m_avatar, QStringLiteral("transparentToolButton"));
    m_avatar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto button = [](const QString& text, const char* icon) {
        auto* push = new QPushButton(pictureIcon(QLatin1String(icon)), text);
        push->setFlat(true);
        return push;
    };
    m_addToCrmButton = button(tr("addToCRM"), ":/tools/open");
    m_addFollowButton = button(tr("add follow"), ":/chat/mark");
    m_rateButton = button(tr("rate"), ":/toolbar/medal");
    m_transferButton = button(tr("transfer"), ":/tools/transfer");
    // The follow-up button (a cooperation task for this visitor) shows only in debug mode.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_avatar);
    layout->addWidget(m_addToCrmButton);
    layout->addWidget(m_addFollowButton);
    // The stretch takes the spare width, which keeps the rating and transfer buttons at the far
    // end of the strip.
    layout->addStretch();
    layout->addWidget(m_rateButton);
    layout->addWidget(m_transferButton);
    if (!isDebug())
        m_addFollowButton->hide();
}

// The order matters: the jid is stored first because loadAvatarFromUrl() checks an answer against
// it, and the kind's icon is drawn before the picture is requested, so that the picture replaces
// the icon and not the other way round.
void ChatVCardWidget::setVisitor(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                                 bool isonline)
{
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid = chatsessionid;
    // A dialog that exists follows the change at once; one made later takes the stored person in
    // profileDialog().
    if (m_profile)
        m_profile->setVisitor(fulljid, nickname);
    // Nobody (the agent's session ended): the CRM form typed for the previous visitor goes, so
    // that the next agent does not find it for the same visitor.
    if (m_addToCrm && fulljid.isEmpty())
        m_addToCrm->setVisitor(QString(), QString());
    showKind(fulljid, nickname, isonline, false);
    if (isWeixinJid(fulljid) || isWeixinOpenJid(fulljid))
        fetchWeixinAvatar(fulljid);
}

void ChatVCardWidget::setPeer(const QString& fulljid, const QString& nickname)
{
    m_fulljid = fulljid;
    m_nickname = nickname;
    if (m_profile)
        m_profile->setVisitor(fulljid, nickname);
    // A peer is drawn as online, and no WeChat picture is requested, so the icon chosen here
    // stays.
    showKind(fulljid, nickname, true, true);
}

// The empty jid is what makes the actions harmless: the transfer and follow-up slots return on it,
// and the rating answer sends nothing for it.
void ChatVCardWidget::clearVisitor()
{
    m_fulljid.clear();
    m_nickname.clear();
    m_chatsessionid.clear();
    m_avatar->setIcon(QIcon());
    m_avatar->setText(QString());
}

// Name and icon are settled separately. The kind found from the jid gives the prefix, so an
// Android visitor "Ann" reads "(android)Ann" when the texts are untranslated; a kind without a
// prefix shows the name alone. The kind together with the online state gives the icon file.
void ChatVCardWidget::showKind(const QString& fulljid, const QString& nickname, bool isonline, bool peer)
{
    const VisitorClientKind kind = visitorClientKind(fulljid);
    QString prefix;
    if (kind == VisitorClientKind::Android)
        prefix = m_androidPrefix;
    else if (kind == VisitorClientKind::IPhone)
        prefix = m_iphonePrefix;
    else if (kind == VisitorClientKind::Weixin)
        prefix = m_weixinPrefix;
    QString icon = visitorClientIcon(kind, isonline);
    // A peer whose jid names no known client gets the web client's online icon, whatever isonline
    // says.
    if (kind == VisitorClientKind::Other && peer)
        icon = visitorClientIcon(VisitorClientKind::Web, true);
    // With no file for the kind, the button keeps the icon it had.
    if (!icon.isEmpty())
        m_avatar->setIcon(clientIcon(icon));
    m_avatar->setText(prefix + outsideText(nickname));
}

// Made once per file: an icon made anew for every visitor would put its scaled pixmaps into the
// process-wide pixmap cache again, a few kB per visitor served until the cache's limit.
QIcon ChatVCardWidget::clientIcon(const QString& file)
{
    // constFind() leaves the table alone on a miss, where operator[] would enter an empty icon.
    // The icon is returned by value, a cheap shared copy that later inserts cannot invalidate.
    auto found = m_clientIcons.constFind(file);
    if (found == m_clientIcons.constEnd())
        found = m_clientIcons.insert(file, pictureIcon(file));
    return *found;
}

void ChatVCardWidget::hideVisitorButtons()
{
    for (QPushButton* button : {m_addToCrmButton, m_addFollowButton, m_rateButton, m_transferButton})
        button->hide();
    // A disabled button emits no clicked(), so the profile dialog cannot be opened from the strip.
    m_avatar->setEnabled(false);
}

void ChatVCardWidget::fetchWeixinAvatar(const QString& fulljid)
{
    m_weixin->requestWeixinInfo(fulljid);
}

// Both sides are compared as bare jids, so a visitor whose full jid has another resource still
// gets the picture.
void ChatVCardWidget::loadAvatarFromUrl(const QString& barejid, const QString&, const QByteArray& bytes)
{
    // A picture asked for an earlier visitor arrives after the agent moved on: not shown.
    if (barejid != jidBare(m_fulljid))
        return;
    // Bytes from outside: decoded with the size bound of every such picture, at most 48 by 48.
    const QImage picture = PictureThumbnail::decode(bytes, QSize(48, 48));
    if (picture.isNull())
        return; // the client kind's icon stays
    // The result is exactly 48 by 48 whatever the proportions: a 48 by 24 picture is stretched to
    // double height. The button then draws it at its icon size of 35 by 35.
    m_avatar->setIcon(QIcon(QPixmap::fromImage(picture.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation))));
}

void ChatVCardWidget::slotAvatarButtonClicked()
{
    profileDialog()->showProfile();
}

void ChatVCardWidget::slotAddToCRMButtonClicked()
{
    // Set on every click, because setVisitor() passes this dialog only the change to nobody, not a
    // change from one visitor to another.
    addToCrmDialog()->setVisitor(m_fulljid, m_nickname);
    addToCrmDialog()->showDialog();
}

// The profile and CRM dialogs are made when first opened.
ChatVCardDialog* ChatVCardWidget::profileDialog()
{
    if (!m_profile) {
        m_profile = new ChatVCardDialog(this);
        connect(m_profile, &ChatVCardDialog::signalNotenicknameChanged, this,
                &ChatVCardWidget::signalNotenicknameChanged);
        // The visitor was usually set before the dialog existed, so it is handed over here; later
        // changes reach the dialog through setVisitor() and setPeer().
        m_profile->setVisitor(m_fulljid, m_nickname);
    }
    return m_profile;
}

ChatAddToCRMDialog* ChatVCardWidget::addToCrmDialog()
{
    // The new dialog gets no visitor here; the click slot sets one before showing it.
    if (!m_addToCrm)
        m_addToCrm = new ChatAddToCRMDialog(this);
    return m_addToCrm;
}

void ChatVCardWidget::slotSetTransferAvailable(bool available)
{
    // Changes only whether the button can be pressed; a button hidden by hideVisitorButtons()
    // stays hidden.
    m_transferButton->setEnabled(available);
}

void ChatVCardWidget::slotSetAddFollowAvailable(bool available)
{
    m_addFollowButton->setEnabled(available);
}

void ChatVCardWidget::slotAddFollowButtonClicked()
{
    if (m_fulljid.isEmpty())
        return;
    emit signalAddFollowRequested(m_fulljid, m_nickname, m_chatsessionid);
}

// Asks without blocking: open() returns at once, the answer arrives in the finished() handler, and
// the box deletes itself when closed.
void ChatVCardWidget::slotRateButtonClicked()
{
    auto* box = new CentredMessageBox(QMessageBox::Information, m_rateTitle, m_rateQuestion,
                                      QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setObjectName(QStringLiteral("rateQuestion"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The request goes to the visitor the agent was asked about, also when another chat was
    // opened while the question was shown.
    const QString visitor = m_fulljid;
    // For a message box with standard buttons the result is the button's value, so Cancel or
    // Escape sends nothing.
    connect(box, &QMessageBox::finished, this, [visitor](int result) {
        if (result == QMessageBox::Ok && !visitor.isEmpty())
            appInstance()->sendWorkgroupRate(visitor);
    });
    fitMessageBoxToTitle(box);
    box->open();
}

void ChatVCardWidget::slotTransferButtonClicked()
{
    if (m_fulljid.isEmpty())
        return;
    emit signalTransferRequested(m_fulljid, m_nickname, m_chatsessionid);
}
