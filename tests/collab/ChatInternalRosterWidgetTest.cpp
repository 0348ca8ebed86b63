// The colleague roster over the hub's fake connection: the workgroup service's roster items
// and the colleagues' messages arrive as literal stanzas; the refresh sends the literal roster
// query; avatars come from the back-office stand-in, in the background and once per address.
#include "support/CollabFakeHub.h"
#include "support/CollabRows.h"

#include "BackOfficeStandIn.h"
#include "collab/AvatarCache.h"
#include "collab/ChatInternalRosterListView.h"
#include "collab/ChatInternalRosterWidget.h"
#include "storage/OutsideText.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

using namespace collabtest;
using Item = ChatInternalRosterItem;

namespace {

// The first three fields are the address, presence and nickname. Later tests add a picture
// address, a workgroup name and a workgroup nickname. Entries that leave these out appear under
// "Support", with "wg1" as the workgroup name. This address is the one the test logs in with.
const Colleague kOwn{"agent1@xmpp.test", "online", "Me"};
const Colleague kLi{"agent2@xmpp.test", "online", "Li"};
const Colleague kWang{"agent3@xmpp.test", "offline", "Wang"};
const Colleague kBlank{"agent4@xmpp.test", "online", " "};

// Finds the row of a bare address at either level of the source model, hidden by the search or
// not. It gives null when there is none, and most callers use the result directly, so they ask
// only for rows they expect to exist.
QStandardItem* row(ChatInternalRosterWidget& widget, const QString& jid)
{
    QStandardItemModel* model = widget.sourceModel();
    // The search must be recursive because colleagues sit under their workgroup header, while a
    // stranger who wrote a message has a top-level row. One hit is enough, as an address has one
    // row.
    const QModelIndexList found =
        model->match(model->index(0, 0), Item::RosterJidRole, jid, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
}

// Reads through the filter model, so unlike row() it sees only what the search leaves. The order
// is the one on screen, a top row before its children.
QStringList visibleJids(ChatInternalRosterWidget& widget)
{
    QStringList jids;
    const QAbstractItemModel* model = widget.filterModel();
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex top = model->index(i, 0);
        // A workgroup header carries no address and is skipped here; its children are still read
        // below.
        if (!top.data(Item::RosterJidRole).toString().isEmpty())
            jids << top.data(Item::RosterJidRole).toString();
        for (int c = 0; c < model->rowCount(top); ++c)
            jids << model->index(c, 0, top).data(Item::RosterJidRole).toString();
    }
    return jids;
}

// Encodes a plain 48 by 48 picture in memory. The buffer has to be open for writing before the
// save, and the result may hold zero bytes, so its length counts, not a terminator.
std::string pngBytes(const QColor& color)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace

class ChatInternalRosterWidgetTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

private slots:
    // QtTest runs this slot before the others, and a failed check here skips them all.
    void initTestCase()
    {
        QVERIFY(m_office.start());
        QVERIFY(logIn());
    }

    // The server compares user names without case: the agent's own entry in other letters is
    // still the agent's.
    void ownEntryInOtherLettersIsDropped()
    {
        ChatInternalRosterWidget widget;
        QVERIFY(deliverRoster({{"Agent1@xmpp.test", "online", "Me"}, kLi}));
        // rosterRows gives one string for each top row: the header's name with its children's
        // addresses in brackets, or the bare address for a row without children.
        QCOMPARE(rosterRows(*widget.sourceModel()), QStringList{"Support[agent2@xmpp.test]"});
    }

    void ownEntryDroppedOfflineFilteredOnlineFirst()
    {
        ChatInternalRosterWidget widget;
        QVERIFY(widget.onlineCheckBox()->isChecked());
        QVERIFY(deliverRoster({kOwn, kLi, kWang, kBlank}));
        // The latest online arrival first; the offline colleague hidden; the agent never listed.
        QCOMPARE(rosterRows(*widget.sourceModel()), QStringList{"Support[agent4@xmpp.test agent2@xmpp.test]"});
        // The nickname of this entry is a single space. It counts as missing, so the user part of
        // the address is shown instead.
        QCOMPARE(row(widget, "agent4@xmpp.test")->data(Item::RosterNameRole).toString(), QString("agent4"));
        QCOMPARE(row(widget, "agent2@xmpp.test")->toolTip(), plainToolTip("agent2"));
        QCOMPARE(row(widget, "agent2@xmpp.test")->text(), QString("agent2@xmpp.testLionlinewg1Support"));

        // Without the filter every stored entry is placed again, in arrival order.
        widget.onlineCheckBox()->setChecked(false);
        // Online entries go in at the top of their group and offline ones at the end. Li gives 2,
        // Wang gives 2 3, and the blank one gives 4 2 3.
        QCOMPARE(rosterRows(*widget.sourceModel()),
                 QStringList{"Support[agent4@xmpp.test agent2@xmpp.test agent3@xmpp.test]"});
        // A roster answer still passes the online filter: a new offline colleague stays hidden.
        QVERIFY(deliverRoster({{"agent5@xmpp.test", "offline", "Zhao", "", "wg2", ""}}));
        QCOMPARE(rosterRows(*widget.sourceModel()),
                 QStringList{"Support[agent4@xmpp.test agent2@xmpp.test agent3@xmpp.test]"});
        // The box is already off, and setting it off again would emit nothing, so it goes on and
        // off to force a rebuild. That brings out agent5, which was stored although no row was
        // made. Its blank workgroup nickname leaves "wg2" as the header.
        widget.onlineCheckBox()->setChecked(true);
        widget.onlineCheckBox()->setChecked(false);
        QCOMPARE(rosterRows(*widget.sourceModel()),
                 (QStringList{"Support[agent4@xmpp.test agent2@xmpp.test agent3@xmpp.test]", "wg2[agent5@xmpp.test]"}));
    }

    void updateInPlaceKeepsTheUnreadCount()
    {
        ChatInternalRosterWidget widget;
        QVERIFY(deliverRoster({kLi, {"agent6@xmpp.test", "online", "Sun"}}));
        // The message comes from a full address with a resource, "/pc". The row is found by the
        // bare address, and its count goes from 0 to 1.
        widget.updateRosterRow("agent2@xmpp.test/pc", "", "hello", kAt);
        QStandardItem* li = row(widget, "agent2@xmpp.test");
        QCOMPARE(li->data(Item::RosterUnreadRole).toInt(), 1);

        QVERIFY(deliverRoster({{"agent2@xmpp.test", "online", "Li Na", "", "wg9", "Other"}}));
        // The pointers are compared, not the contents: the second answer must change the existing
        // item. A new item would lose the unread count and last message checked below.
        QCOMPARE(row(widget, "agent2@xmpp.test"), li);
        // The entry now names workgroup "wg9", yet the row stays under "Support" and keeps its
        // place behind agent6, which arrived later. Only the role data changes.
        QCOMPARE(rosterRows(*widget.sourceModel()), QStringList{"Support[agent6@xmpp.test agent2@xmpp.test]"});
        QCOMPARE(li->data(Item::RosterUnreadRole).toInt(), 1);
        QCOMPARE(li->data(Item::RosterLastMessageRole).toString(), QString("hello"));
        QCOMPARE(li->data(Item::RosterNameRole).toString(), QString("Li Na"));
        QCOMPARE(li->data(Item::RosterWorkgroupRole).toString(), QString("wg9"));
        // An updated row's text has no workgroup parts any more, so a search by workgroup no
        // longer finds it. The search case named "rows not updated" refers to this.
        QCOMPARE(li->text(), QString("agent2@xmpp.testLi Naonline"));
    }

    void messageOfAnUnknownColleagueAddsARowAtTheTop()
    {
        ChatInternalRosterWidget widget;
        QVERIFY(deliverRoster({kLi}));
        QSignalSpy clicked(&widget, &ChatInternalRosterWidget::signalRosterTableViewRowClicked);
        widget.updateRosterRow("agent9@xmpp.test/pc", "", "first", kAt);
        // Another resource of the same colleague lands on the same row, so the count becomes 2
        // instead of a second row appearing.
        widget.updateRosterRow("agent9@xmpp.test/other", "", "second", kAt);
        QCOMPARE(rosterRows(*widget.sourceModel()), (QStringList{"agent9@xmpp.test", "Support[agent2@xmpp.test]"}));
        QStandardItem* stranger = row(widget, "agent9@xmpp.test");
        QCOMPARE(stranger->data(Item::RosterUnreadRole).toInt(), 2);
        QCOMPARE(stranger->data(Item::RosterLastMessageRole).toString(), QString("second"));
        QCOMPARE(stranger->data(Item::RosterNameRole).toString(), QString("agent9"));
        QCOMPARE(stranger->data(Item::RosterTimeRole).toString(), QString("08:42:25"));

        // A click clears the count and opens the chat; a workgroup header opens nothing.
        widget.slotRosterClicked(widget.filterModel()->index(1, 0));
        QCOMPARE(clicked.count(), 0);
        // The slot takes indexes of the filter model, not the source model. Row 1 was the
        // "Support" header and row 0 is the stranger, whose bare address and shown name go out
        // with the signal.
        widget.slotRosterClicked(widget.filterModel()->index(0, 0));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0), (QList<QVariant>{"agent9@xmpp.test", "agent9"}));
        QCOMPARE(stranger->data(Item::RosterUnreadRole).toInt(), 0);

        // A toggle of the filter rebuilds from the roster: message rows and counts go.
        widget.updateRosterRow("agent2@xmpp.test/pc", "", "hi", kAt);
        // The filter starts switched on, so this is a real change and sets off the rebuild. The
        // stranger was never in a roster answer and has nothing to be rebuilt from.
        widget.onlineCheckBox()->setChecked(false);
        QCOMPARE(rosterRows(*widget.sourceModel()), QStringList{"Support[agent2@xmpp.test]"});
        QCOMPARE(row(widget, "agent2@xmpp.test")->data(Item::RosterUnreadRole).toInt(), 0);
    }

    void messagesThroughTheHubReachTheRowOnce()
    {
        ChatInternalRosterWidget widget;
        QVERIFY(deliverRoster({kLi}));
        // The test makes this connection itself. Two messages must give a count of exactly 2; if
        // the widget were also connected elsewhere, each would count twice and give 4.
        connect(&app(), &SingleApplication::signalInternalMessageReceived, &widget,
                &ChatInternalRosterWidget::updateRosterRow);
        QVERIFY(deliverColleagueMessages({{"agent2@xmpp.test/pc", "one"}, {"agent2@xmpp.test/pc", "two"}}));
        QCOMPARE(row(widget, "agent2@xmpp.test")->data(Item::RosterUnreadRole).toInt(), 2);
        QCOMPARE(row(widget, "agent2@xmpp.test")->data(Item::RosterLastMessageRole).toString(), QString("two"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("visible");
        // clang-format off
        QTest::newRow("nickname") << "wang" << QStringList{"agent3@xmpp.test"};
        // Only Wang matches, since "offline" does not occur in Li's "online". The case before this
        // one also shows that letter case is ignored: "wang" finds "Wang".
        QTest::newRow("presence") << "offline" << QStringList{"agent3@xmpp.test"};
        QTest::newRow("workgroup name of rows not updated") << "wg1" << QStringList{"agent2@xmpp.test", "agent3@xmpp.test"};
        QTest::newRow("regular expression") << "agent[23]" << QStringList{"agent2@xmpp.test", "agent3@xmpp.test"};
        // The open bracket makes this an invalid expression, so it is matched as plain text. No
        // row contains "Li(", and the list is empty; an invalid pattern that let everything
        // through would show both rows.
        QTest::newRow("not an expression: as typed") << "Li(" << QStringList{};
        QTest::newRow("cleared") << "" << QStringList{"agent2@xmpp.test", "agent3@xmpp.test"};
        // clang-format on
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, visible);
        ChatInternalRosterWidget widget;
        QVERIFY(deliverRoster({kLi, kWang}));
        // Wang is offline and would have no row at all with the online filter on, whatever the
        // search text.
        widget.onlineCheckBox()->setChecked(false);
        // Setting an empty text on an empty field emits no change. This first text, which matches
        // no row, makes the "cleared" case a real change and shows that hidden rows come back.
        widget.searchEdit()->setText("something");
        widget.searchEdit()->setText(text);
        QCOMPARE(visibleJids(widget), visible);
    }

    void refreshAsksForTheRoster()
    {
        ChatInternalRosterWidget widget;
        // Counting before the click keeps stanzas sent earlier, such as those of the login, out of
        // the comparison.
        const std::size_t from = server().sentCount();
        widget.refreshButton()->click();
        QVERIFY(!server().waitForSent("<query-roster2", 5000, from).empty());
        // The id differs from run to run and is replaced by "?". A list of one element also proves
        // that the click sends a single query.
        QCOMPARE(sentWithoutIds(from, "<query-roster2"),
                 std::vector<std::string>{"<iq to='workgroup.xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' "
                                          "xmlns='jabber:client'><query-roster2 "
                                          "xmlns='http://jabber.org/protocol/workgroup'/></iq>"});
    }

    void avatarsAreFetchedOncePerAddress()
    {
        // The picture comes slowly, so that the roster is seen before it.
        backoffice::Answer slowPicture;
        slowPicture.contentType = "image/png";
        slowPicture.body = pngBytes(Qt::magenta);
        // Half the size plus one gives exactly two chunks, for example 51 and 49 bytes of 100. The
        // pause between them keeps the picture incomplete while the new row is checked.
        slowPicture.chunkBytes = slowPicture.body.size() / 2 + 1;
        slowPicture.chunkDelayMs = 1000;
        m_office.setAnswer("/avatars/li.png", slowPicture);
        const std::string url = m_office.baseUrl() + "/avatars/li.png";
        const auto fetches = [&] {
            int n = 0;
            for (const auto& r : m_office.requests())
                n += r.path == "/avatars/li.png";
            return n;
        };
        const int before = fetches();
        ChatInternalRosterWidget widget;
        // The filter must be off before the roster arrives, or offline Wang would get no row and
        // two rows would not share one address.
        widget.onlineCheckBox()->setChecked(false);
        QVERIFY(deliverRoster({{"agent2@xmpp.test", "online", "Li", url},
                               {"agent3@xmpp.test", "offline", "Wang", url},
                               {"agent4@xmpp.test", "online", "Ma", "file:///etc/passwd"}}));
        QStandardItem* li = row(widget, "agent2@xmpp.test");
        // Nothing waited for it: the picture arrives later.
        QVERIFY(li->data(Item::RosterAvatarDataRole).toByteArray().isEmpty());
        QVERIFY(waitUntil([&] { return !li->data(Item::RosterAvatarDataRole).toByteArray().isEmpty(); }));
        QCOMPARE(li->data(Item::RosterAvatarUrlRole).toString(), QString::fromStdString(url));
        QVERIFY(!QImage::fromData(li->data(Item::RosterAvatarDataRole).toByteArray()).isNull());
        // Two rows wait for the same address, but a single request serves both.
        QCOMPARE(fetches() - before, 1);

        // A rebuild and a second roster answer take the kept picture, without a request.
        widget.onlineCheckBox()->setChecked(true);
        // The rebuild leaves Wang out as offline; this answer brings him online and into a new
        // row. The row is looked up afresh, as items taken before the rebuild must not be used
        // after it.
        QVERIFY(deliverRoster({{"agent3@xmpp.test", "online", "Wang", url}}));
        QVERIFY(!row(widget, "agent3@xmpp.test")->data(Item::RosterAvatarDataRole).toByteArray().isEmpty());
        // No reply marks a fetch that is not made: the pause can only miss a late one, never fail.
        QTest::qWait(100);
        QCOMPARE(fetches() - before, 1);

        // An address that is no web address is not fetched: the row keeps the embedded picture.
        widget.onlineCheckBox()->setChecked(false);
        QByteArray kept;
        // lookUp tells whether the address has an entry, apart from the bytes in it. Here it turns
        // true with empty bytes, so the address is settled without a picture.
        QVERIFY(waitUntil([&] { return widget.avatars()->lookUp("file:///etc/passwd", &kept); }));
        QVERIFY(kept.isEmpty());
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included at
// the end.
VELMORA_FAKE_HUB_TEST_MAIN(ChatInternalRosterWidgetTest)
#include "ChatInternalRosterWidgetTest.moc"
