#pragma once
// A handler of every interface of the protocol, core and agent tools, that records each
// call in its CallLog.

#include "AccountRecorder.h"
#include "CannedResponseRecorder.h"
#include "ChatGroupRecorder.h"
#include "CoopTaskRecorder.h"
#include "CoreRecorder.h"
#include "KnowledgeBaseRecorder.h"
#include "MonitorRecorder.h"
#include "NoticeRecorder.h"
#include "QualityCheckRecorder.h"
#include "StatisticsRecorder.h"

namespace wgtest {

class ToolsRecorder : public CoreRecorder,
                      public CannedResponseRecorder,
                      public KnowledgeBaseRecorder,
                      public NoticeRecorder,
                      public ChatGroupRecorder,
                      public CoopTaskRecorder,
                      public QualityCheckRecorder,
                      public MonitorRecorder,
                      public StatisticsRecorder,
                      public AccountRecorder { };

} // namespace wgtest
