/*
 * Gathers details about one chat visitor in a form and hands them to the application object as a
 * single request. setVisitor ties the form to a JID, showDialog asks for that visitor's tags and
 * notes in m_pendingUser whose answer it awaits, and slotVCardReceived copies the matching answer
 * into the form. Saving reads the widgets through formValues, and the position of a value in that
 * list decides its place in the request. resetForm empties the fields and also forgets the awaited
 * answer.
 */
#include "composer/ChatAddToCRMDialog.h"

#include "hub/AgentSession.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Serves both the display of the callback field and the text put into the request, so changing it
// changes what is sent.
const QString kCallbackFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The box is editable, so its text may be one that is not in the list. Read currentText, not the
// index, to get what the agent entered.
QComboBox* choice(const QStringList& items)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->addItems(items);
    return box;
}

} // namespace

ChatAddToCRMDialog::ChatAddToCRMDialog(QWidget* parent) : BaseDialogWidget(parent)
{
    setupUi();
    connect(m_save, &QPushButton::clicked, this, &ChatAddToCRMDialog::slotSaveButtonClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ChatAddToCRMDialog::slotCancelButtonClicked);
    connect(appInstance(), &SingleApplication::signalVCardReceived, this, &ChatAddToCRMDialog::slotVCardReceived);
    // What the previous agent typed about a visitor is not shown to the next, also when the same
    // visitor comes to the next agent.
    if (SingleApplication* app = appInstance())
        connect(&app->agentSession(), &AgentSession::signalAgentChanged, this,
                [this] { setVisitor(QString(), QString()); });
}

void ChatAddToCRMDialog::setupUi()
{
    setDialogTitle(tr("add to crm"));
    m_username = new QLineEdit;
    m_username->setEnabled(false);
    m_sex = choice({tr("male"), tr("female"), tr("other"), tr("unknown")});
    m_nickname = new QLineEdit;
    m_from = choice({tr("android"), tr("ios"), tr("web"), tr("wap"), tr("other")});
    m_category = choice({tr("intent"), tr("follow"), tr("deal done"), tr("consult"), tr("complain"), tr("suggest"),
                         tr("no use"), tr("other")});
    m_country = new QLineEdit;
    m_province = new QLineEdit;
    m_city = new QLineEdit;

    auto* tags = new QGroupBox(tr("tags"));
    auto* tagsGrid = new QGridLayout(tags);
    // The two lists have eight entries each and share grid rows 0 to 7: this one fills columns 0
    // and 1, the contact fields fill columns 2 and 3.
    const QList<QPair<QString, QWidget*>> left = {
        {tr("username"), m_username}, {tr("sex"), m_sex},         {tr("nickname"), m_nickname}, {tr("from"), m_from},
        {tr("category"), m_category}, {tr("country"), m_country}, {tr("province"), m_province}, {tr("city"), m_city},
    };
    for (int row = 0; row < left.size(); ++row) {
        tagsGrid->addWidget(new QLabel(left.at(row).first), row, 0);
        tagsGrid->addWidget(left.at(row).second, row, 1);
    }
    const QStringList right = {tr("qq"),      tr("email"),      tr("tel"), tr("mobile"),
                               tr("company"), tr("department"), tr("job"), tr("address")};
    // The order of the labels is also the order of m_contacts, which formValues appends by
    // position. Moving a label moves its value in the request: "qq" at row 0 becomes value 8,
    // "address" at row 7 becomes value 15.
    for (int row = 0; row < right.size(); ++row) {
        auto* field = new QLineEdit;
        m_contacts << field;
        tagsGrid->addWidget(new QLabel(right.at(row)), row, 2);
        tagsGrid->addWidget(field, row, 3);
    }

    m_note = new QTextEdit;
    m_note->setAcceptRichText(false);
    m_callback = new QDateTimeEdit(QDateTime::currentDateTime());
    m_callback->setDisplayFormat(kCallbackFormat);
    m_callback->setCalendarPopup(true);
    m_follow = new QTextEdit;
    m_follow->setAcceptRichText(false);
    auto* other = new QGroupBox(tr("other"));
    auto* otherGrid = new QGridLayout(other);
    otherGrid->addWidget(new QLabel(tr("note")), 0, 0);
    otherGrid->addWidget(m_note, 0, 1);
    otherGrid->addWidget(new QLabel(tr("callbacktime")), 1, 0);
    otherGrid->addWidget(m_callback, 1, 1);
    otherGrid->addWidget(new QLabel(tr("follow")), 2, 0);
    otherGrid->addWidget(m_follow, 2, 1);

    m_save = new QPushButton(tr("save"));
    m_save->setFlat(true);
    m_cancel = new QPushButton(tr("cancel"));
    m_cancel->setFlat(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    QVBoxLayout* layout = dialogLayout();
    layout->addWidget(tags);
    layout->addWidget(other);
    layout->addLayout(buttons);
}

// The full JID is compared, so the same user with another resource counts as a new visitor. A
// repeated call with the same non-empty JID keeps what the agent typed and rewrites just the user
// name and the nickname.
void ChatAddToCRMDialog::setVisitor(const QString& fulljid, const QString& nickname)
{
    // Nobody (no chat, the session's end) empties the form too.
    if (fulljid != m_fulljid || fulljid.isEmpty())
        resetForm();
    m_fulljid = fulljid;
    m_username->setText(jidUserPart(fulljid));
    m_nickname->setText(nickname);
}

void ChatAddToCRMDialog::resetForm()
{
    // An answer still on its way for the former visitor no longer matches and cannot fill the
    // emptied form. The user name and nickname are left alone here, because setVisitor sets both
    // right after.
    m_pendingUser.clear();
    for (QComboBox* box : {m_sex, m_from, m_category}) {
        // An editable box can hold typed text that belongs to no item, so the text is put back
        // along with the index.
        box->setCurrentIndex(0);
        box->setEditText(box->itemText(0));
    }
    for (QLineEdit* field : {m_country, m_province, m_city})
        field->clear();
    for (QLineEdit* field : qAsConst(m_contacts))
        field->clear();
    m_note->clear();
    m_follow->clear();
    m_callback->setDateTime(QDateTime::currentDateTime());
}

void ChatAddToCRMDialog::showDialog()
{
    // Noted before the request goes out, because slotVCardReceived compares the answer with it. If
    // the user part is empty, no answer is accepted.
    m_pendingUser = jidUserPart(m_fulljid);
    appInstance()->sendWorkgroupUserTag(m_pendingUser);
    showAndActivate();
}

// Values 0 to 7 are the left column, 8 to 15 the contact fields, 16 the note, 17 the callback time
// and 18 the follow text. slotSaveButtonClicked picks them by these indexes, so a field added or
// moved here needs the same change there.
QStringList ChatAddToCRMDialog::formValues() const
{
    QStringList values{m_username->text(),        m_sex->currentText(), m_nickname->text(), m_from->currentText(),
                       m_category->currentText(), m_country->text(),    m_province->text(), m_city->text()};
    for (const QLineEdit* field : m_contacts)
        values << field->text();
    values << m_note->toPlainText() << m_callback->dateTime().toString(kCallbackFormat) << m_follow->toPlainText();
    return values;
}

void ChatAddToCRMDialog::slotSaveButtonClicked()
{
    const QStringList v = formValues();
    appInstance()->sendWorkgroupAddToCRM(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                                         v[12], v[13], v[14], v[15], v[16], v[17], v[18]);
    close();
}

void ChatAddToCRMDialog::slotCancelButtonClicked()
{
    close();
}

void ChatAddToCRMDialog::slotVCardReceived(const QString& username, const QString& nickname, const QString&,
                                           const QString&, const QString& city, const QString& province,
                                           const QString& country, const QString& other)
{
    // Only the answer to this dialog's own request fills the form.
    if (m_pendingUser.isEmpty() || username != m_pendingUser)
        return;
    // Cleared at the first match, so a second answer for the same user does not overwrite what the
    // agent has typed since.
    m_pendingUser.clear();
    // A blank nickname in the answer keeps the one setVisitor gave. The city, province, country
    // and note are replaced even when the answer has them empty.
    if (!nickname.trimmed().isEmpty())
        m_nickname->setText(nickname);
    m_city->setText(city);
    m_province->setText(province);
    m_country->setText(country);
    m_note->setPlainText(other);
}

void ChatAddToCRMDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
