#pragma once
// Takes the error replies that carry no workgroup payload and hands each one that
// answers a workgroup request still waiting to the error operation of that request's
// element. Error replies that do carry the payload reach the element's receiver directly.

#include <gloox/iqhandler.h>

namespace velmora {

class WorkgroupConnection;

class WorkgroupErrorRouter : public gloox::IqHandler {
public:
    explicit WorkgroupErrorRouter(WorkgroupConnection& connection);
    ~WorkgroupErrorRouter() override;

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ&, int) override { }

private:
    WorkgroupConnection& m_connection;
};

} // namespace velmora
