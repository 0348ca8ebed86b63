#pragma once
// The windows and players that the application object owns but other parts of the program
// build: the shell's login dialog, main window, news window, tray icon and settings dialog,
// the chat workspace's unevaluated-sessions dialog and the media classes. The application
// object creates them through this interface, so that its own behaviour does not depend on
// any widget: the base class makes nothing and does nothing, which is what the hub's tests
// use. The program's entry passes the shell's implementation, which the later subsystems fill.

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class ChatUnEvaluatedDialog;
class Downloader;
class MyQuickTimePlayer;
class SettingsDialog;
class SingleApplication;
class VoicePlayer;

class ApplicationParts {
public:
    // The parts whose signals the application object connects to its own slots.
    enum class Part {
        LoginDialog, // signalLogin(QString, QString), signalLogout()
        MainWindow, // signalSendMessage, signalSendImageMessage, signalSendInternalMessage,
                    // signalSendInitialWelcomeMessage (each QString, QString)
        SystemTray, // signalChangeAccount(), signalQuitApp()
        UnEvaluatedDialog, // signalUnevaluatedCount(QString)
        SettingsDialog, // signalAddSubject(QString, QString, QString), signalUpdateSubject(QString, QString),
                        // signalDeleteSubject(QString)
        XmppLogger, // slotLogMsg(QString): receives SingleApplication::signalLogMsg
    };

    virtual ~ApplicationParts();

    // Creation. The application object calls each once, in this order, from its constructor.
    // The login dialog and the main window connect themselves to the application's signals
    // here, before the application connects its own slots, so that a signal of the
    // application reaches the login dialog, then the main window, then the application.
    // The implementation owns what it creates and deletes it in its destructor.
    virtual void createLoginDialog(SingleApplication& app) { }
    virtual void createMainWindow(SingleApplication& app) { }
    virtual void createNewsWindow(SingleApplication& app) { }
    virtual void createSystemTray(SingleApplication& app) { } // a child of the main window
    virtual void createDownloader(SingleApplication& app) { }
    virtual void createVoicePlayer(SingleApplication& app) { }
    virtual void createUnEvaluatedDialog(SingleApplication& app) { } // a child of the main window
    virtual void createSettingsDialog(SingleApplication& app) { } // a child of the main window
    virtual void createQuickTimePlayer(SingleApplication& app) { }

    // The object of a part, for the application's connections; null when none was made.
    virtual QObject* object(Part part) const { return nullptr; }

    // The owned objects the application object hands out (null when none was made).
    virtual Downloader* downloader() const { return nullptr; }
    virtual VoicePlayer* voicePlayer() const { return nullptr; }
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
    virtual void showUnEvaluatedDialog() { } // shows and activates it
    virtual void setTrayIconVisible(bool visible) { }
    virtual void setTrayIcon(const QString& resource) { }
    virtual void showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                                 int milliseconds)
    {
    }
    // Plays a sound file of the working directory once, without waiting for it to end
    // (the message sound). The base class plays it on the default audio output, if any.
    virtual void playSound(const QString& file);
};
