/*
 * Holds a bounded queue of log lines for one reader at a time to follow. A line passes the filter,
 * the mask and the cut in add, which then wakes the watcher once; linesAfter hands over what the
 * reader lacks and arms the wake-up again. Readers keep their place by m_added, which emptying the
 * queue does not reset.
 */
#include "basics/XmppLogLines.h"

#include "workgroup/tools/LogSecretMask.h"

#include <QMetaObject>

#include <algorithm>

void XmppLogLines::add(const QString& text)
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (m_filterMode == ShowOnlyIQ && text.contains(QLatin1String("message")))
            return;
        if (m_filterMode == ShowOnlyMsg && text.contains(QLatin1String("iq")))
            return;
    }
    // Masked before the cut, so that masking sees the whole line, and outside the lock, so that
    // other threads need not wait for it.
    QString line = QString::fromStdString(velmora::maskLogSecrets(text.toStdString()));
    if (line.size() > maximumLineLength)
        line = line.left(maximumLineLength) + QChar(0x2026);
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_characters += line.size();
        m_lines.push_back(std::move(line));
        ++m_added;
        // A cut line has 65,537 characters with its mark; the thirty-second such line makes
        // 2,097,184, over the limit of 2,097,152, so the oldest goes. The newest line alone always
        // fits.
        while (int(m_lines.size()) > maximumLines || m_characters > maximumCharacters) {
            m_characters -= m_lines.front().size();
            m_lines.pop_front();
        }
        if (m_watcher && !m_watcherTold) {
            m_watcherTold = true; // under the lock: the watcher is not destroyed meanwhile
            QMetaObject::invokeMethod(m_watcher, "takeNewLines", Qt::QueuedConnection);
        }
    }
}

QStringList XmppLogLines::lines() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return QStringList(m_lines.begin(), m_lines.end());
}

QStringList XmppLogLines::linesAfter(quint64 seen, quint64* added, bool* complete)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_watcherTold = false;
    *added = m_added;
    const quint64 kept = m_lines.size();
    // With 7000 added, 1500 seen and 5000 kept, this is 5500: all 5000 are returned and complete
    // is false.
    const quint64 fresh = m_added - seen;
    *complete = fresh <= kept;
    const auto from = m_lines.end() - qint64(std::min(fresh, kept));
    return QStringList(from, m_lines.end());
}

quint64 XmppLogLines::added() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_added;
}

int XmppLogLines::filterMode() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_filterMode;
}

quint64 XmppLogLines::setFilterMode(int mode)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_filterMode = mode;
    m_lines.clear();
    m_characters = 0;
    return m_added;
}

quint64 XmppLogLines::clear()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_lines.clear();
    m_characters = 0;
    return m_added;
}

void XmppLogLines::setWatcher(QObject* watcher)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_watcher = watcher;
    // A call still queued for the former watcher must not keep the new one from being told.
    m_watcherTold = false;
}
