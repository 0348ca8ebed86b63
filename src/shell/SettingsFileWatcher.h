#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

// Tells when the settings file ("./user.ini", as the working folder names it when the watcher is
// made) changes while the program runs: written in place, or replaced by an editor that saves
// to another file and renames it. The settings are read anew at each read; this is for what the
// program shows of them (the main window's debug-mode parts).
class SettingsFileWatcher : public QObject {
    Q_OBJECT

public:
    explicit SettingsFileWatcher(QObject* parent = nullptr);

signals:
    void changed();

private:
    void watch();

    QFileSystemWatcher* m_watcher;
    QString m_file;
};
