/*
 * Drives a button's status drop-down from one table, whose rows tie an action to its picture,
 * stored value, presence, status word and text. A triggered action runs its slot, which passes a
 * row to choose; that either refuses or stores the value, updates the button and tells the hub.
 * restoreStatus goes the other way, from the stored value to the button, and leaves the hub alone.
 * The slots pick rows by position, so the table's order and their indexes must change together.
 */
#include "StatusMenu.h"

#include "hub/AgentStatus.h"
#include "hub/PictureIcon.h"
#include "shell/MainWindowTexts.h"
#include "shell/ShellHub.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

// One row per status: its action, the picture, the stored "loginStatus", the
// presence, the workgroup status word, whether open chats refuse it, and its text.
struct StatusMenu::Row {
    // A pointer to member, so the constructor can fill in the action fields by walking the table.
    QAction* StatusMenu::*action;
    const char* icon;
    const char* stored;
    bool away;
    const char* word;
    bool refusedWhileChatsOpen;
    QString MainWindowTexts::*text;
};

// Away and refused are separate: rows 1 and 3 set the agent away, yet can be chosen while chats
// are open. These two also share a picture, so only the text tells them apart on the button.
const StatusMenu::Row StatusMenu::s_rows[] = {
    {&StatusMenu::m_onlineAction, ":/status/online", AgentStatus::Online, false, AgentStatus::Online, false,
     &MainWindowTexts::acceptVisitors},
    {&StatusMenu::m_invisibleAction, ":/status/invisible", AgentStatus::Invisible, true, "offline", false,
     &MainWindowTexts::rejectVisitors},
    {&StatusMenu::m_leaveSeatAction, ":/status/away", AgentStatus::LeaveSeat, true, AgentStatus::LeaveSeat, true,
     &MainWindowTexts::leaveSeat},
    {&StatusMenu::m_noNewIncomeAction, ":/status/invisible", AgentStatus::NoNewCome, true, AgentStatus::NoNewCome,
     false, &MainWindowTexts::noNewIncome},
    {&StatusMenu::m_outForEatAction, ":/status/eat", AgentStatus::OutForEat, true, AgentStatus::OutForEat, true,
     &MainWindowTexts::outForEat},
    {&StatusMenu::m_haveARestAction, ":/status/sleep", AgentStatus::HaveARest, true, AgentStatus::HaveARest, true,
     &MainWindowTexts::haveARest},
};

// The hub and the texts are kept as references and must outlive this object, which the button owns
// as its parent.
StatusMenu::StatusMenu(QToolButton* button, ShellHub& hub, const MainWindowTexts& texts,
                       std::function<int()> currentChatCount, QWidget* boxParent)
    : QObject(button)
    , m_statusButton(button)
    , m_hub(hub)
    , m_texts(texts)
    , m_currentChatCount(std::move(currentChatCount))
    , m_boxParent(boxParent)
    , m_menu(new QMenu(button))
{
    // The action fields have no initial value, so this loop must run before the menu and the
    // connections below use them. An action without a row would stay unset.
    for (const Row& row : s_rows)
        this->*row.action = new QAction(pictureIcon(QString::fromLatin1(row.icon)), texts.*row.text, m_menu);
    // "reject visitors" is made and connected, but not offered in the menu.
    for (QAction* action :
         {m_onlineAction, m_leaveSeatAction, m_noNewIncomeAction, m_outForEatAction, m_haveARestAction})
        m_menu->addAction(action);
    button->setMenu(m_menu);

    connect(m_onlineAction, &QAction::triggered, this, &StatusMenu::slotOnlineStatusActionClicked);
    connect(m_invisibleAction, &QAction::triggered, this, &StatusMenu::slotInvisibleStatusActionClicked);
    connect(m_leaveSeatAction, &QAction::triggered, this, &StatusMenu::slotLeaveSeatStatusActionClicked);
    connect(m_noNewIncomeAction, &QAction::triggered, this, &StatusMenu::slotNoNewIncomeStatusACtionClicked);
    connect(m_outForEatAction, &QAction::triggered, this, &StatusMenu::slotOutForEatStatusActionClicked);
    connect(m_haveARestAction, &QAction::triggered, this, &StatusMenu::slotHaveARestStatusActionClicked);
}

void StatusMenu::slotOnlineStatusActionClicked()
{
    choose(s_rows[0]);
}
void StatusMenu::slotInvisibleStatusActionClicked()
{
    choose(s_rows[1]);
}
void StatusMenu::slotLeaveSeatStatusActionClicked()
{
    choose(s_rows[2]);
}
void StatusMenu::slotNoNewIncomeStatusACtionClicked()
{
    choose(s_rows[3]);
}
void StatusMenu::slotOutForEatStatusActionClicked()
{
    choose(s_rows[4]);
}
void StatusMenu::slotHaveARestStatusActionClicked()
{
    choose(s_rows[5]);
}

void StatusMenu::choose(const Row& row)
{
    // Checked before anything is written or sent, so a refusal leaves the old status whole. With
    // two chats open, row 2 stops here while row 3 goes on. Without a count function nothing is
    // refused.
    if (row.refusedWhileChatsOpen && m_currentChatCount && m_currentChatCount() > 0) {
        m_hub.showInformation(m_boxParent, m_texts.promotion, m_texts.closeChatsFirst);
        return;
    }
    writeConfigValue(userIniPath(), QLatin1String(ConfigKey::LoginStatus), QLatin1String(row.stored));
    showRow(row);
    if (row.away)
        m_hub.setAway();
    else
        m_hub.setOnline();
    m_hub.sendWorkgroupChangeStatus(QLatin1String(row.word));
}

void StatusMenu::showRow(const Row& row)
{
    m_statusButton->setIcon(pictureIcon(QString::fromLatin1(row.icon)));
    m_statusButton->setText(m_texts.*row.text);
}

void StatusMenu::restoreStatus()
{
    QString stored = QLatin1String(AgentStatus::Online);
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::LoginStatus), stored);
    // The match ignores case, and the first fitting row wins.
    for (const Row& row : s_rows) {
        if (stored.compare(QLatin1String(row.stored), Qt::CaseInsensitive) == 0) {
            showRow(row);
            return;
        }
    }
    // A stored text that fits no row is shown as online; the stored value itself is not rewritten
    // here.
    showRow(s_rows[0]);
}
