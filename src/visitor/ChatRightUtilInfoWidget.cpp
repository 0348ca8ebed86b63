/*
 * Shows the profile of the visitor whose chat is open, from one of two sources. For a WeChat
 * address the fetcher is asked, and its answer fills most fields at once; for other visitors the
 * account and nickname come from the call itself, while the remark is asked of the server. Each
 * reply slot first checks that the answer is about the stored visitor, so late answers for an
 * earlier one are dropped. queryInfo must therefore store the address before it sends a request.
 */
#include "visitor/ChatRightUtilInfoWidget.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"
#include "basics/WeixinAvatarFetcher.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextEdit>

ChatRightUtilInfoWidget::ChatRightUtilInfoWidget(QWidget* parent, WeixinAvatarFetcher* weixin)
    : QWidget(parent)
    , m_weixin(weixin ? weixin : WeixinAvatarFetcher::shared())
{
    setupUi();
    connect(appInstance(), &SingleApplication::signalVCardReceived, this, &ChatRightUtilInfoWidget::slotVCardReceived);
    connect(appInstance(), &SingleApplication::signalRemarkReceived, this,
            &ChatRightUtilInfoWidget::slotRemarkReceived);
    connect(m_weixin, &WeixinAvatarFetcher::signalWeixinInfoFetched, this,
            &ChatRightUtilInfoWidget::slotWeixinInfoFetched);
    connect(m_weixin, &WeixinAvatarFetcher::signalWeixinInfoFailed, this,
            &ChatRightUtilInfoWidget::slotWeixinInfoFailed);
}

void ChatRightUtilInfoWidget::setupUi()
{
    auto field = [] {
        auto* line = new QLineEdit;
        line->setReadOnly(true);
        return line;
    };
    m_account = field();
    m_nicknameField = field();
    m_noteName = new QLineEdit; // takes typing, which is never read
    m_sex = field();
    m_language = field();
    m_city = field();
    m_province = field();
    m_country = field();
    m_other = field();
    m_note = new QTextEdit;
    m_note->setReadOnly(true);
    // Keeps the note plain, in line with setPlainText and toPlainText elsewhere in this class.
    m_note->setAcceptRichText(false);
    m_note->setFixedHeight(100);

    auto* grid = new QGridLayout(this);
    // Column is where the caption goes, and the field takes the next one: "nickname:" at row 0,
    // column 2 has its field in column 3. Captions thus fall in columns 0 and 2.
    const struct {
        QString caption;
        QWidget* field;
        int row, column;
    } cells[] = {
        {tr("account:"), m_account, 0, 0},   {tr("nickname:"), m_nicknameField, 0, 2},
        {tr("notename:"), m_noteName, 1, 0}, {tr("sex:"), m_sex, 1, 2},
        {tr("language:"), m_language, 2, 0}, {tr("city:"), m_city, 2, 2},
        {tr("province:"), m_province, 3, 0}, {tr("country:"), m_country, 3, 2},
        {tr("other:"), m_other, 4, 0},
    };
    for (const auto& cell : cells) {
        auto* caption = new QLabel(cell.caption);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, cell.row, cell.column);
        grid->addWidget(cell.field, cell.row, cell.column + 1);
    }
    auto* noteCaption = new QLabel(tr("note:"));
    noteCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(noteCaption, 5, 0);
    grid->addWidget(m_note, 5, 1, 1, 3);
    // The empty row 6 takes the spare height, which keeps the rows above together at the top.
    grid->setRowStretch(6, 1);
}

void ChatRightUtilInfoWidget::clearVisitor()
{
    for (QLineEdit* field :
         {m_account, m_nicknameField, m_noteName, m_sex, m_language, m_city, m_province, m_country, m_other})
        field->clear();
    m_note->clear();
    // With the address empty, every reply slot refuses its answer until queryInfo names a visitor.
    m_fulljid.clear();
    m_nickname.clear();
    m_chatsessionid.clear();
}

void ChatRightUtilInfoWidget::queryInfo(const QString& fulljid, const QString& nickname, const QString& chatsessionid)
{
    // Also empties the fields this method does not fill itself, such as sex and city, which would
    // otherwise show the previous visitor's values until a reply came.
    clearVisitor();
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid = chatsessionid;
    if (isWeixinJid(fulljid) || isWeixinOpenJid(fulljid)) {
        // The WeChat service names the account and nickname; until it answers, nothing of the
        // previous visitor stays.
        m_account->clear();
        m_nicknameField->clear();
        m_noteName->clear();
        m_note->clear();
        requestWeixinInfo();
        // A WeChat visitor gets neither the remark query nor the user tag message below.
        return;
    }
    m_account->setText(outsideText(jidUserPart(fulljid)));
    m_nicknameField->setText(outsideText(nickname));
    m_noteName->clear();
    m_note->clear();
    appInstance()->sendWorkgroupRemarkQuery(fulljid);
    appInstance()->sendWorkgroupUserTag(jidUserPart(fulljid));
}

void ChatRightUtilInfoWidget::requestWeixinInfo()
{
    // Reads the stored address, so it must run after queryInfo has set m_fulljid.
    m_weixin->requestWeixinInfo(m_fulljid);
}

// Compares bare addresses, so the fetcher's bare address matches the full one stored here. With no
// chat open it is false for any address.
bool ChatRightUtilInfoWidget::isVisitor(const QString& jid) const
{
    return !m_fulljid.isEmpty() && jidBare(jid) == jidBare(m_fulljid);
}

// The order is fixed: the nine line fields from account at 0 to other at 8, then the note's plain
// text at 9.
QStringList ChatRightUtilInfoWidget::values() const
{
    QStringList shown;
    for (const QLineEdit* field :
         {m_account, m_nicknameField, m_noteName, m_sex, m_language, m_city, m_province, m_country, m_other})
        shown << field->text();
    shown << m_note->toPlainText();
    return shown;
}

void ChatRightUtilInfoWidget::slotVCardReceived(const QString& username, const QString&, const QString& sex,
                                                const QString& language, const QString& city, const QString& province,
                                                const QString& country, const QString& other)
{
    // This reply carries a user name instead of an address, so it is matched on the user part and
    // not through isVisitor.
    if (m_fulljid.isEmpty() || username != jidUserPart(m_fulljid))
        return;
    m_sex->setText(sex);
    m_language->setText(language);
    m_city->setText(city);
    m_province->setText(province);
    m_country->setText(country);
    showOther(other);
}

void ChatRightUtilInfoWidget::slotRemarkReceived(const QString& userjid, const QString& remark,
                                                 const QString& remarknickname)
{
    if (!isVisitor(userjid))
        return;
    m_noteName->setText(remarknickname);
    m_note->setPlainText(remark);
}

void ChatRightUtilInfoWidget::slotWeixinInfoFetched(const QString& barejid, const QStringList& fields)
{
    // Nine fields are needed because index 8 is read below, and at() must not go past the end. A
    // shorter list is dropped whole, so the fields are never half filled.
    if (!isVisitor(barejid) || fields.size() < 9)
        return;
    m_account->setText(outsideText(fields.at(0)));
    // Index 1 is not used; the nickname is at index 2.
    m_nicknameField->setText(outsideText(fields.at(2)));
    m_sex->setText(fields.at(3).startsWith(QLatin1Char('1')) ? tr("male") : tr("female"));
    m_language->setText(fields.at(4));
    m_city->setText(fields.at(5));
    m_province->setText(fields.at(6));
    m_country->setText(fields.at(7));
    showOther(fields.at(8));
}

void ChatRightUtilInfoWidget::showOther(const QString& text)
{
    // A long value (a picture address) is shown from its start.
    m_other->setText(text);
    // setText leaves the cursor at the end, which would scroll a long value to its last part.
    m_other->setCursorPosition(0);
}

void ChatRightUtilInfoWidget::slotWeixinInfoFailed(const QString& barejid)
{
    // A failure for a visitor no longer shown opens no message.
    if (!isVisitor(barejid))
        return;
    auto* box =
        new CentredMessageBox(QMessageBox::Information, tr("getweixininfo error"),
                              tr("the WeChat information of this visitor could not be fetched"), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("weixinInfoError"));
    box->setTextFormat(Qt::PlainText);
    // open() returns at once, so the box must outlive this method and deletes itself when closed.
    // If this widget goes first, it deletes the box as its parent.
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    box->open();
}
