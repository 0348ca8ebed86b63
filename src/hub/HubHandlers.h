#pragma once
// The application object's implementations of the workgroup handler interfaces that follow one
// rule each (HubHandlerList.h): convert and emit one signal, show one balloon, or drop the
// reply. Every error operation shows the balloon of its row, if any, and emits
// `SingleApplication::signalWorkgroupError` with the element and the error's condition.
//
// Runs in the connection thread, like every handler. `SingleApplication` derives from this class.

#include "hub/HubHandlerList.h"
#include "workgroup/core/EvaluationHandlers.h"
#include "workgroup/core/FileOfferHandlers.h"
#include "workgroup/core/MessageRecordHandlers.h"
#include "workgroup/core/SessionControlHandlers.h"
#include "workgroup/core/VisitorDataHandlers.h"
#include "workgroup/tools/AccountHandlers.h"
#include "workgroup/tools/CannedResponseHandlers.h"
#include "workgroup/tools/ChatGroupHandlers.h"
#include "workgroup/tools/CoopTaskHandlers.h"
#include "workgroup/tools/KnowledgeBaseHandlers.h"
#include "workgroup/tools/MonitorHandlers.h"
#include "workgroup/tools/NoticeHandlers.h"
#include "workgroup/tools/QualityCheckHandlers.h"
#include "workgroup/tools/StatisticsHandlers.h"

#include <string>

class SingleApplication;

// The end of HubHandlers' list of bases.
class HubHandlerBase { };

#define VELMORA_HUB_HANDLER_BASE(Interface, ...)                                                                       \
public                                                                                                                 \
    gloox::Workgroup##Interface##Handler,

class HubHandlers : VELMORA_HUB_SIGNAL_HANDLERS(VELMORA_HUB_HANDLER_BASE)
                        VELMORA_HUB_BALLOON_HANDLERS(VELMORA_HUB_HANDLER_BASE)
                            VELMORA_HUB_SILENT_HANDLERS(VELMORA_HUB_HANDLER_BASE) public HubHandlerBase {
public:
#define VELMORA_DECLARE_HUB_HANDLER(Interface, Operation, ErrorOperation, ...)                                         \
    void ErrorOperation(const gloox::JID& from, const gloox::Error* error) override;
#define VELMORA_DECLARE_SIGNAL_HANDLER(Interface, Operation, ErrorOperation, Element, ErrorTitle, ErrorText, Signal,   \
                                       from, ...)                                                                      \
    void Operation(const gloox::JID& from, VELMORA_PP_MAP(VELMORA_STD_STRING_PARAMETER, __VA_ARGS__)) override;        \
    VELMORA_DECLARE_HUB_HANDLER(Interface, Operation, ErrorOperation)
#define VELMORA_DECLARE_BALLOON_HANDLER(Interface, Operation, ErrorOperation, Element, ErrorTitle, ErrorText, Title,   \
                                        Text, from, ...)                                                               \
    void Operation(const gloox::JID& from, VELMORA_PP_MAP(VELMORA_STD_STRING_PARAMETER, __VA_ARGS__)) override;        \
    VELMORA_DECLARE_HUB_HANDLER(Interface, Operation, ErrorOperation)
#define VELMORA_DECLARE_SILENT_HANDLER(Interface, Operation, ErrorOperation, Element, ErrorTitle, ErrorText, from,     \
                                       ...)                                                                            \
    void Operation(const gloox::JID& from, VELMORA_PP_MAP(VELMORA_STD_STRING_PARAMETER, __VA_ARGS__)) override;        \
    VELMORA_DECLARE_HUB_HANDLER(Interface, Operation, ErrorOperation)
    VELMORA_HUB_SIGNAL_HANDLERS(VELMORA_DECLARE_SIGNAL_HANDLER)
    VELMORA_HUB_BALLOON_HANDLERS(VELMORA_DECLARE_BALLOON_HANDLER)
    VELMORA_HUB_SILENT_HANDLERS(VELMORA_DECLARE_SILENT_HANDLER)
#undef VELMORA_DECLARE_SILENT_HANDLER
#undef VELMORA_DECLARE_BALLOON_HANDLER
#undef VELMORA_DECLARE_SIGNAL_HANDLER
#undef VELMORA_DECLARE_HUB_HANDLER

protected:
    // The balloon of an error row (title kPromptTitle: the hub's prompt title; kNoBalloon: none)
    // and the error signal.
    void reportWorkgroupError(const char* element, const char* title, const char* text, const gloox::Error* error);

private:
    SingleApplication& application();
};

#undef VELMORA_HUB_HANDLER_BASE
