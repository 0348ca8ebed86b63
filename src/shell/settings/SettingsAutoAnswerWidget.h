#pragma once

#include <QWidget>

class QCheckBox;
class QSpinBox;
class QTextEdit;
class ShellHub;

// The settings dialog's "auto answer" page: the text that the chat list sends on the
// agent's behalf (saved by the dialog's "save"), whether it does, after how many seconds
// without an answer, and how many times per visitor at most (written at once).
class SettingsAutoAnswerWidget : public QWidget {
    Q_OBJECT

public:
    explicit SettingsAutoAnswerWidget(ShellHub& hub, QWidget* parent = nullptr);

    // Writes "autoAnswerMessage" (the text, trimmed); false when the file could not be
    // written (the agent has been told).
    bool saveSettings();

    static constexpr int defaultTimeInterval = 10;
    static constexpr int defaultMessageCount = 3;

signals:
    void signalTextChanged();

private slots:
    void slotAutoAnswerCheckBoxStateChanged(int state);
    void slotDefaultValueButtonClicked();
    void slotTimeintervalValueChanged(int value);
    void slotMsgcountValueChanged(int value);

private:
    void buildLayout();
    // Shows the stored number in the box; writes it back when the file holds something
    // else (blank, not a number, out of range), so that the file says what the box shows.
    void loadNumber(QSpinBox* box, const char* key, int blankValue);
    void writeNumber(QSpinBox* box, const char* key, int value);

    ShellHub& m_hub;
    QTextEdit* m_answerEdit = nullptr;
    QCheckBox* m_autoAnswerBox = nullptr;
    QSpinBox* m_timeIntervalBox = nullptr;
    QSpinBox* m_messageCountBox = nullptr;
};
