// The workstation's entry: the application object (which builds every
// long-lived window through the shell's parts), the toolkit's own Chinese
// texts, the login dialog, and the event loop. The program holds what the login
// dialog needs; the session's windows (QtWebKit, QtMultimedia) come from the
// session module beside it when the first login starts.
#include "hub/SingleApplication.h"
#include "shell/LoginDialog.h"
#include "shell/SessionModuleLoader.h"
#include "shell/ShellParts.h"
#include "shell/SoftwareDrawing.h"
#include "shell/StartupProbe.h"

#include <QTranslator>

#include <memory>

int main(int argc, char* argv[])
{
    useSoftwareDrawing();
    auto parts = std::make_unique<ShellParts>(nullptr, &loadSessionModule);
    ShellParts& shell = *parts;
    SingleApplication app(argc, argv, std::move(parts));
    QTranslator toolkitTranslator;
    toolkitTranslator.load(QStringLiteral(":/qm/qt_zh_CN"));
    app.installTranslator(&toolkitTranslator);
    app.showLoginDialog();
    quitWhenShownIfAsked(shell.loginDialog());
    return app.exec();
}
