#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <memory>

class ChatUnEvaluatedDialog;
class Downloader;
class MainWindow;
class MyQuickTimePlayer;
class NewsWindow;
class Notifier;
class SessionRelay;
class SettingsDialog;
class ShellHub;
class ShellParts;
class SingleApplication;
class VoiceClipPlayer;

// What a session needs of the program that shows the login dialog.
struct SessionContext {
    SingleApplication& app;
    ShellHub& hub;
    Notifier& notifier;
    SessionRelay& relay; // the application's signals, connected before its own slots
    ShellParts& shell; // the login dialog's parts (the tray icon)
};

// Where the settings dialog opens: on the page shown last, or on one page.
enum class SettingsView { Last, WelcomeMessage, Transfer, CheckNewVersion, SessionSubject };

// The parts of the shell that only a logged-in agent uses: the main window with its pages,
// the settings, unevaluated-sessions and news windows, the downloader, the players and the
// message sound. They need QtWebKit and QtMultimedia, which the login dialog does without:
// the program loads them as a module (`velmora_session`) when the first login starts, and
// the login dialog's parts (`ShellParts`) forward to them. Tests link them in.
class SessionParts {
public:
    virtual ~SessionParts();

    virtual MainWindow* mainWindow() = 0; // made on first call
    virtual MainWindow* existingMainWindow() const = 0; // null until made
    // Made on first call, as the settings dialog.
    virtual Downloader* downloader() const = 0;
    virtual VoiceClipPlayer* voicePlayer() const = 0;
    virtual MyQuickTimePlayer* quickTimePlayer() const = 0;
    virtual ChatUnEvaluatedDialog* unEvaluatedDialog() const = 0;
    virtual SettingsDialog* settingsDialog() = 0;
    virtual NewsWindow* newsWindow() const = 0; // null until first shown

    virtual void showMainWindow() = 0;
    virtual void hideMainWindow() = 0;
    virtual void setDisplayName(const QString& name) = 0;
    virtual void showUnEvaluatedDialog() = 0;
    virtual void showNewsWindow() = 0;
    virtual void showSettings(SettingsView view) = 0;
    virtual void playSound(const QString& file) = 0;
};

// Makes the session's parts, or says why it cannot (`error`, for the log).
using SessionFactory = std::unique_ptr<SessionParts> (*)(const SessionContext& context, QString& error);

// The session's parts linked into the same program (tests, benchmarks), with the sound parts as
// the process's sound module.
std::unique_ptr<SessionParts> makeLinkedSession(const SessionContext& context, QString& error);

// The session module's entry, found by QPluginLoader.
class SessionModule {
public:
    virtual ~SessionModule();
    virtual std::unique_ptr<SessionParts> createSession(const SessionContext& context) = 0;
};

#define VelmoraSessionModule_iid "org.velmora.SessionModule/1"
Q_DECLARE_INTERFACE(SessionModule, VelmoraSessionModule_iid)
