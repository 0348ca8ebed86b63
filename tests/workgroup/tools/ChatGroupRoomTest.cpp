// Room JIDs of chat groups, from group names that arrive from the server.

#include "workgroup/tools/ChatGroupRoom.h"

#include <QtTest/QtTest>

// Checks how a room JID is put together from a group name and a conference domain setting that
// starts with "@". Each row gives both inputs and the expected JID, where an empty one means
// refusal. The single test slot also checks the name on its own, since a good name can still meet
// an unusable setting.
class ChatGroupRoomTest : public QObject {
    Q_OBJECT

private slots:
    void roomJid_data();
    void roomJid();
};

void ChatGroupRoomTest::roomJid_data()
{
    QTest::addColumn<QByteArray>("groupname");
    QTest::addColumn<QByteArray>("atConferenceDomain");
    QTest::addColumn<QByteArray>("room");
    const QByteArray conference = "@conference.xmpp.test";
    // clang-format off
    QTest::newRow("a name the workstation makes") << QByteArray("agent1_20261214101500") << conference
                                                  << QByteArray("agent1_20261214101500@conference.xmpp.test");
    QTest::newRow("letters of any script") << QByteArray("\xe5\xae\xa2\xe6\x9c\x8d-1") << conference
                                           << QByteArray("\xe5\xae\xa2\xe6\x9c\x8d-1@conference.xmpp.test");
    // Simply appending the domain would leave other.test as the server and push the rest into the
    // resource.
    QTest::newRow("a room on another server") << QByteArray("evil@other.test/x") << conference << QByteArray();
    QTest::newRow("an occupant of a room") << QByteArray("room/nick") << conference << QByteArray();
    QTest::newRow("empty") << QByteArray() << conference << QByteArray();
    QTest::newRow("blank inside") << QByteArray("night shift") << conference << QByteArray();
    // The literal is split because "\x01b" would be read as one hex escape, 0x1b.
    QTest::newRow("control character") << QByteArray("a\x01"
                                                     "b")
                                       << conference << QByteArray();
    QTest::newRow("quote") << QByteArray("a'b") << conference << QByteArray();
    QTest::newRow("too long") << QByteArray(1024, 'a') << conference << QByteArray();
    // The limit counts the name alone: 1023 bytes pass although the JID is 1044 bytes long, while
    // 1024 are refused.
    QTest::newRow("longest") << QByteArray(1023, 'a') << conference << QByteArray(1023, 'a') + conference;
    QTest::newRow("no conference setting") << QByteArray("g1") << QByteArray() << QByteArray();
    QTest::newRow("setting without @") << QByteArray("g1") << QByteArray("conference.xmpp.test") << QByteArray();
    QTest::newRow("setting naming a resource")
        << QByteArray("g1") << QByteArray("@conference.xmpp.test/x") << QByteArray();
    // clang-format on
}

void ChatGroupRoomTest::roomJid()
{
    QFETCH(QByteArray, groupname);
    QFETCH(QByteArray, atConferenceDomain);
    QFETCH(QByteArray, room);
    QCOMPARE(
        QByteArray::fromStdString(velmora::chatGroupRoomJid(groupname.toStdString(), atConferenceDomain.toStdString())),
        room);
    // The "g1" rows fail because of the setting, not the name, so the name must still be accepted.
    QCOMPARE(velmora::isChatGroupName(groupname.toStdString()), !room.isEmpty() || groupname == "g1");
}

QTEST_GUILESS_MAIN(ChatGroupRoomTest)
#include "ChatGroupRoomTest.moc"
