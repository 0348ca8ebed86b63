#pragma once
// Records the emissions of a signal, like QSignalSpy, but in the GUI thread: a signal that the
// connection thread emits is recorded when it arrives there (queued), as a window would see
// it, so the test reads the record without racing the emitting thread.

#include <QList>
#include <QObject>
#include <QVariant>

#include <type_traits>

class QueuedSpy : public QObject, public QList<QList<QVariant>> {
public:
    template <class Sender, class... Args>
    QueuedSpy(const Sender* sender, void (Sender::*signal)(Args...))
    {
        QObject::connect(sender, signal, this, [this](Args... args) {
            append(QList<QVariant>{QVariant::fromValue(std::decay_t<Args>(args))...});
        });
    }
};
