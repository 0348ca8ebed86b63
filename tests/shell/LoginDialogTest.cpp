// The login dialog: connection errors, re-login and cancel, remembered
// accounts, the autostart box, the waiting animation and the delete mark.
#include "shell/LoginDialog.h"
#include "../storage/WaitForAnswer.h"
#include "FakeShellHub.h"
#include "hub/ConnectionErrors.h"
#include "shell/AccountComboBoxDelegate.h"
#include "shell/AutoStartEntry.h"
#include "shell/LoadingWidget.h"
#include "storage/AccountsCache.h"
#include "storage/ConfigFile.h"
#include "storage/MemoryCredentialStore.h"
#include "storage/OutsideText.h"
#include "storage/Settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <gloox/gloox.h>

// Each test runs on its own directory, credential store and hub, made by init() and taken down by
// cleanup(). makeDialog() then builds the dialog, and the helpers below reach its widgets by
// object name, so renaming a widget in the dialog breaks these tests at run time and not at
// compile time. Most tests report connection events by calling the dialog's slots themselves; no
// server is involved.
class LoginDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void connectionErrors_data();
    void connectionErrors();
    void streamErrorTextShownAsOutsideText_data();
    void streamErrorTextShownAsOutsideText();
    void replacedByAnotherLoginEndsRetrying();
    void cancelStopsTheReloginTimer();
    void reloginTickSendsCurrentCredentials();
    void blankAccountDoesNothing();
    void connectedHidesAndShowsMainWindow();
    void hiddenAfterLoginHoldsNoWindowAndShowsAgain();
    void connectionLostWhileKeyringWrites();
    void lateRememberedPassword();
    void preselection_data();
    void preselection();
    void choosingAccountFillsPassword();
    void rememberPassword_data();
    void rememberPassword();
    void deleteAccount_data();
    void deleteAccount();
    void autoRunBox();
    void serverAndStatusButtons();
    void waitingAnimationWraps();
    void deleteMarkHitTest_data();
    void deleteMarkHitTest();
    void demoCredentialsLogIn();

private:
    // A dialog over a fresh accounts file holding `accounts` (name, password).
    LoginDialog* makeDialog(const QList<QPair<QString, QString>>& accounts = {});
    // Needs makeDialog() to have run. An unknown name or a wrong type gives a null pointer, which
    // most callers use without a check.
    template <typename T>
    T* child(const char* name)
    {
        return m_dialog->findChild<T*>(name);
    }
    // The same button reads "login" or "cancel" depending on the dialog's state, so a second call
    // during a login cancels it.
    void clickLogin() { QTest::mouseClick(child<QPushButton>("loginGreenButton"), Qt::LeftButton); }
    // Until the keyring has answered everything the dialog asked.
    bool settled()
    {
        // Runs the event loop while it waits, so answers that were queued are delivered and the
        // dialog's fields are up to date afterwards. It gives up after five seconds and returns
        // false.
        return QTest::qWaitFor([this] { return m_cache->pendingOperations() == 0; }, 5000);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
    std::shared_ptr<velmora::MemoryCredentialStore> m_credentials;
    FakeShellHub m_hub;
    LoginDialog* m_dialog = nullptr;
    AccountsCache* m_cache = nullptr; // the dialog's
};

// QtTest calls this before each test function and again before each data row, so no row sees the
// accounts, answers or balloons of another.
void LoginDialogTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    // Relative paths now lead into the temporary directory. autoRunBox also depends on this when
    // it compares the entry's "Path" with the current directory.
    QDir::setCurrent(m_dir->path());
    m_credentials = std::make_shared<velmora::MemoryCredentialStore>();
    // The hub is reset by assignment and stays the same object. This clears its lists and counters
    // and brings back "conflict" as the stream error text.
    m_hub = FakeShellHub();
}

// The order matters: the dialog goes first, while its directory still exists; then the process
// returns to the earlier directory, because the temporary one is removed last and should not be
// the current one by then. Some tests make no dialog, and deleting the null pointer is harmless
// then.
void LoginDialogTest::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

LoginDialog* LoginDialogTest::makeDialog(const QList<QPair<QString, QString>>& accounts)
{
    const QString file = m_dir->filePath("data/accounts.xml");
    {
        // The block ends the seeding cache before the dialog's cache is made, so two caches do not
        // work on the accounts file at once. What the dialog sees has gone through the file and
        // the shared credential store.
        AccountsCache seed(m_credentials, file);
        seed.load();
        for (const auto& [name, password] : accounts)
            add(seed, name, password);
    }
    // Uses the same credential store as the seed, so the passwords stored above can be found. The
    // pointer is also kept here because settled() asks this cache for its open operations.
    m_cache = new AccountsCache(m_credentials, file);
    // The dialog holds on to the hub and the cache, and cleanup() deletes only the dialog. A test
    // that needs a second dialog has to delete the first one itself, as autoRunBox does.
    m_dialog = new LoginDialog(m_hub, m_cache);
    return m_dialog;
}

void LoginDialogTest::connectionErrors_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("balloon");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("retrying");
    QTest::addColumn<bool>("loggingIn");
    // Builds the hub's record of a critical balloon: critical("ConnDnsError") is
    // "critical|promotion|ConnDnsError", the form that showTrayCritical writes.
    auto critical = [](const char* text) { return QString("critical|promotion|") + text; };
    // clang-format off
    QTest::newRow("ConnNoError") << int(gloox::ConnNoError) << critical("ConnNoError") << "" << true << true;
    // The one error with an information balloon. Its text is the fake hub's default stream error,
    // passed through outsideText as the dialog does with what a server writes.
    QTest::newRow("ConnStreamError") << int(gloox::ConnStreamError) << "information|promotion|" + outsideText("conflict") << ""
                                     << true << true;
    QTest::newRow("ConnStreamVersionError") << int(gloox::ConnStreamVersionError) << critical("ConnStreamVersionError")
                                            << "" << true << true;
    QTest::newRow("ConnStreamClosed") << int(gloox::ConnStreamClosed)
                                      << critical("ConnStreamClosed, trying to login again") << "" << true << true;
    QTest::newRow("ConnProxyAuthRequired") << int(gloox::ConnProxyAuthRequired) << critical("ConnProxyAuthRequired")
                                           << "" << true << true;
    QTest::newRow("ConnProxyAuthFailed") << int(gloox::ConnProxyAuthFailed) << critical("ConnProxyAuthFailed") << ""
                                         << true << true;
    QTest::newRow("ConnProxyNoSupportedAuth") << int(gloox::ConnProxyNoSupportedAuth)
                                              << critical("ConnProxyNoSupportedAuth") << "" << true << true;
    QTest::newRow("ConnIoError") << int(gloox::ConnIoError) << critical("network lost, trying to login again") << ""
                                 << true << true;
    QTest::newRow("ConnParseError") << int(gloox::ConnParseError) << critical("ConnParseError") << "" << true << true;
    QTest::newRow("ConnConnectionRefused") << int(gloox::ConnConnectionRefused)
                                           << critical("network lost, can not login") << "" << true << true;
    QTest::newRow("ConnDnsError") << int(gloox::ConnDnsError) << critical("ConnDnsError") << "" << true << true;
    QTest::newRow("ConnOutOfMemory") << int(gloox::ConnOutOfMemory) << critical("ConnOutOfMemory") << "" << true
                                     << true;
    QTest::newRow("ConnNoSupportedAuth") << int(gloox::ConnNoSupportedAuth) << critical("ConnNoSupportedAuth") << ""
                                         << true << true;
    QTest::newRow("ConnTlsFailed") << int(gloox::ConnTlsFailed) << critical("ConnTlsFailed") << "" << true << true;
    QTest::newRow("ConnTlsNotAvailable") << int(gloox::ConnTlsNotAvailable) << critical("ConnTlsNotAvailable") << ""
                                         << true << true;
    QTest::newRow("ConnCompressionFailed") << int(gloox::ConnCompressionFailed) << critical("ConnCompressionFailed")
                                           << "" << true << true;
    // A refused password would be refused again, so this row ends the attempt: a box instead of a
    // balloon, no timer, and the form is back with its "login" button.
    QTest::newRow("ConnAuthenticationFailed") << int(gloox::ConnAuthenticationFailed) << ""
                                              << "promotion|username or password is wrong" << false << false;
    // Nothing is shown and no retry starts, but the dialog keeps its login state: the slot leaves
    // the flag and the page as they were after the click.
    QTest::newRow("ConnUserDisconnected") << int(gloox::ConnUserDisconnected) << "" << "" << false << true;
    QTest::newRow("ConnNotConnected") << int(gloox::ConnNotConnected) << critical("ConnNotConnected") << "" << true
                                      << true;
    // This code is the program's own and not one of gloox's, which is why the column and the slot
    // take an int instead of gloox's enum.
    QTest::newRow("workgroup identity refused") << ConnWorkgroupIdentityFailed
        << critical("the workgroup service did not accept the login, trying to login again") << "" << true << true;
    // An error the dialog has no text for stays silent but still starts the timer, so a new code
    // would not leave the agent without a retry.
    QTest::newRow("unknown value") << 99 << "" << "" << true << true;
    // clang-format on
}

void LoginDialogTest::connectionErrors()
{
    QFETCH(int, error);
    QFETCH(QString, balloon);
    QFETCH(QString, box);
    QFETCH(bool, retrying);
    QFETCH(bool, loggingIn);
    makeDialog({{"agent1", "secret"}});
    QCOMPARE(child<QComboBox>("accountBox")->currentText(), QString("agent1"));
    // Filled in directly, so the login does not have to wait until the keyring has delivered the
    // remembered password.
    child<QLineEdit>("passwordEdit")->setText("secret");
    clickLogin();
    QVERIFY(m_dialog->isLoggingIn());
    QCOMPARE(child<QStackedWidget>("loginPages")->currentIndex(), 1);
    m_dialog->slotDisconnected(error);
    // An empty column stands for no balloon at all and not for a balloon with empty text, hence
    // the empty list. The same holds for the boxes on the next line.
    QCOMPARE(m_hub.balloons, balloon.isEmpty() ? QStringList() : QStringList{balloon});
    QCOMPARE(m_hub.boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(m_dialog->isReloginTimerActive(), retrying);
    QCOMPARE(m_dialog->isLoggingIn(), loggingIn);
    // Page 1 is the waiting page and page 0 the form. Page, button text and flag are checked
    // together because all three have to change together.
    QCOMPARE(child<QStackedWidget>("loginPages")->currentIndex(), loggingIn ? 1 : 0);
    QCOMPARE(child<QPushButton>("loginGreenButton")->text(), QString(loggingIn ? "cancel" : "login"));
}

void LoginDialogTest::streamErrorTextShownAsOutsideText_data()
{
    QTest::addColumn<QString>("text"); // what the server wrote in its stream error
    // 600 marks on one letter, many more than one line of text should carry.
    const QString marks(600, QChar(0x0301));
    QTest::newRow("a megabyte") << QString(1 << 20, QLatin1Char('x'));
    // Three kinds of break: a line feed, a carriage return with a line feed, and the line
    // separator U+2028, which a check for "\n" alone would let through.
    QTest::newRow("line breaks") << "policy\nviolation\r\ncall 555 now" + QString(QChar(0x2028)) + "or never";
    QTest::newRow("direction override") << QStringLiteral("Reset your ") + QChar(0x202E) + QStringLiteral("drowssap");
    QTest::newRow("stacked marks") << "a" + marks + "b" + marks;
    // 28 characters repeated 40 times are 1,120, so the text is both markup and long.
    QTest::newRow("markup, long") << QStringLiteral("<h1>IT: session expired</h1>").repeated(40);
}

// The server's text of a stream error is outside text: the balloon shows it as every place of
// one line shows such a text (bounded, one line, no override, marks bounded, isolated).
void LoginDialogTest::streamErrorTextShownAsOutsideText()
{
    QFETCH(QString, text);
    m_hub.streamError = text;
    makeDialog({{"agent1", "secret"}});
    child<QLineEdit>("passwordEdit")->setText("secret");
    clickLogin();
    m_dialog->slotDisconnected(gloox::ConnStreamError);
    QCOMPARE(m_hub.balloons, QStringList{"information|promotion|" + outsideText(text)});
    // Fields are counted from 0: "information", "promotion", then the text. No end is given, so a
    // bar inside the server's text does not cut it short. The isolates are taken off because they
    // are not part of the text's length.
    const QString shown = withoutIsolates(m_hub.balloons.first().section(QLatin1Char('|'), 2));
    // Each shown character may carry its allowed marks, so the bound in characters is multiplied
    // by the marks plus one for the letter itself, with one character to spare at the end.
    QVERIFY(shown.size() <= outsideTextLength * (outsideMarksPerCharacter + 1) + 1);
    QVERIFY(!shown.contains(QLatin1Char('\n')) && !shown.contains(QChar(0x2028)) && !shown.contains(QChar(0x202E)));
    QVERIFY(m_dialog->isReloginTimerActive());
}

void LoginDialogTest::replacedByAnotherLoginEndsRetrying()
{
    // No account is stored and no login was clicked: a lost connection starts the timer whatever
    // state the form is in.
    makeDialog();
    m_dialog->slotDisconnected(gloox::ConnIoError);
    QVERIFY(m_dialog->isReloginTimerActive());
    // The same ConnStreamError that otherwise gives a balloon and a retry now gives a box and
    // stops the running timer. Retrying here would push the other login out in turn, and the two
    // clients would replace each other without end.
    m_hub.replaced = true;
    m_dialog->slotDisconnected(gloox::ConnStreamError);
    QCOMPARE(m_hub.boxes, QStringList{"promotion|loginInAnotherClient"});
    QVERIFY(!m_dialog->isReloginTimerActive());
}

void LoginDialogTest::cancelStopsTheReloginTimer()
{
    makeDialog({{"agent1", "secret"}});
    child<QLineEdit>("passwordEdit")->setText("secret");
    QSignalSpy login(m_dialog, &LoginDialog::signalLogin);
    QSignalSpy logout(m_dialog, &LoginDialog::signalLogout);
    clickLogin();
    QCOMPARE(login.count(), 1);
    m_dialog->slotDisconnected(gloox::ConnConnectionRefused);
    QVERIFY(m_dialog->isReloginTimerActive());
    // A refused connection leaves the dialog in its login state, so this click lands on "cancel"
    // and sends signalLogout instead of a second signalLogin.
    clickLogin(); // "cancel"
    QCOMPARE(logout.count(), 1);
    QVERIFY(!m_dialog->isReloginTimerActive());
    QVERIFY(!m_dialog->isLoggingIn());
    QCOMPARE(child<QPushButton>("loginGreenButton")->text(), QString("login"));
    // The agent's own logout reports ConnUserDisconnected: no retry starts.
    m_dialog->slotDisconnected(gloox::ConnUserDisconnected);
    QVERIFY(!m_dialog->isReloginTimerActive());
}

void LoginDialogTest::reloginTickSendsCurrentCredentials()
{
    makeDialog();
    // The spaces around the name are there to show what is sent: a timed retry passes the text
    // exactly as it stands in the box.
    child<QComboBox>("accountBox")->setEditText(" agent1 ");
    child<QLineEdit>("passwordEdit")->setText("pass word");
    QSignalSpy login(m_dialog, &LoginDialog::signalLogin);
    m_dialog->slotDisconnected(gloox::ConnIoError);
    // Calls the timer's slot by name instead of waiting for the timer. The call returns false if
    // there is no such slot, so a renamed slot fails here.
    QVERIFY(QMetaObject::invokeMethod(m_dialog, "slotTimerLogin"));
    // The button was not clicked in this test, so the one signal comes from the tick.
    QCOMPARE(login.count(), 1);
    QCOMPARE(login.first(), (QList<QVariant>{" agent1 ", "pass word"})); // sent untrimmed
    QVERIFY(!m_dialog->isLoggingIn()); // pages and flag unchanged
}

void LoginDialogTest::blankAccountDoesNothing()
{
    makeDialog();
    // Three spaces and not an empty string: the dialog must look at the name without its blanks to
    // refuse it. The password is filled in, so it cannot be the reason.
    child<QComboBox>("accountBox")->setEditText("   ");
    child<QLineEdit>("passwordEdit")->setText("secret");
    QSignalSpy login(m_dialog, &LoginDialog::signalLogin);
    clickLogin();
    QCOMPARE(login.count(), 0);
    QVERIFY(!m_dialog->isLoggingIn());
}

void LoginDialogTest::connectedHidesAndShowsMainWindow()
{
    makeDialog({{"agent1", "secret"}});
    m_dialog->show();
    child<QLineEdit>("passwordEdit")->setText("secret");
    clickLogin();
    // The loss starts the re-login timer first, so the check below shows that slotConnected()
    // stops a running timer, and not merely that none was started.
    m_dialog->slotDisconnected(gloox::ConnIoError);
    m_dialog->slotConnected();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_hub.mainWindowShown, 1);
    QVERIFY(!m_dialog->isReloginTimerActive());
    QVERIFY(!m_dialog->isLoggingIn());
    QCOMPARE(child<QStackedWidget>("loginPages")->currentIndex(), 0);
}

// Logged in, the dialog stays hidden for the whole session: it holds no window on the display (nor
// the pixels behind one). Shown again (a logout, a change of account) it has a window again and
// paints its form as before.
void LoginDialogTest::hiddenAfterLoginHoldsNoWindowAndShowsAgain()
{
    makeDialog({{"agent1", "secret"}});
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    // The header and the login button as first painted.
    const QRect header(0, 0, 370, BaseDialogWidget::headerHeight);
    // Taken before the password is filled in. The password field therefore differs later on, and
    // only the header and the button are compared.
    const QImage headerBefore = m_dialog->grab(header).toImage();
    const QImage buttonBefore = child<QPushButton>("loginGreenButton")->grab().toImage();
    child<QLineEdit>("passwordEdit")->setText("secret");
    clickLogin();
    m_dialog->slotConnected();
    QVERIFY(!m_dialog->isVisible());
    // A widget that is merely hidden keeps its native window. Here the handle must be gone and the
    // created flag cleared, so the window has been destroyed while the widget and its contents
    // live on.
    QVERIFY(!m_dialog->windowHandle());
    QVERIFY(!m_dialog->testAttribute(Qt::WA_WState_Created));

    m_dialog->show();
    QVERIFY(m_dialog->windowHandle());
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->size(), QSize(370, 375));
    QVERIFY(child<QPushButton>("loginGreenButton")->isVisible());
    QCOMPARE(child<QStackedWidget>("loginPages")->currentIndex(), 0);
    // The form's contents belong to the widgets and not to the window, so the password is still
    // there after the window was made anew.
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), QStringLiteral("secret"));
    QCOMPARE(m_dialog->grab(header).toImage(), headerBefore);
    QCOMPARE(child<QPushButton>("loginGreenButton")->grab().toImage(), buttonBefore);
    // And it logs in again from there.
    QSignalSpy logins(m_dialog, &LoginDialog::signalLogin);
    // The spy was made after the first login, so the count of 1 is this click's alone. It also
    // shows that the button means "login" again and not "cancel".
    clickLogin();
    QCOMPARE(logins.count(), 1);
    QCOMPARE(logins.first().at(0).toString(), QStringLiteral("agent1"));
}

// A connection lost while the keyring is still storing the remembered password:
// the loss is handled after the connected slot has finished (no event loop runs
// inside it), the re-login timer runs, and the keyring's late answer neither
// stops it nor shows the main window again.
void LoginDialogTest::connectionLostWhileKeyringWrites()
{
    makeDialog();
    m_dialog->show();
    // Holding the answers keeps the write of the password open, so that the loss falls between the
    // request and its answer.
    m_credentials->setHoldAnswers(true);
    child<QComboBox>("accountBox")->setEditText("agent1");
    child<QLineEdit>("passwordEdit")->setText("secret");
    child<QCheckBox>("rememberBox")->setChecked(true);
    clickLogin();
    LoginDialog* dialog = m_dialog;
    // Queued, so the loss is handled only when an event loop runs. If slotConnected() ran one of
    // its own, the loss would be handled inside it and the timer check after it would fail.
    QMetaObject::invokeMethod(
        dialog, [dialog] { dialog->slotDisconnected(gloox::ConnIoError); }, Qt::QueuedConnection);
    m_dialog->slotConnected();
    QCOMPARE(m_hub.mainWindowShown, 1);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_dialog->isReloginTimerActive());
    // The write has been asked for and is still open, so the order the test is about really takes
    // place.
    QCOMPARE(m_credentials->pendingAnswers(), 1); // the keyring has not answered
    QCoreApplication::processEvents(); // the loss arrives
    QVERIFY(m_dialog->isReloginTimerActive());
    QCOMPARE(m_credentials->releaseAnswers(), 1); // the keyring answers
    // Lets anything that the released answer queued run before the state is checked again.
    QCoreApplication::processEvents();
    QVERIFY(m_dialog->isReloginTimerActive());
    QCOMPARE(m_hub.mainWindowShown, 1);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_credentials->passwords().value("agent1"), QString("secret"));
    QCOMPARE(m_hub.balloons, QStringList{"critical|promotion|network lost, trying to login again"});
}

// A remembered password arrives later; a newer choice or the agent's typing wins.
void LoginDialogTest::lateRememberedPassword()
{
    makeDialog({{"agent1", "one"}, {"agent2", "two"}});
    // Waits for the password of the account chosen at the start; its answer would otherwise be
    // counted with the two below.
    QVERIFY(settled());
    auto* box = child<QComboBox>("accountBox");
    auto* password = child<QLineEdit>("passwordEdit");
    m_credentials->setHoldAnswers(true);
    box->setCurrentIndex(1);
    box->setCurrentIndex(0);
    // Two choices made two requests. agent2's answer is released as well, although agent1 is
    // chosen by now, and "two" must not end up in the field.
    QCOMPARE(m_credentials->releaseAnswers(), 2);
    QCOMPARE(password->text(), QString("one")); // the latest choice
    box->setCurrentIndex(1);
    password->clear();
    // Typed key by key, because QLineEdit reports an edit by the user only for real input and not
    // for setText(). The answer for agent2 comes after it and must leave the field alone.
    QTest::keyClicks(password, "typed");
    m_credentials->releaseAnswers();
    QCOMPARE(password->text(), QString("typed"));
}

void LoginDialogTest::preselection_data()
{
    QTest::addColumn<QString>("recent");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("remember");
    // clang-format off
    QTest::newRow("exact") << "agent2" << "agent2" << "two" << true;
    // The name matches an account when letter case is ignored, so agent2 is chosen, but its
    // password is not filled in and the box stays clear.
    QTest::newRow("other letter case") << "AGENT2" << "agent2" << "" << false;
    QTest::newRow("empty") << "" << "agent1" << "" << false;
    QTest::newRow("blank") << "  " << "agent1" << "" << false;
    // An unknown name leaves the first account chosen with an empty password. The count of 2 at
    // the end of the test also shows that the name is not added to the list.
    QTest::newRow("unknown") << "agent9" << "agent1" << "" << false;
    // clang-format on
}

void LoginDialogTest::preselection()
{
    QFETCH(QString, recent);
    QFETCH(QString, current);
    QFETCH(QString, password);
    QFETCH(bool, remember);
    // Has to be written before the dialog is made, since the dialog picks its account while it
    // starts up.
    QVERIFY(writeConfigValue(userIniPath(), "recentLoginAccount", recent));
    makeDialog({{"agent1", "one"}, {"agent2", "two"}});
    QVERIFY(settled());
    QCOMPARE(child<QComboBox>("accountBox")->currentText(), current);
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), password);
    QCOMPARE(m_dialog->isRememberPasswordChecked(), remember);
    QCOMPARE(child<QComboBox>("accountBox")->count(), 2);
}

void LoginDialogTest::choosingAccountFillsPassword()
{
    makeDialog({{"agent1", "one"}, {"agent2", "two"}});
    auto* box = child<QComboBox>("accountBox");
    box->setCurrentIndex(1);
    QVERIFY(settled());
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), QString("two"));
    child<QCheckBox>("rememberBox")->setChecked(true);
    // Removed in the store itself and not through the dialog's cache, so the account stays in the
    // list while its password is gone.
    m_credentials->removePassword("agent1"); // remembered account, no password kept
    box->setCurrentIndex(0);
    QVERIFY(settled());
    // The field must be emptied. If "two" were left there, agent2's password would be sent with
    // agent1's name.
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), QString());
    QVERIFY(m_dialog->isRememberPasswordChecked());
}

void LoginDialogTest::rememberPassword_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("keyring");
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("recent");
    QTest::addColumn<int>("balloons");
    // clang-format off
    QTest::newRow("checked") << true << true << QStringList{"agent1"} << "secret" << "agent1" << 0;
    // Without the tick nothing is kept: no account, no password and no recent account.
    QTest::newRow("unchecked") << false << true << QStringList{} << "" << "" << 0;
    // Without a keyring the account and the recent name are still kept; only the password is lost,
    // and one balloon tells the agent so.
    QTest::newRow("no keyring") << true << false << QStringList{"agent1"} << "" << "agent1" << 1;
    // clang-format on
}

void LoginDialogTest::rememberPassword()
{
    QFETCH(bool, remember);
    QFETCH(bool, keyring);
    QFETCH(QStringList, accounts);
    QFETCH(QString, stored);
    QFETCH(QString, recent);
    QFETCH(int, balloons);
    makeDialog();
    // Switched off only after the dialog is made, so the failure falls on storing the password and
    // not on the start.
    m_credentials->setAvailable(keyring);
    child<QComboBox>("accountBox")->setEditText("agent1");
    child<QLineEdit>("passwordEdit")->setText("secret");
    child<QCheckBox>("rememberBox")->setChecked(remember);
    clickLogin();
    m_dialog->slotConnected();
    // The password is stored after slotConnected() has returned, so the test waits before it looks
    // at the results.
    QVERIFY(settled());
    m_credentials->setAvailable(true);
    // A second cache reads the file from disk, so the result does not come from what the dialog's
    // cache holds in memory.
    AccountsCache check(m_credentials, m_dir->filePath("data/accounts.xml"));
    check.load();
    QCOMPARE(check.accounts(), accounts);
    QCOMPARE(m_credentials->passwords().value("agent1"), stored);
    QString recentStored;
    readConfigValue(userIniPath(), "recentLoginAccount", recentStored);
    QCOMPARE(recentStored, recent);
    QCOMPARE(m_hub.balloons.size(), balloons);
    if (balloons)
        QVERIFY(m_hub.balloons.first().contains("keyring"));
    // The password never reaches the accounts file.
    QFile file(m_dir->filePath("data/accounts.xml"));
    // With nothing remembered the file may not exist, and then there is nothing to search, so a
    // failed open is not an error here.
    if (file.open(QIODevice::ReadOnly))
        QVERIFY(!file.readAll().contains("secret"));
}

void LoginDialogTest::deleteAccount_data()
{
    QTest::addColumn<bool>("answer");
    // clang-format off
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
    // clang-format on
}

void LoginDialogTest::deleteAccount()
{
    QFETCH(bool, answer);
    makeDialog({{"agent1", "one"}, {"agent2", "two"}});
    auto* box = child<QComboBox>("accountBox");
    auto* delegate = qobject_cast<AccountComboBoxDelegate*>(box->itemDelegate());
    QVERIFY(delegate);
    m_hub.answers = {answer};
    QVERIFY(settled());
    // Sends the delegate's signal for row 0, agent1, instead of clicking on the mark; where a
    // click counts as a hit is covered by deleteMarkHitTest.
    emit delegate->signalDeleteAccountItem(box->model()->index(0, 0));
    QVERIFY(settled());
    // The trailing "no" is the default button as the hub records it: pressing Return by mistake
    // must not delete an account.
    QCOMPARE(m_hub.questions, QStringList{"promotion|are you sure to delete account agent1 ?|no"});
    QCOMPARE(box->count(), answer ? 1 : 2);
    AccountsCache check(m_credentials, m_dir->filePath("data/accounts.xml"));
    check.load();
    QCOMPARE(check.accounts(), answer ? QStringList{"agent2"} : QStringList({"agent1", "agent2"}));
    if (answer) {
        // The account that became current filled the password.
        QCOMPARE(box->currentText(), QString("agent2"));
        // agent1 was current and its row is gone, so the choice moved to agent2. settled() above
        // gave the keyring time to deliver the password.
        QCOMPARE(child<QLineEdit>("passwordEdit")->text(), QString("two"));
    }
}

void LoginDialogTest::autoRunBox()
{
    makeDialog();
    auto* box = child<QCheckBox>("autoRunBox");
    const QString entryPath = autoRunRegistryKey();
    QVERIFY(entryPath.endsWith("autostart/velmora.desktop"));
    // The rest of the test is about this file appearing and going away, so it must not be there at
    // the start.
    QVERIFY(!QFile::exists(entryPath));

    m_hub.answers = {false};
    box->setChecked(true);
    // A refused question has to undo the tick, or the box would claim an entry that was not
    // written. The stored value must be "0" as well.
    QVERIFY(!box->isChecked());
    QVERIFY(!QFile::exists(entryPath));
    QString autoRun;
    readConfigValue(userIniPath(), "autoRun", autoRun);
    QCOMPARE(autoRun, QString("0"));

    m_hub.answers = {true};
    box->setChecked(true);
    QVERIFY(QFile::exists(entryPath));
    // The command is split back into its arguments and must give exactly one, the program's path,
    // so a path with spaces has to be quoted properly in the entry.
    QCOMPARE(AutoStartEntry::splitExec(AutoStartEntry::readValue(entryPath, "Exec")),
             QStringList{QCoreApplication::applicationFilePath()});
    QCOMPARE(AutoStartEntry::readValue(entryPath, "Path"), QDir::currentPath());
    readConfigValue(userIniPath(), "autoRun", autoRun);
    QCOMPARE(autoRun, QString("1"));

    // A new dialog shows the box checked; clearing it removes the entry.
    delete m_dialog;
    // The first dialog was deleted above, since makeDialog() only overwrites the pointer. The new
    // one shows the tick although nothing was clicked in it, so the state comes from what was
    // stored.
    makeDialog();
    box = child<QCheckBox>("autoRunBox");
    QVERIFY(box->isChecked());
    // No new answer is scripted for this step: clearing the box removes the entry without needing
    // a yes.
    box->setChecked(false);
    QVERIFY(!QFile::exists(entryPath));
    readConfigValue(userIniPath(), "autoRun", autoRun);
    QCOMPARE(autoRun, QString("0"));
}

void LoginDialogTest::serverAndStatusButtons()
{
    QVERIFY(writeConfigValue(userIniPath(), "ipserverenabled", "true"));
    // Both values are written before the dialog is made, so the button's first text shows that
    // they are read at the start.
    QVERIFY(writeConfigValue(userIniPath(), "loginStatus", "Invisible"));
    makeDialog();
    auto* server = m_dialog->findChild<QToolButton*>("serverButton");
    QCOMPARE(server->text(), QString::fromUtf8("IP服务器"));
    const QList<QAction*> serverActions = server->menu()->actions();
    QCOMPARE(serverActions.size(), 2);
    serverActions.at(0)->trigger();
    QCOMPARE(server->text(), QString::fromUtf8("普通服务器"));
    // Choosing the entry changes the stored setting as well as the button's text, so the next
    // start uses the chosen server.
    QVERIFY(!isIpServerEnabled());
    auto* status = m_dialog->findChild<QToolButton*>("loginStatusButton");
    const QList<QAction*> statusActions = status->menu()->actions();
    QCOMPARE(statusActions.at(0)->text(), QString("online"));
    statusActions.at(0)->trigger();
    QCOMPARE(storedLoginStatus(), QString("online"));
    statusActions.at(1)->trigger();
    // Stored in small letters, although the value written at the top of the test was "Invisible".
    QCOMPARE(storedLoginStatus(), QString("invisible"));
}

void LoginDialogTest::waitingAnimationWraps()
{
    LoadingWidget loading;
    auto* picture = loading.findChild<QLabel*>("loadingPicture");
    QCOMPARE(loading.frame(), 1);
    // The frames count from 1, so seven ticks lead from 1 to 8, the last picture. The slot is
    // called directly, which keeps the test free of the timer's pace.
    for (int tick = 0; tick < 7; ++tick)
        QVERIFY(QMetaObject::invokeMethod(&loading, "slotUpdateLoadingLabelPixmap"));
    QCOMPARE(loading.frame(), 8);
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/login/8").toImage());
    QVERIFY(QMetaObject::invokeMethod(&loading, "slotUpdateLoadingLabelPixmap"));
    // The eighth tick goes back to 1 and not to 0; the pictures are named by their frame, from
    // ":/login/1" to ":/login/8".
    QCOMPARE(loading.frame(), 1);
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/login/1").toImage());
    loading.start();
    QVERIFY(loading.isRunning());
    loading.stop();
    QVERIFY(!loading.isRunning());
    QCOMPARE(loading.frame(), 1); // stopping keeps the frame
}

void LoginDialogTest::deleteMarkHitTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("hit");
    // A row at (0, 0), 200 x 28: right edge 199, mark columns 170 to 178, rows 9 to 17.
    // clang-format off
    QTest::newRow("left edge") << QPoint(170, 9) << true;
    // The mark covers 9 x 9 pixels, both ends included: 178 - 170 + 1 = 9 and 17 - 9 + 1 = 9.
    // These two rows test opposite corners, and the four below lie one pixel outside each side.
    QTest::newRow("right edge") << QPoint(178, 17) << true;
    QTest::newRow("left of it") << QPoint(169, 12) << false;
    QTest::newRow("right of it") << QPoint(179, 12) << false;
    QTest::newRow("above") << QPoint(174, 8) << false;
    QTest::newRow("below") << QPoint(174, 18) << false;
    // clang-format on
}

void LoginDialogTest::deleteMarkHitTest()
{
    QFETCH(QPoint, point);
    QFETCH(bool, hit);
    AccountComboBoxDelegate delegate;
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem("agent1"));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 28);
    QSignalSpy deleted(&delegate, &AccountComboBoxDelegate::signalDeleteAccountItem);
    // The event is built by hand and given straight to the delegate, so no view or pop-up is
    // needed. The point is in the coordinates of option.rect, which starts at (0, 0).
    QMouseEvent press(QEvent::MouseButtonPress, point, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    delegate.editorEvent(&press, &model, option, model.index(0, 0));
    QCOMPARE(deleted.count(), hit ? 1 : 0);
    // The hint is the same 44 x 28 although the row is 200 wide, so the width of the list does not
    // come from the delegate.
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(44, 28));
}

void LoginDialogTest::demoCredentialsLogIn()
{
    // The demo's dialog is filled in and waits: the new agent sees it once and presses Return.
    qputenv("VELMORA_DEMO_ACCOUNT", "demo-agent");
    // Both variables must be set before the dialog is made, because it reads them as it is built.
    qputenv("VELMORA_DEMO_PASSWORD", "demo-password");
    makeDialog();
    qunsetenv("VELMORA_DEMO_ACCOUNT");
    // The test itself removes the account's variable just above, but not this one: the dialog has
    // to clear the password from the environment.
    QVERIFY(qgetenv("VELMORA_DEMO_PASSWORD").isEmpty()); // not passed on to children
    QSignalSpy login(m_dialog, &LoginDialog::signalLogin);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    // wait() returns false when no signal came within half a second, so the filled-in dialog does
    // not log in by itself.
    QVERIFY(!login.wait(500));
    QVERIFY(!m_dialog->isLoggingIn());
    QCOMPARE(m_dialog->findChild<QComboBox*>()->currentText(), QStringLiteral("demo-agent"));
    // The key goes to the widget that has the focus, as a real key press would. Some platforms
    // give no focus in a test, and then the dialog itself gets the key.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_dialog, Qt::Key_Return);
    QCOMPARE(login.count(), 1);
    QCOMPARE(login.first(), (QList<QVariant>{"demo-agent", "demo-password"}));
    QVERIFY(m_dialog->isLoggingIn());
}

// Creates the QApplication that the widgets need and runs the test functions in the order they are
// declared.
QTEST_MAIN(LoginDialogTest)
#include "LoginDialogTest.moc"
