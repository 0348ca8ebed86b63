// The one way a window ends with the agent's session (AgentSessionWindow), against the one
// application object of the fake hub: what a tied window does when the session ends, by the way
// it is tied and what it is (a table), the windows made under a tied window or host, and what is
// not tied staying as it is.
#include "FakeHub.h"
#include "basics/AgentSessionWindow.h"
#include "basics/BaseDialogWidget.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// A window that will not be closed (as the first-login password form).
class StubbornWindow : public QWidget {
public:
    StubbornWindow() : QWidget(nullptr, Qt::Window) { }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

void endSession()
{
    emit testkit::app().signalAgentSessionEnded();
}

} // namespace

class AgentSessionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void aTiedWindowEndsWithTheSession_data();
    void aTiedWindowEndsWithTheSession();
    void theWindowsUnderATiedWindowGoAlong();
    void aHostKeepsItselfAndLosesTheWindowsUnderIt();
    void anUntiedWindowStays();
};

void AgentSessionWindowTest::aTiedWindowEndsWithTheSession_data()
{
    QTest::addColumn<QString>("window"); // dialog, main window, frees itself, refuses to close
    QTest::addColumn<int>("atEnd");
    QTest::addColumn<bool>("deleted");
    // clang-format off
    QTest::newRow("dialog, closed")                  << "dialog"      << int(AgentSessionWindow::Close)  << false;
    QTest::newRow("dialog, deleted")                 << "dialog"      << int(AgentSessionWindow::Delete) << true;
    QTest::newRow("main window, closed")             << "main window" << int(AgentSessionWindow::Close)  << false;
    QTest::newRow("main window, deleted")            << "main window" << int(AgentSessionWindow::Delete) << true;
    QTest::newRow("frees itself on close")           << "frees itself" << int(AgentSessionWindow::Close) << true;
    QTest::newRow("refuses to close: hidden")        << "refuses"     << int(AgentSessionWindow::Close)  << false;
    QTest::newRow("refuses to close: deleted")       << "refuses"     << int(AgentSessionWindow::Delete) << true;
    // clang-format on
}

void AgentSessionWindowTest::aTiedWindowEndsWithTheSession()
{
    QFETCH(QString, window);
    QFETCH(int, atEnd);
    QFETCH(bool, deleted);
    QWidget* made = nullptr;
    if (window == "dialog")
        made = new BaseDialogWidget;
    else if (window == "main window")
        made = new QMainWindow;
    else if (window == "frees itself") {
        made = new QMainWindow;
        made->setAttribute(Qt::WA_DeleteOnClose);
    } else
        made = new StubbornWindow;
    QPointer<QWidget> tied = made;
    AgentSessionWindow::tie(made, AgentSessionWindow::AtSessionEnd(atEnd));
    QVERIFY(AgentSessionWindow::isTied(made));
    // Never the program's last window: closing it does not quit while the main window is in the tray.
    QVERIFY(!made->testAttribute(Qt::WA_QuitOnClose));
    made->show();
    QVERIFY(made->isVisible());

    endSession();
    QVERIFY(!tied || !tied->isVisible());
    if (deleted) {
        QTRY_VERIFY(tied.isNull());
        return;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tied.isNull()); // its owner keeps it for the next agent
    QVERIFY(!tied->isVisible());
    // Shown again for the next agent, it is tied as before.
    tied->show();
    endSession();
    QVERIFY(!tied->isVisible());
    delete tied.data();
}

void AgentSessionWindowTest::theWindowsUnderATiedWindowGoAlong()
{
    auto dialog = std::make_unique<BaseDialogWidget>();
    AgentSessionWindow::tie(dialog.get());
    dialog->show();
    // A box of the dialog, and a dialog of a widget inside it: windows of their own.
    auto* box = new QMessageBox(QMessageBox::Information, "title", "text", QMessageBox::Ok, dialog.get());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    auto* inner = new QWidget(dialog.get());
    auto* nested = new BaseDialogWidget(inner);
    nested->show();
    QPointer<QMessageBox> boxAlive = box;
    QVERIFY(AgentSessionWindow::isTied(box) && AgentSessionWindow::isTied(nested));

    endSession();
    QVERIFY(!dialog->isVisible());
    QVERIFY(!nested->isVisible());
    QTRY_VERIFY(boxAlive.isNull()); // it freed itself when closed
}

void AgentSessionWindowTest::aHostKeepsItselfAndLosesTheWindowsUnderIt()
{
    QMainWindow host;
    AgentSessionWindow::tieWindowsUnder(&host);
    QVERIFY(!AgentSessionWindow::isTied(&host));
    QVERIFY(host.testAttribute(Qt::WA_QuitOnClose)); // the host's own closing is its own affair
    host.show();
    auto* page = new QWidget(&host);
    auto* dialog = new BaseDialogWidget(page); // made after the tie
    dialog->show();
    QVERIFY(AgentSessionWindow::isTied(dialog));

    endSession();
    QVERIFY(host.isVisible());
    QVERIFY(!dialog->isVisible());
}

void AgentSessionWindowTest::anUntiedWindowStays()
{
    BaseDialogWidget untied; // the login dialog, the log window
    untied.show();
    QVERIFY(!AgentSessionWindow::isTied(&untied));
    endSession();
    QVERIFY(untied.isVisible());
}

VELMORA_FAKE_HUB_TEST_MAIN(AgentSessionWindowTest)
#include "AgentSessionWindowTest.moc"
