#pragma once
// The core client on a fake connection with a recorder attached to every core interface.

#include "ClientHarness.h"
#include "CoreRecorder.h"
#include "WireCheck.h"

#include "workgroup/core/CoreClient.h"

namespace wgtest {

// The workgroup JID the tests address their requests to.
inline constexpr char kWorkgroupJid[] = "wg1@workgroup.xmpp.test";

struct CoreFixture {
    ClientHarness<velmora::CoreClient> harness;
    CoreRecorder recorder;
    CoreFixture() { harness.client().registerCoreHandlers(&recorder); }
    velmora::CoreClient& client() { return harness.client(); }
};

using CoreRequest = RequestCase<velmora::CoreClient>;

} // namespace wgtest
