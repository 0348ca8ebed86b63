// The replies and pushes whose handling does more than convert and emit: the canned-response
// categories (each asks for its items), the visitor's user tags (city and country change
// places) and the history of a chat transferred to the agent (stored with its directions).
#include "hub/SingleApplication.h"

#include "hub/GlooxClient.h"
#include "storage/DatabaseManager.h"

namespace {
// Internal linkage lets this helper coexist with the one of the same name in the message routing
// code. The input is read as UTF-8, and an empty string stays empty.
QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}
} // namespace

// Each category that arrives triggers one request for its items through forwardRequest, so while
// the workgroup JID is not yet known that request goes to the hold instead of straight to the
// client.
void SingleApplication::handleWorkgroupQueryCUWCategoryResult(const gloox::JID&, const std::string& type,
                                                              const std::string& text, const std::string& id)
{
    // The closure owns converted copies, so it does not depend on the callback's string references
    // staying valid.
    inGuiThread([this, type = utf8(type), text = utf8(text), id = utf8(id)] {
        forwardRequest("sendWorkgroupQueryCUWCategoryItems", [id](WorkgroupRequests& client, const QString& to) {
            client.sendWorkgroupQueryCUWCategoryItems(to, id);
        });
        // Emitted whatever forwardRequest returned: a category is announced even if the request
        // for its items was dropped. The id comes before the text here, unlike in the callback.
        emit signalCategoryReceived(type, id, text);
    });
}

void SingleApplication::handleWorkgroupQueryCUWCategoryError(const gloox::JID&, const gloox::Error* error)
{
    reportWorkgroupError("query-category", "cuwcategory", "error", error);
}

void SingleApplication::handleWorkgroupUserTagResult(const std::string& username, const std::string& nickname,
                                                     const std::string& sex, const std::string& language,
                                                     const std::string& country, const std::string& province,
                                                     const std::string& city, const std::string& other)
{
    // Callback values "France", province, "Paris" leave as "Paris", province, "France"; receivers
    // must read them in that order. The emit happens in the calling thread, without inGuiThread.
    emit signalVCardReceived(utf8(username), utf8(nickname), utf8(sex), utf8(language), utf8(city), utf8(province),
                             utf8(country), utf8(other));
}

void SingleApplication::handleWorkgroupUserTagError(const gloox::JID&, const gloox::Error* error)
{
    reportWorkgroupError("query-user-tag2", hubhandlers::kNoBalloon, hubhandlers::kNoBalloon, error);
}

// For user "anna", a line from sender "Anna" saying "Hi" is stored as "Hi" with "0"; from any
// other sender, with agent name "bob", it becomes "bob:Hi" with "1". The row keeps the supplied
// timestamp.
void SingleApplication::handleWorkgroupTransferChatMessage(const std::string& username, const std::string& agentname,
                                                           const std::string& content, const std::string& timestamp,
                                                           const std::string& sendername, const std::string& fromclient)
{
    inGuiThread([this, user = utf8(username), agent = utf8(agentname), text = utf8(content), time = utf8(timestamp),
                 sender = utf8(sendername), client = utf8(fromclient)] {
        if (m_databaseManager) {
            // The visitor's own lines are received ones; an agent's are stored as sent, after its name.
            if (sender.compare(user, Qt::CaseInsensitive) == 0)
                m_databaseManager->insertChatMessageWithTimestamp(user, text, time, QStringLiteral("0"));
            else
                m_databaseManager->insertChatMessageWithTimestamp(user, agent + QLatin1Char(':') + text, time,
                                                                  QStringLiteral("1"));
        }
        // Sent even when there is no database or the insert fails. The text goes without the agent
        // prefix, so receivers tell the direction from the sender.
        emit signalTransferChatMessageReceived(user, agent, text, time, sender, client);
    });
}

void SingleApplication::handleWorkgroupTransferChatMessageError(const gloox::JID&, const gloox::Error* error)
{
    reportWorkgroupError("transfer-chat-message", hubhandlers::kPromptTitle, "handleWorkgroupTransferChatMessageError",
                         error);
}
