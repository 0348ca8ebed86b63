#pragma once

#include <QWidget>

class QComboBox;
class ShellHub;

// A page of the settings dialog that the dialog builds but never shows: the idle time
// after which chats are to be closed, written at once to
// "inActiveChatSessionCheckTimerInterval" (the index 0 to 4 of the choice), which
// nothing reads yet.
class InActiveSessionPage : public QWidget {
    Q_OBJECT

public:
    explicit InActiveSessionPage(ShellHub& hub, QWidget* parent = nullptr);

signals:
    void signalComboBoxActived();

private slots:
    void slotInActiveChatSessionCheckComboBoxActived(int index);

private:
    ShellHub& m_hub;
    QComboBox* m_intervalBox = nullptr;
};
