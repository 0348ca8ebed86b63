#pragma once

#include "chat/ChatDialogWidget.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The small "add type" window of the per-visitor evaluation: a new subject (sent to the
// server as a top-level subject) or a new evaluation value (kept in the evaluation dialog only).
// A frameless window of its own that stays on top.
class ChatEvaluateSubjectAddDialog : public ChatDialogWidget {
    Q_OBJECT

public:
    enum Mode { AddSubject = 1, AddEvaluation = 2 };

    explicit ChatEvaluateSubjectAddDialog(QWidget* parent = nullptr);

    // Clears the text and shows the window for the mode.
    void openForMode(Mode mode);
    Mode mode() const { return m_mode; }

signals:
    void signalAddSubject(const QString& subject);
    void signalAddEvaluate(const QString& evaluate);

private slots:
    void slotOkButtonClicked();
    void slotCancelButtonClicked();

private:
    Mode m_mode = AddSubject;
    QLabel* m_caption = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
