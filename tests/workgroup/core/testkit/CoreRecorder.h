#pragma once
// A handler of every core interface that records each call in its CallLog. The
// agent-tool tests derive theirs from it and add their families' recorders.

#include "EvaluationRecorder.h"
#include "FileOfferRecorder.h"
#include "IdentityRecorder.h"
#include "MessageRecordRecorder.h"
#include "SessionControlRecorder.h"
#include "TransferRecorder.h"
#include "VisitorDataRecorder.h"

namespace wgtest {

class CoreRecorder : public IdentityRecorder,
                     public SessionControlRecorder,
                     public TransferRecorder,
                     public FileOfferRecorder,
                     public VisitorDataRecorder,
                     public MessageRecordRecorder,
                     public EvaluationRecorder { };

} // namespace wgtest
