// Screenshots of the internal collaboration page in English and in Chinese, saved under the
// test artifacts ("collab/"): a group conversation with its members and a one-to-one
// conversation with a colleague, with the lists beside them. Each checks that the page's texts
// are in its language.
#include "Screenshots.h"
#include "support/CollabFakeHub.h"

#include "collab/ChatInternalChatWidget.h"
#include "collab/ChatInternalLeftWidget.h"
#include "collab/ChatInternalMiddleWidget.h"
#include "collab/ChatInternalMucItem.h"
#include "collab/ChatInternalMucListView.h"
#include "collab/ChatInternalMucMRWidget.h"
#include "collab/ChatInternalMucWidget.h"
#include "collab/ChatInternalRightWidget.h"
#include "collab/ChatInternalRoserMRWidget.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/ChatInternalRosterListView.h"
#include "collab/ChatInternalRosterWidget.h"
#include "collab/ChatInternalTabWidget.h"
#include "collab/ChatInternalWidget.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatMessageRecordsWidget.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTranslator>

using namespace collabtest;

// Drives the whole internal page through a group conversation and then a one-to-one conversation,
// once per language row, and saves a picture of each. Stanzas go to the fake hub, its signals fill
// the lists and transcripts, and the test clicks and types in the widgets as a user would. The
// login made in initTestCase serves both rows, while each row builds its own page. The steps
// depend on their order: language, page, roster, invitation, then the conversations, because a row
// can be clicked only once the delivered stanzas have put it in its list.
class InternalScreenshotTest : public QObject {
    Q_OBJECT

    QString m_artifacts;
    // Gives names such as group-chat-en.png, so the two rows do not overwrite each other's
    // pictures. It needs m_artifacts, which initTestCase sets, and returns false when the file
    // cannot be written.
    bool save(QWidget& widget, const QString& name, const QString& language)
    {
        return widget.grab().save(m_artifacts + QStringLiteral("/%1-%2.png").arg(name, language));
    }
    // One answer carries one member, so a group of three takes three of them. The values go into
    // single-quoted attributes unescaped: pass text without quotes, ampersands or angle brackets.
    static std::string membersAnswer(const std::string& group, const std::string& jid, const std::string& nickname)
    {
        return "<iq type='result' id='members' from='workgroup.xmpp.test'><chatgroup-members xmlns='" +
            std::string(kWorkgroupNs) + "' groupname='" + group + "' userjid='" + jid + "' nickname='" + nickname +
            "' onlinestatus='online'/></iq>";
    }

private slots:
    // Runs once before both rows; when a check fails here, Qt Test does not run page() at all.
    void initTestCase()
    {
        QVERIFY(testsupport::useApplicationStyleSheet());
        m_artifacts = testsupport::artifactFolder("collab");
        QVERIFY(logIn());
    }

    // page() reads the messages by index 0 to 4, so a new row needs five of them in this order.
    void page_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("chatTab");
        QTest::addColumn<QString>("sendText");
        QTest::addColumn<QString>("groupNick");
        QTest::addColumn<QStringList>("messages"); // colleague 2 in the group, own, colleague 3, colleague 2 alone, own
        // clang-format off
        QTest::newRow("en") << "en" << "chat internal" << "send" << "Night shift" << QStringList{"The queue is long today, who can help?", "I will take the next three visitors.", "Thanks! [微笑]", "Could you look at ticket 4711 when you have a minute?", "Sure, I am on it."};
        QTest::newRow("zh") << "zh" << QStringLiteral("内部会话") << QStringLiteral("发送") << QStringLiteral("夜班小组") << QStringList{QStringLiteral("今天排队的访客很多，谁能帮忙？"), QStringLiteral("我来接待接下来的三位访客。"), QStringLiteral("谢谢！[微笑]"), QStringLiteral("有空的时候能看一下 4711 号工单吗？"), QStringLiteral("好的，我马上处理。")};
        // clang-format on
    }

    void page()
    {
        QFETCH(QString, language);
        QFETCH(QString, chatTab);
        QFETCH(QString, sendText);
        QFETCH(QString, groupNick);
        QFETCH(QStringList, messages);
        // Switched before the page is built, so that texts the widgets set while being constructed
        // are already in this language.
        QVERIFY(testsupport::useLanguage(language));
        const std::string lang = language.toStdString();
        // The colleagues' addresses and the group name carry the language (li-en, night-zh)
        // because both rows share one login: the lookups and message counts of the second row must
        // not meet what the first one left behind.
        const std::string li = "li-" + lang + "@xmpp.test";
        const std::string wang = "wang-" + lang + "@xmpp.test";
        const std::string group = "night-" + lang;

        ChatInternalWidget page;
        page.resize(1280, 760);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        ChatInternalChatWidget* chat = page.tabWidget()->chatWidget();
        ChatInternalLeftWidget* left = chat->leftWidget();
        const bool zh = language == "zh";
        QVERIFY(deliverRoster({{li, "online", zh ? "李伟" : "Li Wei", "", "wg1", zh ? "客服一组" : "Support"},
                               {wang, "online", zh ? "王芳" : "Wang Fang", "", "wg1", zh ? "客服一组" : "Support"},
                               {"zhao-" + lang + "@xmpp.test", "online", zh ? "赵敏" : "Zhao Min", "", "wg2",
                                zh ? "售后组" : "After sales"}}));
        QVERIFY(deliverInvitation(group, groupNick.toStdString()));

        // The group: opened from its row, its members answered by the service, messages both ways.
        left->mucChatButton()->click();
        ChatInternalMucListView* groups = left->mucWidget()->view();
        // Stays invalid when no row has the name, and the check after the loop then fails before a
        // click lands on an empty rectangle.
        QModelIndex row;
        for (int i = 0; i < groups->model()->rowCount(); ++i)
            if (groups->model()->index(i, 0).data(ChatInternalMucItem::MucNameRole).toString() == groupNick)
                row = groups->model()->index(i, 0);
        QVERIFY(row.isValid());
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualRect(row).center());
        ChatInternalMiddleWidget* column = chat->mucView()->middleWidget();
        QCOMPARE(column->peerJid(), QString::fromStdString(group + "@conference.xmpp.test"));
        // Created before the answers are sent, since a spy counts only the signals emitted while
        // it exists.
        QSignalSpy members(&app(), &SingleApplication::signalChatGroupMembers);
        for (const auto& [jid, nick] :
             std::vector<std::pair<std::string, QString>>{{"agent1@xmpp.test", zh ? "我" : "Me"},
                                                          {li, zh ? "李伟" : "Li Wei"},
                                                          {wang, zh ? "王芳" : "Wang Fang"}})
            server().send(membersAnswer(group, jid, nick.toStdString()));
        QVERIFY(waitUntil([&] { return members.count() == 3; }));
        QSignalSpy roomMessages(&app(), &SingleApplication::signalMUCMessage);
        server().send(roomMessage(group, "li-" + lang, messages[0].toStdString()));
        // Without this wait the own message could enter the transcript ahead of the colleague's,
        // and the picture would show the conversation in the wrong order.
        QVERIFY(waitUntil([&] { return roomMessages.count() == 1; }));
        column->input()->setPlainText(messages[1]);
        QTest::keyClick(column->input(), Qt::Key_Return);
        server().send(roomMessage(group, "wang-" + lang, messages[2].toStdString()));
        QVERIFY(waitUntil([&] { return roomMessages.count() == 2; }));
        // Two received and one typed: a message that is dropped or shown twice changes the sum.
        QCOMPARE(column->records()->messageCount(), 3);
        QCOMPARE(chat->mucView()->rightWidget()->model()->rowCount(), 3);
        // Never sent, so the picture shows a draft in the input field.
        column->input()->setPlainText(zh ? QStringLiteral("稍等") : QStringLiteral("One moment"));
        runPostedEvents();
        QCOMPARE(page.tabWidget()->tabText(0), chatTab);
        QCOMPARE(column->bottomBar()->sendButton()->text(), sendText);
        QVERIFY(save(page, "group-chat", language));

        // One to one: the colleague's row, a message each way.
        left->oneChatButton()->click();
        // Delivered before the colleague's row is clicked, so the count of 1 below shows that the
        // conversation includes a message that came before it was opened. The sender has the
        // resource /pc, while the row and peerJid() are compared with the bare address.
        QVERIFY(deliverColleagueMessages({{li + "/pc", messages[3].toStdString()}}));
        ChatInternalRosterWidget* roster = left->rosterWidget();
        // Colleagues sit below their workgroup's header, hence the recursive search, which stops
        // at the first hit. The index comes from the filter model because the view is asked to
        // scroll to it and locate it.
        const QModelIndexList found =
            roster->filterModel()->match(roster->filterModel()->index(0, 0), ChatInternalRosterItem::RosterJidRole,
                                         QString::fromStdString(li), 1, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        // A row scrolled out of sight has its centre outside the viewport, and the click would
        // miss it.
        roster->view()->scrollTo(found.first());
        QTest::mouseClick(roster->view()->viewport(), Qt::LeftButton, {},
                          roster->view()->visualRect(found.first()).center());
        ChatInternalMiddleWidget* colleague = chat->rosterView()->middleWidget();
        QCOMPARE(colleague->peerJid(), QString::fromStdString(li));
        QCOMPARE(colleague->records()->messageCount(), 1);
        colleague->input()->setPlainText(messages[4]);
        QTest::keyClick(colleague->input(), Qt::Key_Return);
        // Checked without waiting: the own message has to be in the transcript by the time the key
        // press returns.
        QCOMPARE(colleague->records()->messageCount(), 2);
        // A second colleague writes meanwhile: counted on the list, not shown here.
        QVERIFY(
            deliverColleagueMessages({{wang + "/pc", zh ? "下班前开个短会？" : "A short meeting before we leave?"}}));
        QCOMPARE(colleague->records()->messageCount(), 2);
        runPostedEvents();
        QVERIFY(save(page, "one-to-one-chat", language));
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(InternalScreenshotTest)
#include "InternalScreenshotTest.moc"
