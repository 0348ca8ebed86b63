/*
 * Wraps the default device queries so that the first one, for output or input, runs under a
 * temporary message filter. Both functions go through lookUpOnce before they ask for the device,
 * and later calls query it afresh.
 */
#include "composer/SoundDevices.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

QtMessageHandler g_outerHandler = nullptr;

// While the plug-in is first asked: its own lines are dropped, anything else goes on.
void withoutAudioPlugInLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("PulseAudioService:")))
        return;
    g_outerHandler(type, context, message);
}

// The first look-up, once per process.
void lookUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Installing returns the handler used so far, which the filter needs for passing other
    // messages on. It is put back before the notice is printed, so the notice takes the normal
    // route.
    g_outerHandler = qInstallMessageHandler(withoutAudioPlugInLines);
    const bool noOutput = QAudioDeviceInfo::defaultOutputDevice().isNull();
    qInstallMessageHandler(g_outerHandler);
    if (noOutput)
        qInfo().noquote() << SoundDevices::noOutputText();
}

} // namespace

namespace SoundDevices {

QAudioDeviceInfo defaultOutput()
{
    lookUpOnce();
    return QAudioDeviceInfo::defaultOutputDevice();
}

QAudioDeviceInfo defaultInput()
{
    lookUpOnce();
    return QAudioDeviceInfo::defaultInputDevice();
}

QString noOutputText()
{
    return QCoreApplication::translate(
        "SoundDevices", "Velmora: no sound output on this desktop (no sound server is running): message sounds "
                        "and voice clips will not play.");
}

} // namespace SoundDevices
