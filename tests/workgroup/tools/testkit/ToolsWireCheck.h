#pragma once
// The agent-tool families' test tables: a client with every family on a fake connection,
// a recorder of every interface, and the checks every family test shares.
//
// A request row is checked twice: its exact wire form (wgtest::verifyRequest), and, when
// the element has a receiver, that an error answering it without any payload still
// reaches the element's error operation. A receiver row yields the refusals every
// receiver shares: an error reply that answers no waiting request reaches nothing, a
// foreign sender is declined, an IQ of a type it does not take is refused, the element in another
// namespace is not recognised.

#include "ClientHarness.h"
#include "CoreFixture.h"
#include "ToolsRecorder.h"
#include "WireCheck.h"

#include "workgroup/tools/Client.h"

#include <QtTest/QtTest>

#include <cstddef>
#include <string>

namespace wgtest {

struct ToolsSetup {
    ClientHarness<velmora::Client> harness;
    ToolsRecorder recorder;
    ToolsSetup() { harness.client().registerHandlers(&recorder); }
};

struct ToolRequest {
    RequestCase<velmora::Client> request;
    // The operation an error answering the request reaches; null for a request without receiver.
    const char* errorOperation;
};

struct ToolReceiver {
    const char* element;
    const char* xmlns;
    const char* name; // <Name> of handleWorkgroup<Name>Error
};

// One row per request ("index": the request's position).
void addRequestRows(const ToolRequest* requests, std::size_t count);
void verifyToolRequest(ToolsSetup& setup, const ToolRequest& request);

// The shared refusals of every receiver, in the columns of addReceivedColumns.
void addRefusalRows(const ToolReceiver* receivers, std::size_t count);
// Runs one row of the received columns on a fresh setup.
void verifyReceivedRow();

template <std::size_t N>
void addRequestRows(const ToolRequest (&requests)[N])
{
    addRequestRows(requests, N);
}

template <std::size_t N>
void addRefusalRows(const ToolReceiver (&receivers)[N])
{
    addRefusalRows(receivers, N);
}

} // namespace wgtest
