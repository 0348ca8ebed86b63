#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QToolButton;
class QWidget;
class ShellHub;
struct MainWindowTexts;

// The status drop-down of the main window's title bar: whether the agent accepts
// visitors or is away for a stated reason. A choice is stored under "loginStatus",
// shown on the button, and sent as presence (available or away) and as the
// workgroup status word. The three away statuses "leave seat", "out for eat" and
// "have a rest" are refused, with a box and nothing else changed, while chats are
// open. "reject visitors" is offered only through a stored value, not in the menu.
class StatusMenu : public QObject {
    Q_OBJECT

public:
    // `currentChatCount` gives the number of current chats (the chat window's).
    StatusMenu(QToolButton* button, ShellHub& hub, const MainWindowTexts& texts, std::function<int()> currentChatCount,
               QWidget* boxParent);

    // Shows the stored "loginStatus" on the button; sends nothing.
    void restoreStatus();

    QMenu* menu() const { return m_menu; }
    QAction* onlineAction() const { return m_onlineAction; }
    QAction* invisibleAction() const { return m_invisibleAction; }
    QAction* leaveSeatAction() const { return m_leaveSeatAction; }
    QAction* noNewIncomeAction() const { return m_noNewIncomeAction; }
    QAction* outForEatAction() const { return m_outForEatAction; }
    QAction* haveARestAction() const { return m_haveARestAction; }

public slots:
    void slotOnlineStatusActionClicked();
    void slotInvisibleStatusActionClicked();
    void slotLeaveSeatStatusActionClicked();
    void slotNoNewIncomeStatusACtionClicked();
    void slotOutForEatStatusActionClicked();
    void slotHaveARestStatusActionClicked();

private:
    struct Row;
    static const Row s_rows[];
    void choose(const Row& row);
    void showRow(const Row& row);

    QToolButton* m_statusButton;
    ShellHub& m_hub;
    const MainWindowTexts& m_texts;
    std::function<int()> m_currentChatCount;
    QWidget* m_boxParent;
    QMenu* m_menu;
    QAction* m_onlineAction;
    QAction* m_invisibleAction;
    QAction* m_leaveSeatAction;
    QAction* m_noNewIncomeAction;
    QAction* m_outForEatAction;
    QAction* m_haveARestAction;
};
