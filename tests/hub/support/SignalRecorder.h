#pragma once
// Records every signal of one object as it reaches a receiver in the test's (GUI) thread:
// queued, in arrival order, one line per emission: "signalName(arg|arg|...)". Signals emitted in
// another thread therefore show in the order in which the receivers of the program get them.

#include <QObject>
#include <QStringList>

class SignalRecorder : public QObject {
public:
    explicit SignalRecorder(QObject* sender);

    QStringList lines;
    // The recorded lines of one signal, with its arguments only ("arg|arg").
    QStringList argumentsOf(const QString& signalName) const;
    QStringList namesInOrder() const;
    // Drops the lines so far, with those of signals already emitted whose delivery is still queued:
    // a case that clears starts after everything the program did before it.
    void clear();
    // Runs the event loop until count lines of the signal have arrived; false on timeout.
    bool waitFor(const QString& signalName, int count = 1, int timeoutMs = 10000);

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

private:
    static constexpr int kFirstSlot = 20000; // above any real method index, within the 16 bits a queued call keeps
    QObject* m_sender;
};
