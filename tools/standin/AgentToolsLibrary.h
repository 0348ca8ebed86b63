#pragma once

#include "AgentToolsState.h"

namespace standin {

// A library of answers the size a busy workgroup keeps, in English and Chinese, added to the
// state: a human-answer tree of `humanEntries` entries in three levels (topics, subjects,
// answers; at least the twelve topics and their subjects), a robot-answer tree of two levels,
// and public canned-response categories with their items. The same call always gives the same
// library; its ids are numbers from 1,000,000 up, far above the ones the service hands out.
void addAnswerLibrary(AgentToolsState& state, int humanEntries = 3000);

} // namespace standin
