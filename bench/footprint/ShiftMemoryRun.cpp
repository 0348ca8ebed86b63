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
#include "DemoShift.h"
#include "DemoVisitors.h"
#include "ProgramRig.h"
#include "RigTestClient.h"
#include "ShellFlow.h"
#include "WindowWatch.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "collab/ChatNotificationDialog.h"
#include "composer/ChatBottomWidget.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/NotificationWindow.h"
#include "shell/ShellParts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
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
        standin::DemoVisitors::Options v;
        v.agentJid = rig.agentFullJid("agent1");
        v.xmppDomain = rig.domain();
        v.wechatDomain = rig.weixinDomain();
        v.joinInterval = std::chrono::milliseconds(4000);
        v.lineInterval = std::chrono::milliseconds(1500);
        v.maxActive = 5;
        visitors = std::make_unique<standin::DemoVisitors>(rig.standIn(), v);
        visitors->start();
        standin::DemoShift::Options s;
        s.agentJid = v.agentJid;
        s.colleagueJid = rig.agentFullJid("agent2");
        s.xmppDomain = rig.domain();
        s.workgroupJid = rig.workgroupJid();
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

void printMemory(const char* when) { footprint::printOwnMemory(when); }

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
        }
        shift.stopTraffic();
        agent.printCounts();
        colleague.logout();
        std::printf("steps %d, stand-in record %ld stanzas\n", step, shift.rig.standIn().lastSequence());
    });
    return loggedIn ? status : 1;
}
