// Memory per visitor served: the whole program (its own windows, in this process) logs in against
// the rig, and web visitors come one after another. Each joins (the program accepts the chat and
// lists it), the agent opens the chat by a click on its row, the visitor and the agent exchange a
// few lines (each visitor line acknowledged, each reply at the workgroup), and the agent closes the
// chat with the close dialog; the next visitor comes once the row is gone. Prints the resident and
// proportional memory after the login, after the first visitor, the first 100 and every further
// hundred, with the heap in use, the count of objects the windows hold, the classes that grew
// since the first, and the rows of the closed chats, the message dialog and the unevaluated
// sessions.
//   tools/rig/with-env.sh --xvfb --keyring -- nice build/bench/footprint/velmora_visitor_memory_run [VISITORS=1000]
//   [LINES=3]
#include "ProgramRig.h"
#include "ShellFlow.h"
#include "WindowObjects.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "chat/UnreadMessageUnEvalListWidget.h"
#include "composer/ChatBottomWidget.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

using standin::Stanza;

class Visits {
public:
    Visits(ShellParts& parts, testsupport::RigFixture& rig) : m_parts(parts), m_rig(rig) {}

    // Serves visitor n from the join to the closed chat; false (with a line on stderr) when a step
    // did not happen within its time.
    bool serve(int n, int lines)
    {
        const std::string user = "served" + std::to_string(n);
        const std::string jid = testsupport::visitorJid(m_rig, user);
        const std::string session = "served-session-" + std::to_string(n);
        const std::string agent = m_rig.agentFullJid("agent1");
        const std::string nickname = "Visitor " + std::to_string(n);
        long after = m_rig.standIn().lastSequence();
        m_rig.standIn().sendMessage({jid, agent, session, nickname + "__10.1.0.1__Hangzhou", "",
                                     "system_info:visitor_join_chat_session2"});
        ChatCurrentListView* view = chats()->leftPane()->currentList()->view();
        QModelIndex row;
        if (!QTest::qWaitFor([&] { return (row = listed(view, jid)).isValid(); }, 10000))
            return fail(n, "the chat was not listed");
        view->scrollTo(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        ChatMiddleWidget* area = chats()->chatArea();
        if (!QTest::qWaitFor(
                [&] { return area->currentVisitor() == QString::fromStdString(jid) && area->input()->isEnabled(); },
                10000))
            return fail(n, "the chat did not open");
        for (int line = 0; line < lines; ++line) {
            after = m_rig.standIn().lastSequence();
            m_rig.standIn().sendMessage({jid, agent, session, nickname, "",
                                         "您好，第" + std::to_string(line) + "个问题 / question " + std::to_string(line)});
            const auto acknowledged = testsupport::waitForStanza(
                m_rig.standIn(),
                [&](const Stanza& s) { return s.element == "message-ack" && s.field("msgpacketid") == session; },
                after);
            if (!acknowledged)
                return fail(n, "a visitor line was not acknowledged");
            const std::string reply = "answer " + std::to_string(n) + "." + std::to_string(line);
            after = m_rig.standIn().lastSequence();
            area->input()->setPlainText(QString::fromStdString(reply));
            area->bottomBar()->sendButton()->click();
            if (!testsupport::waitForStanza(
                    m_rig.standIn(), [&](const Stanza& s) { return s.kind == "message" && s.body == reply; }, after))
                return fail(n, "a reply did not reach the workgroup");
        }
        area->bottomBar()->closeButton()->click();
        // The close dialog asks first. The agent answers it once it is on the screen: a window
        // hidden before the display has mapped it is activated when it maps, after it is gone
        // (the display refuses that focus).
        ChatCloseChatDialog* dialog = area->closeDialog();
        if (!QTest::qWaitFor([&] { return dialog->isVisible() && dialog->windowHandle()->isExposed(); }, 30000))
            return fail(n, "the close dialog did not show");
        if (dialog->fulljid() != QString::fromStdString(jid))
            return fail(n, "the close dialog was for another chat");
        dialog->closeButton()->click();
        if (!QTest::qWaitFor([&] { return view->model()->rowCount() == 0; }, 30000))
            return fail(n, "the closed chat stayed listed");
        return true;
    }

    void print(const char* when)
    {
        footprint::printOwnMemory(when);
        const QHash<QString, int> now = footprint::WindowObjects::count();
        // What grew since the first visitor, class by class.
        m_objects.print(now);
        // The heap in use moves less than the resident memory (which the allocator's trimming and
        // the web views' caches move by megabytes), and the lists' rows are no objects.
        std::printf("%-28s heap in use %.1f MB; rows: closed chats %d, message dialog %d, unevaluated sessions %d\n",
                    "", mallinfo2().uordblks / 1048576.0, chats()->leftPane()->historyList()->model()->rowCount(),
                    rowsOf<UnreadMessageUnEvalListWidget>(), rowsOf<ChatUnEvaluatedDialog>());
        std::fflush(stdout);
    }

private:
    // The visitor's row in the current chats (invalid: none).
    static QModelIndex listed(const ChatCurrentListView* view, const std::string& jid)
    {
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QModelIndex i = view->model()->index(r, 0);
            if (i.data(FullJidRole).toString() == QString::fromStdString(jid))
                return i;
        }
        return {};
    }

    ChatWinWidget* chats() { return m_parts.mainWindow()->chatWinWidget(); }
    // The rows of the one list of that class in the windows (-1: none made).
    template <typename List>
    static int rowsOf()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            List* list = qobject_cast<List*>(top);
            if (!list)
                list = top->findChild<List*>();
            if (list)
                return rowCount(*list);
        }
        return -1;
    }
    static int rowCount(const UnreadMessageUnEvalListWidget& list) { return list.model()->rowCount(); }
    static int rowCount(const ChatUnEvaluatedDialog& dialog) { return dialog.rowCount(); }
    // Says what failed, which windows were up then (a window in the way is the usual cause) and
    // which chats were listed.
    bool fail(int n, const char* what)
    {
        std::fprintf(stderr, "visitor %d: %s\n", n, what);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                std::fprintf(stderr, "  window up: %s \"%s\"\n", window->metaObject()->className(),
                             qPrintable(window->windowTitle()));
        const QAbstractItemModel* rows = chats()->leftPane()->currentList()->view()->model();
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QModelIndex row = rows->index(r, 0);
            const QString jid = row.data(FullJidRole).toString();
            // What the row shows says which message listed it again.
            std::fprintf(stderr, "  listed: %s, session %s, last message \"%s\" at %s, unread %d, online %d\n",
                         qPrintable(jid), qPrintable(row.data(ChatSessionIdRole).toString()),
                         qPrintable(row.data(LastMessageRole).toString()), qPrintable(row.data(LastTimeRole).toString()),
                         row.data(UnreadCountRole).toInt(), int(row.data(OnlineRole).toBool()));
            // The workgroup's record of what the program sent about that visitor, latest last.
            const std::string user = jid.section(QLatin1Char('@'), 0, 0).toStdString() + "@";
            const std::vector<Stanza> sent =
                m_rig.standIn().received([&](const Stanza& s) { return s.xml.find(user) != std::string::npos; });
            for (std::size_t i = sent.size() > 12 ? sent.size() - 12 : 0; i < sent.size(); ++i)
                std::fprintf(stderr, "    sent #%ld: %.300s\n", sent[i].sequence, sent[i].xml.c_str());
        }
        std::fprintf(stderr, "  chat on view: %s\n", qPrintable(chats()->chatArea()->currentVisitor()));
        return false;
    }

    ShellParts& m_parts;
    testsupport::RigFixture& m_rig;
    footprint::WindowObjects m_objects;
};

} // namespace

int main(int argc, char* argv[])
{
    const int visitors = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int lines = argc > 2 ? std::max(0, std::atoi(argv[2])) : 3;
    footprint::ProgramRig program;
    if (!program.prepare("5"))
        return 1;
    int status = 0;
    const bool loggedIn = program.runLoggedIn(argc, argv, [&](ShellParts* shell) {
        Visits visits(*shell, program.rig);
        visits.print("after the login");
        // A first visitor makes what the first chat makes once (the transcript's web view, say).
        for (int n = 1; n <= visitors; ++n) {
            if (!visits.serve(n, lines)) {
                status = 1;
                break;
            }
            if (n % 100 == 0 || n == visitors || n == 1)
                visits.print(qPrintable(QString("after %1 visitors").arg(n)));
        }
    });
    return loggedIn ? status : 1;
}
