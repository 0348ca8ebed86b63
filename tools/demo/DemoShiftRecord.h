#pragma once

#include "BackOfficeStandIn.h"
#include "DemoLedger.h"
#include "DemoPersonas.h"
#include "DemoShiftPages.h"

// The shift as the back office's CRM, quality and notice pages list it.
inline backoffice::DemoShiftRecord demoShiftRecord(const standin::DemoLedger::Snapshot& shift)
{
    backoffice::DemoShiftRecord record;
    const auto userOf = [](const std::string& jid) { return jid.substr(0, jid.find('@')); };
    const auto bareOf = [](const std::string& jid) { return jid.substr(0, jid.find('/')); };
    for (const standin::DemoLedger::Visitor& v : shift.visitors)
        record.customers.push_back({userOf(v.jid), standin::demoField(v.persona.card, "nickname"),
                                    standin::demoField(v.persona.card, "mobile"),
                                    standin::demoField(v.persona.card, "email"), v.firstSeen});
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
    return record;
}

// The WeChat information service knows the demo's WeChat visitors.
inline void installDemoWeixinInfo(backoffice::BackOfficeStandIn& office)
{
    for (const standin::DemoPersona& p : standin::demoVisitorPersonas())
        if (p.wechat)
            office.setPage("/weixin/info?openid=" + p.user, p.weixinInfo, "text/plain; charset=utf-8");
}
