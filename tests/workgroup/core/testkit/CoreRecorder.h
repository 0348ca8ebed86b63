#pragma once
// A handler of every core interface that records each call in its CallLog. The
// agent-tool tests derive theirs from it and add their families' recorders.

#include "IdentityRecorder.h"

namespace wgtest {

class CoreRecorder : public IdentityRecorder { };

} // namespace wgtest
