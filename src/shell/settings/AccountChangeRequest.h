#pragma once

#include <QObject>
#include <QString>

#include <functional>

class AwaitedRequests;

// One change of the agent's account on the server (the nickname, the password), sent
// through the hub and awaited: it ends with the answer to that very request (AwaitedRequests:
// the reply to its IQ id, whatever other requests of the element wait), or with the end of
// the connection. Only the dialog that sent the request waits for it, so a reply that another
// window asked for changes nothing here. The change concerns the account, not the window: its
// outcome applies also when the dialog was closed meanwhile, while the agent's session lasts.
// The session's end (also at another agent's login after a lost connection) drops the request
// unanswered and tells the dialog, which then starts empty for the next agent.
class AccountChangeRequest : public QObject {
    Q_OBJECT

public:
    // `element` is the request's element ("change-nickname", "change-password").
    AccountChangeRequest(const QString& element, QObject* parent);

    // Sends the request that `send` makes (a forwarder of the hub) and waits for its answer;
    // false, with nothing sent, when there is no connection to send it on (the caller then
    // reports `notConnectedText`).
    bool send(const std::function<bool()>& send);
    bool isWaiting() const;

    // Whether a reply's "result" says the change was made: "success" in any letter case,
    // or no result word at all (a reply of type result without one).
    static bool isAccepted(const QString& result);
    static QString notConnectedText();

signals:
    // The server answered the request: the reply's own signal, which came just before, holds
    // what it says.
    void signalAnswered();
    // The server refused the change, or the connection ended before the reply: `reason`
    // names why (the error condition, or the lost connection).
    void signalRefused(const QString& reason);
    // The agent's session ended: what the dialog holds of it goes.
    void signalSessionEnded();

private:
    QString m_element;
    AwaitedRequests* m_requests;
};
