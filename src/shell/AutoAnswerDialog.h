#pragma once

#include "basics/BaseDialogWidget.h"

class QLabel;
class QPushButton;
class QTextEdit;
class ShellHub;

// The text of the self-defined automatic answer: typed here, stored under
// "autoAnswerSelfDefineText" on "ok" and handed to the main window. The text box
// keeps what was typed between openings; it is read from the settings only when
// the dialog is built.
class AutoAnswerDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit AutoAnswerDialog(ShellHub& hub, QWidget* parent = nullptr);

    QTextEdit* textEdit() const { return m_textEdit; }

signals:
    void signalAutoAnswerSelfDefineText(const QString& autoanswertext);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    // Blank text: nothing happens. Otherwise the text, as typed, is stored, handed on
    // and the dialog closes; when it cannot be stored the agent is told and the
    // dialog stays open.
    void slotOkButtonClicked();
    void slotCancelButtonClicked();

private:
    ShellHub& m_hub;
    QLabel* m_label;
    QTextEdit* m_textEdit;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
