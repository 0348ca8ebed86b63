#pragma once
// The windows and players that the application object owns but other parts of the program
// build: the shell's login dialog, main window, news window, tray icon and settings dialog,
// the chat workspace's unevaluated-sessions dialog and the media classes, the web views'
// settings and the message sound. The application object creates them through this interface,
// so that its own behaviour depends on no widget, web view or audio output: the base class
// makes nothing and does nothing, which is what the hub's tests use. The program's entry passes
// the shell's implementation, which the later subsystems fill.

#include <QString>
#include <QSystemTrayIcon>

class ChatUnEvaluatedDialog;
class Downloader;
class MyQuickTimePlayer;
class SettingsDialog;
class SingleApplication;
class VoiceClipPlayer;

class ApplicationParts {
public:
    virtual ~ApplicationParts();

    // Creation. The application object calls each once, in this order, from its constructor.
    // Each part makes its connections with the application here, with pointers to members
    // (a wrong name does not compile): the part's signals to the application's public slots
    // (the login dialog's signalLogin and signalLogout to slotLogin and slotLogout, the main
    // window's four send signals to the slots of the same names, the tray's
    // signalChangeAccount and signalQuitApp to slotChangeAccount and slotQuitApp, the
    // unevaluated-sessions dialog's signalUnevaluatedCount to slotUnevaluatedCount, the
    // settings dialog's three subject signals to the application's signals of the same names,
    // signalLogMsg to the log window), and the application's signals to the part. The login
    // dialog and the main window connect to the application's signals before the application
    // connects its own slots, so that a signal of the application reaches the login dialog,
    // then the main window, then the application.
    // The implementation owns what it creates and deletes it in its destructor.
    virtual void createLoginDialog(SingleApplication& app) { }
    // The main window may be made later than its connections: at the latest by prepareSession.
    virtual void createMainWindow(SingleApplication& app) { }
    virtual void createNewsWindow(SingleApplication& app) { }
    virtual void createSystemTray(SingleApplication& app) { }
    virtual void createDownloader(SingleApplication& app) { }
    virtual void createVoicePlayer(SingleApplication& app) { }
    virtual void createUnEvaluatedDialog(SingleApplication& app) { } // the main window's, once it is made
    virtual void createSettingsDialog(SingleApplication& app) { } // the main window's, once it is made
    virtual void createQuickTimePlayer(SingleApplication& app) { }

    // A login starts (the application's slotLogin, right after it has started the connection,
    // which connects meanwhile): a part made on first need is made now at the latest. The
    // connection's results reach the GUI thread after this returns (it runs no event loop), so it
    // and everything in it hear the connection.
    virtual void prepareSession() { }

    // The owned objects the application object hands out (null when none was made).
    virtual Downloader* downloader() const { return nullptr; }
    virtual VoiceClipPlayer* voicePlayer() const { return nullptr; }
    virtual ChatUnEvaluatedDialog* unEvaluatedDialog() const { return nullptr; }
    virtual SettingsDialog* settingsDialog() const { return nullptr; }
    virtual MyQuickTimePlayer* quickTimePlayer() const { return nullptr; }

    // What the application object does with them.
    virtual void showLoginDialog() { }
    virtual void showMainWindow() { } // the main window's own show, which restores its status menu
    virtual void hideMainWindow() { }
    virtual void showNewsWindow() { }
    virtual void setDisplayName(const QString& name) { }
    virtual bool isRememberPasswordChecked() const { return false; }
    // The agent's password changed on the server: the login dialog's password field takes it.
    virtual void setLoginPassword(const QString& password) { }
    virtual void showUnEvaluatedDialog() { } // shows and activates it
    // Opens the settings dialog on its page of the session subjects (the evaluation windows'
    // subject button).
    virtual void showSessionSubjectSettings() { }
    virtual void setTrayIconVisible(bool visible) { }
    virtual void setTrayIcon(const QString& resource) { }
    virtual void showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                                 int milliseconds)
    {
    }
    // Plays a sound file of the working directory once, without waiting for it to end
    // (the message sound).
    virtual void playSound(const QString& file) { }
    // Applies the group "websettings" of the application's default settings to the embedded
    // web views; called once, after every part has been made.
    virtual void applyWebSettings() { }
};
