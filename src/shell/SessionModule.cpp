// The entry of the session module (`velmora_session`), which the program loads when the first
// login starts: it makes the session's parts. Only the module holds this file.
#include "shell/MainWindowParts.h"

#include <QObject>

class VelmoraSessionModule : public QObject, public SessionModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VelmoraSessionModule_iid)
    Q_INTERFACES(SessionModule)

public:
    std::unique_ptr<SessionParts> createSession(const SessionContext& context) override
    {
        return std::make_unique<MainWindowParts>(context);
    }
};

#include "SessionModule.moc"
