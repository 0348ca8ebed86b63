/*
 * Ties a check box to a "1"/"0" key in the user's ini file: the state is read from the file, and a
 * failed write brings the box back to it.
 */
#include "SettingSwitch.h"

#include "shell/settings/SettingWrite.h"
#include "storage/ConfigFile.h"

#include <QCheckBox>
#include <QSignalBlocker>

bool SettingSwitch::isCheckedInFile() const
{
    QString value = QString::fromUtf8(preset);
    readConfigValue(userIniPath(), QString::fromUtf8(key), value);
    return reading == Reading::CheckedOnlyWhenOne ? value == QLatin1String("1") : value != QLatin1String("0");
}

void SettingSwitch::write(ShellHub& hub, QCheckBox* box, int state) const
{
    if (writeSettingOrReport(hub, box, QString::fromUtf8(key), state != 0 ? QStringLiteral("1") : QStringLiteral("0")))
        return;
    // Keeps setChecked from emitting stateChanged, which could start another write.
    const QSignalBlocker quiet(box);
    box->setChecked(isCheckedInFile());
}
