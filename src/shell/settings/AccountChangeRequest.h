#pragma once

#include <QObject>
#include <QString>

// One change of the agent's account on the server (the nickname, the password), sent
// through the hub and awaited: it ends with the server's reply, an error reply to the
// request's element, or the end of the connection. Only the dialog that sent the request
// waits for it, so a reply that another window asked for changes nothing here.
class AccountChangeRequest : public QObject {
    Q_OBJECT

public:
    // `element` is the request's element ("change-nickname", "change-password").
    AccountChangeRequest(const QString& element, QObject* parent);

    // Marks the request as sent; false, with nothing marked, when there is no connection
    // to send it on (the caller then sends nothing and reports `notConnectedText`).
    bool start();
    bool isWaiting() const { return m_waiting; }
    // A reply arrived: true when this request was waiting for it (it is then over).
    bool takeReply();

    // Whether a reply's "result" says the change was made: "success" in any letter case,
    // or no result word at all (a reply of type result without one).
    static bool isAccepted(const QString& result);
    static QString notConnectedText();

signals:
    // The server refused the change, or the connection ended before the reply: `reason`
    // names why (the error condition, or the lost connection).
    void signalRefused(const QString& reason);

private:
    void slotWorkgroupError(const QString& element, const QString& condition);
    void slotDisconnected(int error);

    QString m_element;
    bool m_waiting = false;
};
