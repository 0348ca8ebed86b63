#pragma once

#include "storage/CredentialStore.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <deque>

namespace velmora {

// A credential store in memory, for tests. Like the keyring it answers later, in
// the order the calls were made: each operation is applied and answered from the
// event loop, or, while answers are held, only when `releaseAnswers` is called,
// which lets a test put other events between a call and its answer. It can also
// play a machine without a keyring (`setAvailable(false)`) or a keyring that
// refuses writes. Both settings apply when an operation is answered.
class MemoryCredentialStore : public CredentialStore {
public:
    MemoryCredentialStore();
    ~MemoryCredentialStore() override;

    void readPassword(const QString& account, QObject* context, Answer answer) override;
    void writePassword(const QString& account, const QString& password, QObject* context, Answer answer) override;
    void deletePassword(const QString& account, QObject* context, Answer answer) override;

    // While unavailable, every operation answers Unavailable and changes nothing.
    void setAvailable(bool available) { m_available = available; }
    // While refusing, writes answer Failed and change nothing.
    void setRefuseWrites(bool refuse) { m_refuseWrites = refuse; }
    // While holding, operations wait for `releaseAnswers`.
    void setHoldAnswers(bool hold);
    // Applies and answers every waiting operation, in order; returns how many.
    int releaseAnswers();
    // Operations started and not answered yet.
    int pendingAnswers() const { return int(m_pending.size()); }

    // What the store holds, for checks and for seeding.
    const QHash<QString, QString>& passwords() const { return m_passwords; }
    void setPassword(const QString& account, const QString& password) { m_passwords.insert(account, password); }
    void removePassword(const QString& account) { m_passwords.remove(account); }

private:
    struct Operation {
        enum Kind { Read, Write, Delete } kind;
        QString account;
        QString password;
        QPointer<QObject> context;
        Answer answer;
    };
    void enqueue(Operation operation);
    CredentialResult apply(const Operation& operation);
    void scheduleRelease();

    QObject m_scheduler; // the queued releases end with the store
    std::deque<Operation> m_pending;
    QHash<QString, QString> m_passwords;
    bool m_available = true;
    bool m_refuseWrites = false;
    bool m_hold = false;
    bool m_releaseScheduled = false;
};

} // namespace velmora

// Widget tests written before the store moved into the project's namespace name it unqualified.
using velmora::MemoryCredentialStore;
