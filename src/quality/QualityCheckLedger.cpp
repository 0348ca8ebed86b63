/*
 * Keeps the quality checks that were sent and still wait for an answer, and reports how they end
 * through `signalCheckAnswered`. `checkSent` gives a ticket, the request carries the key made from
 * it, and the answer or refusal finds the check by that key. A confirmation takes two signals in
 * order: the result with its session, then the answer with the key. A lost connection ends
 * whatever still waits.
 */
#include "QualityCheckLedger.h"

#include "composer/BackOfficeLogging.h"
#include "hub/SingleApplication.h"

#include <utility>

namespace {

const QString kSubmitElement = QStringLiteral("qualitycheck-submit");
const QString kReCheckSubmitElement = QStringLiteral("qualityrecheck-submit");
const QString kKeyPrefix = QStringLiteral("quality-check-");

} // namespace

QualityCheckLedger* QualityCheckLedger::instance()
{
    SingleApplication* app = appInstance();
    if (!app)
        return nullptr;
    // The empty name leaves the match to the type alone, so the ledger made by an earlier call is
    // found again.
    auto* ledger = app->findChild<QualityCheckLedger*>(QString(), Qt::FindDirectChildrenOnly);
    return ledger ? ledger : new QualityCheckLedger(app);
}

QualityCheckLedger::QualityCheckLedger(QObject* parent) : QObject(parent)
{
    // The parent must be the application object, as `instance` passes it; the cast does not check.
    auto* app = static_cast<SingleApplication*>(parent);
    // A result's own signal comes right before the answer that names its request.
    connect(app, &SingleApplication::signalQualityCheckSubmitResults, this, &QualityCheckLedger::slotSubmitResult);
    connect(app, &SingleApplication::signalQualityReCheckSubmitResults, this, &QualityCheckLedger::slotSubmitResult);
    connect(app, &SingleApplication::signalWorkgroupRequestAnswered, this, &QualityCheckLedger::slotRequestAnswered);
    connect(app, &SingleApplication::signalWorkgroupRequestRefused, this, &QualityCheckLedger::slotRequestRefused);
    connect(app, &SingleApplication::signalDisconnected, this, &QualityCheckLedger::slotDisconnected);
}

quint64 QualityCheckLedger::checkSent(const QString& sessionId)
{
    // Counting up gives each check a fresh ticket, so a late answer to a forgotten one finds no
    // newer check under its key.
    m_waiting.append({++m_lastTicket, sessionId});
    return m_lastTicket;
}

void QualityCheckLedger::forget(quint64 ticket)
{
    for (int i = 0; i < m_waiting.size(); ++i)
        if (m_waiting.at(i).ticket == ticket) {
            m_waiting.removeAt(i);
            return;
        }
}

QString QualityCheckLedger::keyOf(quint64 ticket)
{
    // Ticket 7 gives "quality-check-7".
    return kKeyPrefix + QString::number(ticket);
}

bool QualityCheckLedger::isWaiting(quint64 ticket) const
{
    for (const Check& check : m_waiting)
        if (check.ticket == ticket)
            return true;
    return false;
}

int QualityCheckLedger::indexOfKey(const QString& key) const
{
    for (int i = 0; i < m_waiting.size(); ++i)
        if (keyOf(m_waiting[i].ticket) == key)
            return i;
    return -1;
}

void QualityCheckLedger::answer(int index, bool confirmed, const QString& condition)
{
    // The check leaves the list before the signal, so a listener that calls `isWaiting` gets
    // false, and one that adds or forgets checks does not disturb the index.
    const quint64 ticket = m_waiting.takeAt(index).ticket;
    emit signalCheckAnswered(ticket, confirmed, condition);
}

void QualityCheckLedger::slotSubmitResult(const QString& sessionId)
{
    m_resultSession = sessionId;
}

void QualityCheckLedger::slotRequestAnswered(const QString& element, const QString& key)
{
    if (element != kSubmitElement && element != kReCheckSubmitElement)
        return;
    // Taking the session also clears it, even when the key turns out to be unknown, so one result
    // cannot confirm a second answer.
    const QString session = std::exchange(m_resultSession, QString());
    const int index = indexOfKey(key);
    if (index < 0)
        return; // answered already, or forgotten with the connection
    if (session.isEmpty()) {
        qCDebug(backOffice) << "quality check answered without a session: refused";
        answer(index, false, QString());
        return;
    }
    answer(index, true, QString());
}

void QualityCheckLedger::slotRequestRefused(const QString& element, const QString& key, const QString& condition)
{
    if (element != kSubmitElement)
        return;
    const int index = indexOfKey(key);
    if (index < 0)
        return;
    qCDebug(backOffice) << "quality check refused:" << condition;
    answer(index, false, condition);
}

void QualityCheckLedger::slotDisconnected()
{
    // A result left from the lost connection must not confirm a check on the next one.
    m_resultSession.clear();
    // Each pass removes the first check, so waiting tickets 4, 5 and 6 end in that order.
    while (!m_waiting.isEmpty())
        answer(0, false, QStringLiteral("disconnected"));
}
