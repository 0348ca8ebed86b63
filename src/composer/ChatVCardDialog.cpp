/*
 * Shows a visitor's profile and lets the agent edit a name and a note for that visitor. Opening it
 * clears the two editable fields and sends three queries; the answers come back later as hub
 * signals and are taken only if they belong to the current visitor. m_filling marks changes made
 * by the code itself and m_noteTyped remembers that the agent has typed, so a late remark does not
 * overwrite text the agent has begun.
 */
#include "composer/ChatVCardDialog.h"

#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Shown in a read-only field until an answer fills it.
const QString kUnknown = QStringLiteral("..");

QLabel* caption(const QString& text)
{
    // Made without a parent, like the fields; the layout it is added to hands it to the group box,
    // which then owns it.
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* readOnlyField()
{
    auto* field = new QLineEdit(kUnknown);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignLeft);
    return field;
}

} // namespace

ChatVCardDialog::ChatVCardDialog(QWidget* parent) : BaseDialogWidget(parent)
{
    setupUi();
    setupConnections();
}

void ChatVCardDialog::setupUi()
{
    setDialogTitle(tr("someone profile"));
    resize(700, 400);
    m_account = readOnlyField();
    m_nick = readOnlyField();
    m_noteName = new QLineEdit;
    m_noteName->setMinimumWidth(100);
    m_note = new QTextEdit;
    // Pasted formatting is dropped at once, so the agent sees what slotSave will send as plain
    // text.
    m_note->setAcceptRichText(false);
    m_note->setFixedHeight(100);
    m_sex = readOnlyField();
    m_language = readOnlyField();
    m_city = readOnlyField();
    m_province = readOnlyField();
    m_country = readOnlyField();
    m_other = readOnlyField();
    m_agent = readOnlyField();
    // The agent's name starts blank instead of with the placeholder, as it does in resetFields.
    m_agent->clear();
    m_accept = readOnlyField();
    m_time = readOnlyField();
    m_save = new QPushButton(tr("save"));
    m_save->setEnabled(false);
    m_close = new QPushButton(tr("close"));

    auto* basics = new QGroupBox(tr("basics"));
    auto* basicsGrid = new QGridLayout(basics);
    basicsGrid->addWidget(caption(tr("account:")), 0, 0);
    basicsGrid->addWidget(m_account, 0, 1);
    basicsGrid->addWidget(caption(tr("nick:")), 1, 0);
    basicsGrid->addWidget(m_nick, 1, 1);
    basicsGrid->addWidget(caption(tr("notename:")), 1, 3);
    basicsGrid->addWidget(m_noteName, 1, 4);

    auto* notes = new QGroupBox(tr("notes"));
    auto* notesRow = new QHBoxLayout(notes);
    notesRow->addWidget(caption(tr("note:")), 0, Qt::AlignTop);
    notesRow->addWidget(m_note);

    auto* tags = new QGroupBox(tr("tags"));
    auto* tagsGrid = new QGridLayout(tags);
    tagsGrid->addWidget(caption(tr("sex:")), 0, 0);
    tagsGrid->addWidget(m_sex, 0, 1);
    tagsGrid->addWidget(caption(tr("province:")), 0, 2);
    tagsGrid->addWidget(m_province, 0, 3);
    tagsGrid->addWidget(caption(tr("language:")), 1, 0);
    tagsGrid->addWidget(m_language, 1, 1);
    tagsGrid->addWidget(caption(tr("country:")), 1, 2);
    tagsGrid->addWidget(m_country, 1, 3);
    tagsGrid->addWidget(caption(tr("city:")), 2, 0);
    tagsGrid->addWidget(m_city, 2, 1);
    tagsGrid->addWidget(caption(tr("other:")), 2, 2);
    tagsGrid->addWidget(m_other, 2, 3);

    auto* stats = new QGroupBox(tr("stats"));
    auto* statsGrid = new QGridLayout(stats);
    statsGrid->addWidget(caption(tr("agent:")), 0, 0);
    statsGrid->addWidget(m_agent, 0, 1);
    statsGrid->addWidget(caption(tr("accept:")), 1, 0);
    statsGrid->addWidget(m_accept, 1, 1);
    statsGrid->addWidget(caption(tr("time:")), 1, 2);
    statsGrid->addWidget(m_time, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    QVBoxLayout* layout = dialogLayout();
    layout->addWidget(basics);
    layout->addWidget(notes);
    layout->addWidget(tags);
    layout->addWidget(stats);
    layout->addStretch();
    layout->addLayout(buttons);
}

void ChatVCardDialog::setupConnections()
{
    SingleApplication* app = appInstance();
    connect(m_save, &QPushButton::clicked, this, &ChatVCardDialog::slotSave);
    connect(m_close, &QPushButton::clicked, this, &ChatVCardDialog::slotClose);
    connect(m_noteName, &QLineEdit::textChanged, this, &ChatVCardDialog::slotLineEditTextChanged);
    connect(m_note, &QTextEdit::textChanged, this, &ChatVCardDialog::slotTextEditTextChanged);
    // These stay connected while the dialog is hidden, so each slot has to check for itself
    // whether the answer concerns the current visitor.
    connect(app, &SingleApplication::signalVCardReceived, this, &ChatVCardDialog::slotVCardReceived);
    connect(app, &SingleApplication::signalRemarkReceived, this, &ChatVCardDialog::slotRemarkReceived);
    connect(app, &SingleApplication::signalStats, this, &ChatVCardDialog::slotStats);
}

void ChatVCardDialog::setVisitor(const QString& fulljid, const QString& nickname)
{
    // Full JIDs are compared, so the same visitor with another resource counts as another one and
    // the fields are reset. With an unchanged JID only the nickname is renewed and typed notes
    // survive.
    const bool another = fulljid != m_fulljid;
    m_fulljid = fulljid;
    m_nick->setText(outsideText(nickname));
    if (!another)
        return;
    resetFields();
    // An open dialog has just lost its contents and must ask again; a hidden one sends no queries
    // until its profile is shown.
    if (isVisible())
        showProfile();
}

void ChatVCardDialog::resetFields()
{
    // The nickname is left out because setVisitor has just set it.
    for (QLineEdit* field : {m_account, m_sex, m_language, m_city, m_province, m_country, m_other, m_accept, m_time})
        field->setText(kUnknown);
    m_agent->clear();
    // clear() emits textChanged before it returns; without the flag noteEdited would take that for
    // typing, and the remark's answer would be ignored.
    m_filling = true;
    m_noteName->clear();
    m_note->clear();
    m_filling = false;
    m_noteTyped = false;
    // Has to follow the clearing, since noteEdited enables the button even while m_filling is set.
    m_save->setEnabled(false);
}

void ChatVCardDialog::showProfile()
{
    // For "ann@host/web" this shows "ann:web".
    m_account->setText(jidUserPart(m_fulljid) + QLatin1Char(':') + jidResourcePart(m_fulljid));
    m_filling = true;
    // Needed although resetFields does the same: reopening for the same visitor skips that reset,
    // and unsaved text of the last opening would still stand here.
    m_noteName->clear();
    m_note->clear();
    m_filling = false;
    m_noteTyped = false;
    m_save->setEnabled(false);
    SingleApplication* app = appInstance();
    // The fields are cleared and m_noteTyped is false by now, so the remark's answer will be
    // accepted. The dialog appears without waiting for the answers.
    app->sendWorkgroupRemarkQuery(m_fulljid);
    app->sendWorkgroupStats(m_fulljid);
    app->sendWorkgroupUserTag(jidUserPart(m_fulljid));
    showAndActivate();
}

bool ChatVCardDialog::isVisitorJid(const QString& jid) const
{
    // Without the check for an empty JID, an answer with an empty JID would match before a visitor
    // is set.
    return !m_fulljid.isEmpty() && jidBare(jid) == jidBare(m_fulljid);
}

void ChatVCardDialog::slotSave()
{
    const QString note = m_note->toPlainText().trimmed();
    const QString name = m_noteName->text().trimmed();
    // One filled field is enough, and the other is then sent empty. With both blank nothing is
    // sent, stored or emitted, and the dialog just closes.
    if (!note.isEmpty() || !name.isEmpty()) {
        appInstance()->sendWorkgroupRemarkSave(m_fulljid, note, name);
        // Without a local store only the local copy is skipped; the server and the signal's
        // receivers still get the name.
        if (DatabaseManager* store = appInstance()->databaseManager())
            store->setNoteNickname(jidUserPart(m_fulljid), name);
        emit signalNotenicknameChanged(m_fulljid, name);
    }
    close();
}

void ChatVCardDialog::slotClose()
{
    close();
}

void ChatVCardDialog::slotVCardReceived(const QString& username, const QString& nickname, const QString& sex,
                                        const QString& language, const QString& city, const QString& province,
                                        const QString& country, const QString& other)
{
    // This answer carries a user name and no full JID, so only the user part can be compared.
    if (m_fulljid.isEmpty() || username != jidUserPart(m_fulljid))
        return;
    // A blank nickname in the answer keeps the one given to setVisitor.
    if (!nickname.trimmed().isEmpty())
        m_nick->setText(outsideText(nickname));
    m_sex->setText(sex);
    m_language->setText(language);
    m_city->setText(city);
    m_province->setText(province);
    m_country->setText(country);
    m_other->setText(other);
}

void ChatVCardDialog::slotRemarkReceived(const QString& userjid, const QString& remark, const QString& remarknickname)
{
    // Once the agent has typed, the stored remark is dropped rather than written over the new
    // text.
    if (!isVisitorJid(userjid) || m_noteTyped)
        return;
    m_filling = true;
    m_noteName->setText(remarknickname);
    m_note->setPlainText(remark);
    m_filling = false;
    // Setting the texts has switched the button on through noteEdited; freshly loaded text has
    // nothing to save, so it goes off again.
    m_save->setEnabled(false);
}

void ChatVCardDialog::slotStats(const QString& userjid, const QString& agentname, const QString& count,
                                const QString& lasttimestamp)
{
    // Needs no check for typing, because the fields filled here are read-only.
    if (!isVisitorJid(userjid))
        return;
    m_agent->setText(outsideText(agentname));
    m_accept->setText(count);
    m_time->setText(lasttimestamp);
}

void ChatVCardDialog::slotLineEditTextChanged(const QString&)
{
    noteEdited();
}

void ChatVCardDialog::slotTextEditTextChanged()
{
    noteEdited();
}

void ChatVCardDialog::noteEdited()
{
    // Happens for changes by the code as well, which is why the filling methods disable the button
    // afterwards. Only a change outside m_filling counts as typed by the agent.
    m_save->setEnabled(true);
    if (!m_filling)
        m_noteTyped = true;
}

void ChatVCardDialog::paintEvent(QPaintEvent*)
{
    // Draws just the title strip and does not call the base class's handler.
    paintTitleStrip();
}
