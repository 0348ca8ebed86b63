#include "shell/SessionModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

const char* const sessionModuleFileName = "velmora_session.so";

std::unique_ptr<SessionParts> loadSessionModule(const SessionContext& context, QString& error)
{
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromLatin1(sessionModuleFileName));
    QPluginLoader loader(path);
    // Every symbol is bound at load: a module that does not fit the program fails here, not
    // in the middle of a session.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QObject* root = loader.instance();
    if (!root) {
        error = QStringLiteral("%1: %2").arg(path, loader.errorString());
        return nullptr;
    }
    auto* module = qobject_cast<SessionModule*>(root);
    if (!module) {
        error = QStringLiteral("%1 is not the workstation's session module").arg(path);
        return nullptr;
    }
    return module->createSession(context);
}
