#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class ShellHub;

// A page of the settings dialog that the dialog builds but never shows: the colleague to
// whom chats are to be transferred. It collects every colleague that the workgroup roster
// reports, and the dialog's "save" writes the choice to "transferAgentName", which nothing
// reads yet. Made after the login, it is given the colleagues reported before. Another agent's
// login empties the list (the choice read from the file stays, shown again when its colleague
// is reported).
class TransferPage : public QWidget {
    Q_OBJECT

public:
    explicit TransferPage(ShellHub& hub, QWidget* parent = nullptr, const QStringList& colleagues = {});

    // Writes "transferAgentName" (the chosen agent's user name, or empty for no transfer);
    // false when the file could not be written (the agent has been told).
    bool saveSettings();
    QString transferAgentName() const { return m_transferAgentName; }

signals:
    void signalTransferAgentChanged();

public slots:
    void slotWorkgroupRoster(const QString& barejid, const QString& presence, const QString& nickname,
                             const QString& avartarurl, const QString& roletype, const QString& workgroupname,
                             const QString& workgroupnick);

private slots:
    void slotTransferAgentComboBoxActivited(const QString& agentrext);
    void slotAgentChanged();

private:
    ShellHub& m_hub;
    QComboBox* m_agentBox = nullptr;
    QStringList m_agentJids; // bare JIDs, in the order of the combo box's items after the first
    QString m_transferAgentName;
    QString m_noTransferText;
};
