#pragma once

#include "basics/BaseDialogWidget.h"

class QLabel;
class QPushButton;
class QTextEdit;

// Blocks a visitor for the whole workgroup once the agent has written why. Each opening
// starts with an empty reason for that visitor; "block" is enabled once a reason is typed.
class ChatBlockDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit ChatBlockDialog(QWidget* parent = nullptr);

    // Binds the dialog to the visitor, empties the reason and shows the dialog.
    void showForUser(const QString& fulljid, const QString& nickname);
    QString fulljid() const { return m_fulljid; }
    QString nickname() const { return m_nickname; }

    QTextEdit* reasonEdit() const { return m_reasonEdit; }
    QPushButton* blockButton() const { return m_blockButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void signalUserBlocked();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotDoBlockButtonClicked();
    void slotCancelBlockButtonClicked();
    void slotBlockReasonTextChanged();

private:
    QString m_fulljid;
    QString m_nickname;
    QLabel* m_noteLabel = nullptr;
    QTextEdit* m_reasonEdit = nullptr;
    QPushButton* m_blockButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
