// The debug log window: lines as plain text, the IQ and message filters, the size
// cap, the masking of secrets, and a whole login over the fake connection that
// leaves no secret in the window.
#include "support/ShellOverFakeServer.h"

#include "basics/XmppLogger.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QThread>

#include <memory>

using namespace shelltest;

// Qt Test runs the private slots in declaration order and feeds each _data table to the slot of
// the same name, one row per run. Most cases build their own XmppLogger on the stack, so they
// start with no lines. The login, single-window and thread cases use the shell's logger instead,
// which they share, so whatever state one leaves there is seen by the next.
class XmppLoggerTest : public QObject {
    Q_OBJECT

private slots:
    void linesArePlainText();
    void filters_data();
    void filters();
    void changingTheFilterEmptiesTheView();
    void keepsTheLatestLines();
    void onlyAnOpenWindowLaysLinesOut();
    void masksSecrets_data();
    void masksSecrets();
    void aLoginLeavesNoSecret();
    void oneWindowForTheProcess();
    void linesAreKeptByTheThreadThatLogsThem();
};

void XmppLoggerTest::linesArePlainText()
{
    XmppLogger logger;
    // The stanza mixes escaped entities with a raw tag. A view that read its text as HTML would
    // swallow the img tag and turn the entities into characters, so finding the tag in the view's
    // plain text later proves that nothing was interpreted.
    const QString stanza = "<message to='v1@xmpp.test'><body>&lt;b&gt;hi<img src='x'/></body></message>";
    logger.log(stanza);
    logger.log("<iq type='get' id='1'><query xmlns='jabber:iq:roster'/></iq>");
    QCOMPARE(logger.lines(), (QStringList{stanza, "<iq type='get' id='1'><query xmlns='jabber:iq:roster'/></iq>"}));
    auto* view = logger.findChild<QPlainTextEdit*>("logView");
    QVERIFY(view->isReadOnly());
    logger.show();
    QVERIFY(view->toPlainText().contains("<img src='x'/>"));
    QCOMPARE(logger.windowTitle(), QString("log window"));
    QVERIFY(logger.windowFlags() & Qt::WindowStaysOnTopHint);
}

void XmppLoggerTest::filters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("shown");
    // clang-format off
    QTest::newRow("all: IQ") << "showAllPacket" << "<iq type='result'/>" << true;
    QTest::newRow("all: message") << "showAllPacket" << "<message><body>hi</body></message>" << true;
    QTest::newRow("IQ only: IQ") << "showOnlyIQ" << "<iq type='result'/>" << true;
    QTest::newRow("IQ only: message") << "showOnlyIQ" << "<message><body>hi</body></message>" << false;
    // The filters match text rather than the stanza type. IQ only drops a line holding "message"
    // anywhere, so an iq that wraps message-ack is hidden, while library text without that word
    // passes.
    QTest::newRow("IQ only: IQ with the word message") << "showOnlyIQ" << "<iq><message-ack msgpacketid='1'/></iq>" << false;
    QTest::newRow("IQ only: library text") << "showOnlyIQ" << "connecting to fake.xmpp.test" << true;
    QTest::newRow("messages only: message") << "showOnlyMsg" << "<message><body>hi</body></message>" << true;
    QTest::newRow("messages only: IQ") << "showOnlyMsg" << "<iq type='result'/>" << false;
    // The messages filter drops a line that contains the lowercase letters iq anywhere. "unique"
    // contains them, so this message is hidden, while the capitals in the next row do not match
    // and that line is shown.
    QTest::newRow("messages only: iq inside a word") << "showOnlyMsg" << "<message><body>unique</body></message>" << false;
    QTest::newRow("messages only: IQ in capitals") << "showOnlyMsg" << "<message><body>IQ</body></message>" << true;
    // clang-format on
}

void XmppLoggerTest::filters()
{
    QFETCH(QString, filter);
    QFETCH(QString, line);
    QFETCH(bool, shown);
    XmppLogger logger;
    QAction* action = nullptr;
    // The action is looked up by its visible text and then triggered, so the row also covers the
    // wiring from the action to the filter. Renaming an action breaks the lookup, and the check
    // below then stops the row before a null pointer is used.
    for (QAction* candidate : logger.findChildren<QAction*>())
        if (candidate->text() == filter)
            action = candidate;
    QVERIFY(action);
    action->trigger();
    logger.log(line);
    QCOMPARE(logger.lines(), shown ? QStringList{line} : QStringList{});
}

void XmppLoggerTest::changingTheFilterEmptiesTheView()
{
    XmppLogger logger;
    logger.log("<iq type='get'/>");
    logger.log("<message/>");
    // The slot is invoked by name through the meta-object, so it must stay a slot or otherwise
    // invokable. Switching drops even the iq line that the new filter would have let through.
    QMetaObject::invokeMethod(&logger, "slotOnlyIQAction");
    QVERIFY(logger.lines().isEmpty());
    QCOMPARE(logger.filterMode(), int(XmppLogger::ShowOnlyIQ));
    logger.log("<iq type='set'/>");
    QMetaObject::invokeMethod(&logger, "slotAllPacketAction");
    QVERIFY(logger.lines().isEmpty()); // earlier lines do not come back
    logger.log("<message/>");
    // Clearing empties the lines but leaves the filter mode as it was.
    QMetaObject::invokeMethod(&logger, "slotClearAction");
    QVERIFY(logger.lines().isEmpty());
    QCOMPARE(logger.filterMode(), int(XmppLogger::AllLines));
}

void XmppLoggerTest::keepsTheLatestLines()
{
    XmppLogger logger;
    const int count = XmppLogger::maximumLines + 700;
    for (int i = 1; i <= count; ++i)
        logger.log(QString("line %1").arg(i));
    const QStringList lines = logger.lines();
    QCOMPARE(lines.size(), XmppLogger::maximumLines);
    QCOMPARE(lines.first(), QString("line %1").arg(count - XmppLogger::maximumLines + 1));
    QCOMPARE(lines.last(), QString("line %1").arg(count));
    // One huge stanza is cut, not kept whole.
    logger.log(QString(XmppLogger::maximumLineLength * 3, 'x'));
    // The expected size is one more than the limit because a cut line ends up one character longer
    // than maximumLineLength.
    QCOMPARE(logger.lines().last().size(), XmppLogger::maximumLineLength + 1);

    // Huge lines: the latest ones that fit into the characters kept, whole.
    const int huge = XmppLogger::maximumCharacters / XmppLogger::maximumLineLength + 5;
    // Each line is exactly maximumLineLength long, so it is not cut. Five more are logged than fit
    // into maximumCharacters, so numbers 1 to 5 fall out and number 6 comes first. The dot in the
    // checks below keeps 1 from matching 10.
    for (int i = 1; i <= huge; ++i)
        logger.log(QString::number(i).leftJustified(XmppLogger::maximumLineLength, '.'));
    const QStringList kept = logger.lines();
    int characters = 0;
    for (const QString& line : kept)
        characters += line.size();
    QVERIFY(characters <= XmppLogger::maximumCharacters);
    QCOMPARE(kept.size(), XmppLogger::maximumCharacters / XmppLogger::maximumLineLength);
    QVERIFY(kept.last().startsWith(QString::number(huge) + '.'));
    QVERIFY(kept.first().startsWith(QString::number(huge - kept.size() + 1) + '.'));
    // Short lines come back in, up to the count kept.
    for (int i = 1; i <= XmppLogger::maximumLines; ++i)
        logger.log(QString("short %1").arg(i));
    // The character limit had left only a few huge lines. As many short lines as the count limit
    // allows push all of those out, so the count limit decides again and "short 1" is first.
    QCOMPARE(logger.lines().size(), XmppLogger::maximumLines);
    QCOMPARE(logger.lines().first(), QString("short 1"));
}

// A hidden window keeps the lines without laying them out; opened, it shows them, then each new
// line after the event loop's turn, each followed by an empty line; closed, its view is empty again.
void XmppLoggerTest::onlyAnOpenWindowLaysLinesOut()
{
    XmppLogger logger;
    auto* view = logger.findChild<QPlainTextEdit*>("logView");
    for (int i = 1; i <= XmppLogger::maximumLines + 3; ++i)
        logger.log(QString("line %1").arg(i));
    // An empty text document still has one block, so 1 here means that nothing was laid out.
    QCOMPARE(view->document()->blockCount(), 1);
    QVERIFY(view->toPlainText().isEmpty());

    logger.show();
    QVERIFY(QTest::qWaitForWindowExposed(&logger));
    QStringList expected = logger.lines();
    QCOMPARE(expected.size(), XmppLogger::maximumLines);
    QCOMPARE(expected.first(), QString("line 4"));
    const auto shownLines = [view] {
        QStringList lines;
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            lines << block.text();
        return lines;
    };
    const auto withEmptyLines = [](const QStringList& lines) {
        QStringList blocks;
        for (const QString& line : lines)
            blocks << line << QString();
        return blocks;
    };
    QCOMPARE(shownLines(), withEmptyLines(expected));

    logger.log("new 1");
    logger.log("new 2");
    // The view takes new lines on a later turn of the event loop, so this polls instead of
    // comparing at once. The last four blocks are the two lines, each with its empty block.
    QTRY_COMPARE(shownLines().mid(shownLines().size() - 4), (QStringList{"new 1", "", "new 2", ""}));
    QCOMPARE(shownLines(), withEmptyLines(logger.lines()));
    QCOMPARE(view->document()->blockCount(), 2 * XmppLogger::maximumLines);

    logger.hide();
    QVERIFY(view->toPlainText().isEmpty());
    QCOMPARE(logger.lines().last(), QString("new 2"));
}

void XmppLoggerTest::masksSecrets_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("SASL auth") << "<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>AGFvMQ11FJFcNNLnPII=</auth>" << "<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>***</auth>";
    QTest::newRow("SASL response") << "<response xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>dXNlcj0=</response>" << "<response xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>***</response>";
    // One attribute uses single quotes and the other double quotes. Both values are masked and
    // each keeps its own quote style.
    QTest::newRow("change password request") << "<iq type='set'><change-password xmlns='http://jabber.org/protocol/workgroup' oldpassword='old1' newpassword=\"new2\"/></iq>" << "<iq type='set'><change-password xmlns='http://jabber.org/protocol/workgroup' oldpassword='***' newpassword=\"***\"/></iq>";
    QTest::newRow("web token") << "<iq type='result'><query-workgroup jid='wg1@workgroup.xmpp.test' token='T0K3N' type='1'/></iq>" << "<iq type='result'><query-workgroup jid='wg1@workgroup.xmpp.test' token='***' type='1'/></iq>";
    // The word password in body text is no reason to mask, so the line must come through
    // unchanged.
    QTest::newRow("nothing secret") << "<message><body>password is not here</body></message>" << "<message><body>password is not here</body></message>";
    // clang-format on
}

void XmppLoggerTest::masksSecrets()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    XmppLogger logger;
    logger.slotLogMsg(line); // also what the voice recorder writes directly
    QCOMPARE(logger.lines(), QStringList{shown});
}

void XmppLoggerTest::aLoginLeavesNoSecret()
{
    XmppLogger* logger = shell().xmppLogger();
    QVERIFY(logger);
    QVERIFY(logIn());
    // The server's identity reply carries a token; a change-password request carries both passwords.
    server().waitForSent("<query-roster");
    app().sendWorkgroupChangePassword(QStringLiteral("oldSecret1"), QStringLiteral("newSecret2"));
    QVERIFY(!server().waitForSent("<change-password").empty());
    QTRY_VERIFY(logger->lines().join('\n').contains("change-password"));
    const QString all = logger->lines().join('\n');
    // These two checks show that the stanzas carrying secrets did reach the log. Without them, the
    // search for secrets below would also pass on a log that had missed them.
    QVERIFY(all.contains("<auth "));
    QVERIFY(all.contains("query-workgroup"));
    // The comparison is case-sensitive, so "secret" does not cover "oldSecret1" or "newSecret2",
    // and each needs its own entry.
    for (const char* secret : {"secret", "AGFvMQ11FJFcNNLnPII=", "oldSecret1", "newSecret2"})
        QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    // An empty token would make the next check meaningless, since every string contains the empty
    // one.
    QVERIFY(!app().token().isEmpty());
    QVERIFY2(!all.contains(app().token()), qPrintable(app().token()));
}

void XmppLoggerTest::oneWindowForTheProcess()
{
    QCOMPARE(xmppLoggerInstance(nullptr), shell().xmppLogger());
    QWidget parent;
    QCOMPARE(xmppLoggerInstance(&parent), shell().xmppLogger());
    // The parent passed in must not adopt the shared window. Qt deletes children with their
    // parent, so the window would otherwise die with the local widget at the end of this test.
    QCOMPARE(shell().xmppLogger()->parentWidget(), nullptr);
}

// The library logs in the connection thread: its lines are kept there, before the GUI thread's
// event loop turns (a hidden log costs the GUI thread nothing under a flood of stanzas), and an
// open window takes them at its next turn.
void XmppLoggerTest::linesAreKeptByTheThreadThatLogsThem()
{
    XmppLogger* logger = shell().xmppLogger();
    logger->hide();
    const auto logInAnotherThread = [](const QString& line) {
        // The line is captured by value for the other thread. The wait below must finish before
        // the unique_ptr deletes the QThread, because destroying one that still runs aborts the
        // process.
        std::unique_ptr<QThread> thread(QThread::create([line] { emit app().signalLogMsg(line); }));
        thread->start();
        thread->wait();
    };
    logInAnotherThread(QStringLiteral("<iq id='hidden'/>"));
    // Waiting on the thread does not run this thread's event loop, so a queued delivery could not
    // have arrived yet. Finding the line here proves that it was stored in the thread that emitted
    // the signal.
    QCOMPARE(logger->lines().last(), QStringLiteral("<iq id='hidden'/>"));

    logger->show();
    QVERIFY(QTest::qWaitForWindowExposed(logger));
    auto* view = logger->findChild<QPlainTextEdit*>("logView");
    QVERIFY(view->toPlainText().contains("<iq id='hidden'/>"));
    logInAnotherThread(QStringLiteral("<iq id='shown'/>"));
    QCOMPARE(logger->lines().last(), QStringLiteral("<iq id='shown'/>"));
    // The stored lines are checked at once, but the view only by polling, because it is filled in
    // the GUI thread's event loop.
    QTRY_VERIFY(view->toPlainText().contains("<iq id='shown'/>"));
    logger->hide();
}

// The class with Q_OBJECT is defined in this source file, so the moc include after this line is
// needed for its slots to be found and run.
VELMORA_SHELL_FAKE_SERVER_TEST_MAIN(XmppLoggerTest)
#include "XmppLoggerTest.moc"
