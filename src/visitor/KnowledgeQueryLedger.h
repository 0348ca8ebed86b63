#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// The child queries of the knowledge trees. Every tree that meets a new entry asks for its
// children, and the hub's answers reach every tree; the ledger sends the query of one parent id
// once, for whichever tree asks first, until the next restart (a refresh, a new login), after
// which the answers come again and each tree takes the entries it does not hold yet.
class KnowledgeQueryLedger : public QObject {
    Q_OBJECT

public:
    enum class Kind { Human, Robot };

    // The one ledger of each kind, created on first use (a child of the application).
    static KnowledgeQueryLedger& of(Kind kind);

    // Sends the query of the entries below parentid, unless it went out since the last restart.
    void queryChildren(const QString& parentid);
    // Forgets what was asked and asks for the top level ("0") again.
    void reload();
    // Forgets what was asked.
    void restart();

    int sentCount() const { return m_sent; }
    // Where the queries go; the hub's knowledge query of the kind unless replaced (benchmarks).
    void setSender(std::function<void(const QString& parentid)> sender);

private:
    explicit KnowledgeQueryLedger(Kind kind);

    QSet<QString> m_asked;
    int m_sent = 0;
    std::function<void(const QString&)> m_sender;
};
