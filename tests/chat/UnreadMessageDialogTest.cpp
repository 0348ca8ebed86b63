// The message dialog over the hub's fake connection: one row per chat session, newest session on
// top, the preview of voice clips and pictures, the search as typed text, and the evaluation
// form's request as literal XML.
#include "FakeHub.h"
#include "LogIn.h"

#include "chat/ChatListItemRole.h"
#include "chat/UnreadMessageDialog.h"
#include "chat/UnreadMessageEvaluateDialog.h"
#include "chat/UnreadMessageTabWidget.h"
#include "chat/UnreadMessageUnEvalListWidget.h"
#include "chat/UnreadMessageUnevalListView.h"
#include "storage/ConfigFile.h"
#include "storage/TimeStrings.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTextEdit>

using namespace testkit;

namespace {

const QString kNs = QString::fromLatin1(kWorkgroupNs);

// The shown rows as "session|nickname|preview".
QStringList rows(const UnreadMessageUnEvalListWidget& list)
{
    QStringList found;
    // Read through the proxy, so the comparison covers the order and the filter the view works
    // with, not only what the source model holds.
    const QAbstractItemModel& model = *list.proxy();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        found << index.data(ChatSessionIdRole).toString() + "|" + index.data(NicknameRole).toString() + "|" +
                index.data(LastMessageRole).toString();
    }
    return found;
}

} // namespace

// The tests drive the widgets by emitting the application's own signals, so each message arrives
// by a plain signal and the list can be read on the next line. Each test builds its own list or
// dialog on the stack; only the login, the language and the setting are shared, and initTestCase
// makes those.
class UnreadMessageDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void searchIsText_data();
    void searchIsText();
    void clickOpensTheEvaluationForm();
    void agentSessionEndEmptiesTheList();
    void latestSessionsStay();
    void hiddenListKeepsTheLatestMessage();
    void hiddenRowShowsTheTimeOfItsMessage();
    void pagesFollowTheButtons();
};

void UnreadMessageDialogTest::initTestCase()
{
    // Set before a widget is built: the tests compare English texts such as "voice", "picture" and
    // "complain" and find buttons by their English labels.
    useLanguage("en");
    // The voice clip and picture rows below use addresses under this one.
    QVERIFY(writeConfigValue("./user.ini", "mediastorageurl", "https://media.velmora.test/"));
    QVERIFY(stayLoggedIn());
}

void UnreadMessageDialogTest::rows_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("listed");
    // Qt Test runs initTestCase before the data functions, so the language and the login are
    // already in place here.
    const QString come = app().systemTexts().visitorCome;
    // clang-format off
    QTest::newRow("text") << QStringList{"v1@xmpp.test/web|S1|Ann|hello"} << QStringList{"S1|Ann|hello"};
    // A message is "JID|session|nickname|text", with the kind as an optional fifth field.
    QTest::newRow("voice clip") << QStringList{"v1@xmpp.test/web|S1|Ann|https://media.velmora.test/c/1.amr"} << QStringList{"S1|Ann|voice"};
    // The address is under the media storage too, but it ends in ".txt"; containing ".amr" is not
    // enough to be shown as "voice".
    QTest::newRow("amr elsewhere is text") << QStringList{"v1@xmpp.test/web|S1|Ann|https://media.velmora.test/c/1.amr.txt"} << QStringList{"S1|Ann|https://media.velmora.test/c/1.amr.txt"};
    QTest::newRow("picture") << QStringList{"v1@xmpp.test/web|S1|Ann|<img src=\"https://media.velmora.test/p.png\"/>"} << QStringList{"S1|Ann|picture"};
    // S1's third message changes its nickname and preview, yet S2 stays on top: the order follows
    // when a session began, not when it last spoke.
    QTest::newRow("same session updates in place") << QStringList{"v1@xmpp.test/web|S1|Ann|hello", "v2@xmpp.test/web|S2|Bob|hi", "v1@xmpp.test/web|S1|Ann B|again"} << QStringList{"S2|Bob|hi", "S1|Ann B|again"};
    // One JID with two session ids gives two rows, so a row belongs to the session and not to the
    // visitor.
    QTest::newRow("new session on top") << QStringList{"v1@xmpp.test/web|S1|Ann|hello", "v1@xmpp.test/web|S3|Ann|back"} << QStringList{"S3|Ann|back", "S1|Ann|hello"};
    QTest::newRow("join notice makes a row too") << QStringList{"v1@xmpp.test/web|S1|Ann|" + come + "|Join"} << QStringList{"S1|Ann|" + come};
    // clang-format on
}

void UnreadMessageDialogTest::rows()
{
    QFETCH(QStringList, messages);
    QFETCH(QStringList, listed);
    UnreadMessageUnEvalListWidget list;
    for (const QString& message : messages) {
        // The split means a text in the table cannot hold "|" itself. With four fields f.value(4)
        // gives an empty string, where f[4] would be out of range.
        const QStringList f = message.split(QLatin1Char('|'));
        emit app().signalMessageWithIdReceived(f[0], f[1], f[2], f[3], velmora::messageKindNamed(f.value(4)));
    }
    // The leading "::" is needed: inside the class the plain name means the test slot rows(),
    // which hides the function above.
    QCOMPARE(::rows(list), listed);
    const QModelIndex top = list.proxy()->index(0, 0);
    // Only the form of the time is checked, since the moment of the test is not fixed.
    QVERIFY(QTime::fromString(top.data(LastTimeRole).toString(), "hh:mm:ss").isValid());
    // The top row carries the JID of its session's latest message.
    QString topJid;
    for (const QString& message : messages)
        if (message.section('|', 1, 1) == listed.first().section('|', 0, 0))
            topJid = message.section('|', 0, 0);
    QCOMPARE(top.data(FullJidRole).toString(), topJid);
}

void UnreadMessageDialogTest::searchIsText_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("listed");
    // clang-format off
    QTest::newRow("nickname") << "bob" << QStringList{"S2|Bob|price (2 items)?"};
    // The rows as text do not show the JID; this search finds Ann by a part of it.
    QTest::newRow("JID") << "v1@" << QStringList{"S1|Ann|hello"};
    // Read as a regular expression this would be an optional group, which matches the empty string
    // and so both rows. Only a search for the typed characters leaves Bob alone.
    QTest::newRow("message text with brackets") << "(2 items)?" << QStringList{"S2|Bob|price (2 items)?"};
    // No nickname or message here has a dot; both rows are found through "xmpp.test" in their
    // JIDs.
    QTest::newRow("dot is a dot") << "." << QStringList{"S2|Bob|price (2 items)?", "S1|Ann|hello"};
    QTest::newRow("none") << "zz" << QStringList{};
    // clang-format on
}

void UnreadMessageDialogTest::searchIsText()
{
    QFETCH(QString, search);
    QFETCH(QStringList, listed);
    UnreadMessageUnEvalListWidget list;
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "hello", velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived("v2@xmpp.test/web", "S2", "Bob", "price (2 items)?", velmora::MessageKind::Ordinary);
    // setText emits textChanged at once, and the rows are read without running the event loop, so
    // the filter has to apply within this call. The "bob" row finds "Bob": case does not count.
    list.findChild<QLineEdit*>()->setText(search);
    QCOMPARE(::rows(list), listed);
}

void UnreadMessageDialogTest::clickOpensTheEvaluationForm()
{
    UnreadMessageUnEvalListWidget list;
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "hello", velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived("v2@xmpp.test/android", "S2", "Bob", "hi", velmora::MessageKind::Ordinary);
    // Row 1 is Ann's: Bob's session began later and took row 0. The index must come from the
    // proxy, as the view shows that model.
    emit list.listView()->clicked(list.proxy()->index(1, 0));
    UnreadMessageEvaluateDialog* form = list.evaluateDialog();
    QVERIFY(form->isVisible());
    QCOMPARE(form->fullJid(), QString("v1@xmpp.test/web"));
    auto fields = form->findChildren<QLineEdit*>();
    QLineEdit* nickname = nullptr;
    // The field is found by its content, so this also proves that the form was filled with the
    // nickname of the clicked session.
    for (QLineEdit* field : fields)
        if (field->text() == "Ann")
            nickname = field;
    QVERIFY(nickname);
    nickname->setText("Ann B");
    // Both choices are made by position and checked by text: index 2 has to give "complain" and
    // index 3 "very valuable" in the request below.
    form->findChild<QComboBox*>("subjectChoice")->setCurrentIndex(2);
    form->findChild<QComboBox*>("evaluationChoice")->setCurrentIndex(3);
    form->findChildren<QTextEdit*>().at(0)->setPlainText("wants a call");
    // Marked just before the click, so that only what the button sends is compared.
    const std::size_t from = mark();
    for (QPushButton* button : form->findChildren<QPushButton*>())
        if (button->text() == "evaluate")
            button->click();
    // Exactly one request is expected. The username is the part of the JID before "@", and the
    // nickname is the edited one, not the one the message brought.
    QCOMPARE(requestsSince(from),
             QStringList{"<evaluate-chat xmlns='" + kNs +
                         "' username='v1' nickname='Ann B' subject='complain' evaluation='very valuable' "
                         "remark='wants a call'/>"});
    QVERIFY(form->isVisible());
    // "next" does nothing.
    const std::size_t next = mark();
    for (QPushButton* button : form->findChildren<QPushButton*>())
        if (button->text() == "next")
            button->click();
    QCOMPARE(requestsSince(next), QStringList());
    QVERIFY(form->isVisible());
    form->close();
}

// At the end of the agent's session (a change of account) its chats' sessions and the form open
// for one of them go; the next session's messages list anew.
void UnreadMessageDialogTest::agentSessionEndEmptiesTheList()
{
    UnreadMessageUnEvalListWidget list;
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "hello", velmora::MessageKind::Ordinary);
    emit list.listView()->clicked(list.proxy()->index(0, 0));
    QVERIFY(list.evaluateDialog()->isVisible());
    emit app().signalAgentSessionEnded();
    QCOMPARE(::rows(list), QStringList());
    QVERIFY(!list.evaluateDialog()->isVisible());
    // The same session id as before: if the list still took S1 for listed, this message would
    // update a row that is gone instead of making a new one.
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "again", velmora::MessageKind::Ordinary);
    QCOMPARE(::rows(list), QStringList{"S1|Ann|again"});
}

// A long day brings many sessions: the latest stay listed and the one begun longest ago goes; a
// later message in a session that went lists it again, on top.
void UnreadMessageDialogTest::latestSessionsStay()
{
    // Taken from the class, so the test follows a change of the limit. It needs room for at least
    // a few sessions, since S3 and S4 are expected to be listed last.
    const int limit = UnreadMessageUnEvalListWidget::kSessionLimit;
    UnreadMessageUnEvalListWidget list;
    auto write = [&](int n, const QString& text) {
        emit app().signalMessageWithIdReceived(QStringLiteral("v%1@xmpp.test/web").arg(n), QStringLiteral("S%1").arg(n),
                                               QStringLiteral("V%1").arg(n), text, velmora::MessageKind::Ordinary);
    };
    for (int n = 1; n <= limit; ++n)
        write(n, "hello");
    write(1, "again"); // in its place, still the session begun longest ago
    // The list is full here, so each new session pushes one out: first S1, then S2. Had "again"
    // renewed S1, then S2 and S3 would have gone and S4 would be last.
    write(limit + 1, "hello");
    write(limit + 2, "hello");
    QStringList listed = ::rows(list);
    QCOMPARE(listed.size(), limit);
    QCOMPARE(listed.first(), QStringLiteral("S%1|V%1|hello").arg(limit + 2));
    QCOMPARE(listed.last(), QString("S3|V3|hello")); // S1 and S2 went
    // S1 is no longer listed, so it counts as new: it takes the top and pushes out S3, which
    // leaves S4 last.
    write(1, "back");
    listed = ::rows(list);
    QCOMPARE(listed.size(), limit);
    QCOMPARE(listed.first(), QString("S1|V1|back"));
    QCOMPARE(listed.last(), QString("S4|V4|hello"));
}

// A message is one change of its session's row while the list is on view; while it is hidden, a
// listed session's messages change nothing until it is shown again, and it then shows the latest.
void UnreadMessageDialogTest::hiddenListKeepsTheLatestMessage()
{
    UnreadMessageUnEvalListWidget list;
    QStandardItemModel* model = list.model();
    // The spy counts emissions, not changed values: a message that sets text, time and JID in
    // separate steps would count more than once.
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    list.show();
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "first", velmora::MessageKind::Ordinary);
    // Drops what listing the new row emitted; only the update that follows is to be counted.
    changes.clear();
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "second", velmora::MessageKind::Ordinary);
    QCOMPARE(changes.count(), 1);

    list.hide();
    changes.clear();
    emit app().signalMessageWithIdReceived("v1@xmpp.test/android", "S1", "Ann B", "third", velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived("v1@xmpp.test/android", "S1", "Ann B", "fourth", velmora::MessageKind::Ordinary);
    QCOMPARE(changes.count(), 0);
    emit app().signalMessageWithIdReceived("v2@xmpp.test/web", "S2", "Bob", "hi", velmora::MessageKind::Ordinary);
    QCOMPARE(changes.count(), 1); // a new session is listed at once

    list.show();
    // One change is Bob's from above, the other is S1's: the two messages kept for it while hidden
    // arrive as a single update with the later text.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(::rows(list), (QStringList{"S2|Bob|hi", "S1|Ann B|fourth"}));
    const QModelIndex ann = list.proxy()->index(1, 0);
    // The session began on "web"; the kept messages came from the "android" resource, so the
    // client type has to follow the latest JID as well.
    QCOMPARE(ann.data(ClientTypeRole).toString(), QString("android"));
    QVERIFY(QTime::fromString(ann.data(LastTimeRole).toString(), "hh:mm:ss").isValid());
    // Asked for while hidden, the rows are as they would be shown.
    list.hide();
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "fifth", velmora::MessageKind::Ordinary);
    QCOMPARE(::rows(list), (QStringList{"S2|Bob|hi", "S1|Ann|fifth"}));
}

// Kept while the list is hidden, a message shows the time it came, not the time it is shown.
void UnreadMessageDialogTest::hiddenRowShowsTheTimeOfItsMessage()
{
    UnreadMessageUnEvalListWidget list;
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "hello", velmora::MessageKind::Ordinary);
    // The list has not been shown, so the second message is one that is kept. The clock may tick
    // while it is handled, so the time is read on both sides and either reading is accepted.
    const QString before = currentTimeString();
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "again", velmora::MessageKind::Ordinary);
    const QString after = currentTimeString();
    // Waits for the displayed second to change. Without this a time taken at show() could equal
    // the right one and the test would pass for the wrong reason.
    QTRY_VERIFY_WITH_TIMEOUT(currentTimeString() != after, 3000);
    list.show();
    const QString shown = list.proxy()->index(0, 0).data(LastTimeRole).toString();
    QVERIFY2(shown == before || shown == after, qPrintable(shown));
}

void UnreadMessageDialogTest::pagesFollowTheButtons()
{
    UnreadMessageDialog dialog;
    QCOMPARE(dialog.tabWidget()->count(), 3);
    QCOMPARE(dialog.tabWidget()->tabText(0), QString("uneval"));
    // The pages are visited as 2, 1, 0, so each expected page differs from the one before and a
    // button that does nothing is noticed.
    for (const auto& [text, page] :
         {std::pair<QString, int>{"all message", 2}, {"unread message", 1}, {"unevaluated chat", 0}}) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == text)
                button->click();
        QCOMPARE(dialog.tabWidget()->currentIndex(), page);
    }
}

VELMORA_FAKE_HUB_TEST_MAIN(UnreadMessageDialogTest)
#include "UnreadMessageDialogTest.moc"
