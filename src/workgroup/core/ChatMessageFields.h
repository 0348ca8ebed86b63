#pragma once
// The fields that received chat messages pack into their thread and subject.
//
// A notice's thread: "notice", the level ("0" urgent, "1" common), the notice id, the
// with-file flag, the sender and the expiry time, joined by "_". A web visitor's join
// subject: nickname, IP address and location, joined by "__". Fields are taken by
// position; missing ones are empty. A sender or nickname that itself contains the
// separator keeps it: the fields after it are taken from the right.

#include <string>

namespace wg {

struct NoticeThread {
    std::string level;
    std::string id;
    std::string withFile;
    std::string sender;
    std::string expiry;
};

struct WebJoinSubject {
    std::string nickname;
    std::string ip;
    std::string location;
};

NoticeThread parseNoticeThread(const std::string& thread);
WebJoinSubject parseWebJoinSubject(const std::string& subject);

} // namespace wg
