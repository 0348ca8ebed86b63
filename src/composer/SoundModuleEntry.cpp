// The entry of the sound module (`velmora_sound`), which the program loads at the first sound of
// an agent's session: it hands out the sound parts. Only the module holds this file.
#include "composer/SoundParts.h"

#include <QObject>

class VelmoraSoundModule : public QObject, public SoundParts {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VelmoraSoundModule_iid)
    Q_INTERFACES(SoundModule)
};

#include "SoundModuleEntry.moc"
