#pragma once

#include "basics/BaseDialogWidget.h"
#include "shell/settings/SettingsPage.h"

class InActiveSessionPage;
class ProfilePage;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class SettingsAutoAnswerWidget;
class SettingsChangeVoicePlayer;
class SettingsChatSessionSubjectAdminWidget;
class SettingsReports;
class SettingsUpdateWidget;
class ShellHub;
class TransferPage;
class WelcomePage;

// The agent's local options and profile in one dialog: the page names on the left, the
// pages on the right, "save" and "close" below. Switches, numbers and choices are written
// as soon as they change; the two message texts and the transfer choice wait for "save",
// which is enabled by their change. "close" only hides: unsaved text stays for the next
// opening. A settings file that cannot be written is reported, never ignored.
//
// The session's parts make it when it is first opened, as a child of the main window, with
// what the server reported since the login (`SettingsReports`, kept from then on); every
// opening refreshes the profile page. Two further pages (transfer, idle sessions) are built
// but never shown.
class SettingsDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    // Without reports, the pages keep what is reported from now on.
    explicit SettingsDialog(ShellHub& hub, QWidget* parent = nullptr, SettingsReports* reports = nullptr);

    // Opens on the page shown last (the first page before any choice).
    void showDialog();
    // Open on the named page.
    void showWelcomeMessagePage();
    void showTransferPage(); // the profile page
    void showChatSessionSubjectPage();
    void showCheckNewVersionPage();

    SettingsPage currentPage() const;
    bool isSaveEnabled() const;

    WelcomePage* welcomePage() const { return m_welcomePage; }
    TransferPage* transferPage() const { return m_transferPage; }
    ProfilePage* profilePage() const { return m_profilePage; }
    InActiveSessionPage* inActiveSessionPage() const { return m_inActiveSessionPage; }
    SettingsAutoAnswerWidget* autoAnswerPage() const { return m_autoAnswerPage; }
    SettingsChatSessionSubjectAdminWidget* subjectAdminPage() const { return m_subjectAdminPage; }
    SettingsChangeVoicePlayer* voicePlayerPage() const { return m_voicePlayerPage; }
    SettingsUpdateWidget* updatePage() const { return m_updatePage; }

signals:
    void signalAddSubject(const QString& parentid, const QString& id, const QString& subject);
    void signalUpdateSubject(const QString& id, const QString& subject);
    void signalDeleteSubject(const QString& id);

private slots:
    void slotChangePage(QListWidgetItem* current, QListWidgetItem* previous);
    void slotSaveButtonClicked();
    void slotCloseButtonClicked();
    void slotTextChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildPages(ShellHub& hub, SettingsReports* reports);
    void buildLayout();
    void setupConnections();
    void showPage(SettingsPage page);

    QListWidget* m_pageList = nullptr;
    QStackedWidget* m_pageStack = nullptr;
    WelcomePage* m_welcomePage = nullptr;
    TransferPage* m_transferPage = nullptr;
    ProfilePage* m_profilePage = nullptr;
    InActiveSessionPage* m_inActiveSessionPage = nullptr;
    SettingsAutoAnswerWidget* m_autoAnswerPage = nullptr;
    SettingsChatSessionSubjectAdminWidget* m_subjectAdminPage = nullptr;
    SettingsChangeVoicePlayer* m_voicePlayerPage = nullptr;
    SettingsUpdateWidget* m_updatePage = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
