// The auto-answer menu and its text dialog against the real application object over
// the fake connection: what each choice stores and shows, the self-defined text (a
// Chinese text through the settings file's GB18030), and what the next visitor
// message gets back on the wire.
#include "support/ShellOverFakeServer.h"

#include "shell/AutoAnswerDialog.h"
#include "shell/MainWindow.h"
#include "hub/MessageKind.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextEdit>
#include <QToolButton>

using namespace shelltest;

namespace {

// Reads the settings file anew on each call, so a check sees what was really written and not what
// the window holds in memory.
QString stored(const char* key)
{
    QString value;
    readConfigValue("./user.ini", QLatin1String(key), value);
    return value;
}

QToolButton* answerButton()
{
    return shell().mainWindow()->findChild<QToolButton*>("autoAnswerButton");
}

// Separators are skipped, so the indexes differ from the menu's own: the self-defined entry is
// entries()[5], although the separator before it makes it the seventh action of the menu.
QList<QAction*> entries()
{
    QList<QAction*> checkable;
    for (QAction* action : answerButton()->menu()->actions())
        if (!action->isSeparator())
            checkable << action;
    return checkable;
}

// The texts of the checked entries.
QStringList checked()
{
    QStringList texts;
    for (QAction* action : entries())
        if (action->isChecked())
            texts << action->text();
    return texts;
}

// Finds the dialog whether it is visible or hidden, and gives null if none exists yet. The tests
// check visibility separately for that reason.
AutoAnswerDialog* dialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<AutoAnswerDialog*>(widget))
            return found;
    return nullptr;
}

// Raised before use, so the ids run S1, S2 and so on, and no two messages sent by answersTo share
// one.
int visitorMessage = 0;

// What the store holds as sent by the agent to this visitor (the JID's user part).
QStringList sentRows(const QString& visitor)
{
    QStringList contents;
    // Rows with another issend value are skipped, so the visitor's own messages do not appear in
    // the result.
    for (const MessageTableRow& row : app().databaseManager()->chatHistory(visitor))
        if (row.issend == QLatin1String("1"))
            contents << row.content;
    return contents;
}

// A visitor's message from the server; returns the messages the workstation sent to
// visitors in reply (bodies): waits for the first when one is expected, then a moment longer, so
// that one too many would show.
QStringList answersTo(const QString& body, bool expected)
{
    // The mark is taken before sending, so the waits and the final search see only newer stanzas
    // and an answer to an earlier message cannot satisfy them.
    const std::size_t before = server().sentCount();
    const QString id = QString("S%1").arg(++visitorMessage);
    server().send(QString("<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='%1'>"
                          "<subject>Ann</subject><body>%2</body></message>")
                      .arg(id, body)
                      .toStdString());
    server().waitForSent("<message-ack", 5000, before);
    // Waits up to ten seconds for an expected answer. When none is expected this wait would only
    // cost time, and the markers that follow give a stray answer its chance to show.
    if (expected)
        server().waitForSent("<thread>agent2</thread>", 10000, before);
    // The message is handed over; an answer it makes goes out before settle's marker.
    if (!readAll() || !settle())
        return {QStringLiteral("(the markers did not come back)")};
    QStringList bodies;
    for (const std::string& stanza : sentSince(before, "<thread>agent2</thread>")) {
        const QRegularExpressionMatch match =
            QRegularExpression("<body>(.*)</body>").match(QString::fromStdString(stanza));
        // A stanza without a body still adds an empty entry, so it counts as one answer too many
        // and fails the comparison. The captured text is not unescaped.
        bodies << match.captured(1);
    }
    return bodies;
}

} // namespace

// The tests share one login, one settings file and one window, and QtTest runs them in the order
// declared. startsWithoutAutoAnswer has to come before the tests that make choices; the later ones
// set the values they depend on themselves.
class AutoAnswerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithoutAutoAnswer();
    void choices_data();
    void choices();
    void choosingTheCheckedEntryAgainKeepsIt();
    void selfDefinedText();
    void cancelKeepsThePreviousChoice();
    void blankTextDoesNothing();
    void restores_data();
    void restores();
    void answersTheNextVisitorMessage_data();
    void answersTheNextVisitorMessage();
    void answerOnTheWire();
    void noAnswerWhileTheAgentIsNotKnown();
};

// The login comes first, then the window is shown with its stored status, the same call restores()
// uses to bring a stored choice back.
void AutoAnswerTest::initTestCase()
{
    QVERIFY(logIn());
    shell().mainWindow()->showAndRestoreStatus();
}

// No test has made a choice yet, so this is the starting state: code 5, with only its own entry
// checked.
void AutoAnswerTest::startsWithoutAutoAnswer()
{
    QCOMPARE(stored("autoAnswer"), QString("5"));
    QCOMPARE(answerButton()->text(), mw("no auto answer"));
    QCOMPARE(checked(), QStringList{mw("no auto answer")});
    QStringList texts;
    for (QAction* action : answerButton()->menu()->actions())
        texts << (action->isSeparator() ? QString("-") : action->text());
    // The order matters beyond looks: the other tests pick entries by position, with the presets
    // at 0 to 4 and the self-defined text at 5.
    QCOMPARE(texts,
             (QStringList{mw("out for eat, please wait"), mw("far away from computer, please wait"),
                          mw("will be back soon"), mw("on the phone"), mw("no auto answer"), "-", mw("self define")}));
}

// For the presets the stored code is the position plus one: position 0 stores 1 and position 4
// stores 5. The self-defined entry is left out because it opens a dialog and stores nothing until
// confirmed.
void AutoAnswerTest::choices_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("out for eat") << 0 << "1" << mw("out for eat, please wait");
    QTest::newRow("far away") << 1 << "2" << mw("far away from computer, please wait");
    QTest::newRow("back soon") << 2 << "3" << mw("will be back soon");
    QTest::newRow("on the phone") << 3 << "4" << mw("on the phone");
    QTest::newRow("none") << 4 << "5" << mw("no auto answer");
    // clang-format on
}

void AutoAnswerTest::choices()
{
    QFETCH(int, entry);
    QFETCH(QString, code);
    QFETCH(QString, text);
    entries()[entry]->trigger();
    QCOMPARE(stored("autoAnswer"), code);
    QCOMPARE(answerButton()->text(), text);
    // Comparing the whole list also proves that the entry checked before has lost its mark.
    QCOMPARE(checked(), QStringList{text});
}

// Triggering a checkable action that is already checked would normally uncheck it. The test
// demands that the entry stays checked and that its code is stored again.
void AutoAnswerTest::choosingTheCheckedEntryAgainKeepsIt()
{
    entries()[3]->trigger();
    QVERIFY(writeConfigValue("./user.ini", "autoAnswer", "9")); // changed behind its back
    // Had the second choice been ignored because the entry was already checked, the file would
    // still hold 9. It must hold 4 again.
    entries()[3]->trigger();
    QCOMPARE(stored("autoAnswer"), QString("4"));
    QCOMPARE(checked(), QStringList{mw("on the phone")});
}

void AutoAnswerTest::selfDefinedText()
{
    // A known earlier choice, code 2, gives the checks made while the dialog is open a definite
    // value to compare with.
    entries()[1]->trigger();
    // The trigger has to return with the dialog still open, since the test goes on to type and
    // click from here.
    entries()[5]->trigger();
    AutoAnswerDialog* textDialog = dialog();
    QVERIFY(textDialog && textDialog->isVisible());
    // Nothing changes before the dialog confirms.
    QCOMPARE(stored("autoAnswer"), QString("2"));
    QCOMPARE(checked(), QStringList{mw("far away from computer, please wait")});

    // Two leading blanks and one trailing blank show whether the text is trimmed anywhere on its
    // way to the file, the tooltip or the visitor. The Chinese part tests the encoding.
    const QString text = QString::fromUtf8("  稍等，马上回来 ");
    textDialog->textEdit()->setPlainText(text);
    QTest::mouseClick(textDialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(!textDialog->isVisible());
    QCOMPARE(stored("autoAnswer"), QString("6"));
    QCOMPARE(stored("autoAnswerSelfDefineText"), text); // as typed, blanks kept
    QCOMPARE(answerButton()->toolTip(), text);
    QCOMPARE(checked(), QStringList{mw("self define")});
    // On disk in GB18030.
    QFile file("./user.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Looks for the text without its outer blanks, so the check depends on the encoding alone. The
    // next line rules out UTF-8, in which the same characters have different bytes.
    QVERIFY(bytes.contains(QTextCodec::codecForName("GB18030")->fromUnicode(QString::fromUtf8("稍等，马上回来"))));
    QVERIFY(!bytes.contains(QString::fromUtf8("稍等").toUtf8()));
    // The next visitor message gets it back, unchanged.
    QCOMPARE(answersTo("hello", true), QStringList{text});
}

void AutoAnswerTest::cancelKeepsThePreviousChoice()
{
    // Code 3 is stored before the dialog opens, so after the cancel the file, the checked entry
    // and the button must all still show that choice.
    entries()[2]->trigger();
    entries()[5]->trigger();
    AutoAnswerDialog* textDialog = dialog();
    textDialog->textEdit()->setPlainText("something else");
    QTest::mouseClick(textDialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    QVERIFY(!textDialog->isVisible());
    QCOMPARE(stored("autoAnswer"), QString("3"));
    QCOMPARE(checked(), QStringList{mw("will be back soon")});
    QCOMPARE(answerButton()->text(), mw("will be back soon"));
}

// Text of blanks, line breaks and tabs alone counts as empty: OK leaves the dialog open, and
// neither the choice nor the stored text changes.
void AutoAnswerTest::blankTextDoesNothing()
{
    entries()[0]->trigger();
    entries()[5]->trigger();
    AutoAnswerDialog* textDialog = dialog();
    // An earlier test has already stored a text, so the value is read here and compared afterwards
    // instead of being expected empty.
    const QString before = stored("autoAnswerSelfDefineText");
    textDialog->textEdit()->setPlainText(" \n\t ");
    QTest::mouseClick(textDialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(textDialog->isVisible());
    QCOMPARE(stored("autoAnswer"), QString("1"));
    QCOMPARE(stored("autoAnswerSelfDefineText"), before);
    // Closed by hand because the refused OK left it open; otherwise it would still be on screen
    // during the tests that follow.
    textDialog->close();
}

// The button text and the checked entry are separate columns because they can differ: code 6 shows
// the agent's own text but checks the self-defined entry, and an unknown code shows "none" but
// checks "no auto answer".
void AutoAnswerTest::restores_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("checkedEntry");
    // clang-format off
    QTest::newRow("1") << "1" << mw("out for eat, please wait") << mw("out for eat, please wait");
    QTest::newRow("4") << "4" << mw("on the phone") << mw("on the phone");
    QTest::newRow("5") << "5" << mw("no auto answer") << mw("no auto answer");
    QTest::newRow("6") << "6" << "my own text" << mw("self define");
    QTest::newRow("7") << "7" << mw("none") << mw("no auto answer");
    QTest::newRow("empty") << "" << mw("none") << mw("no auto answer");
    // The code is taken as a whole: 14 must not pass for 1 because of its first digit.
    QTest::newRow("two digits") << "14" << mw("none") << mw("no auto answer");
    // clang-format on
}

void AutoAnswerTest::restores()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, checkedEntry);
    // Written for every row, although only code 6 shows it. The other rows thereby prove that a
    // stored text does not displace a preset.
    QVERIFY(writeConfigValue("./user.ini", "autoAnswerSelfDefineText", "my own text"));
    QVERIFY(writeConfigValue("./user.ini", "autoAnswer", code));
    // Writing the file does not change the window by itself; this call makes it read the stored
    // choice.
    shell().mainWindow()->showAndRestoreStatus();
    QCOMPARE(answerButton()->text(), text);
    QCOMPARE(checked(), QStringList{checkedEntry});
}

// An empty answer list has two uses: it is the expected result, and it tells the test not to wait
// for an answer.
void AutoAnswerTest::answersTheNextVisitorMessage_data()
{
    QTest::addColumn<QString>("loginStatus");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("answers");
    const QStringList phone{mw("on the phone")};
    // clang-format off
    QTest::newRow("online, on the phone") << "online" << "4" << "hello" << phone;
    QTest::newRow("Online in capitals") << "ONLINE" << "4" << "hello" << phone;
    QTest::newRow("online, none") << "online" << "5" << "hello" << QStringList{};
    QTest::newRow("online, junk code") << "online" << "8" << "hello" << QStringList{};
    QTest::newRow("leave seat, on the phone") << "leaveseat" << "4" << "hello" << QStringList{};
    // Notices are not all treated alike: the visitor's arrival and the automatic close get an
    // answer, while leaving, closing and rating do not.
    QTest::newRow("arrival notice answered") << "online" << "1" << "system_info:visitor_join_chat_session" << QStringList{mw("out for eat, please wait")};
    QTest::newRow("visitor left: no answer") << "online" << "4" << "system_info:visitor_leave_chat_session" << QStringList{};
    QTest::newRow("visitor closed: no answer") << "online" << "4" << "system_info:visitor_close_chat_session" << QStringList{};
    QTest::newRow("visitor rated: no answer") << "online" << "4" << "system_info:visitor_rated" << QStringList{};
    QTest::newRow("automatic close answered") << "online" << "4" << "system_info:auto_close_chat_session" << phone;
    QTest::newRow("self defined") << "online" << "6" << "hi" << QStringList{"my own text"};
    // clang-format on
}

void AutoAnswerTest::answersTheNextVisitorMessage()
{
    QFETCH(QString, loginStatus);
    QFETCH(QString, code);
    QFETCH(QString, body);
    QFETCH(QStringList, answers);
    // The values go to the file only and the window is not asked to restore them, so the reply has
    // to follow the settings as they stand when the message arrives.
    QVERIFY(writeConfigValue("./user.ini", "loginStatus", loginStatus));
    QVERIFY(writeConfigValue("./user.ini", "autoAnswer", code));
    QVERIFY(writeConfigValue("./user.ini", "autoAnswerSelfDefineText", "my own text"));
    QCOMPARE(answersTo(body, !answers.isEmpty()), answers);
    // Every later message of the same visitor is answered again.
    if (!answers.isEmpty() && !body.startsWith("system_info:"))
        QCOMPARE(answersTo(body + " again", true), answers);
}

// Compares the whole stanza as text, so the order of attributes and elements counts too. The reply
// is addressed to the workgroup, with the visitor's bare JID in the subject and the full one in
// userjid.
void AutoAnswerTest::answerOnTheWire()
{
    QVERIFY(writeConfigValue("./user.ini", "loginStatus", "online"));
    QVERIFY(writeConfigValue("./user.ini", "autoAnswer", "3"));
    const std::size_t before = server().sentCount();
    server().send("<message from='v7@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S77'>"
                  "<subject>Cy</subject><body>anyone?</body></message>");
    const QString answer = QString::fromStdString(server().waitForSent("<thread>agent2</thread>", 5000, before));
    // The message id and the time change with each run, so they are blanked first. An id that is
    // not exactly 14 digits stays in place and fails the comparison.
    const QString normalised = QString(answer)
                                   .replace(QRegularExpression("<msgid>\\d{14}</msgid>"), "<msgid/>")
                                   .replace(QRegularExpression("<timestamp>[^<]*</timestamp>"), "<timestamp/>");
    QCOMPARE(normalised,
             QString("<message to='wg1@workgroup.xmpp.test' id='S77' type='chat' from='agent1@xmpp.test/pc' "
                     "xmlns='jabber:client'><body>%1"
                     "</body><subject>v7@xmpp.test</subject><thread>agent2</thread><msgid/><type>txt"
                     "</type><userjid>v7@xmpp.test/web</userjid><version>3</version><timestamp/>"
                     "</message>")
                 .arg(mw("will be back soon")));
    QVERIFY(shell().sounds.contains("type.wav"));
    // Only this test writes as v7, so the history must hold exactly the one answer. The rows of v1
    // would include those of earlier tests.
    QCOMPARE(sentRows("v7"), QStringList{mw("will be back soon")});
}

// A visitor's message handed to the window while the agent is not known on any connection: the
// automatic reply does not go, and nothing is stored as sent.
void AutoAnswerTest::noAnswerWhileTheAgentIsNotKnown()
{
    QVERIFY(writeConfigValue("./user.ini", "loginStatus", "online"));
    QVERIFY(writeConfigValue("./user.ini", "autoAnswer", "3"));
    QVERIFY(logOut());
    const std::size_t before = server().sentCount();
    // Has to come before the call that logs it. QtTest also fails a test whose announced message
    // never appears, so this line demands the warning as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, "automatic reply not sent");
    // The slot is called directly because, once logged out, no connection could deliver the
    // message.
    shell().mainWindow()->slotMessageWithIdReceived("v9@xmpp.test/web", "S99", "Di", "anyone?",
                                                    velmora::MessageKind::Ordinary);
    // After logging in again and settling, a reply that had merely been held back would have gone
    // out, so finding none shows that it was dropped.
    QVERIFY(logIn());
    QVERIFY(settle());
    QCOMPARE(sentSince(before, "<thread>agent2</thread>").size(), std::size_t(0));
    QCOMPARE(sentRows("v9"), QStringList());
}

VELMORA_SHELL_FAKE_SERVER_TEST_MAIN(AutoAnswerTest)
#include "AutoAnswerTest.moc"
