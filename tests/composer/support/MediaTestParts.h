#pragma once
// Application parts for the media tests: the hub's real downloader, voice player and web voice
// player, and every tray balloon recorded as in the hub's tests.

#include "RecordingParts.h"

#include <memory>

class MediaTestParts : public RecordingParts {
public:
    MediaTestParts();
    ~MediaTestParts() override;

    void createDownloader(SingleApplication& app) override;
    void createVoicePlayer(SingleApplication& app) override;
    void createQuickTimePlayer(SingleApplication& app) override;
    Downloader* downloader() const override { return m_downloader.get(); }
    VoicePlayer* voicePlayer() const override { return m_voicePlayer.get(); }
    MyQuickTimePlayer* quickTimePlayer() const override { return m_quickTimePlayer.get(); }

    // The texts of the recorded balloons titled title.
    QStringList balloonTexts(const QString& title) const;

private:
    std::unique_ptr<Downloader> m_downloader;
    std::unique_ptr<VoicePlayer> m_voicePlayer;
    std::unique_ptr<MyQuickTimePlayer> m_quickTimePlayer;
};
