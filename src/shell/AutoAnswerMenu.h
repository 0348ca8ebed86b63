#pragma once

#include <QObject>

class AutoAnswerDialog;
class QAction;
class QMenu;
class QToolButton;
struct MainWindowTexts;

// The auto-answer drop-down of the main window's title bar: which text the main
// window sends back by itself to each visitor message while the agent is online.
// The choice is stored under "autoAnswer" ("1" to "4" the four ready texts, "5" none,
// "6" the self-defined text of "autoAnswerSelfDefineText"); the main window writes
// "5" at every start. The button shows the chosen text and the menu checks the
// stored choice: choosing an entry again keeps it checked, and a self-defined text
// counts only once its dialog confirms it.
class AutoAnswerMenu : public QObject {
    Q_OBJECT

public:
    AutoAnswerMenu(QToolButton* button, AutoAnswerDialog* dialog, const MainWindowTexts& texts);

    // Shows the stored choice: its text on the button, its entry checked ("none" and
    // "no auto answer" checked for a value other than "1" to "6").
    void restoreAutoAnswer();
    // The text to send back to a visitor for the stored choice; empty for none.
    QString autoAnswerText() const;

    QMenu* menu() const { return m_menu; }
    // The entries for the codes "1" to "6", in menu order.
    QList<QAction*> actions() const;

public slots:
    void slotAutoAnswerOutForEatActionClicked();
    void slotAutoAnswerFarAwayFromComputerActionClicked();
    void slotAutoAnswerWillBeBackSoonActionClicked();
    void slotAutoAnswerOnThePhoneActionClicked();
    void slotAutoAnswerNoAutoAnswerActionClicked();
    void slotAutoAnswerSelfDefineActionClicked();
    void slotAutoAnswerSelfDefineText(const QString& autoanswertext);

private:
    void choose(int code);
    void showCode(const QString& code, const QString& selfDefinedText);

    QToolButton* m_autoAnswerButton;
    AutoAnswerDialog* m_autoAnswerDialog;
    const MainWindowTexts& m_texts;
    QMenu* m_menu;
    QAction* m_autoAnswerOutForEatAction;
    QAction* m_autoAnswerFarAwayAction;
    QAction* m_autoAnswerBackSoonAction;
    QAction* m_autoAnswerOnThePhoneAction;
    QAction* m_autoAnswerNoneAction;
    QAction* m_autoAnswerSelfDefineAction;
};
