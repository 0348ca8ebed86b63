#pragma once

#include <QString>

class QWidget;
class ShellHub;

// Writes one value of group "config" of "./user.ini" for the settings pages. When the
// file cannot be written (a read-only file or folder, a full disk), the agent is told in
// an information box on `parent` and false is returned: a change is never lost silently.
bool writeSettingOrReport(ShellHub& hub, QWidget* parent, const QString& key, const QString& value);

// The text of that box for the settings file.
QString settingNotWrittenText();
