/*
 * Runs the base class's version of each creation step and then makes the real downloader or
 * player, which this object owns. The sound module is registered on construction and taken back in
 * the destructor, before the member itself is destroyed.
 */
#include "MediaTestParts.h"

#include "composer/Downloader.h"
#include "composer/MyQuickTimePlayer.h"
#include "composer/VoicePlayer.h"

MediaTestParts::MediaTestParts()
{
    setSoundModule(&m_sounds);
}

MediaTestParts::~MediaTestParts()
{
    setSoundModule(nullptr);
}

VoiceClipPlayer* MediaTestParts::voicePlayer() const
{
    return m_voicePlayer.get();
}

void MediaTestParts::createDownloader(SingleApplication& app)
{
    RecordingParts::createDownloader(app);
    m_downloader = std::make_unique<Downloader>();
}

void MediaTestParts::createVoicePlayer(SingleApplication& app)
{
    RecordingParts::createVoicePlayer(app);
    m_voicePlayer = std::make_unique<VoicePlayer>();
}

void MediaTestParts::createQuickTimePlayer(SingleApplication& app)
{
    RecordingParts::createQuickTimePlayer(app);
    m_quickTimePlayer = std::make_unique<MyQuickTimePlayer>();
}

QStringList MediaTestParts::balloonTexts(const QString& title) const
{
    QStringList texts;
    // Fields are split at "|": "balloon x|promotion|start playing voice" matches "promotion" and
    // yields "start playing voice".
    for (const QString& call : callsStartingWith(QStringLiteral("balloon ")))
        if (call.section(QLatin1Char('|'), 1, 1) == title)
            texts << call.section(QLatin1Char('|'), 2, 2);
    return texts;
}
