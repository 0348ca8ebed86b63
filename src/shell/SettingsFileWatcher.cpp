/*
 * Merges a file watch and a folder watch into one changed() signal. Both handlers call watch()
 * before emitting, so a replaced file is watched again by the time listeners react.
 */
#include "shell/SettingsFileWatcher.h"

#include "storage/ConfigFile.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

SettingsFileWatcher::SettingsFileWatcher(QObject* parent)
    : QObject(parent)
    , m_watcher(new QFileSystemWatcher(this))
    , m_file(QFileInfo(userIniPath()).absoluteFilePath())
{
    // The folder too: a file replaced by a rename is no longer the one watched.
    m_watcher->addPath(QFileInfo(m_file).absolutePath());
    watch();
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        watch();
        emit changed();
    });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        watch();
        emit changed();
    });
}

void SettingsFileWatcher::watch()
{
    // QFileSystemWatcher drops a file that is renamed or removed; it is added back once it exists,
    // and not twice.
    if (!m_watcher->files().contains(m_file) && QFileInfo::exists(m_file))
        m_watcher->addPath(m_file);
}
