#pragma once
// The fields that received chat messages pack into their thread and subject.
//
// A notice's thread: "notice", the level ("0" urgent, "1" common), the notice id, the
// with-file flag, the sender and the expiry time, joined by "_". A web visitor's join
// subject: nickname, IP address and location, joined by "__". Fields are taken by
// position; missing ones are empty, parts after the third of a join subject are not read.
// A notice's sender that itself contains "_" keeps it: the expiry is the last part and the
// sender everything between the with-file flag and it.

#include <string>

namespace velmora {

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

} // namespace velmora
