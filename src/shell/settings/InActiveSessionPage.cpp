/*
 * Offers the idle times in a combo box and keeps the chosen index in the user's configuration
 * file. The constructor reads the stored index before it connects the box, and each later choice
 * is written at once and then announced by signalComboBoxActived.
 */
#include "InActiveSessionPage.h"

#include "shell/settings/SettingWrite.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

// The texts of this page are shown as they stand, without translation.
InActiveSessionPage::InActiveSessionPage(ShellHub& hub, QWidget* parent) : QWidget(parent), m_hub(hub)
{
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(QStringLiteral("inactive chat session close: inactive chat session will be closed "
                                                  "if no message is send/received during the time length set below"),
                                   this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    m_intervalBox = new QComboBox(this);
    m_intervalBox->setObjectName(QString::fromUtf8(ConfigKey::InActiveChatSessionCheckTimerInterval));
    // The stored index refers to this order, so inserting or moving an item changes the meaning of
    // values already written.
    m_intervalBox->addItems({QStringLiteral("15 min"), QStringLiteral("30 min"), QStringLiteral("60 min"),
                             QStringLiteral("120 min"), QStringLiteral("never close")});
    layout->addWidget(m_intervalBox);
    layout->addStretch();

    QString stored = QStringLiteral("0");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::InActiveChatSessionCheckTimerInterval), stored);
    // A stored index that is not an item's leaves the box without a current item.
    const int index = stored.toInt();
    // Text that is not a number converts to 0 and selects "15 min"; a stored "7" gives -1, no
    // selection.
    m_intervalBox->setCurrentIndex(index >= 0 && index < m_intervalBox->count() ? index : -1);
    // The activated signal comes from the user's choice, not from setCurrentIndex(), so opening
    // the page writes nothing.
    connect(m_intervalBox, QOverload<int>::of(&QComboBox::activated), this,
            &InActiveSessionPage::slotInActiveChatSessionCheckComboBoxActived);
}

void InActiveSessionPage::slotInActiveChatSessionCheckComboBoxActived(int index)
{
    writeSettingOrReport(m_hub, this, QLatin1String(ConfigKey::InActiveChatSessionCheckTimerInterval),
                         QString::number(index));
    // The outcome of the write is not checked here, so the signal follows a failed write too.
    emit signalComboBoxActived();
}
