#include "CoreStandIn.h"

namespace standin {

// The service's data as a new stand-in holds it. A field a row leaves out is echoed
// from the request (see CoreStandIn).
std::map<std::string, std::vector<AnswerRow>> CoreStandIn::defaultAnswers(const std::string& xmppDomain)
{
    const std::string visitor1 = "visitor-1@" + xmppDomain;
    const std::string visitor2 = "visitor-2@" + xmppDomain;
    // message-agent gives the agent as a JID, while the agentname fields below carry just the user
    // part, agent1; keep the two in step.
    const std::string agent1 = "agent1@" + xmppDomain;
    // A {{}} entry is one row without fields, not an empty list: it fits whatever is asked and its
    // result echoes the request, whereas an empty list would give a result without a payload. The
    // two count values are fixed text that equals the two rows of history-conversation2 and of
    // message-record-agent, so change them together. The subject rows form a tree through
    // parentid, with 0 above the top: 4 lies under 3, and 3 under 1. Their ids stay below 100,
    // where the ids handed out by payload() begin. The empty transferagentname keeps that field
    // from echoing the request.
    return {
        // Chat session control.
        {"pingweb", {{}}},
        {"msgpreknow", {{{"content", "Hello, I have a question about my order"}}}},
        // Visitor data.
        {"remark-query-result", {{{"remark", "Prefers e-mail"}, {"remarknickname", "Regular customer"}}}},
        {"query-user-tag2",
            {{{"nickname", "Tom"}, {"sex", "male"}, {"language", "zh_CN"}, {"country", "China"},
                {"province", "Guangdong"}, {"city", "Shenzhen"}, {"other", "Came from the spring campaign"}}}},
        {"vcardnote-query",
            {{{"sex", "male"}, {"nickname", "Tom"}, {"type", "vip"}, {"mobile", "13800000000"},
                {"email", "tom@example.test"}, {"address", "1 Harbour Road"}, {"birthday", "1990-01-01"},
                {"job", "engineer"}}}},
        {"vcardnote-update", {{}}},
        {"deviceinfoandroid-query",
            {{{"devicemodel", "Pixel 7"}, {"versionsdk", "33"}, {"versionrelease", "13"}, {"appversionname", "2.4.1"},
                {"appversioncode", "241"}}}},
        {"deviceinfoios-query",
            {{{"devicename", "Tom's iPhone"}, {"systemname", "iOS"}, {"systemversion", "17.2"},
                {"devicemodel", "iPhone15,2"}, {"devicelocalmodel", "iPhone"}, {"appname", "Shop"},
                {"appversion", "2.4.1"}, {"applanguage", "zh-Hans"}, {"appcountry", "CN"}}}},
        {"deviceinfoweb-query", {{{"browser", "Firefox 121 on Linux"}}}},
        // Message records and history.
        {"history-conversation2",
            {{{"userjid", visitor1}, {"nickname", "Tom"}, {"timestamp", "2016-10-11 09:12:30"},
                 {"chatsessionid", "session-1001"}},
                {{"userjid", visitor2}, {"nickname", "Anna"}, {"timestamp", "2016-10-11 10:40:02"},
                    {"chatsessionid", "session-1002"}}}},
        {"history-conversation-count", {{{"count", "2"}}}},
        {"message-record-agent",
            {{{"content", "Where is my parcel?"}, {"timestamp", "2016-10-11 09:12:35"}, {"sender", "visitor"}},
                {{"content", "It left the warehouse today."}, {"timestamp", "2016-10-11 09:13:01"},
                    {"sender", "agent"}}}},
        {"message-agent", {{{"agentjid", agent1}}}},
        {"message-record-agent-count", {{{"count", "2"}}}},
        {"message-record-session",
            {{{"content", "Where is my parcel?"}, {"timestamp", "2016-10-11 09:12:35"}, {"sender", "visitor"}},
                {{"content", "It left the warehouse today."}, {"timestamp", "2016-10-11 09:13:01"},
                    {"sender", "agent"}}}},
        {"message-session",
            {{{"chatsessionid", "session-1001"}, {"agentname", "agent1"}, {"requesttime", "2016-10-11 09:12:30"}}}},
        {"chatsession-detail",
            {{{"starttime", "2016-10-11 09:12:30"}, {"endtime", "2016-10-11 09:20:11"}, {"fromclient", "web"},
                {"ip", "192.0.2.10"}, {"agentname", "agent1"}, {"transferagentname", ""}, {"subject", "Delivery"},
                {"evaluation", "Satisfied"}}}},
        {"chatsession-msg",
            {{{"timestamp", "2016-10-11 09:12:35"}, {"sendername", "Tom"}, {"msgbody", "Where is my parcel?"}},
                {{"timestamp", "2016-10-11 09:13:01"}, {"sendername", "agent1"}, {"msgbody", "It left today."}}}},
        {"leavemessage-reply", {{}}},
        {"leavemessage-replyquery",
            {{{"agentname", "agent1"}, {"subject", "Your parcel"}, {"content", "It arrives tomorrow."},
                {"timestamp", "2016-10-11 11:00:00"}}}},
        // Evaluations and session subjects.
        {"chatsession-evaluate", {{}}},
        {"chatsession-query",
            {{{"timestamp", "2016-10-11 09:25:00"}, {"agentname", "agent1"}, {"subject", "Delivery"},
                {"evaluation", "Satisfied"}, {"remark", "Resolved on first contact"}}}},
        {"chatsessionsubject-add", {{}}},
        {"chatsessionsubject-update", {{}}},
        {"chatsessionsubject-delete", {{}}},
        {"chatsessionsubject-query",
            {{{"parentid", "0"}, {"id", "1"}, {"content", "Orders"}},
                {{"parentid", "0"}, {"id", "2"}, {"content", "Accounts"}},
                {{"parentid", "1"}, {"id", "3"}, {"content", "Delivery"}},
                {{"parentid", "3"}, {"id", "4"}, {"content", "Late parcel"}}}},
    };
}

} // namespace standin
