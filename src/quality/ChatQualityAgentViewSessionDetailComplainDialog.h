#pragma once

#include "basics/BaseDialogWidget.h"

#include <QString>

class QPushButton;
class QTextEdit;

// The agent's complaint about the quality check of a session: a reason, sent to the
// workgroup service as typed (a blank one is refused). Reopening keeps the text of the
// previous opening. Not modal; closing only hides it.
class ChatQualityAgentViewSessionDetailComplainDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit ChatQualityAgentViewSessionDetailComplainDialog(QWidget* parent = nullptr);

    void showForSession(const QString& visitorJid, const QString& sessionId);

    QString visitorJid() const { return m_visitorJid; }
    QString sessionId() const { return m_sessionId; }
    QTextEdit* reasonBox() const { return m_reasonBox; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotOkButtonClicked();
    void slotCancelButtonClicked();

private:
    QString m_visitorJid;
    QString m_sessionId;
    QTextEdit* m_reasonBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
