#include "AccountChangeRequest.h"

#include "hub/SingleApplication.h"

AccountChangeRequest::AccountChangeRequest(const QString& element, QObject* parent)
    : QObject(parent)
    , m_element(element)
{
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalWorkgroupError, this, &AccountChangeRequest::slotWorkgroupError);
        connect(app, &SingleApplication::signalDisconnected, this, &AccountChangeRequest::slotDisconnected);
    }
}

bool AccountChangeRequest::start()
{
    SingleApplication* app = appInstance();
    if (!app || !app->isConnected())
        return false;
    m_waiting = true;
    return true;
}

bool AccountChangeRequest::takeReply()
{
    const bool waited = m_waiting;
    m_waiting = false;
    return waited;
}

bool AccountChangeRequest::isAccepted(const QString& result)
{
    const QString word = result.trimmed();
    return word.isEmpty() || word.compare(QLatin1String("success"), Qt::CaseInsensitive) == 0;
}

QString AccountChangeRequest::notConnectedText()
{
    return tr("not connected to the server");
}

void AccountChangeRequest::slotWorkgroupError(const QString& element, const QString& condition)
{
    if (element != m_element || !m_waiting)
        return;
    m_waiting = false;
    emit signalRefused(condition);
}

void AccountChangeRequest::slotDisconnected(int)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    emit signalRefused(tr("the connection to the server was lost"));
}
