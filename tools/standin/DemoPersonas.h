#pragma once

#include <string>
#include <utility>
#include <vector>

namespace standin {

// Field values by name, in the order a reply carries them.
using DemoFields = std::vector<std::pair<std::string, std::string>>;

// One visitor of the demo shift and what the platform knows of it: the lines it writes, the
// note card agents keep (the sex in the words the platform's cards use: 男/女),
// the profile of the tag service, the agents' remark and the device of its client.
struct DemoPersona {
    std::string user; // the JID's user part
    std::string resource; // its client: "web", "android", "iphone" or "weixin"
    std::string nickname;
    std::string ip;
    std::string location;
    bool wechat = false;
    std::vector<std::string> lines; // what it writes, in order
    std::string thanks; // its answer to a reply of the agent
    DemoFields card; // "vcardnote-query": sex, nickname, type, mobile, email, address, birthday, job
    DemoFields tags; // "query-user-tag2": nickname, sex, language, country, province, city, other
    std::string remark, remarkName;
    DemoFields device; // the device query of its client (a browser's for web and WeChat visitors)
    std::string weixinInfo; // WeChat visitors: the WeChat information service's reply
    // A visitor transferred in: its first line to the colleague and the colleague's answer, and
    // the colleague's comment on the transfer.
    std::string lineToColleague, colleagueAnswer, transferComment;
};

// The visitors who come to the demo agent, in the order they come: from the web, WeChat, the
// Android and the iPhone app (the first two fill the agent's current chats).
const std::vector<DemoPersona>& demoVisitorPersonas();
// The visitors a colleague transfers to the demo agent, in turn.
const std::vector<DemoPersona>& demoTransferredPersonas();

// The value of a field, empty when missing.
std::string demoField(const DemoFields& fields, const std::string& name);

} // namespace standin
