/*
 * Builds two fixed lists of sample visitors, those who come to the agent by themselves and those a
 * colleague passes on, and looks up single values in their name and value pairs. Each list is put
 * together once, on the first call, and later calls hand out a reference to the same const data.
 * Position in a list matters: DemoShift picks a transferred visitor by a running count modulo the
 * list's size. Members that a persona doesn't set keep their defaults, so code that reads one must
 * expect empty strings. demoField serves the card, the tags and the device alike, as the three
 * share one type.
 */
#include "DemoPersonas.h"

namespace standin {

// Returns four personas, one for each kind of client. The reference stays good until static
// objects are destroyed at program exit, so callers may keep it or pointers into it.
const std::vector<DemoPersona>& demoVisitorPersonas()
{
    // The lambda is called on the spot, which lets a const list be filled step by step.
    // Initialisation of a function's static is thread-safe since C++11, so two threads calling at
    // once still get one complete list.
    static const std::vector<DemoPersona> list = [] {
        std::vector<DemoPersona> v;
        DemoPersona amy;
        amy.user = "visitor-amy";
        amy.resource = "web";
        amy.nickname = "Amy";
        amy.ip = "203.0.113.17";
        amy.location = "Suzhou";
        // The number of lines differs between personas, three for the first two here and two for
        // the others, so code that sends them has to go by size() and not by a fixed count.
        amy.lines = {"Hello, is anyone there?", "I ordered a desk lamp last week and it has not arrived yet.",
                     "The order number is 2026-1187."};
        amy.thanks = "OK, thank you.";
        // The card's sex is written 男 or 女 even for visitors who write English, while other
        // values, such as the type, follow the visitor's own language.
        amy.card = {{"sex", "女"},
                    {"nickname", "Amy Chen"},
                    {"type", "regular"},
                    {"mobile", "13912345601"},
                    {"email", "amy.chen@example.com"},
                    {"address", "18 Ganjiang Road, Suzhou"},
                    {"birthday", "1992-05-14"},
                    {"job", "designer"}};
        amy.tags = {{"nickname", "Amy"},
                    {"sex", "女"},
                    {"language", "English"},
                    {"country", "China"},
                    {"province", "Jiangsu"},
                    {"city", "Suzhou"},
                    {"other", "Came from a search advert"}};
        // The order number stands in the lines as well as here; change both together or the remark
        // no longer fits the conversation.
        amy.remark = "Waiting for a desk lamp (order 2026-1187)";
        amy.remarkName = "Amy, lamp order";
        amy.device = {{"browser", "Chrome 131 on Windows 11"}};
        // The order of the push_back calls is the order in which visitors come, so a persona
        // inserted above this one would change who comes first.
        v.push_back(amy);

        DemoPersona wang;
        // An openid as WeChat makes them, of the letters the demo's server keeps: it routes JIDs
        // in lower case, so capitals would reach the agent changed (the workstation keeps the
        // case of whatever openid reaches it).
        wang.user = "o7xk_demowechat2m";
        wang.resource = "weixin";
        wang.nickname = "小王";
        // Set by hand next to the resource "weixin"; nothing derives one from the other, so they
        // have to be kept in agreement. The address and location aren't set for this visitor and
        // stay empty strings.
        wang.wechat = true;
        wang.lines = {"在吗？", "我的优惠券为什么用不了？", "谢谢！"};
        wang.thanks = "好的，谢谢！";
        // The email is present but empty. demoField returns an empty string for it, just as it
        // does for a name that isn't in the list, so a caller can't tell the two cases apart that
        // way.
        wang.card = {{"sex", "男"},
                     {"nickname", "王小明"},
                     {"type", "普通"},
                     {"mobile", "15800003333"},
                     {"email", ""},
                     {"address", "杭州市西湖区文三路"},
                     {"birthday", "2001-03-08"},
                     {"job", "学生"}};
        wang.remark = "优惠券问题";
        wang.remarkName = "小王（优惠券）";
        wang.tags = {{"nickname", "小王"}, {"sex", "男"},    {"language", "中文"}, {"country", "中国"},
                     {"province", "浙江"}, {"city", "杭州"}, {"other", "关注公众号两年"}};
        wang.device = {{"browser", "微信内置浏览器 8.0.54 (Android 14)"}};
        // account, (unused), nickname, sex ("1": male), language, city, province, country, picture
        wang.weixinInfo = "o7xk_demowechat2m__0__小王__1__中文__杭州__浙江__中国__";
        // The information string above repeats the user, nickname, sex, language and place by
        // hand, joined by double underscores. Split at those it gives nine parts, the last one,
        // the picture, being empty; the single underscore inside the account doesn't split it.
        // City comes before province there, the reverse of the tags.
        v.push_back(wang);

        DemoPersona li;
        li.user = "visitor-li";
        li.resource = "android";
        li.nickname = "李先生";
        li.ip = "198.51.100.23";
        li.location = "上海";
        li.lines = {"你好，我想咨询一下退货流程。", "商品还没有拆封，可以七天无理由退货吗？"};
        li.thanks = "好的，谢谢！";
        li.card = {{"sex", "男"},
                   {"nickname", "李明"},
                   {"type", "普通"},
                   {"mobile", "13611112222"},
                   {"email", "liming@example.cn"},
                   {"address", "上海市浦东新区世纪大道100号"},
                   {"birthday", "1985-09-02"},
                   {"job", "教师"}};
        li.tags = {{"nickname", "李先生"}, {"sex", "男"},    {"language", "中文"},       {"country", "中国"},
                   {"province", "上海"},   {"city", "上海"}, {"other", "去年下过三次单"}};
        li.remark = "想退货，商品未拆封";
        li.remarkName = "李先生（退货）";
        // An app's device fields have names of their own: the app's version is "appversionname"
        // here but "appversion" for the iPhone visitor. Numbers are kept as text too, so "31" has
        // to be converted before it can be compared as a number.
        li.device = {{"devicemodel", "HUAWEI P60"},
                     {"versionsdk", "31"},
                     {"versionrelease", "12"},
                     {"appversionname", "3.2.0"},
                     {"appversioncode", "320"}};
        v.push_back(li);

        DemoPersona jon;
        jon.user = "visitor-jon";
        jon.resource = "iphone";
        jon.nickname = "Jon";
        jon.ip = "192.0.2.44";
        jon.location = "Shenzhen";
        jon.lines = {"Hi! Can I change the delivery address of my order?", "It should go to my office instead."};
        jon.thanks = "Great, thanks.";
        jon.card = {{"sex", "男"},
                    {"nickname", "Jon Miller"},
                    {"type", "vip"},
                    {"mobile", "13788889999"},
                    {"email", "jon.miller@example.com"},
                    {"address", "88 Keyuan Road, Shenzhen"},
                    {"birthday", "1988-11-23"},
                    {"job", "engineer"}};
        jon.tags = {
            {"nickname", "Jon"},       {"sex", "男"},      {"language", "English"},           {"country", "China"},
            {"province", "Guangdong"}, {"city", "Shenzhen"}, {"other", "Orders for his office"}};
        jon.remark = "Deliveries go to his office";
        jon.remarkName = "Jon (office)";
        jon.device = {{"devicename", "Jon's iPhone"}, {"systemname", "iOS"},          {"systemversion", "18.1"},
                      {"devicemodel", "iPhone16,1"},  {"devicelocalmodel", "iPhone"}, {"appname", "Shop"},
                      {"appversion", "3.2.0"},        {"applanguage", "en"},          {"appcountry", "CN"}};
        v.push_back(jon);
        return v;
    }();
    return list;
}

// Returns the personas for transfers. DemoShift divides by this list's size to choose one, so the
// list must keep at least one entry.
const std::vector<DemoPersona>& demoTransferredPersonas()
{
    static const std::vector<DemoPersona> list = [] {
        std::vector<DemoPersona> v;
        DemoPersona mei;
        // The cooperation tasks in DemoTeamwork name this visitor by the same user part and add
        // "/web" to it, so a change of user or resource here has to be made there as well.
        mei.user = "visitor-mei";
        mei.resource = "web";
        mei.nickname = "美美";
        mei.ip = "198.51.100.61";
        mei.location = "杭州";
        // DemoShift sends these lines one at a time once the agent has accepted the transfer. It
        // doesn't send the separate thanks text, which is why the closing thanks is a line of its
        // own.
        mei.lines = {"你好，我需要开一张增值税专用发票。", "公司抬头是杭州示例科技有限公司。", "好的，谢谢！"};
        mei.thanks = "好的，谢谢！";
        mei.card = {{"sex", "女"},
                    {"nickname", "陈美"},
                    {"type", "企业"},
                    {"mobile", "13566667777"},
                    {"email", "chenmei@example.cn"},
                    {"address", "杭州市滨江区江南大道88号"},
                    {"birthday", "1990-07-21"},
                    {"job", "会计"}};
        mei.tags = {{"nickname", "美美"}, {"sex", "女"},    {"language", "中文"}, {"country", "中国"},
                    {"province", "浙江"}, {"city", "杭州"}, {"other", "公司采购"}};
        mei.remark = "公司采购，需要专用发票";
        mei.remarkName = "美美（发票）";
        mei.device = {{"browser", "Safari 18 on macOS"}};
        // The next two texts are the talk that took place before the transfer; DemoShift writes
        // them to the ledger as already said. The comment travels in the invitation to the agent.
        mei.lineToColleague = "你好，我想开发票。";
        mei.colleagueAnswer = "好的，我帮您转给负责发票的同事。";
        mei.transferComment = "发票问题，请帮忙处理";
        v.push_back(mei);

        // Second in the list, so this visitor takes the second, fourth and further even-numbered
        // transfers.
        DemoPersona tom;
        tom.user = "visitor-tom";
        tom.resource = "web";
        tom.nickname = "Tom";
        tom.ip = "192.0.2.80";
        tom.location = "Guangzhou";
        tom.lines = {"Hello, my colleague said you handle refunds.", "I returned the headphones on Monday.",
                     "Great, thanks!"};
        tom.thanks = "Thanks.";
        tom.card = {{"sex", "男"},
                    {"nickname", "Tom Baker"},
                    {"type", "regular"},
                    {"mobile", "13800000000"},
                    {"email", "tom@example.com"},
                    {"address", "1 Harbour Road, Guangzhou"},
                    {"birthday", "1990-01-01"},
                    {"job", "teacher"}};
        tom.tags = {
            {"nickname", "Tom"},       {"sex", "男"},       {"language", "English"},         {"country", "China"},
            {"province", "Guangdong"}, {"city", "Guangzhou"}, {"other", "Returned headphones"}};
        tom.remark = "Refund for returned headphones";
        tom.remarkName = "Tom (refund)";
        tom.device = {{"browser", "Firefox 133 on Linux"}};
        tom.lineToColleague = "Hi, I need help with a refund.";
        tom.colleagueAnswer = "I'll pass you to my colleague who handles refunds.";
        tom.transferComment = "wants to talk about a refund";
        v.push_back(tom);
        return v;
    }();
    return list;
}

// Searches from the front and returns a copy of the first match. Asked for "job" in a card, it
// passes seven other pairs before it returns the eighth value. Names must match exactly, including
// case.
std::string demoField(const DemoFields& fields, const std::string& name)
{
    for (const auto& [field, value] : fields)
        if (field == name)
            return value;
    // Reached when no name matched, and for an empty list.
    return {};
}

} // namespace standin
