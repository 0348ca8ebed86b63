/*
 * Defines the addresses and the opening stream tag shared by the harnesses; the tag stays unclosed
 * so that later stanzas arrive inside it.
 */
#include "ClientHarness.h"

namespace wgtest {

const char kAgentJid[] = "agent1@xmpp.test/pc";
const char kWorkgroupDomain[] = "workgroup.xmpp.test";
const char kTagDomain[] = "tag.xmpp.test";
const char kStreamHeader[] =
    "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' from='xmpp.test' "
    "id='stream1' version='1.0'>";

} // namespace wgtest
