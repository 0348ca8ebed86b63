/*
 * Keeps, for each kind of tree, the set of parent ids already asked for, and hands only the first
 * query of an id to a replaceable sender function. A restart empties the set, and a new connection
 * triggers one by itself, so the same ids can go out again.
 */
#include "visitor/KnowledgeQueryLedger.h"

#include "hub/SingleApplication.h"

#include <QCoreApplication>

KnowledgeQueryLedger& KnowledgeQueryLedger::of(Kind kind)
{
    static KnowledgeQueryLedger* human = nullptr;
    static KnowledgeQueryLedger* robot = nullptr;
    // A reference to the pointer, so that the assignment below fills the static of the chosen
    // kind.
    KnowledgeQueryLedger*& ledger = kind == Kind::Human ? human : robot;
    if (!ledger)
        ledger = new KnowledgeQueryLedger(kind);
    return *ledger;
}

KnowledgeQueryLedger::KnowledgeQueryLedger(Kind kind) : QObject(QCoreApplication::instance())
{
    if (SingleApplication* app = appInstance()) {
        // Another login may meet another knowledge base: its entries are asked for afresh.
        connect(app, &SingleApplication::signalConnected, this, &KnowledgeQueryLedger::restart);
        m_sender = [kind](const QString& parentid) {
            if (kind == Kind::Human)
                appInstance()->sendWorkgroupKnowledgeHumanQuery(parentid);
            else
                appInstance()->sendWorkgroupKnowledgeRobotQuery(parentid);
        };
    }
}

void KnowledgeQueryLedger::queryChildren(const QString& parentid)
{
    if (m_asked.contains(parentid))
        return;
    // Marked before sending, so a sender that leads back here with the same id finds it taken.
    m_asked.insert(parentid);
    ++m_sent;
    if (m_sender)
        m_sender(parentid);
}

void KnowledgeQueryLedger::reload()
{
    restart();
    queryChildren(QStringLiteral("0"));
}

void KnowledgeQueryLedger::restart()
{
    m_asked.clear();
}

void KnowledgeQueryLedger::setSender(std::function<void(const QString&)> sender)
{
    m_sender = std::move(sender);
}
