#pragma once
// The signals by which the system or a terminal ends the program (SIGTERM, SIGINT, SIGHUP),
// turned into a call in the GUI thread, so the program ends through its normal quit: what it
// has received is stored, the workgroup service is told, the windows close. A second signal of
// the same kind while the first is handled ends the program at once (the system's default).
//
// One at a time: the handlers are the process's; the previous ones come back when it goes.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace velmora {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    void slotSignalled();

    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace velmora
