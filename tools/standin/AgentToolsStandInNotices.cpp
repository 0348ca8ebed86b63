// The notices and notice attachments of AgentToolsStandIn.

#include "AgentToolsStandIn.h"

#include "StanzaXml.h"

#include "workgroup/core/WorkgroupExtTypes.h"

#include <algorithm>

namespace standin {

using namespace gloox;

namespace {

    // Manages notices, their attachments and their delivery as chat messages. A composed notice is
    // stored but held back: its reply gives the client an id, files are added under that id, and
    // the noticeFileAdd request that closes the series triggers delivery. A saved notice is merely
    // stored until noticeSend delivers it. Both ways end in deliver(), which works out the
    // receivers and builds one message for each. Notices and files live in separate m_state lists
    // joined by noticeid, and findNotice returns a pointer into the notice list, valid only until
    // that list changes size.
    std::vector<std::string> splitNames(const std::string& list)
    {
        std::vector<std::string> names;
        std::size_t start = 0;
        // For "x, y,,x" the pieces are "x", "y", an empty one and "x" again, giving the names x
        // and y. The "<=" lets a start equal to the size through, where substr still returns an
        // empty string; the min turns a missing comma into the end of the list, so the next start
        // lies beyond it and the loop stops.
        while (start <= list.size()) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            std::string name = list.substr(start, comma - start);
            name.erase(0, name.find_first_not_of(" \t"));
            // If the piece was all blanks it is empty by now; find_last_not_of then returns npos,
            // npos + 1 wraps to 0, and the erase is harmless.
            name.erase(name.find_last_not_of(" \t") + 1);
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
            start = comma + 1;
        }
        return names;
    }

    void fill(Notice& notice, const Stanza& r, const std::string& receivertype, const std::string& receivernames)
    {
        // A missing attribute reads as an empty string. Since fill assigns every field below, an
        // update replaces the notice's contents rather than merging into them.
        const auto value = [&r](const char* name) {
            const auto it = r.attributes.find(name);
            return it == r.attributes.end() ? std::string() : it->second;
        };
        notice.type = value("type");
        notice.title = value("title");
        notice.content = value("content");
        notice.invalidatetime = value("invalidatetime");
        notice.receivertype = receivertype;
        notice.receivernames = receivernames;
    }

    bool blank(const std::string& text)
    {
        return text.find_first_not_of(" \t\r\n") == std::string::npos;
    }

} // namespace

Notice* AgentToolsStandIn::findNotice(const std::string& id)
{
    for (Notice& n : m_state.notices) {
        // An empty id never matches, so callers can treat "no id sent" like "not found".
        if (!id.empty() && n.id == id)
            return &n;
    }
    return nullptr;
}

AgentToolsStandIn::Answers AgentToolsStandIn::noticeCompose(const Stanza& r, const std::string& receivertype,
                                                            const std::string& receivernames)
{
    if (blank(attribute(r, "title")) || blank(attribute(r, "content")) || blank(receivernames))
        return {refuse(r, "bad-request")};
    Notice* notice = findNotice(attribute(r, "id"));
    // A non-empty id has to exist, so composing never silently starts a second notice. noticeSave
    // is more lenient and stores a new notice under a fresh id.
    if (!notice && !attribute(r, "id").empty())
        return {refuse(r, "item-not-found")};
    if (!notice) {
        m_state.notices.push_back(Notice{newId()});
        notice = &m_state.notices.back();
    }
    fill(*notice, r, receivertype, receivernames);
    notice->sender = userOf(r.from);
    // Holds the notice back until noticeFileAdd reports the end of the attachments. Composing an
    // existing notice again sets the flag again, so it can be delivered once more.
    notice->awaitingFiles = true;
    // The request's element name selects the reply type; anything but the two names tested is
    // answered as an agent notice.
    return {reply(r,
                  r.element == "notice-all"         ? ExtWorkgroupNoticeAll
                      : r.element == "notice-group" ? ExtWorkgroupNoticeGroup
                                                    : ExtWorkgroupNoticeAgent,
                  {{"id", notice->id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::noticeSave(const Stanza& r)
{
    if (blank(attribute(r, "title")) || blank(attribute(r, "content")))
        return {refuse(r, "bad-request")};
    Notice* notice = findNotice(attribute(r, "id"));
    if (!notice) {
        // The new notice gets its own id even if the request named an unknown one, so the client
        // has to go by the id in the reply.
        m_state.notices.push_back(Notice{newId()});
        notice = &m_state.notices.back();
    }
    fill(*notice, r, attribute(r, "receivertype"), attribute(r, "receivernames"));
    notice->sender = userOf(r.from);
    return {reply(r, ExtWorkgroupNoticeSave, {{"id", notice->id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::noticeUpdate(const Stanza& r)
{
    Notice* notice = findNotice(attribute(r, "id"));
    if (!notice)
        return {refuse(r, "item-not-found")};
    if (blank(attribute(r, "title")) || blank(attribute(r, "content")))
        return {refuse(r, "bad-request")};
    // The sender stays the one recorded earlier, unlike in noticeSave, which sets it to whoever
    // saves.
    fill(*notice, r, attribute(r, "receivertype"), attribute(r, "receivernames"));
    return {reply(r, ExtWorkgroupNoticeUpdate, {{"id", notice->id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::noticeSend(const Stanza& r)
{
    Notice* notice = findNotice(attribute(r, "id"));
    if (!notice)
        return {refuse(r, "item-not-found")};
    Answers out{reply(r, ExtWorkgroupNoticeSend, {{"id", notice->id}})};
    // deliver returns a temporary that lives as long as the loop, so its strings can be moved out
    // instead of copied. Earlier delivery is not checked, so every send request delivers again.
    for (std::string& message : deliver(r, *notice))
        out.push_back(std::move(message));
    return out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::noticeDelete(const Stanza& r)
{
    const std::string id = attribute(r, "id");
    if (!findNotice(id))
        return {refuse(r, "item-not-found")};
    auto& files = m_state.noticeFiles;
    // Attachments refer to the notice by id alone, so they are removed with it.
    files.erase(std::remove_if(files.begin(), files.end(), [&](const StoredFile& f) { return f.noticeid == id; }),
                files.end());
    auto& notices = m_state.notices;
    notices.erase(std::remove_if(notices.begin(), notices.end(), [&](const Notice& n) { return n.id == id; }),
                  notices.end());
    return {reply(r, ExtWorkgroupNoticeDelete, {{"id", id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::noticeFileAdd(const Stanza& r)
{
    Notice* notice = findNotice(attribute(r, "noticeid"));
    if (!notice)
        return {refuse(r, "item-not-found")};
    const std::string last = attribute(r, "islastone");
    // "0" means more files follow, "1" that this is the last, and "2" that the series ends without
    // a file in this request.
    if (last != "0" && last != "1" && last != "2")
        return {refuse(r, "bad-request")};
    std::string id;
    // With "2" nothing is stored and the reply carries an empty id. Otherwise the file is stored
    // before deliver() runs, which looks for attachments to set the file mark in the thread.
    if (last != "2") {
        id = newId();
        m_state.noticeFiles.push_back(
            StoredFile{id, notice->id, attribute(r, "filename"), attribute(r, "filebytes"), attribute(r, "url")});
    }
    Answers out{reply(r, ExtWorkgroupNoticeFileAdd, {{"id", id}})};
    if (last != "0" && notice->awaitingFiles) {
        // Cleared so that another closing request for the same notice does not deliver it again.
        notice->awaitingFiles = false;
        for (std::string& message : deliver(r, *notice))
            out.push_back(std::move(message));
    }
    return out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::noticeFileSave(const Stanza& r)
{
    Notice* notice = findNotice(attribute(r, "noticeid"));
    if (!notice)
        return {refuse(r, "item-not-found")};
    const StoredFile file{newId(), notice->id, attribute(r, "filename"), attribute(r, "filebytes"),
                          attribute(r, "url")};
    // Unlike noticeFileAdd, this only stores the attachment and never sets off delivery.
    m_state.noticeFiles.push_back(file);
    return {reply(r, ExtWorkgroupNoticeFileSave, {{"id", file.id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::noticeFileDelete(const Stanza& r)
{
    const std::string fileid = attribute(r, "fileid");
    auto& files = m_state.noticeFiles;
    const auto it = std::find_if(files.begin(), files.end(), [&](const StoredFile& f) { return f.id == fileid; });
    if (fileid.empty() || it == files.end())
        return {refuse(r, "item-not-found")};
    files.erase(it);
    return {reply(r, ExtWorkgroupNoticeFileDelete, {{"fileid", fileid}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::noticeFileQuery(const Stanza& r)
{
    const std::string noticeid = attribute(r, "noticeid");
    Answers out;
    for (const StoredFile& f : m_state.noticeFiles) {
        if (f.noticeid == noticeid)
            out.push_back(reply(r, ExtWorkgroupNoticeFileQuery,
                                {{"id", f.id},
                                 {"filename", f.filename},
                                 {"filebytes", f.filebytes},
                                 {"url", f.url},
                                 {"noticeid", f.noticeid}}));
    }
    return out.empty() ? Answers{emptyResult(r)} : out;
}

// The notice as chat messages to its receivers, from the workgroup JID the request went to.
AgentToolsStandIn::Answers AgentToolsStandIn::deliver(const Stanza& r, Notice& notice)
{
    std::vector<std::string> users;
    if (notice.receivertype == "0") {
        users = m_state.agents;
    } else if (notice.receivertype == "1") {
        // Group names matter only as far as this workgroup is among them; then all its agents
        // receive the notice. An unknown receivertype leaves the list empty and yields no
        // messages.
        const auto groups = splitNames(notice.receivernames);
        if (std::find(groups.begin(), groups.end(), m_state.workgroupName) != groups.end())
            users = m_state.agents;
    } else if (notice.receivertype == "2") {
        users = splitNames(notice.receivernames);
    }
    const bool withFile = std::any_of(m_state.noticeFiles.begin(), m_state.noticeFiles.end(),
                                      [&](const StoredFile& f) { return f.noticeid == notice.id; });
    // The thread packs the notice's details into one string: type, id, file mark, sender and
    // expiry. Type "0", id "n7", no file, sender "anna" and invalidatetime "2030" give
    // "notice_0_n7_0_anna_2030". Any type other than "0" is written as "1".
    const std::string thread = "notice_" + std::string(notice.type == "0" ? "0" : "1") + "_" + notice.id + "_" +
        (withFile ? "1" : "0") + "_" + notice.sender + "_" + notice.invalidatetime;
    Answers out;
    for (const std::string& user : users) {
        xml::ChatMessage message;
        message.from = r.to;
        message.to = bareJidOf(user);
        // The qualifier matters: a plain newId() would call the member function that numbers the
        // stored records.
        message.id = xml::newId();
        message.subject = notice.title;
        message.thread = thread;
        message.body = notice.content;
        out.push_back(xml::message(message));
    }
    notice.delivered = true;
    return out;
}

} // namespace standin
