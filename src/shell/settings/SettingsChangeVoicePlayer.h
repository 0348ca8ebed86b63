#pragma once

#include <QWidget>

class QLabel;
class QRadioButton;
class ShellHub;

// The settings dialog's "change voice player" page: which player plays the visitors'
// voice clips, written to "voiceplayer" at each click ("decode": the workstation's own
// decoder; "quicktime": the desktop's default handler for the file), and a button that
// opens the chosen player's download page in the desktop's browser.
class SettingsChangeVoicePlayer : public QWidget {
    Q_OBJECT

public:
    explicit SettingsChangeVoicePlayer(ShellHub& hub, QWidget* parent = nullptr);

    enum Player { DecodePlayer = 1, QuickTimePlayer = 2 };
    Player chosenPlayer() const { return m_player; }

private slots:
    void slotDecodeRadioButtonClicked();
    void slotQuickRadioButtonClicked();
    void slotGodownloadButtonClicked();

private:
    void choose(Player player);

    ShellHub& m_hub;
    QRadioButton* m_decodeButton = nullptr;
    QRadioButton* m_quickTimeButton = nullptr;
    QLabel* m_hintLabel = nullptr;
    Player m_player = DecodePlayer;
    QString m_decodeHint;
    QString m_quickTimeHint;
    QString m_noDownloadText;
};
