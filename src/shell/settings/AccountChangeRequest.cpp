/*
 * Hands a request to AwaitedRequests and turns its endings into signals: an answer into
 * signalAnswered, a refusal or a lost connection into signalRefused with a reason. The end of the
 * agent's session is relayed directly from the application object, apart from those callbacks.
 */
#include "AccountChangeRequest.h"

#include "hub/AwaitedRequests.h"
#include "hub/SingleApplication.h"

AccountChangeRequest::AccountChangeRequest(const QString& element, QObject* parent)
    : QObject(parent)
    , m_element(element)
    , m_requests(new AwaitedRequests(this))
{
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalAgentSessionEnded, this, &AccountChangeRequest::signalSessionEnded);
}

bool AccountChangeRequest::send(const std::function<bool()>& send)
{
    SingleApplication* app = appInstance();
    if (!app || !app->isConnected())
        return false;
    // AwaitedRequests returns a key for the request; an empty key means it was not sent, which the
    // caller sees as false.
    return !m_requests
                ->send(
                    m_element, send, [this] { emit signalAnswered(); },
                    [this](const QString& condition) { emit signalRefused(condition); },
                    [this] { emit signalRefused(tr("the connection to the server was lost")); })
                .isEmpty();
}

bool AccountChangeRequest::isWaiting() const
{
    return m_requests->isWaiting();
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
