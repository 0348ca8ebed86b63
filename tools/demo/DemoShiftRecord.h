#pragma once

#include "BackOfficeStandIn.h"
#include "DemoAdminPages.h"
#include "DemoLedger.h"
#include "DemoPersonas.h"
#include "DemoShiftPages.h"

// The shift as the back office's CRM, quality and notice pages list it.
inline backoffice::DemoShiftRecord demoShiftRecord(const standin::DemoLedger::Snapshot& shift)
{
    backoffice::DemoShiftRecord record;
    const auto userOf = [](const std::string& jid) { return jid.substr(0, jid.find('@')); };
    const auto bareOf = [](const std::string& jid) { return jid.substr(0, jid.find('/')); };
    for (const standin::DemoLedger::Member& m : shift.team)
        record.team.push_back({m.user, m.nickname});
    for (const standin::DemoLedger::Visitor& v : shift.visitors) {
        const std::string city = standin::demoField(v.persona.tags, "city");
        record.customers.push_back({userOf(v.jid), standin::demoField(v.persona.card, "nickname"),
                                    standin::demoField(v.persona.card, "mobile"),
                                    standin::demoField(v.persona.card, "email"), v.firstSeen,
                                    city.empty() ? v.persona.location : city});
    }
    for (const standin::DemoLedger::Session& s : shift.sessions) {
        std::string nickname = userOf(s.visitor), client;
        for (const standin::DemoLedger::Visitor& v : shift.visitors)
            if (bareOf(v.jid) == bareOf(s.visitor)) {
                nickname = v.persona.nickname;
                client = v.persona.resource;
            }
        record.sessions.push_back({s.id, userOf(s.visitor), nickname, client, s.agent, s.start, s.end, s.subject,
                                   s.evaluation, s.transferAgent});
    }
    for (const standin::DemoLedger::Notice& n : shift.notices)
        record.notices.push_back({n.id, n.title, n.content, n.sender, n.type, n.expiry, n.time});
    for (const standin::DemoLedger::Notice& n : shift.sentNotices)
        record.sentNotices.push_back({n.id, n.title, n.content, n.sender, n.type, n.expiry, n.time});
    for (const standin::DemoLedger::Blocked& b : shift.blocked)
        record.blocked.push_back({b.visitor, b.by, b.reason, b.since});
    return record;
}

// The cooperation tasks of the workgroup service (those raised before the shift first) as the
// back office's task pages list them.
inline std::vector<backoffice::DemoTask> demoTaskRows(const std::vector<standin::CoopTask>& tasks)
{
    std::vector<backoffice::DemoTask> rows;
    for (const standin::CoopTask& t : tasks) {
        const auto field = [&t](const char* name) {
            const auto it = t.fields.find(name);
            return it == t.fields.end() ? std::string() : it->second;
        };
        rows.push_back({t.id, t.creator, field("mobile"), field("questiontype"), field("dealworkgroup"),
                        field("emergencytype"), field("deadline"), field("description"), t.answer});
    }
    return rows;
}

// The knowledge base's files, kept by the back office under "/files/".
inline void installDemoLibraryFiles(backoffice::BackOfficeStandIn& office)
{
    for (const standin::DemoLedger::LibraryFile& file : standin::DemoLedger::libraryFiles())
        office.setPage("/files/" + file.name, file.content, "application/pdf");
}

// The WeChat information service knows the demo's WeChat visitors by their openid, also in the
// lower case the demo's server routes their JIDs in (the reply names the openid as WeChat has it).
inline void installDemoWeixinInfo(backoffice::BackOfficeStandIn& office)
{
    for (const standin::DemoPersona& p : standin::demoVisitorPersonas())
        if (p.wechat)
            for (const std::string& openid : {p.user, standin::routedJid(p.user)})
                office.setPage("/weixin/info?openid=" + openid, p.weixinInfo, "text/plain; charset=utf-8");
}
