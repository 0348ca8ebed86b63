/*
 * Shows four switches and the welcome text, which take different paths to the settings file. The
 * switches come from one table: the constructor makes and connects a check box for each row, and
 * each slot passes its row number to writeSwitch, which writes through that row's setting. The
 * text only announces its changes, and is written when saveSettings is called.
 */
#include "WelcomePage.h"

#include "shell/settings/SettingSwitch.h"
#include "shell/settings/SettingWrite.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

// The four switches, top to bottom: text, key and reading, box and slot.
struct WelcomePage::SwitchRow {
    const char* text;
    SettingSwitch setting;
    // Pointers to members, because the table is shared by all instances: `this->*box` finds the
    // check box of one particular page, and the slot is connected for that page in the same way.
    QCheckBox* WelcomePage::*box;
    void (WelcomePage::*slot)(int);
};

const WelcomePage::SwitchRow* WelcomePage::switchRows(int* count)
{
    using Reading = SettingSwitch::Reading;
    // The slots below name their rows by number, 0 to 3, so a row that is inserted or moved here
    // needs those numbers changed too. Otherwise a box would write another box's key.
    static const SwitchRow rows[] = {
        {QT_TR_NOOP("only send welcome message for the first time"),
         {ConfigKey::DoSendWelcomeMessageOnlyOnce, "0", Reading::CheckedOnlyWhenOne},
         &WelcomePage::m_sendWelcomeBox,
         &WelcomePage::slotSendWelcomeCheckBoxStateChanged},
        {QT_TR_NOOP("play voice when new message received"),
         {ConfigKey::DoPlayMessageVoice, "1", Reading::CheckedUnlessZero},
         &WelcomePage::m_playVoiceBox,
         &WelcomePage::slotPlayMessageVoiceChechBoxStateChanged},
        {QT_TR_NOOP("show notification window when new message received"),
         {ConfigKey::DoShowNotificationWindow, "1", Reading::CheckedUnlessZero},
         &WelcomePage::m_showNotificationBox,
         &WelcomePage::slotShowNotificationWindowChatBoxStateChanged},
        // Shown as it stands, without translation.
        {"退出客服端时显示评估对话框",
         {ConfigKey::DoShowEvaluateDialog, "1", Reading::CheckedUnlessZero},
         &WelcomePage::m_showEvaluateBox,
         &WelcomePage::slotShowMustEvaluateDialogWhenExitStateChanged},
    };
    *count = int(std::size(rows));
    return rows;
}

WelcomePage::WelcomePage(ShellHub& hub, QWidget* parent) : QWidget(parent), m_hub(hub)
{
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(
        tr("welcome message: used as the first welcome message when a user is automatically accepted"), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    int count = 0;
    const SwitchRow* rows = switchRows(&count);
    for (int row = 0; row < count; ++row) {
        auto* box = new QCheckBox(tr(rows[row].text), this);
        box->setObjectName(QString::fromUtf8(rows[row].setting.key));
        box->setChecked(rows[row].setting.isCheckedInFile());
        // Fills the member that the row names, for example m_playVoiceBox for row 1; writeSwitch
        // later finds the box through the same pointer.
        this->*rows[row].box = box;
        layout->addWidget(box);
    }

    m_welcomeEdit = new QTextEdit(this);
    m_welcomeEdit->setObjectName(QString::fromUtf8(ConfigKey::WelcomeMessage));
    // Formatting is dropped when text is pasted, so the plain text that saveSettings takes loses
    // nothing the agent could see.
    m_welcomeEdit->setAcceptRichText(false);
    QString welcome;
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::WelcomeMessage), welcome);
    m_welcomeEdit->setPlainText(welcome);
    layout->addWidget(m_welcomeEdit);
    layout->addWidget(new QLabel(buildVersion(), this));

    // Connected only now, so that building the page writes nothing.
    connect(m_welcomeEdit, &QTextEdit::textChanged, this, &WelcomePage::signalTextChanged);
    for (int row = 0; row < count; ++row)
        connect(this->*rows[row].box, &QCheckBox::stateChanged, this, rows[row].slot);
}

void WelcomePage::writeSwitch(int row, int state)
{
    int count = 0;
    // The row is not checked and must lie within the table; the count is fetched only because
    // switchRows writes through its pointer.
    const SwitchRow& r = switchRows(&count)[row];
    r.setting.write(m_hub, this->*r.box, state);
}

void WelcomePage::slotSendWelcomeCheckBoxStateChanged(int state)
{
    writeSwitch(0, state);
}

void WelcomePage::slotPlayMessageVoiceChechBoxStateChanged(int state)
{
    writeSwitch(1, state);
}

void WelcomePage::slotShowNotificationWindowChatBoxStateChanged(int state)
{
    writeSwitch(2, state);
}

void WelcomePage::slotShowMustEvaluateDialogWhenExitStateChanged(int state)
{
    writeSwitch(3, state);
}

bool WelcomePage::saveSettings()
{
    // Only the written value is trimmed, the editor keeps its text: "  Hello " is stored as
    // "Hello", and a text of nothing but blanks is stored as empty.
    return writeSettingOrReport(m_hub, this, QLatin1String(ConfigKey::WelcomeMessage),
                                m_welcomeEdit->toPlainText().trimmed());
}
