#pragma once
// What the chat workspace's tests on the test kit's fake hub share besides the kit: the server's
// visitor messages as literal stanzas, waiting until the hub has routed them, and the rows of a
// list as text.

#include "FakeHub.h"
#include "LogIn.h"

#include "chat/ChatListItemRole.h"
#include "storage/ConfigFile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>

#include <string>

namespace chattest {

using namespace testkit;

// A chat message of a visitor as the server sends it: the stanza id is the chat session id,
// the subject the nickname.
inline std::string visitorMessage(const std::string& from, const std::string& sessionId, const std::string& nickname,
                                  const std::string& body)
{
    return "<message from='" + from + "' to='agent1@xmpp.test/pc' type='chat' id='" + sessionId + "'><subject>" +
        nickname + "</subject><body>" + body + "</body></message>";
}

// The bodies of the server's system messages.
inline const std::string kJoin = "system_info:visitor_join_chat_session";
inline const std::string kWebJoin = "system_info:visitor_join_chat_session2";
inline const std::string kLeave = "system_info:visitor_leave_chat_session";
inline const std::string kClose = "system_info:visitor_close_chat_session";
inline const std::string kAutoClose = "system_info:auto_close_chat_session";
inline const std::string kRated = "system_info:visitor_rated";

// Sends the server's stanzas and waits until the hub has handed each to the widgets (a web
// join as signalWebUserJoinChat, everything else as signalMessageWithIdReceived).
inline bool deliver(const std::vector<std::string>& stanzas)
{
    QSignalSpy messages(&app(), &SingleApplication::signalMessageWithIdReceived);
    QSignalSpy joins(&app(), &SingleApplication::signalWebUserJoinChat);
    for (const std::string& stanza : stanzas)
        server().send(stanza);
    const int expected = int(stanzas.size());
    QDeadlineTimer deadline(30000);
    while (messages.count() + joins.count() < expected && !deadline.hasExpired())
        QTest::qWait(20);
    runPostedEvents(); // the widgets' queued calls of the last ones
    return messages.count() + joins.count() == expected;
}

// The values of the first attribute of this name anywhere in each stanza.
inline QStringList attributes(const std::vector<std::string>& stanzas, const std::string& name)
{
    QStringList values;
    for (const std::string& stanza : stanzas) {
        const std::string key = " " + name + "='";
        const std::size_t at = stanza.find(key);
        const std::size_t start = at + key.size();
        values << (at == std::string::npos
                       ? QString()
                       : QString::fromStdString(stanza.substr(start, stanza.find('\'', start) - start)));
    }
    return values;
}

// The rows of a chat list from the top: "user|online|unread|preview|nickname" (online as
// "on"/"off").
inline QStringList rowTexts(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const QString jid = index.data(FullJidRole).toString();
        rows << QStringList{jid.left(jid.indexOf(QLatin1Char('@'))),
                            index.data(OnlineRole).toBool() ? QStringLiteral("on") : QStringLiteral("off"),
                            QString::number(index.data(UnreadCountRole).toInt()),
                            index.data(LastMessageRole).toString(), index.data(NicknameRole).toString()}
                    .join(QLatin1Char('|'));
    }
    return rows;
}

// The arguments of every emission a spy recorded, joined by "|".
inline QStringList spied(const QSignalSpy& spy)
{
    QStringList lines;
    for (const QList<QVariant>& arguments : spy) {
        QStringList texts;
        for (const QVariant& argument : arguments)
            texts << argument.toString();
        lines << texts.join(QLatin1Char('|'));
    }
    return lines;
}

// Removes a key of group "config" from "./user.ini".
inline void removeSetting(const char* key)
{
    QSettings ini(userIniPath(), QSettings::IniFormat);
    ini.remove(QStringLiteral("config/") + QLatin1String(key));
}

// The information box shown now, or none.
inline QMessageBox* openInformationBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

inline void closeInformationBoxes()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            box->close();
}

} // namespace chattest
