#include "hub/WorkgroupRequests.h"

#include "storage/Settings.h"
#include "workgroup/tools/Client.h"

#include <gloox/message.h>

#include <tuple>

// A plain request method posts the send operation of the same name with the same arguments.
#define VELMORA_DEFINE_Plain(Name, ...)                                                                                \
    void WorkgroupRequests::sendWorkgroup##Name(VELMORA_PP_MAP(VELMORA_QSTRING_PARAMETER, __VA_ARGS__))                \
    {                                                                                                                  \
        postRequest(                                                                                                   \
            to,                                                                                                        \
            [arguments = std::make_tuple(VELMORA_PP_MAP(VELMORA_UTF8_ARGUMENT, __VA_ARGS__))](wg::Client& client) {    \
                std::apply([&client](const auto&... values) { client.sendWorkgroup##Name(values...); }, arguments);    \
            },                                                                                                         \
            "sendWorkgroup" #Name);                                                                                    \
    }
#define VELMORA_DEFINE_Custom(Name, ...)
#define VELMORA_DEFINE_REQUEST(Name, Forwarder, Method, ...) VELMORA_DEFINE_##Method(Name, __VA_ARGS__)
VELMORA_WORKGROUP_REQUESTS(VELMORA_DEFINE_REQUEST)
#undef VELMORA_DEFINE_REQUEST
#undef VELMORA_DEFINE_Custom
#undef VELMORA_DEFINE_Plain

void WorkgroupRequests::sendWorkgroupSendFileRequest(const QString& to, const QString& receiverjid,
                                                     const QString& filename)
{
    // The sender is the agent's own full JID: user name, domain suffix and resource.
    const std::string sender = (username() + atGlooxDomain() + QLatin1Char('/') + xmppResource()).toStdString();
    postRequest(
        to,
        [to = to.toStdString(), receiver = receiverjid.toStdString(), sender, file = filename.toStdString()](
            wg::Client& client) { client.sendWorkgroupSendFileRequest(to, receiver, sender, file); },
        "sendWorkgroupSendFileRequest");
}

void WorkgroupRequests::sendWorkgroupUserTag(const QString& username)
{
    post([name = username.toStdString()](wg::Client& client) { client.sendWorkgroupUserTag(name); },
         "sendWorkgroupUserTag");
}

void WorkgroupRequests::sendGroupChatMessage(const QString& roomJid, const QString& body)
{
    post(
        [room = roomJid.toStdString(), text = body.toStdString()](wg::Client& client) {
            const gloox::JID jid(room);
            if (!jid)
                return;
            client.send(gloox::Message(gloox::Message::Groupchat, jid, text));
        },
        "sendGroupChatMessage");
}

void WorkgroupRequests::sendChatMessage(const OutgoingChatMessage& message)
{
    post([message](wg::Client& client) { client.send(message.toTag(client.getID())); }, "chat message");
}
