#pragma once
// What the fake server was told of received messages: the ids of the "message-ack"s sent.

#include "FakeHub.h"

#include <QStringList>

#include <string>
#include <vector>

namespace hubtest {

// The message ids of the acknowledgements sent from index `from` on, up to the first stanza that
// contains `until` (all of them when empty).
inline QStringList acknowledgedIds(std::size_t from, const std::string& until = {})
{
    QStringList ids;
    const std::vector<std::string> sent = testkit::server().sent();
    for (std::size_t i = from; i < sent.size(); ++i) {
        if (!until.empty() && sent[i].find(until) != std::string::npos)
            break;
        const std::size_t ack = sent[i].find("<message-ack");
        if (ack != std::string::npos)
            ids << QString::fromStdString(hubtesting::FakeServer::attribute(sent[i].substr(ack), "msgpacketid"));
    }
    return ids;
}

} // namespace hubtest
