#include "basics/SoundModule.h"

#include "basics/VoiceClipPlayer.h"
#include "basics/VoiceRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPluginLoader>

const char* const soundModuleFileName = "velmora_sound.so";

namespace {

Q_LOGGING_CATEGORY(lcSound, "velmora.sound")

// The module of a process that could not load one: its parts say why at every start.
class UnavailableSound : public SoundModule {
public:
    explicit UnavailableSound(const QString& error) : m_error(error) { }

    VoiceRecorder* makeRecorder(QObject* parent) override
    {
        auto* recorder = new VoiceRecorder(parent);
        recorder->setUnavailable(m_error);
        return recorder;
    }
    VoiceClipPlayer* makeVoicePlayer() override
    {
        auto* player = new VoiceClipPlayer;
        player->setUnavailable(m_error);
        return player;
    }
    void playMessageSound(const QString& file) override { Q_UNUSED(file) }

private:
    const QString m_error;
};

SoundModule* g_module = nullptr;

SoundModule* loadModule()
{
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromLatin1(soundModuleFileName));
    QPluginLoader loader(path);
    // Every symbol is bound at load: a module that does not fit the program fails here, not at
    // its first sound.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QString error;
    if (QObject* root = loader.instance()) {
        if (auto* module = qobject_cast<SoundModule*>(root))
            return module;
        error = QStringLiteral("%1 is not the workstation's sound module").arg(path);
    } else {
        error = QStringLiteral("%1: %2").arg(path, loader.errorString());
    }
    qCWarning(lcSound).noquote() << "no sound:" << error;
    static UnavailableSound unavailable(error);
    return &unavailable;
}

} // namespace

SoundModule& soundModule()
{
    if (!g_module)
        g_module = loadModule();
    return *g_module;
}

void setSoundModule(SoundModule* module)
{
    g_module = module;
}
