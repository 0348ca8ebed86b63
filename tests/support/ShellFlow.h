#pragma once
// What the end-to-end tests of the program share (they link velmora_shell): the program's
// start around a test object that prepares the rig first, and the agent's login through the
// program's own login dialog.

#include "RigFixture.h"
#include "Screenshots.h"
#include "WorkgroupStandIn.h"

#include "hub/SingleApplication.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>

namespace testsupport {

// Types the account and the rig's password of `user` into the login dialog (not remembered)
// and presses the login button; true once the main window shows and the workgroup identity
// is known.
inline bool logInThroughTheDialog(ShellParts& parts, RigFixture& rig, const std::string& user)
{
    LoginDialog* dialog = parts.loginDialog();
    appInstance()->showLoginDialog();
    if (!QTest::qWaitForWindowExposed(dialog))
        return false;
    dialog->findChild<QComboBox*>("accountBox")->setEditText(QString::fromStdString(user));
    dialog->findChild<QLineEdit*>("passwordEdit")->setText(QString::fromStdString(rig.server().password(user)));
    dialog->findChild<QCheckBox*>("rememberBox")->setChecked(false);
    QTest::mouseClick(dialog->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    return QTest::qWaitFor([&] { return parts.mainWindow()->isVisible(); }, 20000) &&
        QTest::qWaitFor([] { return !appInstance()->workgroupJid().isEmpty(); }, 10000);
}

// The first stanza after sequence number `after` that the stand-in received and `match`
// accepts, waiting with the event loop running (the program works in this thread).
inline std::optional<standin::Stanza> waitForStanza(const standin::WorkgroupStandIn& standIn,
                                                    const standin::StanzaPredicate& match, long after,
                                                    int timeoutMs = 10000)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        for (const standin::Stanza& stanza : standIn.received(match))
            if (stanza.sequence > after)
                return stanza;
        QTest::qWait(20);
    }
    return std::nullopt;
}

// The program's parts, with every tray balloon also recorded as "title|text" (and shown).
class BalloonRecordingParts : public ShellParts {
public:
    void showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                         int milliseconds) override
    {
        balloons << title + QLatin1Char('|') + text;
        ShellParts::showTrayBalloon(title, text, icon, milliseconds);
    }
    QStringList balloons;
};

// A web visitor's full JID (another resource when named) and a user's bare JID on the rig's domain.
inline std::string visitorJid(const RigFixture& rig, const std::string& user, const std::string& resource = "web")
{
    return user + "@" + rig.domain() + "/" + resource;
}
inline std::string bareJid(const RigFixture& rig, const std::string& user)
{
    return user + "@" + rig.domain();
}

// A visitor's chat message to agent1 through the workgroup: the stanza's id is the chat
// session, the subject the visitor's nickname.
inline void sendVisitorMessage(RigFixture& rig, const std::string& from, const std::string& session,
                               const std::string& subject, const std::string& body)
{
    rig.standIn().sendMessage({from, rig.agentFullJid("agent1"), session, subject, "", body});
}

// The first IQ after sequence number `after` whose element is `element` and, when `field` is
// named, whose attribute `field` is `value`; waited for with the event loop running.
inline std::optional<standin::Stanza> waitForIq(const standin::WorkgroupStandIn& standIn, const std::string& element,
                                                long after, const std::string& field = {},
                                                const std::string& value = {})
{
    return waitForStanza(
        standIn,
        [=](const standin::Stanza& s) {
            return s.kind == "iq" && s.element == element && (field.empty() || s.field(field) == value);
        },
        after);
}

// Delivers the program's posted events, then has it send a marker request and waits until the
// stand-in received it: whatever the program had sent before is in by then. Returns the marker's
// sequence number (0 when it did not come); a check that nothing else was sent looks below it.
inline long settleOnRig(const standin::WorkgroupStandIn& standIn)
{
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
    static int marker = 0;
    const std::string name = "settle-" + std::to_string(++marker) + "@marker.test";
    const long after = standIn.lastSequence();
    appInstance()->sendWorkgroupPingWeb(QString::fromStdString(name));
    const auto found = waitForStanza(
        standIn, [&](const standin::Stanza& s) { return s.element == "pingweb" && s.field("fulljid") == name; },
        after, 30000);
    return found ? found->sequence : 0;
}

// Has the stand-in send the program a marker query of an unknown kind and waits for its answer:
// the program has read everything the stand-in sent before it by then. Then delivers what that
// reading posted to the GUI thread.
inline bool readAllOnRig(RigFixture& rig, const std::string& user = "agent1")
{
    const long after = rig.standIn().lastSequence();
    const std::string id = rig.standIn().push(rig.agentFullJid(user), "<query xmlns='urn:example:marker'/>", "get");
    const auto answer = waitForStanza(
        rig.standIn(), [&](const standin::Stanza& s) { return s.kind == "iq" && s.id == id; }, after, 30000);
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
    return answer.has_value();
}

// A request's element as the stand-in recorded it: name, namespace and every attribute, by
// name (the server passes attributes on in an order of its own).
inline std::string recordedElement(const standin::Stanza& s)
{
    std::string text = "<" + s.element + " xmlns='" + s.xmlns + "'";
    for (const auto& [name, value] : s.attributes)
        text += " " + name + "='" + value + "'";
    return text + "/>";
}

// The program of an end-to-end test: `Test::prepare()` (the rig, the working folder) runs
// before the application object, then the test gets the shell's parts (`Test::attach`), of
// the type `Parts`.
template <class Test, class Parts = ShellParts>
int runShellFlowTest(int argc, char* argv[])
{
    Test test;
    if (!test.prepare())
        return 1;
    auto parts = std::make_unique<Parts>();
    Parts* shell = parts.get();
    SingleApplication app(argc, argv, std::move(parts));
    test.attach(shell);
    return QTest::qExec(&test, argc, argv);
}

} // namespace testsupport
