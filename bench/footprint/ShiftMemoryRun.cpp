// Memory over an agent's shift, compressed in time: the whole program (its own windows, in this
// process) logs in against the rig with the demo's workgroup: visitors from the web, the apps and
// WeChat keep coming (more than the agent may serve, so some queue), chat and leave; a colleague
// transfers visitors in and writes one-to-one messages; the workgroup sends notices. The agent
// answers every chat on view, closes chats whose visitor left or that ran long (asking for a
// rating), accepts transfers, reads notices, moves through every page (the back-office pages
// load in their web views) and opens and closes the message records and the face panel. Prints
// the resident and proportional memory at the end of every "hour"; the target is the eighth
// hour within 5% of the first.
//   tools/rig/with-env.sh --xvfb --keyring -- nice build/bench/footprint/velmora_shift_memory_run [HOUR_SECONDS]
//   [HOURS]
#include "DemoRigOptions.h"
#include "DemoShift.h"
#include "DemoVisitors.h"
#include "ProgramRig.h"
#include "RigTestClient.h"
#include "ShellFlow.h"
#include "WindowObjects.h"
#include "WindowWatch.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "collab/ChatNotificationDialog.h"
#include "composer/ChatBottomWidget.h"
#include "composer/WebEngineRelease.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/NotificationWindow.h"
#include "shell/ShellParts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

struct Shift {
    footprint::ProgramRig program;
    testsupport::RigFixture& rig = program.rig;
    std::unique_ptr<standin::DemoVisitors> visitors;
    std::unique_ptr<standin::DemoShift> events;

    bool prepare() { return program.prepare("3"); }

    void startTraffic()
    {
        standin::DemoVisitors::Options v = testsupport::demoVisitorOptions(rig);
        v.joinInterval = std::chrono::milliseconds(4000);
        v.lineInterval = std::chrono::milliseconds(1500);
        v.maxActive = 5;
        visitors = std::make_unique<standin::DemoVisitors>(rig.standIn(), v);
        visitors->start();
        standin::DemoShift::Options s = testsupport::demoShiftOptions(rig);
        s.firstTransfer = std::chrono::milliseconds(10000);
        s.firstNotice = std::chrono::milliseconds(20000);
        s.cycle = std::chrono::milliseconds(30000);
        s.lineInterval = std::chrono::milliseconds(1500);
        events = std::make_unique<standin::DemoShift>(rig.standIn(), s);
        events->start();
    }

    void stopTraffic()
    {
        visitors->stop();
        events->stop();
    }
};

// The resident memory, and beside it what malloc hands out (in use) and holds from the system
// (in use, free chunks it keeps, and large blocks it maps of its own): resident memory that grows
// while the heap in use does not is the allocator's (free chunks kept, arenas) or not malloc's at all.
// The resident memory is also split by mapping: mapped files (libraries, fonts), malloc's main
// heap, and anonymous mappings (malloc's other arenas and large blocks, the web engine's own
// allocator and script heap, shared images).
void printMemory(const char* when)
{
    footprint::printOwnMemory(when);
    const struct mallinfo2 m = mallinfo2();
    std::printf("%-28s heap in use %7.1f MB   held by malloc %7.1f MB\n", "", (m.uordblks + m.hblkhd) / 1048576.0,
                (m.arena + m.hblkhd) / 1048576.0);
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (smaps.open(QIODevice::ReadOnly)) {
        double files = 0, heap = 0, anonymous = 0;
        double* current = nullptr;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.isEmpty() || fields.first().isEmpty())
                continue;
            if (fields.first().contains('-') && !fields.first().endsWith(':')) { // a mapping's first line
                const QByteArray path = fields.size() > 5 ? fields.at(5) : QByteArray();
                current = path.isEmpty() ? &anonymous : path == "[heap]" ? &heap : path.startsWith('/') ? &files : nullptr;
            } else if (current && fields.first() == "Rss:" && fields.size() > 1) {
                *current += fields.at(1).toDouble() / 1024.0;
            }
        }
        std::printf("%-28s resident in files %7.1f MB   main heap %7.1f MB   anonymous %7.1f MB\n", "", files, heap,
                    anonymous);
    }
    std::fflush(stdout);
}

// What the agent does, one step at a time.
class Agent {
public:
    explicit Agent(ShellParts& parts) : m_parts(parts)
    {
        for (QPushButton* button : window()->findChildren<QPushButton*>())
            if (!button->property("pageButtonName").toString().isEmpty())
                m_pageButtons << button;
    }

    void step(int n)
    {
        answerPopUps();
        if (n % 2 == 0)
            serveOneChat(n);
        if (n % 5 == 0)
            nextPage();
        if (n % 15 == 0)
            openAndCloseDialogs();
    }

    void printCounts() const
    {
        std::printf("replies %d, chats closed %d, transfers accepted %d, pop-ups and notices closed %d, pages "
                    "opened %d\n",
                    m_replies, m_closed, m_transfers, m_readings, m_pages);
    }

private:
    MainWindow* window() { return m_parts.mainWindow(); }
    ChatWinWidget* chats() { return window()->chatWinWidget(); }

    void answerPopUps()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* popUp = qobject_cast<NotificationWindow*>(w)) {
                auto* accept = popUp->findChild<QPushButton*>("acceptButton");
                auto* ok = popUp->findChild<QPushButton*>("okButton");
                if (accept && accept->isVisible()) {
                    accept->click();
                    ++m_transfers;
                } else if (ok && ok->isVisible()) {
                    ok->click();
                    ++m_readings;
                }
            } else if (auto* notice = qobject_cast<ChatNotificationDialog*>(w)) {
                notice->okButton()->click();
                ++m_readings;
            }
        }
    }

    // Opens the next chat of the current list, answers it, and closes it (with a rating
    // request) when the visitor left or it has run for a while.
    void serveOneChat(int n)
    {
        if (window()->currentPage() != 0)
            return;
        ChatCurrentListView* view = chats()->leftPane()->currentList()->view();
        const int rows = view->model()->rowCount();
        if (rows == 0)
            return;
        const QModelIndex row = view->model()->index(m_nextRow++ % rows, 0);
        const QString jid = row.data(FullJidRole).toString();
        view->scrollTo(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        ChatMiddleWidget* area = chats()->chatArea();
        if (area->currentVisitor() != jid || !area->input()->isEnabled())
            return;
        if (!m_openedAt.contains(jid))
            m_openedAt.insert(jid, n);
        const bool left = !row.data(OnlineRole).toBool();
        if (left || n - m_openedAt.value(jid) > 40) {
            area->bottomBar()->closeButton()->click();
            if (ChatCloseChatDialog* dialog = area->closeDialog(); dialog && dialog->isVisible())
                dialog->closeButton()->click();
            m_openedAt.remove(jid);
            ++m_closed;
            return;
        }
        area->input()->setPlainText(QString::fromUtf8("您好，第%1条答复 / reply %1").arg(n));
        area->bottomBar()->sendButton()->click();
        ++m_replies;
    }

    void nextPage()
    {
        if (m_pageButtons.isEmpty())
            return;
        // Back to the chats every other time: the agent's home.
        QPushButton* button = (m_pageTurn++ % 2) ? m_pageButtons.value(0)
                                                 : m_pageButtons.value(1 + m_pageTurn / 2 % (m_pageButtons.size() - 1));
        if (button) {
            button->click();
            ++m_pages;
        }
    }

    void openAndCloseDialogs()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const QString name = w->metaObject()->className();
            if (name == "ChatFaceDialog" || name == "ChatMessageRecordsDialog") {
                w->show();
                QCoreApplication::processEvents();
                w->close();
            }
        }
    }

    ShellParts& m_parts;
    QList<QPushButton*> m_pageButtons;
    QHash<QString, int> m_openedAt;
    int m_nextRow = 0;
    int m_pageTurn = 0;
    int m_replies = 0, m_closed = 0, m_transfers = 0, m_readings = 0, m_pages = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    const int hourSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int hours = argc > 2 ? std::atoi(argv[2]) : 8;
    Shift shift;
    if (!shift.prepare())
        return 1;
    int status = 0;
    const bool loggedIn = shift.program.runLoggedIn(argc, argv, [&](ShellParts* shell) {
        printMemory("after the login");
        testsupport::RigTestClient colleague(shift.rig.server(), "agent2", "pc");
        if (!colleague.login())
            std::fprintf(stderr, "the colleague could not log in; no internal messages\n");
        shift.startTraffic();
        Agent agent(*shell);
        footprint::WindowObjects objects;
        QElapsedTimer clock;
        clock.start();
        int step = 0;
        for (int hour = 1; hour <= hours; ++hour) {
            while (clock.elapsed() < qint64(hour) * hourSeconds * 1000) {
                agent.step(++step);
                if (step % 10 == 0 && colleague.isBound())
                    colleague.sendXml("<message type='chat' to='" + shift.rig.agentFullJid("agent1") +
                                      "'><thread>agent</thread><body>内部消息 " + std::to_string(step) +
                                      "</body></message>");
                if (colleague.isBound())
                    colleague.pump(1);
                QTest::qWait(500);
            }
            printMemory(qPrintable(QString("end of hour %1").arg(hour)));
            objects.print(footprint::WindowObjects::count());
            // For finding which mappings grew: a copy of this process's map at each hour's end.
            if (const QString folder = qEnvironmentVariable("VELMORA_SHIFT_SMAPS_DIR"); !folder.isEmpty()) {
                QFile map(QStringLiteral("/proc/self/smaps"));
                QFile copy(folder + QStringLiteral("/smaps-hour-%1").arg(hour));
                if (map.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
                    copy.write(map.readAll()); // a file of /proc: its size says 0, so read to its end
            }
        }
        // What the allocator gives back when asked: the part of the resident memory that was free
        // chunks it kept.
        QElapsedTimer trimming;
        trimming.start();
        malloc_trim(0);
        const double trimMs = trimming.nsecsElapsed() / 1e6;
        printMemory(qPrintable(QString("after malloc_trim (%1 ms)").arg(trimMs, 0, 'f', 1)));
        // A heap profile (heaptrack) counts what is still allocated at the exit as leaked: leaving
        // here, without the windows' teardown, makes that the heap of the shift's last hour.
        if (qEnvironmentVariableIsSet("VELMORA_SHIFT_HEAP_AT_END")) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        shift.stopTraffic();
        agent.printCounts();
        colleague.logout();
        std::printf("steps %d, stand-in record %ld stanzas, web engine releases %d\n", step,
                    shift.rig.standIn().lastSequence(), webEngineReleases());
    });
    return loggedIn ? status : 1;
}
