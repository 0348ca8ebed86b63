#pragma once
// Holds the GUI thread (no event runs) until the connection thread has read everything the fake
// server sent so far (the connection answers a query of an unknown kind after the stanzas before
// it), and handed all of it over to the GUI thread's queue (at the end of its pace, if it held it).

#include "FakeHub.h"
#include "hub/HubCallbacks.h"

#include <QElapsedTimer>
#include <QThread>

#include <string>

namespace hubtest {

// False when no answer came within ten seconds.
inline bool holdUntilRead()
{
    static int probes = 0;
    const std::string id = "probe" + std::to_string(++probes);
    testkit::server().send("<iq type='get' id='" + id +
                           "' from='xmpp.test' to='agent1@xmpp.test/pc'><query xmlns='urn:example:probe'/></iq>");
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        if (testkit::server().countSent("id='" + id + "'") > 0 && !testkit::app().callbacks().guiWork().holding())
            return true;
        QThread::msleep(5);
    }
    return false;
}

} // namespace hubtest
