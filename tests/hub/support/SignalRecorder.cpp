/*
 * Turns an object's signals into text lines without a declared slot. The constructor connects
 * signal i to the made-up method index kFirstSlot + i, and qt_metacall subtracts kFirstSlot to
 * find the signal again. Lines are added only while the receiver's thread handles events, which
 * waitFor and clear bring about.
 */
#include "SignalRecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QThread>

SignalRecorder::SignalRecorder(QObject* sender) : m_sender(sender)
{
    const QMetaObject* meta = sender->metaObject();
    // Counting starts after QObject's own methods, so destroyed and objectNameChanged are not
    // recorded.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        // The library's log lines are not events of the hub.
        if (meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() != "signalLogMsg")
            QMetaObject::connect(sender, i, this, kFirstSlot + i, Qt::QueuedConnection);
    }
}

int SignalRecorder::qt_metacall(QMetaObject::Call call, int id, void** arguments)
{
    if (call != QMetaObject::InvokeMetaMethod || id < kFirstSlot)
        return QObject::qt_metacall(call, id, arguments);
    const QMetaMethod signal = m_sender->metaObject()->method(id - kFirstSlot);
    QStringList values;
    for (int p = 0; p < signal.parameterCount(); ++p) {
        const int type = signal.parameterType(p);
        // arguments[0] is the place for a return value, so parameter p sits at p + 1.
        values << QVariant(type, arguments[p + 1]).toString();
    }
    lines << QString::fromLatin1(signal.name()) + QLatin1Char('(') + values.join(QLatin1Char('|')) + QLatin1Char(')');
    return -1;
}

void SignalRecorder::clear()
{
    // Delivers the queued calls so that their lines go too; left queued, they would turn up in the
    // next case.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    lines.clear();
}

QStringList SignalRecorder::argumentsOf(const QString& signalName) const
{
    QStringList found;
    // The bracket keeps a name from matching a longer one. For "done(a|b)" the prefix is 5 long
    // and mid takes 9 - 5 - 1 = 3 characters.
    const QString prefix = signalName + QLatin1Char('(');
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            found << line.mid(prefix.size(), line.size() - prefix.size() - 1);
    return found;
}

QStringList SignalRecorder::namesInOrder() const
{
    QStringList names;
    for (const QString& line : lines)
        names << line.left(line.indexOf(QLatin1Char('(')));
    return names;
}

bool SignalRecorder::waitFor(const QString& signalName, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (argumentsOf(signalName).size() < count) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}
