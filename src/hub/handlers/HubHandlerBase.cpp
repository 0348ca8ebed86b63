/*
 * Turns what the protocol handlers receive in the connection thread into signals, tray balloons
 * and calls on the application object. The report methods look up an element's name by its
 * extension number and queue their signals through emitSignal, with the strings already converted.
 * The thin forwarders call m_app directly in the caller's thread, which is why HubIdentityHandlers
 * wraps its identity and roster calls in inGuiThread itself.
 */
#include "hub/handlers/HubHandlerBase.h"

#include "hub/SingleApplication.h"
#include "hub/StanzaErrorName.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupReplyContext.h"

#include <gloox/error.h>

namespace velmora {

void HubHandlerBase::reportError(int ext, const gloox::Error* error, const char* title, const char* text) const
{
    if (title)
        balloon(title, text);
    const velmora::WorkgroupElement* element = velmora::WorkgroupElementTable::instance().find(ext);
    // A reply without an error object is reported as undefined, so listeners still hear of the
    // refusal.
    const gloox::StanzaError condition = error ? error->error() : gloox::StanzaErrorUndefined;
    // An extension number missing from the table gives an empty name; the signals go out all the
    // same.
    const QString name = element ? q(element->name()) : QString();
    emitSignal(&SingleApplication::signalWorkgroupError, name, stanzaErrorName(condition));
    // The request the reply answers, by its id, when it was sent with a key.
    const std::string& key = velmora::WorkgroupReplyContext::key();
    // q(key) copies the text now, so the queued signal does not hold on to the reply context's
    // string.
    if (!key.empty())
        emitSignal(&SingleApplication::signalWorkgroupRequestRefused, name, q(key), stanzaErrorName(condition));
}

void HubHandlerBase::reportAnswered(int ext, const std::string& key) const
{
    const velmora::WorkgroupElement* element = velmora::WorkgroupElementTable::instance().find(ext);
    // Unlike reportError, this does not test the key: an empty one is emitted too.
    emitSignal(&SingleApplication::signalWorkgroupRequestAnswered, element ? q(element->name()) : QString(), q(key));
}

void HubHandlerBase::reportErrorWithPrompt(int ext, const gloox::Error* error, const char* text) const
{
    // No title is passed on below, so reportError adds no second balloon.
    promptBalloon(text);
    reportError(ext, error);
}

void HubHandlerBase::balloon(const char* title, const char* text) const
{
    m_app.showTrayMessage(QString::fromUtf8(title), QString::fromUtf8(text));
}

void HubHandlerBase::promptBalloon(const char* text) const
{
    m_app.showTrayMessage(m_app.systemTexts().promotion, QString::fromUtf8(text));
}

void HubHandlerBase::inGuiThread(std::function<void()> work) const
{
    m_app.inGuiThread(std::move(work));
}

void HubHandlerBase::routeIncomingMessage(const IncomingChatMessage& message) const
{
    m_app.routeIncomingMessage(message);
}

void HubHandlerBase::applyWorkgroupIdentity(const WorkgroupIdentity& identity) const
{
    m_app.applyWorkgroupIdentity(identity);
}

void HubHandlerBase::applyRosterItem(const QString& barejid, const QString& presence, const QString& nickname,
                                     const QString& avatarurl, const QString& roletype, const QString& workgroupname,
                                     const QString& workgroupnick) const
{
    m_app.applyRosterItem(barejid, presence, nickname, avatarurl, roletype, workgroupname, workgroupnick);
}

void HubHandlerBase::failLogin() const
{
    m_app.failLogin();
}

void HubHandlerBase::rosterRefused() const
{
    m_app.rosterRefused();
}

void HubHandlerBase::pongReceived() const
{
    m_app.pongReceived();
}

void HubHandlerBase::forwardRequest(const char* what, WorkgroupForwarders::Request request) const
{
    // The cast makes the lookup of forwardRequest start in WorkgroupForwarders.
    static_cast<WorkgroupForwarders&>(m_app).forwardRequest(what, std::move(request));
}

} // namespace velmora
