#pragma once

#include <QWidget>

class ShellHub;
class VersionCheck;

// The settings dialog's "check new version" page: one button that asks the back office for
// the newest build, with the same check (and the same boxes) as the main window's.
class SettingsUpdateWidget : public QWidget {
    Q_OBJECT

public:
    explicit SettingsUpdateWidget(ShellHub& hub, QWidget* parent = nullptr);

    VersionCheck* versionCheck() const { return m_versionCheck; }

private slots:
    void slotCheckUpdateButtonClicked();

private:
    VersionCheck* m_versionCheck = nullptr;
};
