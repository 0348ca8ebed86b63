// The intake's two timers: timed automatic replies to visitors who wait for an answer, and the
// web pings that show a visitor offline after eleven unanswered cycles.
#include "chat/ChatIntake.h"

#include "hub/SingleApplication.h"
#include "storage/Jid.h"

#include <QTimer>

void ChatIntake::noteUnansweredMessage(const QString& fulljid)
{
    m_lastMessageTimes.insert(fulljid, m_clock());
    m_autoAnswerCounts.insert(fulljid, 0);
    // The settings as they are now serve the ticks until the next visitor message.
    m_autoAnswerSettings = AutoAnswerSettings::read();
    if (m_autoAnswerSettings.sendsReplies() && !m_autoAnswerTimer->isActive())
        m_autoAnswerTimer->start();
}

void ChatIntake::forgetUnanswered(const QString& fulljid)
{
    m_lastMessageTimes.remove(fulljid);
    m_autoAnswerCounts.remove(fulljid);
    if (m_lastMessageTimes.isEmpty())
        m_autoAnswerTimer->stop();
}

void ChatIntake::autoAnswerTick()
{
    const AutoAnswerSettings& settings = m_autoAnswerSettings;
    if (!settings.sendsReplies()) {
        m_autoAnswerTimer->stop();
        return;
    }
    // Each run of unanswered visitor messages draws a reply once more than the interval has
    // passed since the visitor's last message or the last reply, at most `limit` of them.
    bool due = false;
    const QStringList waiting = m_lastMessageTimes.keys();
    for (const QString& fulljid : waiting) {
        const qint64 now = m_clock();
        const qint64 elapsedSeconds = (now - m_lastMessageTimes.value(fulljid)) / 1000;
        const int sent = m_autoAnswerCounts.value(fulljid, 0);
        if (sent >= settings.limit)
            continue;
        due = true;
        // A reply that did not go out (no connection) is not counted: it is tried again after
        // another interval.
        if (settings.intervalSeconds < elapsedSeconds) {
            m_lastMessageTimes.insert(fulljid, now);
            if (sendWelcome(fulljid, settings.message))
                m_autoAnswerCounts.insert(fulljid, sent + 1);
        }
    }
    if (due)
        m_autoAnswerTimer->start();
    else
        m_autoAnswerTimer->stop(); // every run has had its replies: the next visitor message starts it again
}

void ChatIntake::pingWebTick()
{
    const QStringList listed = chats();
    for (const QString& bare : listed) {
        if (m_hub)
            m_hub->sendWorkgroupPingWeb(bare);
        auto misses = m_pingMisses.find(bare);
        if (misses == m_pingMisses.end()) {
            m_pingMisses.insert(bare, 1);
            continue;
        }
        const int unanswered = *misses;
        *misses = unanswered + 1;
        if (unanswered < 10)
            continue;
        // Eleven cycles without an answer: offline; counting starts again.
        m_pingMisses.erase(misses);
        emit signalChatOffline(bare);
    }
    if (m_pingMisses.isEmpty())
        m_pingWebTimer->stop();
}

void ChatIntake::slotPingWeb(const QString& fulljid)
{
    auto misses = m_pingMisses.find(jidBare(fulljid));
    if (misses != m_pingMisses.end() && *misses > 0)
        --*misses;
}

int ChatIntake::unansweredPings(const QString& jid) const
{
    return m_pingMisses.value(jidBare(jid), 0);
}
