/*
 * Builds the auto-answer page, fills it from the user's ini file and keeps the two in step. The
 * switch and the two numbers are written as soon as they change, while the answer text waits for
 * saveSettings. Signals are connected only once the stored values are in the controls, so loading
 * does not look like an edit. When writing a number fails, its box goes back to what the file
 * holds.
 */
#include "SettingsAutoAnswerWidget.h"

#include "basics/ClickableLabel.h"
#include "shell/settings/SettingSwitch.h"
#include "shell/settings/SettingWrite.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/Settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// An absent key counts as "1", so the switch starts checked; a stored "0" or "yes" leaves it
// unchecked.
const SettingSwitch kAutoAnswerSwitch{ConfigKey::DoAutoAnswer, "1", SettingSwitch::Reading::CheckedOnlyWhenOne};

// The preset is the starting value of the read, so it comes back when the key is absent.
QString storedText(const char* key, const QString& preset)
{
    QString value = preset;
    readConfigValue(userIniPath(), QString::fromUtf8(key), value);
    return value;
}

} // namespace

SettingsAutoAnswerWidget::SettingsAutoAnswerWidget(ShellHub& hub, QWidget* parent) : QWidget(parent), m_hub(hub)
{
    buildLayout();
    m_autoAnswerBox->setChecked(kAutoAnswerSwitch.isCheckedInFile());
    m_answerEdit->setPlainText(storedText(ConfigKey::AutoAnswerMessage, QString()));
    // The ranges must be set before loadNumber, which takes its limits from the box. A new
    // QSpinBox spans 0 to 99, so a stored 100 could not be shown.
    m_timeIntervalBox->setRange(1, 100);
    m_messageCountBox->setRange(0, 100);
    loadNumber(m_timeIntervalBox, ConfigKey::AutoAnswerTimeinterval, defaultTimeInterval);
    loadNumber(m_messageCountBox, ConfigKey::AutoAnswerMessageCount, defaultMessageCount);

    // Connected after loading: earlier, filling the controls would run the writing slots and emit
    // signalTextChanged.
    connect(m_autoAnswerBox, &QCheckBox::stateChanged, this,
            &SettingsAutoAnswerWidget::slotAutoAnswerCheckBoxStateChanged);
    connect(m_answerEdit, &QTextEdit::textChanged, this, &SettingsAutoAnswerWidget::signalTextChanged);
    // The button is found by the object name given in buildLayout, so the two strings must stay
    // equal.
    connect(findChild<QPushButton*>(QStringLiteral("defaultValueButton")), &QPushButton::clicked, this,
            &SettingsAutoAnswerWidget::slotDefaultValueButtonClicked);
    connect(m_timeIntervalBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SettingsAutoAnswerWidget::slotTimeintervalValueChanged);
    connect(m_messageCountBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SettingsAutoAnswerWidget::slotMsgcountValueChanged);
}

void SettingsAutoAnswerWidget::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("answer content:"), this));
    m_answerEdit = new QTextEdit(this);
    m_answerEdit->setObjectName(QString::fromUtf8(ConfigKey::AutoAnswerMessage));
    // Pasted formatting is dropped on entry, which fits saveSettings storing plain text only.
    m_answerEdit->setAcceptRichText(false);
    layout->addWidget(m_answerEdit);

    // The texts of these two rows are shown as they stand, without translation. The long
    // ones wrap beside their controls instead of widening the dialog.
    m_autoAnswerBox = new QCheckBox(this);
    m_autoAnswerBox->setObjectName(QString::fromUtf8(ConfigKey::DoAutoAnswer));
    // The switch's text: a click on it toggles the switch, as on a check box's own text.
    auto* intervalText = new ClickableLabel(this);
    intervalText->setText(
        QString::fromUtf8("收到访客最后一条消息，超过设定时间未回复，自动回复以上内容，设定时间为："));
    intervalText->setWordWrap(true);
    // toggle changes the state like a click on the box, so stateChanged follows and the key is
    // written.
    connect(intervalText, &ClickableLabel::signalClicked, m_autoAnswerBox, &QCheckBox::toggle);
    m_timeIntervalBox = new QSpinBox(this);
    m_timeIntervalBox->setObjectName(QString::fromUtf8(ConfigKey::AutoAnswerTimeinterval));
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(m_autoAnswerBox, 0, Qt::AlignTop);
    intervalRow->addWidget(intervalText, 1);
    intervalRow->addWidget(m_timeIntervalBox, 0, Qt::AlignBottom);
    intervalRow->addWidget(new QLabel(QString::fromUtf8(" 秒"), this), 0, Qt::AlignBottom);
    layout->addLayout(intervalRow);

    auto* countText = new QLabel(QString::fromUtf8("与同一访客对话时，最多可自动回复的次数："), this);
    countText->setWordWrap(true);
    countText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_messageCountBox = new QSpinBox(this);
    m_messageCountBox->setObjectName(QString::fromUtf8(ConfigKey::AutoAnswerMessageCount));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countText, 1);
    countRow->addWidget(m_messageCountBox);
    countRow->addWidget(new QLabel(QString::fromUtf8(" 次"), this));
    layout->addLayout(countRow);

    auto* defaultButton = new QPushButton(tr("default value"), this);
    defaultButton->setObjectName(QStringLiteral("defaultValueButton"));
    defaultButton->setMaximumWidth(200);
    layout->addWidget(defaultButton);
    layout->addStretch();
}

// The comparison is between texts, not numbers. With an absent interval key, storedText gives
// "10", the box shows 10, the texts match and nothing is written, so a default alone does not
// enter the file. A stored "abc" can never equal the text of a number, so the number shown
// replaces it. The write is explicit because the box's signal is not connected yet.
void SettingsAutoAnswerWidget::loadNumber(QSpinBox* box, const char* key, int blankValue)
{
    const QString stored = storedText(key, QString::number(blankValue));
    const int shown = boundedConfigNumber(stored, blankValue, box->minimum(), box->maximum());
    box->setValue(shown);
    if (stored != QString::number(shown))
        writeSettingOrReport(m_hub, this, QString::fromUtf8(key), QString::number(shown));
}

void SettingsAutoAnswerWidget::writeNumber(QSpinBox* box, const char* key, int value)
{
    if (writeSettingOrReport(m_hub, this, QString::fromUtf8(key), QString::number(value)))
        return;
    // The blocker keeps setValue from emitting valueChanged, which would come back here and could
    // raise a second error box.
    const QSignalBlocker quiet(box);
    // An absent key reads as empty text here, so the fallback has to match the box: 10 for the
    // interval, 3 for the count.
    box->setValue(boundedConfigNumber(storedText(key, QString()),
                                      box == m_timeIntervalBox ? defaultTimeInterval : defaultMessageCount,
                                      box->minimum(), box->maximum()));
}

void SettingsAutoAnswerWidget::slotAutoAnswerCheckBoxStateChanged(int state)
{
    kAutoAnswerSwitch.write(m_hub, m_autoAnswerBox, state);
}

void SettingsAutoAnswerWidget::slotTimeintervalValueChanged(int value)
{
    writeNumber(m_timeIntervalBox, ConfigKey::AutoAnswerTimeinterval, value);
}

void SettingsAutoAnswerWidget::slotMsgcountValueChanged(int value)
{
    writeNumber(m_messageCountBox, ConfigKey::AutoAnswerMessageCount, value);
}

// Each box whose value changes writes its key through its slot; the switch and the
// text stay as they are.
void SettingsAutoAnswerWidget::slotDefaultValueButtonClicked()
{
    // QSpinBox emits valueChanged only for a real change: with 10 and 5 showing, only the count is
    // written, as 3.
    m_timeIntervalBox->setValue(defaultTimeInterval);
    m_messageCountBox->setValue(defaultMessageCount);
}

// Trimming affects only the stored text, not the editor: "  hello " is saved as "hello", and a
// text of blanks as an empty value.
bool SettingsAutoAnswerWidget::saveSettings()
{
    return writeSettingOrReport(m_hub, this, QLatin1String(ConfigKey::AutoAnswerMessage),
                                m_answerEdit->toPlainText().trimmed());
}
