#pragma once
// Application parts for the media tests: the hub's real downloader, voice player and web voice
// player, the sound parts as the process's sound module while they live, and every tray balloon
// recorded as in the hub's tests.

#include "RecordingParts.h"
#include "composer/SoundParts.h"

#include <memory>

class VoicePlayer;

class MediaTestParts : public RecordingParts {
public:
    MediaTestParts();
    ~MediaTestParts() override;

    void createDownloader(SingleApplication& app) override;
    void createVoicePlayer(SingleApplication& app) override;
    void createQuickTimePlayer(SingleApplication& app) override;
    Downloader* downloader() const override { return m_downloader.get(); }
    VoiceClipPlayer* voicePlayer() const override;
    MyQuickTimePlayer* quickTimePlayer() const override { return m_quickTimePlayer.get(); }

    // The texts of the recorded balloons titled title.
    QStringList balloonTexts(const QString& title) const;

private:
    SoundParts m_sounds;
    std::unique_ptr<Downloader> m_downloader;
    std::unique_ptr<VoicePlayer> m_voicePlayer;
    std::unique_ptr<MyQuickTimePlayer> m_quickTimePlayer;
};
