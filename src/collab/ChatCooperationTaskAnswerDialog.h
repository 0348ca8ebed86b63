#pragma once

#include "basics/BaseDialogWidget.h"
#include "collab/CooperationTaskForm.h"

class QPushButton;
class QTextEdit;
class QVBoxLayout;

// Shows a cooperation task picked on a task page: an undone task for answering ("提交"
// sends the reply box's text with the task id, then asks for the page to be reloaded), a
// done task for reading ("关闭" only closes). The lists hold no entries: they show the
// task's texts.
class ChatCooperationTaskAnswerDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    explicit ChatCooperationTaskAnswerDialog(QWidget* parent = nullptr);

    void showUndoneTask(const QString& id, const QString& usernumber, const QString& problemtype,
                        const QString& cooperator, const QString& emergency, const QString& endtimestamp,
                        const QString& description, const QString& reply);
    void showDoneTask(const QString& id, const QString& usernumber, const QString& problemtype,
                      const QString& cooperator, const QString& emergency, const QString& endtimestamp,
                      const QString& description, const QString& reply);

    QString taskId() const { return m_taskId; }
    bool isSubmitAllowed() const { return m_submitAllowed; }
    const CooperationTaskForm& form() const { return m_form; }
    QTextEdit* replyEdit() const { return m_replyEdit; }
    QPushButton* submitButton() const { return m_submitButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void signalRefreshCoopAnswer();

public slots:
    void slotSubmitButtonClicked();
    void slotCancelButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTask(bool undone, const QStringList& fields);

    QString m_taskId;
    bool m_submitAllowed = false;
    QVBoxLayout* m_body; // before the form, which fills it
    CooperationTaskForm m_form;
    QTextEdit* m_replyEdit = nullptr;
    QPushButton* m_submitButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
