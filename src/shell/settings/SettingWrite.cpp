/*
 * Writes one setting to the user's ini file and, on failure, shows a box naming the file's
 * absolute path; the returned false lets the caller put its control back.
 */
#include "SettingWrite.h"

#include "shell/ShellHub.h"
#include "storage/ConfigFile.h"

#include <QCoreApplication>
#include <QFileInfo>

QString settingNotWrittenText()
{
    return QCoreApplication::translate("SettingsDialog", "the settings could not be saved: %1 cannot be written")
        .arg(QFileInfo(userIniPath()).absoluteFilePath());
}

bool writeSettingOrReport(ShellHub& hub, QWidget* parent, const QString& key, const QString& value)
{
    if (writeConfigValue(userIniPath(), key, value))
        return true;
    hub.showInformation(parent, QCoreApplication::translate("SettingsDialog", "promotion"), settingNotWrittenText());
    return false;
}
