#pragma once
// What the hub's implementations of the library's and the workgroup protocol's handler
// interfaces share (the Hub<Family>Handlers classes beside this file, owned by HubCallbacks):
// the application object whose signals they emit, the conversion of the library's UTF-8
// strings, the report of a workgroup error reply, tray balloons, and the way to the hub's state
// in the GUI thread.
//
// Every handler runs in the connection thread, where the library calls it. Nothing it hands on
// reaches the GUI thread but through inGuiThread: the application's signals (emitSignal), the
// balloons and the work that reads or writes the hub's state (the identity, the maps, storage,
// follow-up requests) all go through the one gate of PendingGuiWork, in arrival order, tagged
// with the login of the connection, and are dropped there when that login has ended. Only the
// library's log lines are emitted directly (HubConnectionHandlers::handleLog).

#include "hub/WorkgroupForwarders.h"

#include <QString>

#include <functional>
#include <string>

namespace gloox {
class Error;
}

class SingleApplication;
struct WorkgroupIdentity;

namespace velmora {

struct IncomingChatMessage;

class HubHandlerBase {
public:
    explicit HubHandlerBase(SingleApplication& app) : m_app(app) { }
    virtual ~HubHandlerBase() = default;

protected:
    SingleApplication& app() const { return m_app; }
    static QString q(const std::string& text) { return QString::fromStdString(text); }

    // An error reply to a workgroup request: the balloon of the error operation, if it has one
    // (title and text), then `SingleApplication::signalWorkgroupError` with the request's element
    // and the library's name of the error condition; when the refused request was sent with a
    // key (WorkgroupRequests::keyedRequest), also `signalWorkgroupRequestRefused` with that key.
    void reportError(int ext, const gloox::Error* error, const char* title = nullptr, const char* text = nullptr) const;
    // A result that answers a request sent with a key (WorkgroupConnection's answer listener):
    // `SingleApplication::signalWorkgroupRequestAnswered` with the element and the key.
    void reportAnswered(int ext, const std::string& key) const;
    // The same with the hub's prompt title (the translated "prmotion").
    void reportErrorWithPrompt(int ext, const gloox::Error* error, const char* text) const;
    // An information balloon of the tray, with the given title or the hub's prompt title.
    void balloon(const char* title, const char* text) const;
    void promptBalloon(const char* text) const;

    // Emits the application's signal with these values in the GUI thread, after everything
    // handed over before, unless the connection's login has ended by then.
    template <typename... Parameters, typename... Values>
    void emitSignal(void (SingleApplication::*signal)(Parameters...), Values... values) const
    {
        inGuiThread([this, signal, values...] { (app().*signal)(values...); });
    }

    // The hub's state, in the GUI thread, through the gate (the same path as emitSignal).
    void inGuiThread(std::function<void()> work) const;
    void routeIncomingMessage(const IncomingChatMessage& message) const;
    void applyWorkgroupIdentity(const WorkgroupIdentity& identity) const;
    void applyRosterItem(const QString& barejid, const QString& presence, const QString& nickname,
                         const QString& avatarurl, const QString& roletype, const QString& workgroupname,
                         const QString& workgroupnick) const;
    void failLogin() const;
    void rosterRefused() const;
    void pongReceived() const;
    void forwardRequest(const char* what, WorkgroupForwarders::Request request) const;

private:
    SingleApplication& m_app;
};

} // namespace velmora
