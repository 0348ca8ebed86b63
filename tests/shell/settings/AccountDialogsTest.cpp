// The change-nickname and change-password dialogs over the application object and the
// fake connection: the checks before anything is sent, the literal request, and what a
// confirmed and a refused change do (hub, login field, keyring, remembered accounts).
#include "FakeHub.h"
#include "FakeShellHub.h"
#include "LogIn.h"
#include "shell/settings/AccountChangeRequest.h"
#include "shell/settings/SettingsChangeNicknameDialog.h"
#include "shell/settings/SettingsChangePasswordDialog.h"
#include "storage/AccountsCache.h"
#include "storage/MemoryCredentialStore.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using testkit::app;
using testkit::parts;
using testkit::server;
using testkit::settle;

namespace {

const char kPassword[] = "secret12"; // the password of every login here

// The server's answers to the two account changes.
std::string changeResult(const char* element, const std::string& values)
{
    // The {id} and {from} marks go to setAnswer() as plain text. A stanza handed to send() has to
    // carry the real id and address instead, as in eachDialogTakesTheAnswerToItsOwnRequest().
    return "<iq type='result' id='{id}' from='wg1@workgroup.xmpp.test' to='{from}'><" + std::string(element) +
        " xmlns='http://jabber.org/protocol/workgroup' " + values + "/></iq>";
}

// An error reply repeats the request's element without its values, followed by the stanza error.
// Callers name another condition when the expected reason depends on it: "not-allowed" is reported
// as StanzaErrorNotAllowed.
std::string changeError(const char* element, const char* condition = "not-authorized")
{
    // The first "><" in this text has to stay the end of the iq start tag:
    // eachDialogTakesTheAnswerToItsOwnRequest() cuts there to put a start tag of its own in front.
    return "<iq type='error' id='{id}' from='wg1@workgroup.xmpp.test' to='{from}'><" + std::string(element) +
        " xmlns='http://jabber.org/protocol/workgroup'/><error type='auth'><" + condition +
        " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
}

// Both values go into single-quoted attributes exactly as given, so the caller escapes them first.
// The id is '?' because the result is compared with what withoutId() returns.
std::string passwordRequest(const std::string& oldpassword, const std::string& newpassword)
{
    return "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'>"
           "<change-password xmlns='http://jabber.org/protocol/workgroup' oldpassword='" +
        oldpassword + "' newpassword='" + newpassword + "'/></iq>";
}

// A recorded box reads "title|text". The reason is either the name of the stanza error, the
// reply's own result word or a translated sentence, depending on how the change failed.
QString passwordNotChanged(const QString& reason)
{
    return QString::fromUtf8("提示|") +
        QCoreApplication::translate("SettingsChangePasswordDialog", "the password was not changed: %1").arg(reason);
}

// Same "title|text" form as for the password, but here the title goes through the dialog's
// translation too.
QString nicknameNotChanged(const QString& reason)
{
    return QCoreApplication::translate("SettingsChangeNicknameDialog", "promotion") + '|' +
        QCoreApplication::translate("SettingsChangeNicknameDialog", "the nickname was not changed: %1").arg(reason);
}

// A file that cannot be opened gives the same empty array as an empty file, so comparing two
// results shows "unchanged" but does not prove that the file exists.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// All tests share one application object and one server connection, and a login is kept from test
// to test. Qt Test runs the slots in the order declared here, with init() and cleanup() around
// each function and each data row, so a test may leave the connection down but must not rely on
// answers or passwords set by an earlier one.
class AccountDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void passwordChecks_data();
    void passwordChecks();
    void confirmedPasswordTakesEffect();
    void refusedPasswordChangesNothing_data();
    void refusedPasswordChangesNothing();
    void withoutRememberTheAccountsFileIsLeftAlone();
    void firstLoginFormRecoversAfterAnError();
    void onlyTheAskingDialogTakesTheResult();

    void nicknameChecks_data();
    void nicknameChecks();
    void refusedNicknameChangesNothing_data();
    void refusedNicknameChangesNothing();
    void eachDialogTakesTheAnswerToItsOwnRequest();

    // These end the connection; the next test logs in again.
    void nextLoginUsesTheNewPassword();
    void lostConnectionEndsTheWait();
    void theSessionsEndEmptiesBothDialogs();
    void nothingIsSentWithoutConnection();

private:
    // Types the three fields and clicks ok. It does not wait for anything, so the caller can still
    // look at the dialog in its waiting state.
    void fillAndSend(SettingsChangePasswordDialog& dialog, const QString& oldPassword, const QString& newPassword,
                     const QString& confirmation);
    std::unique_ptr<SettingsChangePasswordDialog> passwordDialog();

    // Every dialog gets this hub by reference and the tests read the boxes from it, so it has to
    // outlive the dialogs, which are locals of the tests.
    FakeShellHub m_hub;
    // Shared by the seeding cache, the cache of each password dialog and the caches opened for
    // checking, so a password stored through one is seen through the others.
    std::shared_ptr<MemoryCredentialStore> m_keyring;
    // One folder serves the whole run; init() deletes the accounts file in it, so the content does
    // not carry over between tests.
    QTemporaryDir m_folder;
    QString m_accountsFile;
};

void AccountDialogsTest::init()
{
    // Refusal is the default answer, so a test that forgets to set its own cannot change the
    // account by accident. Tests that need a confirmation or silence replace it after init().
    server().setAnswer("<change-password", changeError("change-password"));
    server().setAnswer("<change-nickname", changeError("change-nickname"));
    server().setAccount("", ""); // any password
    // Only a test that ended the connection costs a new login. If the login fails, QVERIFY leaves
    // init() and Qt Test does not run the test body.
    if (!app().isConnected())
        QVERIFY(testkit::logIn(QStringLiteral("agent1"), kPassword));
    // The password of the current login, whatever an earlier test changed it to.
    app().setPassword(kPassword);
    // Cleared after the login and setPassword() above, so that the "loginPassword" entries a test
    // counts come from its own dialog.
    parts().calls.clear();
    parts().rememberPassword = true;
    m_hub.boxes.clear();
    m_hub.balloons.clear();

    // Two remembered accounts with their passwords in the keyring.
    m_keyring = std::make_shared<MemoryCredentialStore>();
    m_keyring->setPassword("agent1", kPassword);
    m_keyring->setPassword("agent9", "other-9");
    m_accountsFile = m_folder.filePath("accounts.xml");
    // With the old file gone the seeding cache starts empty, and the list holds just the two
    // accounts added below, in that order.
    QFile::remove(m_accountsFile);
    AccountsCache seed(m_keyring, m_accountsFile);
    seed.load();
    seed.addAccount("agent9", "other-9");
    seed.addAccount("agent1", kPassword);
    // The cache's keyring work finishes later, from the event loop. Without this wait a late write
    // of the seed's "secret12" could land on top of the password a test has just changed.
    QTRY_COMPARE(seed.pendingOperations(), 0);
}

void AccountDialogsTest::cleanup()
{
    // An empty answer leaves the request unanswered; the tests that need a dialog to keep waiting
    // use the same setting.
    server().setAnswer("<change-password", "");
    server().setAnswer("<change-nickname", "");
}

std::unique_ptr<SettingsChangePasswordDialog> AccountDialogsTest::passwordDialog()
{
    // Each dialog has its own cache over the common keyring and accounts file. Two dialogs
    // therefore share stored data but no cache object.
    return std::make_unique<SettingsChangePasswordDialog>(m_hub, new AccountsCache(m_keyring, m_accountsFile));
}

void AccountDialogsTest::fillAndSend(SettingsChangePasswordDialog& dialog, const QString& oldPassword,
                                     const QString& newPassword, const QString& confirmation)
{
    // The widgets are looked up by object name, here and throughout the tests, so a renamed field
    // or button in the dialog has to be renamed here as well.
    dialog.findChild<QLineEdit*>("oldPasswordEdit")->setText(oldPassword);
    dialog.findChild<QLineEdit*>("newPasswordEdit")->setText(newPassword);
    dialog.findChild<QLineEdit*>("confirmPasswordEdit")->setText(confirmation);
    QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
}

// The checks in their order; the current password is "secret12". A row that passes every
// check is sent as typed (here the server refuses it, so nothing changes).
void AccountDialogsTest::passwordChecks_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message"); // empty: sent
    // "a1" fifty times is 100 characters and holds both a letter and a digit, so only the length
    // can decide the rows built from it: 100 is sent, and one more "b" makes 101 and is refused.
    const QString longest = QString("a1").repeated(50);
    // clang-format off
    QTest::newRow("wrong current password") << "secret13" << "abcd1234" << "abcd1234" << QString::fromUtf8("旧密码错误");
    // The current password is compared with regard to letter case.
    QTest::newRow("current password in other letter case") << "SECRET12" << "abcd1234" << "abcd1234" << QString::fromUtf8("旧密码错误");
    QTest::newRow("confirmation differs") << kPassword << "abcd1234" << "abcd1235" << QString::fromUtf8("两次输入密码不一致");
    QTest::newRow("confirmation differs in letter case") << kPassword << "abcd1234" << "ABCD1234" << QString::fromUtf8("两次输入密码不一致");
    // "abc123" has letters and digits, so its length of six is the only thing wrong with it. The
    // accepted rows start at eight characters.
    QTest::newRow("six characters") << kPassword << "abc123" << "abc123" << QString::fromUtf8("密码太短");
    // Ten characters are typed, but the blanks around do not count: six remain, and the answer is
    // the same as in the row above.
    QTest::newRow("six characters between blanks") << kPassword << "  abc123  " << "  abc123  " << QString::fromUtf8("密码太短");
    QTest::newRow("the current password") << kPassword << kPassword << kPassword << QString::fromUtf8("新密码不能跟旧密码相同");
    // Blanks around the old password do not make it a new one. The comparison is made without
    // them, although an accepted password is sent with its blanks.
    QTest::newRow("the current password between blanks") << kPassword << " secret12 " << " secret12 " << QString::fromUtf8("新密码不能跟旧密码相同");
    QTest::newRow("eight letters") << kPassword << "abcdefgh" << "abcdefgh" << QString::fromUtf8("必须同时包含数字和字母");
    QTest::newRow("eight digits") << kPassword << "12345678" << "12345678" << QString::fromUtf8("必须同时包含数字和字母");
    // Six Chinese characters and two digits make eight, so the length passes. The refusal shows
    // that only other letters than these satisfy the letter rule.
    QTest::newRow("Chinese letters and digits") << kPassword << QString::fromUtf8("密码密码密码12") << QString::fromUtf8("密码密码密码12") << QString::fromUtf8("必须同时包含数字和字母");
    // Too long has no message of its own: it gives the text about letters and digits, even though
    // this password contains both.
    QTest::newRow("101 characters") << kPassword << longest + "b" << longest + "b" << QString::fromUtf8("必须同时包含数字和字母");
    QTest::newRow("100 characters") << kPassword << longest << longest << "";
    // The trailing blanks are left out for the checks but not for the request, which carries all
    // ten characters.
    QTest::newRow("eight and trailing blanks, sent with them") << kPassword << "abcd1234  " << "abcd1234  " << "";
    QTest::newRow("capital letters and digits") << kPassword << "ABCD1234" << "ABCD1234" << "";
    // Eight characters with a letter and a digit, so it passes; the others would break the XML
    // attribute if they were sent unescaped.
    QTest::newRow("markup characters") << kPassword << "a1<b>&'\"" << "a1<b>&'\"" << "";
    // clang-format on
}

void AccountDialogsTest::passwordChecks()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    // The rule is first asked directly, without a window, then the same row goes through the
    // dialog. A failure here points to the rule, one further down to the dialog.
    QCOMPARE(SettingsChangePasswordDialog::passwordProblem(oldPassword, newPassword, confirmation, kPassword), message);

    auto dialog = passwordDialog();
    dialog->showDialog();
    // Taken before the click and given to waitForSent() as the starting point, so that requests of
    // earlier rows on the same connection are not mistaken for this one.
    const std::size_t before = server().sentCount();
    fillAndSend(*dialog, oldPassword, newPassword, confirmation);
    if (!message.isEmpty()) {
        QCOMPARE(m_hub.boxes, QStringList(QString::fromUtf8("提示|") + message));
        QVERIFY(!dialog->isWaitingForResult());
        QVERIFY(settle()); // a request would be on the wire before the marker
        // With a timeout of 0 this only looks at what has already arrived, which is enough after
        // settle().
        QVERIFY(server().waitForSent("<change-password", 0, before).empty());
        return;
    }
    const std::string sent = server().waitForSent("<change-password", 5000, before);
    // toHtmlEscaped() handles <, >, & and the double quote but leaves the apostrophe, which would
    // end the single-quoted attribute. For the markup row the expected value becomes
    // a1&lt;b&gt;&amp;&apos;&quot;.
    QString escaped = newPassword.toHtmlEscaped();
    escaped.replace("&quot;", "&quot;").replace("'", "&apos;");
    QCOMPARE(QString::fromStdString(hubtesting::FakeServer::withoutId(sent)),
             QString::fromStdString(passwordRequest(kPassword, escaped.toStdString())));
    // Waiting here also keeps the dialog alive until its answer is in, so the reply does not reach
    // into the next row.
    QTRY_COMPARE(m_hub.boxes.size(), 1); // the server's refusal
}

// Confirmed: the login dialog's field and the hub take the new password (the next login
// uses it), the keyring holds it for the account, the other remembered account stays.
void AccountDialogsTest::confirmedPasswordTakesEffect()
{
    server().setAnswer(
        "<change-password",
        changeResult("change-password", "oldpassword='secret12' newpassword='n3w pass9' result='success'"));
    auto dialog = passwordDialog();
    dialog->showDialog();
    const std::size_t before = server().sentCount();
    fillAndSend(*dialog, kPassword, "n3w pass9", "n3w pass9");
    // Checked straight after the click, because the confirmation ends the waiting and enables the
    // button again, as the end of this test shows.
    QVERIFY(dialog->isWaitingForResult());
    QVERIFY(!dialog->findChild<QPushButton*>("okButton")->isEnabled());
    QCOMPARE(hubtesting::FakeServer::withoutId(server().waitForSent("<change-password", 5000, before)),
             passwordRequest(kPassword, "n3w pass9"));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(app().password(), QString("n3w pass9"));
    // Exactly one entry: the login field is told once.
    QCOMPARE(parts().callsStartingWith("loginPassword"), QStringList("loginPassword n3w pass9"));
    // The keyring is written after the dialog has closed or while it closes, so this one needs a
    // retry where the application's password does not.
    QTRY_COMPARE(m_keyring->passwords().value("agent1"), QString("n3w pass9"));
    QCOMPARE(m_keyring->passwords().value("agent9"), QString("other-9"));
    // A new cache reads the file from disk, so this sees what was stored and not what the dialog's
    // cache holds in memory. The order is still that of init(): a changed password does not move
    // its account.
    AccountsCache accounts(m_keyring, m_accountsFile);
    QVERIFY(accounts.load());
    QCOMPARE(accounts.accounts(), QStringList({"agent9", "agent1"}));
    QVERIFY(!fileBytes(m_accountsFile).contains("n3w"));
    QCOMPARE(m_hub.boxes, QStringList());
    QVERIFY(dialog->findChild<QPushButton*>("okButton")->isEnabled());
    QCOMPARE(dialog->findChild<QLineEdit*>("newPasswordEdit")->text(), QString());
}

// Two nickname dialogs wait at once; the second's request is refused first: only the second
// reports it, and the first's confirmation, later, is the first's alone.
void AccountDialogsTest::eachDialogTakesTheAnswerToItsOwnRequest()
{
    server().setAnswer("<change-nickname", ""); // answered below, one by one
    std::string ids[2];
    std::unique_ptr<SettingsChangeNicknameDialog> dialogs[2];
    for (int i = 0; i < 2; ++i) {
        dialogs[i] = std::make_unique<SettingsChangeNicknameDialog>(m_hub);
        dialogs[i]->showDialog();
        dialogs[i]->findChild<QLineEdit*>("nicknameEdit")->setText(i == 0 ? "First" : "Second");
        const std::size_t before = server().sentCount();
        QTest::mouseClick(dialogs[i]->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        // The starting point is taken anew for each dialog, so the second round finds the second
        // request and not the first one again.
        ids[i] = server().attribute(server().waitForSent("<change-nickname", 5000, before), "id");
    }
    QVERIFY(!ids[0].empty() && ids[0] != ids[1]);
    const std::string error = changeError("change-nickname");
    // The search stops at the ">" of the iq start tag, and +1 skips it, so the rest begins with
    // "<change-nickname". The new start tag carries the second request's real id, by which the
    // dialogs tell the replies apart.
    server().send("<iq type='error' id='" + ids[1] + "' from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc'>" +
                  error.substr(error.find("><") + 1));
    QTRY_COMPARE(m_hub.boxes.size(), 1);
    QVERIFY(!dialogs[1]->isWaitingForResult());
    QVERIFY(dialogs[0]->isWaitingForResult());

    server().send("<iq type='result' id='" + ids[0] + "' from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc'>" +
                  "<change-nickname xmlns='http://jabber.org/protocol/workgroup' nickname='First' result='success'/>"
                  "</iq>");
    // The refused dialog stays open and the box count stays at one: a confirmation closes its
    // dialog without a box.
    QTRY_VERIFY(!dialogs[0]->isVisible());
    QCOMPARE(app().nickname(), QString("First"));
    QVERIFY(dialogs[1]->isVisible());
    QCOMPARE(m_hub.boxes.size(), 1);
}

// The hub's password is the one the next login sends.
void AccountDialogsTest::nextLoginUsesTheNewPassword()
{
    server().setAnswer("<change-password", changeResult("change-password", "result='success'"));
    auto dialog = passwordDialog();
    dialog->showDialog();
    fillAndSend(*dialog, kPassword, "n3w pass9", "n3w pass9");
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 15000);
    QVERIFY(testkit::logOut());
    // From here the server accepts only this pair, so a login with the old password would fail.
    // The next init() goes back to any password.
    server().setAccount("agent1", "n3w pass9");
    const int logins = server().connectionCount();
    const std::size_t before = server().sentCount();
    // Name and password are read from the application object on purpose; a literal here would pass
    // even if the change had never reached it.
    app().slotLogin(app().username(), app().password());
    QVERIFY(server().waitForLogin(logins + 1, 15000));
    // SASL PLAIN is an empty authorization id, NUL, the user name, NUL and the password, in
    // Base64. The length is given because a NUL would otherwise end the string: 1 + 6 + 1 + 9 = 17
    // bytes.
    QCOMPARE(QString::fromStdString(server().waitForSent("<auth", 0, before)),
             QString::fromStdString(std::string("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>") +
                                    QByteArray("\0agent1\0n3w pass9", 17).toBase64().toStdString() + "</auth>"));
    QTRY_VERIFY_WITH_TIMEOUT(app().isConnected(), 15000);
}

void AccountDialogsTest::refusedPasswordChangesNothing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("error reply") << QString::fromStdString(changeError("change-password")) << "StanzaErrorNotAuthorized";
    // An iq of type 'result' is not yet a success: the result attribute decides, and its word
    // becomes the reason in the box. For the error reply the reason is the name of the stanza
    // error.
    QTest::newRow("result that says it failed") << QString::fromStdString(changeResult("change-password", "oldpassword='secret12' newpassword='abcd1234' result='fail'")) << "fail";
    // clang-format on
}

// Refused: a box, the dialog open and ready again; the hub, the login field, the keyring
// and the accounts file as they were.
void AccountDialogsTest::refusedPasswordChangesNothing()
{
    QFETCH(QString, answer);
    QFETCH(QString, reason);
    server().setAnswer("<change-password", answer.toStdString());
    // Read after init() has seeded the file, so it is the state with both accounts.
    const QByteArray accountsBefore = fileBytes(m_accountsFile);
    auto dialog = passwordDialog();
    dialog->showDialog();
    fillAndSend(*dialog, kPassword, "abcd1234", "abcd1234");
    QTRY_COMPARE(m_hub.boxes, QStringList(passwordNotChanged(reason)));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isWaitingForResult());
    QVERIFY(dialog->findChild<QPushButton*>("okButton")->isEnabled());
    QCOMPARE(app().password(), QString(kPassword));
    QCOMPARE(parts().callsStartingWith("loginPassword"), QStringList());
    QTRY_COMPARE(m_keyring->pendingAnswers(), 0); // a keyring write would have been answered by now
    QCOMPARE(m_keyring->passwords().value("agent1"), QString(kPassword));
    QCOMPARE(fileBytes(m_accountsFile), accountsBefore);
}

// With "remember" off the change still counts for the running session, but the keyring keeps the
// old password and the file stays byte for byte the same.
void AccountDialogsTest::withoutRememberTheAccountsFileIsLeftAlone()
{
    parts().rememberPassword = false;
    server().setAnswer("<change-password", changeResult("change-password", "result='success'"));
    const QByteArray accountsBefore = fileBytes(m_accountsFile);
    auto dialog = passwordDialog();
    dialog->showDialog();
    fillAndSend(*dialog, kPassword, "abcd1234", "abcd1234");
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(app().password(), QString("abcd1234"));
    QTRY_COMPARE(m_keyring->pendingAnswers(), 0);
    QCOMPARE(m_keyring->passwords().value("agent1"), QString(kPassword));
    QCOMPARE(fileBytes(m_accountsFile), accountsBefore);
}

// The first-login form has no cancel and no title-bar buttons and cannot be closed; after
// the server refuses, the agent can try again, and a confirmed change closes it.
void AccountDialogsTest::firstLoginFormRecoversAfterAnError()
{
    auto dialog = passwordDialog();
    dialog->showForFirstLogin();
    QVERIFY(dialog->isFirstLoginForm());
    QVERIFY(!dialog->findChild<QPushButton*>("cancelButton")->isVisible());
    QVERIFY(!dialog->findChild<QWidget*>("dialogCloseButton")->isVisible());
    QVERIFY(!dialog->findChild<QWidget*>("dialogMinButton")->isVisible());
    // Both ways of closing are tried in a row, the window's close() and the Escape key; neither
    // may hide the form.
    dialog->close();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());

    // The default answer of init() refuses this first attempt.
    fillAndSend(*dialog, kPassword, "first1234", "first1234");
    QTRY_COMPARE(m_hub.boxes.size(), 1);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->findChild<QPushButton*>("okButton")->isEnabled());

    server().setAnswer("<change-password", changeResult("change-password", "result='success'"));
    // Nothing is typed again: the fields kept their text after the refusal, so a second click
    // sends "first1234" once more.
    QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(app().password(), QString("first1234"));
    // The profile page's form again has its buttons.
    dialog->showDialog();
    QVERIFY(dialog->findChild<QPushButton*>("cancelButton")->isVisible());
    dialog->close();
    QVERIFY(!dialog->isVisible());
}

// Every dialog hears every reply; only the one that sent the request acts on it.
void AccountDialogsTest::onlyTheAskingDialogTakesTheResult()
{
    server().setAnswer("<change-password", changeResult("change-password", "result='success'"));
    auto asking = passwordDialog();
    auto other = passwordDialog();
    asking->showDialog();
    other->showDialog();
    fillAndSend(*asking, kPassword, "abcd1234", "abcd1234");
    QTRY_VERIFY(!asking->isVisible());
    QVERIFY(other->isVisible());
    // The second dialog would have added another entry if it had acted on the reply too.
    QCOMPARE(parts().callsStartingWith("loginPassword").size(), 1);
    QCOMPARE(m_hub.boxes, QStringList());
}

void AccountDialogsTest::lostConnectionEndsTheWait()
{
    // Replaces the refusal set by init(), which would end the wait before the connection is
    // dropped.
    server().setAnswer("<change-password", "");
    auto dialog = passwordDialog();
    dialog->showDialog();
    const std::size_t before = server().sentCount();
    fillAndSend(*dialog, kPassword, "abcd1234", "abcd1234");
    // The request has to be out before the connection goes; otherwise this would test sending
    // without a connection.
    QVERIFY(!server().waitForSent("<change-password", 5000, before).empty());
    // Cancel while waiting: ok stays disabled until the outcome.
    QTest::mouseClick(dialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    QVERIFY(!dialog->findChild<QPushButton*>("okButton")->isEnabled());
    server().dropConnection();
    // The box appears although the dialog was cancelled: cancelling does not withdraw a request
    // that is already sent.
    QTRY_COMPARE(m_hub.boxes,
                 QStringList(passwordNotChanged(
                     QCoreApplication::translate("AccountChangeRequest", "the connection to the server was lost"))));
    QVERIFY(dialog->findChild<QPushButton*>("okButton")->isEnabled());
    QCOMPARE(app().password(), QString(kPassword));
}

// A change of account while both dialogs wait for their answers: nothing typed stays for the next
// agent, and "ok" works again (the requests went with the session, unanswered).
void AccountDialogsTest::theSessionsEndEmptiesBothDialogs()
{
    server().setAnswer("<change-password", "");
    server().setAnswer("<change-nickname", "");
    auto password = passwordDialog();
    password->showDialog();
    fillAndSend(*password, kPassword, "abcd1234", "abcd1234");
    SettingsChangeNicknameDialog nickname(m_hub);
    nickname.showDialog();
    nickname.findChild<QLineEdit*>("nicknameEdit")->setText("Left behind");
    QTest::mouseClick(nickname.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(password->isWaitingForResult());
    QVERIFY(nickname.isWaitingForResult());

    // The signal is emitted by hand while the connection stays up, so it alone has to end the
    // waiting. The dialogs react within the emit, hence the checks below without a retry.
    emit app().signalAgentSessionEnded();
    QVERIFY(!password->isWaitingForResult());
    QVERIFY(!nickname.isWaitingForResult());
    for (const char* edit : {"oldPasswordEdit", "newPasswordEdit", "confirmPasswordEdit"})
        QCOMPARE(password->findChild<QLineEdit*>(edit)->text(), QString());
    QCOMPARE(nickname.findChild<QLineEdit*>("nicknameEdit")->text(), QString());
    QVERIFY(password->findChild<QPushButton*>("okButton")->isEnabled());
    QVERIFY(nickname.findChild<QPushButton*>("okButton")->isEnabled());
    // Unlike a lost connection, the end of the session is silent.
    QCOMPARE(m_hub.boxes, QStringList());
}

void AccountDialogsTest::nothingIsSentWithoutConnection()
{
    QVERIFY(testkit::logOut());
    auto dialog = passwordDialog();
    dialog->showDialog();
    fillAndSend(*dialog, kPassword, "abcd1234", "abcd1234");
    // Compared without a retry: the dialog notices the state during the click itself and never
    // starts to wait.
    QCOMPARE(m_hub.boxes, QStringList(passwordNotChanged(AccountChangeRequest::notConnectedText())));
    QVERIFY(!dialog->isWaitingForResult());
    QVERIFY(dialog->findChild<QPushButton*>("okButton")->isEnabled());
}

void AccountDialogsTest::nicknameChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentAttribute"); // empty: nothing sent
    // clang-format off
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks only") << "   " << "";
    // Blanks alone count as empty, but blanks around a name belong to it and are sent.
    QTest::newRow("blanks around, sent with them") << "  Lily " << "nickname='  Lily '";
    QTest::newRow("Chinese") << QString::fromUtf8("李雷") << QString::fromUtf8("nickname='李雷'");
    // The apostrophe has to arrive as &apos; since the attribute stands in single quotes.
    QTest::newRow("markup") << "<b>Tom</b>&'" << "nickname='&lt;b&gt;Tom&lt;/b&gt;&amp;&apos;'";
    // clang-format on
}

// A confirmed change: the reply's nickname is the agent's own and the profile hears it.
void AccountDialogsTest::nicknameChecks()
{
    QFETCH(QString, typed);
    QFETCH(QString, sentAttribute);
    // The confirmed name differs from every typed one, so the checks at the end can tell the
    // reply's nickname from the text in the field.
    server().setAnswer("<change-nickname", changeResult("change-nickname", "nickname='Confirmed' result='success'"));
    SettingsChangeNicknameDialog dialog(m_hub);
    QSignalSpy changed(&dialog, &SettingsChangeNicknameDialog::signalChanageNickname);
    dialog.showDialog();
    // The dialog opens with the current nickname filled in; the test then overwrites it.
    QCOMPARE(dialog.findChild<QLineEdit*>("nicknameEdit")->text(), app().nickname());
    const QString before = app().nickname();
    const std::size_t sentBefore = server().sentCount();
    dialog.findChild<QLineEdit*>("nicknameEdit")->setText(typed);
    QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    if (sentAttribute.isEmpty()) {
        QVERIFY(!dialog.isWaitingForResult());
        QVERIFY(settle()); // a request would be on the wire before the marker
        QVERIFY(server().waitForSent("<change-nickname", 0, sentBefore).empty());
        // An empty nickname is dropped without a box, whereas a refused password always says why.
        QCOMPARE(m_hub.boxes, QStringList());
        QCOMPARE(app().nickname(), before);
        return;
    }
    QCOMPARE(QString::fromStdString(
                 hubtesting::FakeServer::withoutId(server().waitForSent("<change-nickname", 5000, sentBefore))),
             "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'>"
             "<change-nickname xmlns='http://jabber.org/protocol/workgroup' " +
                 sentAttribute + "/></iq>");
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 15000);
    QCOMPARE(changed.first().first().toString(), QString("Confirmed"));
    QCOMPARE(app().nickname(), QString("Confirmed"));
    QVERIFY(!dialog.isVisible());
}

void AccountDialogsTest::refusedNicknameChangesNothing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("error reply") << QString::fromStdString(changeError("change-nickname", "not-allowed")) << "StanzaErrorNotAllowed";
    // The failed reply still carries a nickname, which must not be taken over.
    QTest::newRow("result that says it failed") << QString::fromStdString(changeResult("change-nickname", "nickname='Lily' result='failure'")) << "failure";
    // clang-format on
}

void AccountDialogsTest::refusedNicknameChangesNothing()
{
    QFETCH(QString, answer);
    QFETCH(QString, reason);
    server().setAnswer("<change-nickname", answer.toStdString());
    SettingsChangeNicknameDialog dialog(m_hub);
    QSignalSpy changed(&dialog, &SettingsChangeNicknameDialog::signalChanageNickname);
    dialog.showDialog();
    const QString before = app().nickname();
    dialog.findChild<QLineEdit*>("nicknameEdit")->setText("Lily");
    QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QTRY_COMPARE(m_hub.boxes, QStringList(nicknameNotChanged(reason)));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QPushButton*>("okButton")->isEnabled());
    QCOMPARE(app().nickname(), before);
    // The profile page listens to this signal, so a refused name that was announced would show up
    // in its label.
    QCOMPARE(changed.count(), 0);
}

// The test class is declared in this .cpp file, so its moc output is included at the end, after
// the class it refers to.
int main(int argc, char** argv)
{
    return testkit::runFakeHubTest<AccountDialogsTest>(argc, argv);
}

#include "AccountDialogsTest.moc"
