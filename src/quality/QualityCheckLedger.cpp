#include "QualityCheckLedger.h"

#include "composer/BackOfficeLogging.h"
#include "hub/SingleApplication.h"

namespace {

const QString kSubmitElement = QStringLiteral("qualitycheck-submit");

} // namespace

QualityCheckLedger* QualityCheckLedger::instance()
{
    SingleApplication* app = appInstance();
    if (!app)
        return nullptr;
    auto* ledger = app->findChild<QualityCheckLedger*>(QString(), Qt::FindDirectChildrenOnly);
    return ledger ? ledger : new QualityCheckLedger(app);
}

QualityCheckLedger::QualityCheckLedger(QObject* parent) : QObject(parent)
{
    auto* app = static_cast<SingleApplication*>(parent);
    connect(app, &SingleApplication::signalQualityCheckSubmitResults, this, &QualityCheckLedger::slotSubmitResult);
    connect(app, &SingleApplication::signalQualityReCheckSubmitResults, this, &QualityCheckLedger::slotSubmitResult);
    connect(app, &SingleApplication::signalWorkgroupRequestRefused, this, &QualityCheckLedger::slotRequestRefused);
    connect(app, &SingleApplication::signalDisconnected, this, &QualityCheckLedger::slotDisconnected);
}

quint64 QualityCheckLedger::checkSent(const QString& sessionId)
{
    m_waiting.append({++m_lastTicket, sessionId});
    return m_lastTicket;
}

bool QualityCheckLedger::isWaiting(quint64 ticket) const
{
    for (const Check& check : m_waiting)
        if (check.ticket == ticket)
            return true;
    return false;
}

void QualityCheckLedger::answer(int index, bool confirmed, const QString& condition)
{
    const quint64 ticket = m_waiting.takeAt(index).ticket;
    emit signalCheckAnswered(ticket, confirmed, condition);
}

void QualityCheckLedger::slotSubmitResult(const QString& sessionId)
{
    if (m_waiting.isEmpty())
        return;
    if (sessionId.isEmpty()) {
        qCDebug(backOffice) << "quality check answered without a session: refused";
        answer(0, false, QString());
        return;
    }
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting[i].sessionId == sessionId) {
            answer(i, true, QString());
            return;
        }
    }
}

void QualityCheckLedger::slotRequestRefused(const QString& element, const QString& sessionId, const QString& condition)
{
    if (element != kSubmitElement)
        return;
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting[i].sessionId == sessionId) {
            qCDebug(backOffice) << "quality check refused:" << condition;
            answer(i, false, condition);
            return;
        }
    }
}

void QualityCheckLedger::slotDisconnected()
{
    while (!m_waiting.isEmpty())
        answer(0, false, QStringLiteral("disconnected"));
}
