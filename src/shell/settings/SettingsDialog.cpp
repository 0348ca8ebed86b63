/*
 * Puts the settings pages into a stack beside a list of their names and keeps the two on the same
 * page. A page is reached either by a move in the list, handled by slotChangePage, or by one of
 * the named openings, which go through showPage. Changes reported by the welcome, transfer and
 * auto-answer pages enable "save", and a save that succeeds for all three disables it again.
 * Requests from the subject page leave the dialog as its own signals.
 */
#include "SettingsDialog.h"

#include "chat/SettingsChatSessionSubjectAdminWidget.h"
#include "shell/settings/InActiveSessionPage.h"
#include "shell/settings/ProfilePage.h"
#include "shell/settings/SettingsAutoAnswerWidget.h"
#include "shell/settings/SettingsChangeVoicePlayer.h"
#include "shell/settings/SettingsReports.h"
#include "shell/settings/SettingsUpdateWidget.h"
#include "shell/settings/TransferPage.h"
#include "shell/settings/WelcomePage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

SettingsDialog::SettingsDialog(ShellHub& hub, QWidget* parent, SettingsReports* reports) : BaseDialogWidget(parent)
{
    resize(500, 500);
    setDialogTitle(tr(" Settings"));
    // The order of these three calls matters: buildLayout copies the page pointers into its table
    // and setupConnections connects pages, list and buttons, so each needs what the calls before
    // it created.
    buildPages(hub, reports);
    buildLayout();
    setupConnections();
}

// In this order; the transfer and idle-session pages stay outside the stack.
void SettingsDialog::buildPages(ShellHub& hub, SettingsReports* reports)
{
    m_welcomePage = new WelcomePage(hub, this);
    // Without reports the page starts with no colleagues and fills only from the roster signals it
    // receives itself.
    m_transferPage = new TransferPage(hub, this, reports ? reports->colleagues() : QStringList());
    // A child widget is shown together with its parent unless it was hidden explicitly. Being in
    // no layout, this page would otherwise appear on top of the dialog's other content; the same
    // holds for the idle-session page below.
    m_transferPage->hide();
    m_profilePage = new ProfilePage(hub, this);
    m_inActiveSessionPage = new InActiveSessionPage(hub, this);
    m_inActiveSessionPage->hide();
    m_autoAnswerPage = new SettingsAutoAnswerWidget(hub, this);
    m_subjectAdminPage = new SettingsChatSessionSubjectAdminWidget(this, reports ? reports->subjects() : nullptr);
    m_voicePlayerPage = new SettingsChangeVoicePlayer(hub, this);
    m_updatePage = new SettingsUpdateWidget(hub, this);
}

void SettingsDialog::buildLayout()
{
    // One row per page, in the order of SettingsPage.
    const struct {
        // The untranslated source text: QT_TR_NOOP only marks it for the translation files, and
        // tr() in the loop below looks it up.
        const char* name;
        QWidget* page;
    } pages[settingsPageCount] = {
        {QT_TR_NOOP("welcome message"), m_welcomePage},         {QT_TR_NOOP("profile"), m_profilePage},
        {QT_TR_NOOP("auto answer"), m_autoAnswerPage},          {QT_TR_NOOP("chatsession subject"), m_subjectAdminPage},
        {QT_TR_NOOP("change voice player"), m_voicePlayerPage}, {QT_TR_NOOP("check new version"), m_updatePage},
    };
    m_pageList = new QListWidget(this);
    m_pageList->setObjectName(QStringLiteral("settingsPageList"));
    // At its widest, so that every page name fits.
    m_pageList->setFixedWidth(150);
    m_pageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageStack = new QStackedWidget(this);
    m_pageStack->setObjectName(QStringLiteral("settingsPageStack"));
    // Adding the name and the page in the same pass gives both the same index. "auto answer" is
    // the third entry, so it gets list row 2 and stack index 2, the value of
    // SettingsPage::AutoAnswer. A new page therefore needs its entry here, its enum value and a
    // higher settingsPageCount together; a count above the number of entries would leave null rows
    // in this loop.
    for (const auto& row : pages) {
        new QListWidgetItem(tr(row.name), m_pageList);
        m_pageStack->addWidget(row.page);
    }

    m_saveButton = new QPushButton(tr("save"), this);
    m_saveButton->setObjectName(QStringLiteral("settingsSaveButton"));
    m_saveButton->setFlat(true);
    m_saveButton->setEnabled(false);
    m_closeButton = new QPushButton(tr("close"), this);
    m_closeButton->setObjectName(QStringLiteral("settingsCloseButton"));
    m_closeButton->setFlat(true);

    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(m_pageList);
    // The stretch gives the stack all the width that the fixed list leaves free.
    pagesRow->addWidget(m_pageStack, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_saveButton);
    buttonRow->addWidget(m_closeButton);
    dialogLayout()->addLayout(pagesRow, 1);
    dialogLayout()->addLayout(buttonRow);
}

void SettingsDialog::setupConnections()
{
    // currentItemChanged also covers moves with the keyboard, not just clicks.
    connect(m_pageList, &QListWidget::currentItemChanged, this, &SettingsDialog::slotChangePage);
    connect(m_welcomePage, &WelcomePage::signalTextChanged, this, &SettingsDialog::slotTextChanged);
    connect(m_transferPage, &TransferPage::signalTransferAgentChanged, this, &SettingsDialog::slotTextChanged);
    connect(m_autoAnswerPage, &SettingsAutoAnswerWidget::signalTextChanged, this, &SettingsDialog::slotTextChanged);
    // Signal connected to signal: the arguments pass through unchanged, so a receiver needs to
    // know only the dialog and not its subject page.
    connect(m_subjectAdminPage, &SettingsChatSessionSubjectAdminWidget::signalAddSubject, this,
            &SettingsDialog::signalAddSubject);
    connect(m_subjectAdminPage, &SettingsChatSessionSubjectAdminWidget::signalUpdateSubject, this,
            &SettingsDialog::signalUpdateSubject);
    connect(m_subjectAdminPage, &SettingsChatSessionSubjectAdminWidget::signalDeleteSubject, this,
            &SettingsDialog::signalDeleteSubject);
    connect(m_saveButton, &QPushButton::clicked, this, &SettingsDialog::slotSaveButtonClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &SettingsDialog::slotCloseButtonClicked);
}

void SettingsDialog::showDialog()
{
    // showPage ends here too, so the named openings also get a fresh profile.
    m_profilePage->refreshProfile();
    showAndActivate();
}

// The list highlights the page shown, so that a click on any other row switches.
void SettingsDialog::showPage(SettingsPage page)
{
    const int row = int(page);
    // The stack is switched directly because the list's signal is blocked below; relying on
    // slotChangePage would leave the former page showing.
    m_pageStack->setCurrentIndex(row);
    {
        // Only the list's own signals are silenced; its selection model is a separate object, so
        // the highlight still moves. The inner braces end the blocking before the dialog is shown.
        const QSignalBlocker quiet(m_pageList);
        m_pageList->setCurrentRow(row);
    }
    showDialog();
}

void SettingsDialog::showWelcomeMessagePage()
{
    showPage(SettingsPage::WelcomeMessage);
}

void SettingsDialog::showTransferPage()
{
    showPage(SettingsPage::Profile);
}

void SettingsDialog::showChatSessionSubjectPage()
{
    showPage(SettingsPage::ChatSessionSubject);
}

void SettingsDialog::showCheckNewVersionPage()
{
    showPage(SettingsPage::CheckNewVersion);
}

SettingsPage SettingsDialog::currentPage() const
{
    // The cast holds because the stack contains just the pages of the enum, in its order. It is
    // filled in the constructor, so the index is not -1 afterwards.
    return SettingsPage(m_pageStack->currentIndex());
}

bool SettingsDialog::isSaveEnabled() const
{
    return m_saveButton->isEnabled();
}

void SettingsDialog::slotChangePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    // `current` is null when the list is left without a current item; the previous item then
    // decides, and with neither the page stays as it is.
    QListWidgetItem* item = current ? current : previous;
    if (item)
        m_pageStack->setCurrentIndex(m_pageList->row(item));
}

// The first text that cannot be written stops the save (the agent has been told) and
// leaves "save" enabled, so nothing is marked saved that is not.
void SettingsDialog::slotSaveButtonClicked()
{
    // The && chain runs in this order and ends at the first failure: if the transfer choice cannot
    // be written, the auto-answer text is not attempted. The next click starts again from the
    // welcome message, which is then written once more with its current text.
    if (m_welcomePage->saveSettings() && m_transferPage->saveSettings() && m_autoAnswerPage->saveSettings())
        m_saveButton->setEnabled(false);
}

void SettingsDialog::slotCloseButtonClicked()
{
    close();
}

void SettingsDialog::slotTextChanged()
{
    // The text is not compared with what was saved, so typing a letter and deleting it again still
    // leaves "save" enabled.
    m_saveButton->setEnabled(true);
}

void SettingsDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
