/*
 * Generates a repeatable bilingual answer library from fixed word tables, with no randomness or
 * clock involved. addAnswerLibrary() runs three builders that append to the state: one for the
 * human tree, one for the robot tree and one for the canned responses. They share the topic and
 * subject tables and the text helpers, and each numbers its entries from its own starting id.
 * Parents are pushed before their children, whose rows carry the parent's id.
 */
#include "AgentToolsLibrary.h"

#include <string>

namespace standin {

namespace {

    struct Topic {
        const char* english;
        const char* chinese;
    };

    const Topic kTopics[] = {
        {"Orders", "订单"},          {"Payments", "支付"},       {"Refunds and returns", "退款与退货"},
        {"Shipping", "配送"},        {"Membership", "会员服务"}, {"Accounts and sign-in", "账号与登录"},
        {"Invoices", "发票"},        {"Promotions", "促销活动"}, {"Product questions", "商品咨询"},
        {"After-sales", "售后服务"}, {"Mobile app", "手机应用"}, {"Complaints", "投诉与建议"},
    };
    // Taken from the table, so a new topic enlarges all three parts by itself. kSubjectsPerTopic
    // is written by hand and must match the length of both subject tables, which are indexed up to
    // it.
    constexpr int kTopicCount = sizeof(kTopics) / sizeof(kTopics[0]);
    constexpr int kSubjectsPerTopic = 10;

    // Numbered ids, as the service's are, far above the ones it hands out itself.
    std::string libraryId(long& next)
    {
        // Returns the current number and then advances the caller's counter, so ids within one
        // builder have no gaps.
        return std::to_string(next++);
    }

    const char* const kSubjects[] = {"status",    "changes", "cancellation", "delays",   "fees",
                                     "documents", "limits",  "errors",       "overseas", "business customers"};
    const char* const kSubjectsChinese[] = {"状态", "变更", "取消", "延迟", "费用",
                                            "凭证", "限额", "错误", "海外", "企业客户"};

    // An answer text: English and Chinese in turn, so both kinds of search find something.
    std::string answerText(const Topic& topic, int subject, int n)
    {
        // n counts from 0 but is shown from 1, and n % 3 varies the promised time: n = 0 gives
        // English, case 1, 1 working day; n = 1 gives Chinese, number 2, 48 hours.
        if (n % 2 == 0)
            return "About " + std::string(topic.english) + " (" + kSubjects[subject] + "), case " +
                std::to_string(n + 1) + ": please give us your order number and we answer within " +
                std::to_string(1 + n % 3) + " working day(s).";
        return std::string("关于") + topic.chinese + "（" + kSubjectsChinese[subject] + "）第" + std::to_string(n + 1) +
            "条：请提供您的订单号，我们会在" + std::to_string(24 * (1 + n % 3)) + "小时内为您处理。";
    }

    std::string answerTitle(const Topic& topic, int subject, int n)
    {
        // Uses the same parity as answerText(), so an entry's title and text are in the same
        // language for the same n.
        if (n % 2 == 0)
            return std::string(topic.english) + " " + kSubjects[subject] + " #" + std::to_string(n + 1);
        return std::string(topic.chinese) + kSubjectsChinese[subject] + " 第" + std::to_string(n + 1) + "条";
    }

    std::string asHtml(const std::string& text)
    {
        std::string html = "<p>";
        // Working byte by byte does not harm the Chinese text: in UTF-8 the bytes of a multi-byte
        // character are all above the ASCII range and cannot match these cases.
        for (const char c : text) {
            switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            default:
                html += c;
            }
        }
        return html + "</p>";
    }

    void addHumanTree(AgentToolsState& state, int entries)
    {
        long next = 1000000;
        // The fixed frame is 12 topics plus 12 * 10 subjects, 132 entries. The default of 3000
        // therefore leaves 2868 answers, while a request below 132 still yields the whole frame
        // and no answers.
        const int frame = kTopicCount * (1 + kSubjectsPerTopic);
        const int answers = entries > frame ? entries - frame : 0;
        const int subjects = kTopicCount * kSubjectsPerTopic;
        for (int t = 0; t < kTopicCount; ++t) {
            const Topic& topic = kTopics[t];
            const std::string topicId = libraryId(next);
            const std::string title = std::string(topic.english) + " / " + topic.chinese;
            state.humanAnswers.push_back({topicId, "0", title, title, asHtml(title)});
            for (int s = 0; s < kSubjectsPerTopic; ++s) {
                const std::string subjectId = libraryId(next);
                const std::string subjectTitle =
                    std::string(topic.english) + " " + kSubjects[s] + " / " + topic.chinese + kSubjectsChinese[s];
                state.humanAnswers.push_back({subjectId, topicId, subjectTitle, subjectTitle, asHtml(subjectTitle)});
                // The answers spread evenly over the subjects.
                const int index = t * kSubjectsPerTopic + s;
                // The difference of two rounded-down running totals spreads the remainder, and the
                // shares add up to exactly answers. With 2868 answers and 120 subjects, index 0
                // gets 23 - 0 = 23 and index 1 gets 47 - 23 = 24. The product answers * subjects
                // has to fit in an int.
                const int share = answers * (index + 1) / subjects - answers * index / subjects;
                for (int n = 0; n < share; ++n) {
                    const std::string text = answerText(topic, s, n);
                    state.humanAnswers.push_back(
                        {libraryId(next), subjectId, answerTitle(topic, s, n), text, asHtml(text)});
                }
            }
        }
    }

    void addRobotTree(AgentToolsState& state)
    {
        // The human tree counts up from 1000000, so the two ranges stay apart as long as that tree
        // has at most a million entries.
        long next = 2000000;
        for (int t = 0; t < kTopicCount; ++t) {
            const Topic& topic = kTopics[t];
            const std::string topicId = libraryId(next);
            state.robotAnswers.push_back({topicId, "0", std::string(topic.english) + " / " + topic.chinese, "", ""});
            for (int n = 0; n < 40; ++n) {
                // The 40 answers cycle through the ten subjects four times, but hang directly
                // below the topic, as this tree has no subject level.
                const int subject = n % kSubjectsPerTopic;
                state.robotAnswers.push_back(
                    {libraryId(next), topicId, answerTitle(topic, subject, n), answerText(topic, subject, n), ""});
            }
        }
    }

    void addCannedResponses(AgentToolsState& state)
    {
        // A third range, clear of the 492 ids that the robot tree uses from 2000000 on.
        long next = 3000000;
        for (int t = 0; t < kTopicCount; ++t) {
            const Topic& topic = kTopics[t];
            const std::string categoryId = libraryId(next);
            state.categories.push_back({categoryId, "public", std::string(topic.english) + " / " + topic.chinese, ""});
            for (int n = 0; n < 25; ++n)
                state.cannedItems.push_back({libraryId(next), categoryId, answerText(topic, n % kSubjectsPerTopic, n)});
        }
    }

} // namespace

void addAnswerLibrary(AgentToolsState& state, int humanEntries)
{
    addHumanTree(state, humanEntries);
    addRobotTree(state);
    addCannedResponses(state);
}

} // namespace standin
