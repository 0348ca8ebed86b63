/*
 * Keeps the auto-answer button, the check marks in its menu and the stored choice in step. Each of
 * the five fixed entries writes its code and shows it through showCode, whereas the self-define
 * entry only opens the dialog, and its code is written when the dialog signals a text.
 * autoAnswerText reads the settings afresh, so the reply follows what is stored and not what the
 * button shows.
 */
#include "AutoAnswerMenu.h"

#include "shell/AutoAnswerDialog.h"
#include "shell/MainWindowTexts.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

// If readConfigValue leaves value untouched, the result is an empty string, which codeNumber turns
// into 0.
QString readSetting(const char* key)
{
    QString value;
    readConfigValue(userIniPath(), QLatin1String(key), value);
    return value;
}

// The number of a stored choice, 1 to 6; 0 for anything else.
int codeNumber(const QString& code)
{
    // The length test turns away forms such as "06" or "+3", which toInt would accept. A single
    // letter converts to 0, and "7" is dropped by the range test below.
    const int number = code.size() == 1 ? code.toInt() : 0;
    return number >= 1 && number <= 6 ? number : 0;
}

// A long self-defined text is cut on the button; its tool tip shows it whole.
constexpr int buttonTextWidth = 240;

} // namespace

// The button becomes the parent of both this object and the menu, so they are deleted with it. The
// texts are kept by reference and must outlive this object.
AutoAnswerMenu::AutoAnswerMenu(QToolButton* button, AutoAnswerDialog* dialog, const MainWindowTexts& texts)
    : QObject(button)
    , m_autoAnswerButton(button)
    , m_autoAnswerDialog(dialog)
    , m_texts(texts)
    , m_menu(new QMenu(button))
{
    m_autoAnswerOutForEatAction = m_menu->addAction(texts.autoAnswers[0]);
    m_autoAnswerFarAwayAction = m_menu->addAction(texts.autoAnswers[1]);
    m_autoAnswerBackSoonAction = m_menu->addAction(texts.autoAnswers[2]);
    m_autoAnswerOnThePhoneAction = m_menu->addAction(texts.autoAnswers[3]);
    m_autoAnswerNoneAction = m_menu->addAction(texts.noAutoAnswer);
    m_menu->addSeparator();
    m_autoAnswerSelfDefineAction = m_menu->addAction(texts.selfDefine);
    // Qt flips a checkable action's mark before it emits triggered, so each slot has to end up in
    // showCode, which sets the marks again.
    for (QAction* action : actions())
        action->setCheckable(true);
    button->setMenu(m_menu);

    connect(m_autoAnswerOutForEatAction, &QAction::triggered, this,
            &AutoAnswerMenu::slotAutoAnswerOutForEatActionClicked);
    connect(m_autoAnswerFarAwayAction, &QAction::triggered, this,
            &AutoAnswerMenu::slotAutoAnswerFarAwayFromComputerActionClicked);
    connect(m_autoAnswerBackSoonAction, &QAction::triggered, this,
            &AutoAnswerMenu::slotAutoAnswerWillBeBackSoonActionClicked);
    connect(m_autoAnswerOnThePhoneAction, &QAction::triggered, this,
            &AutoAnswerMenu::slotAutoAnswerOnThePhoneActionClicked);
    connect(m_autoAnswerNoneAction, &QAction::triggered, this,
            &AutoAnswerMenu::slotAutoAnswerNoAutoAnswerActionClicked);
    connect(m_autoAnswerSelfDefineAction, &QAction::triggered, this,
            &AutoAnswerMenu::slotAutoAnswerSelfDefineActionClicked);
    connect(dialog, &AutoAnswerDialog::signalAutoAnswerSelfDefineText, this,
            &AutoAnswerMenu::slotAutoAnswerSelfDefineText);
}

// The order carries meaning: the entry at index i stands for code i + 1, and showCode relies on
// that when it sets the check marks.
QList<QAction*> AutoAnswerMenu::actions() const
{
    return {m_autoAnswerOutForEatAction,  m_autoAnswerFarAwayAction, m_autoAnswerBackSoonAction,
            m_autoAnswerOnThePhoneAction, m_autoAnswerNoneAction,    m_autoAnswerSelfDefineAction};
}

void AutoAnswerMenu::slotAutoAnswerOutForEatActionClicked()
{
    choose(1);
}
void AutoAnswerMenu::slotAutoAnswerFarAwayFromComputerActionClicked()
{
    choose(2);
}
void AutoAnswerMenu::slotAutoAnswerWillBeBackSoonActionClicked()
{
    choose(3);
}
void AutoAnswerMenu::slotAutoAnswerOnThePhoneActionClicked()
{
    choose(4);
}
void AutoAnswerMenu::slotAutoAnswerNoAutoAnswerActionClicked()
{
    choose(5);
}

// Serves the codes 1 to 5 only; none of them shows the self-defined text, so an empty one is
// passed.
void AutoAnswerMenu::choose(int code)
{
    const QString value = QString::number(code);
    writeConfigValue(userIniPath(), QLatin1String(ConfigKey::AutoAnswer), value);
    showCode(value, QString());
}

// The click has already flipped this entry's mark, so the stored choice is shown again before the
// dialog opens. If the dialog is cancelled, the menu is then already right.
void AutoAnswerMenu::slotAutoAnswerSelfDefineActionClicked()
{
    // Nothing changes until the dialog confirms a text.
    showCode(readSetting(ConfigKey::AutoAnswer), readSetting(ConfigKey::AutoAnswerSelfDefineText));
    m_autoAnswerDialog->showAndActivate();
}

// The dialog has stored the text before it signals, so only the code is written here.
void AutoAnswerMenu::slotAutoAnswerSelfDefineText(const QString& autoanswertext)
{
    writeConfigValue(userIniPath(), QLatin1String(ConfigKey::AutoAnswer), QLatin1String(AutoAnswerCode::SelfDefine));
    showCode(QLatin1String(AutoAnswerCode::SelfDefine), autoanswertext);
}

void AutoAnswerMenu::restoreAutoAnswer()
{
    showCode(readSetting(ConfigKey::AutoAnswer), readSetting(ConfigKey::AutoAnswerSelfDefineText));
}

void AutoAnswerMenu::showCode(const QString& code, const QString& selfDefinedText)
{
    const int number = codeNumber(code);
    QString text;
    // Codes start at 1 and the array at 0: code "3" shows autoAnswers[2].
    if (number >= 1 && number <= 4)
        text = m_texts.autoAnswers[number - 1];
    else if (number == 5)
        text = m_texts.noAutoAnswer;
    else if (number == 6)
        text = selfDefinedText;
    else
        text = m_texts.none;
    // An unknown code shows the "none" text but shares the check mark of entry 5, so one entry is
    // checked in either case.
    const int checked = number == 0 ? 5 : number;
    const QList<QAction*> entries = actions();
    // setChecked emits toggled but not triggered, so this loop does not run the slots again.
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(i + 1 == checked);
    // The button has room for one line, so line breaks become blanks there; the tool tip gets the
    // text with its breaks.
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_autoAnswerButton->setText(m_autoAnswerButton->fontMetrics().elidedText(oneLine, Qt::ElideRight, buttonTextWidth));
    m_autoAnswerButton->setToolTip(text);
}

QString AutoAnswerMenu::autoAnswerText() const
{
    const int number = codeNumber(readSetting(ConfigKey::AutoAnswer));
    if (number >= 1 && number <= 4)
        return m_texts.autoAnswers[number - 1];
    if (number == 6)
        return readSetting(ConfigKey::AutoAnswerSelfDefineText);
    // Code 5 and unrecognised values both end here.
    return QString();
}
