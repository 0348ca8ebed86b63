#pragma once

#include <QString>

// The timed automatic replies' settings ("./user.ini"), read together with one look at the file.
struct AutoAnswerSettings {
    bool enabled = true; // "doAutoAnswer" is not "0" (ignoring case; absent: on)
    QString message; // "autoAnswerMessage"; a blank one sends nothing
    int intervalSeconds = 10; // "autoAnswerTimeinterval" (absent: 10; not a number: 0)
    int limit = 3; // "autoAnswerMessageCount" (absent: 3; not a number: 0)

    static AutoAnswerSettings read();
    bool sendsReplies() const;
};
