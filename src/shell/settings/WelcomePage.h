#pragma once

#include <QWidget>

class QCheckBox;
class QTextEdit;
class ShellHub;
struct SettingSwitch;

// The settings dialog's first page: the welcome message sent to automatically accepted
// visitors (saved by the dialog's "save"), four switches written at once when changed,
// and the build version.
class WelcomePage : public QWidget {
    Q_OBJECT

public:
    explicit WelcomePage(ShellHub& hub, QWidget* parent = nullptr);

    // Writes "welcomeMessage" (the text, trimmed); false when the file could not be written
    // (the agent has been told).
    bool saveSettings();

signals:
    void signalTextChanged();

private slots:
    void slotSendWelcomeCheckBoxStateChanged(int state);
    void slotPlayMessageVoiceChechBoxStateChanged(int state);
    void slotShowNotificationWindowChatBoxStateChanged(int state);
    void slotShowMustEvaluateDialogWhenExitStateChanged(int state);

private:
    struct SwitchRow;
    static const SwitchRow* switchRows(int* count);
    void writeSwitch(int row, int state);

    ShellHub& m_hub;
    QCheckBox* m_sendWelcomeBox = nullptr;
    QCheckBox* m_playVoiceBox = nullptr;
    QCheckBox* m_showNotificationBox = nullptr;
    QCheckBox* m_showEvaluateBox = nullptr;
    QTextEdit* m_welcomeEdit = nullptr;
};
