/*
 * Passes the replies about notices and their files on to the application as signals. Each
 * operation has a signal of its own, because nearly all of the replies carry nothing but an id and
 * could not be told apart otherwise; the file query alone returns more. Errors share one path,
 * reportError, where the extension number names the operation. No method here shows a balloon or
 * keeps a notice.
 */
#pragma once
// The notice and notice-file replies.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include "workgroup/tools/NoticeHandlers.h"
#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

// The base's constructor is reused, so the application passed in must outlive this object. Its
// queued signals refer back to it and need it alive until they have run or been dropped.
class HubNoticeHandlers : public HubHandlerBase,
                          public gloox::WorkgroupNoticeAllHandler,
                          public gloox::WorkgroupNoticeGroupHandler,
                          public gloox::WorkgroupNoticeAgentHandler,
                          public gloox::WorkgroupNoticeSaveHandler,
                          public gloox::WorkgroupNoticeUpdateHandler,
                          public gloox::WorkgroupNoticeSendHandler,
                          public gloox::WorkgroupNoticeDeleteHandler,
                          public gloox::WorkgroupNoticeFileAddHandler,
                          public gloox::WorkgroupNoticeFileSaveHandler,
                          public gloox::WorkgroupNoticeFileDeleteHandler,
                          public gloox::WorkgroupNoticeFileQueryHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupNoticeAllResult(const gloox::JID&, const std::string& id) override
    {
        // The id is converted to a QString before queuing, so the signal does not depend on the
        // library's string after the handler returns.
        emitSignal(&SingleApplication::signalNoticeAll, q(id));
    }
    void handleWorkgroupNoticeAllError(const gloox::JID&, const gloox::Error* error) override
    {
        // When adding an operation, give its Error method its own extension number; a copied one
        // would report the failure under another element's name.
        reportError(gloox::ExtWorkgroupNoticeAll, error);
    }

    void handleWorkgroupNoticeGroupResult(const gloox::JID&, const std::string& id) override
    {
        // Same shape as the replies for all and for an agent; only the signal differs.
        emitSignal(&SingleApplication::signalNoticeGroup, q(id));
    }
    void handleWorkgroupNoticeGroupError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupNoticeGroup, error);
    }

    void handleWorkgroupNoticeAgentResult(const gloox::JID&, const std::string& id) override
    {
        emitSignal(&SingleApplication::signalNoticeAgent, q(id));
    }
    void handleWorkgroupNoticeAgentError(const gloox::JID&, const gloox::Error* error) override
    {
        // No title is given, so the user sees nothing unless a listener of the error signal shows
        // it.
        reportError(gloox::ExtWorkgroupNoticeAgent, error);
    }

    void handleWorkgroupNoticeSaveResult(const gloox::JID&, const std::string& id) override
    {
        // Saving and sending are answered separately: this signal does not mean that the notice
        // was sent.
        emitSignal(&SingleApplication::signalNoticeSave, q(id));
    }
    void handleWorkgroupNoticeSaveError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupNoticeSave, error);
    }

    void handleWorkgroupNoticeUpdateResult(const gloox::JID&, const std::string& id) override
    {
        // Tells that the update was accepted but not what changed, as no text comes with it.
        emitSignal(&SingleApplication::signalNoticeUpdate, q(id));
    }
    void handleWorkgroupNoticeUpdateError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupNoticeUpdate, error);
    }

    void handleWorkgroupNoticeSendResult(const gloox::JID&, const std::string& id) override
    {
        // Carries the id only, with no list of receivers.
        emitSignal(&SingleApplication::signalNoticeSend, q(id));
    }
    void handleWorkgroupNoticeSendError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupNoticeSend, error);
    }

    void handleWorkgroupNoticeDeleteResult(const gloox::JID&, const std::string& id) override
    {
        // A listener showing the notice can remove it by this id; nothing is removed here.
        emitSignal(&SingleApplication::signalNoticeDelete, q(id));
    }
    void handleWorkgroupNoticeDeleteError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupNoticeDelete, error);
    }

    void handleWorkgroupNoticeFileAddResult(const gloox::JID&, const std::string& id) override
    {
        // Adding and saving a file are two operations with two replies, so a listener must not
        // take one signal for the other.
        emitSignal(&SingleApplication::signalNoticeFileAdd, q(id));
    }
    void handleWorkgroupNoticeFileAddError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupNoticeFileAdd, error);
    }

    void handleWorkgroupNoticeFileSaveResult(const gloox::JID&, const std::string& id) override
    {
        emitSignal(&SingleApplication::signalNoticeFileSave, q(id));
    }
    void handleWorkgroupNoticeFileSaveError(const gloox::JID&, const gloox::Error* error) override
    {
        // The error does not contain the file's id; only the key of a keyed request identifies the
        // refused one.
        reportError(gloox::ExtWorkgroupNoticeFileSave, error);
    }

    void handleWorkgroupNoticeFileDeleteResult(const gloox::JID&, const std::string& id) override
    {
        // The id is the only value, so a listener that needs the file's notice must already know
        // it.
        emitSignal(&SingleApplication::signalNoticeFileDelete, q(id));
    }
    void handleWorkgroupNoticeFileDeleteError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupNoticeFileDelete, error);
    }

    // One file per call, with no signal for the end of the list.
    void handleWorkgroupNoticeFileQueryResult(const gloox::JID&, const std::string& id, const std::string& filename,
                                              const std::string& filebytes, const std::string& url,
                                              const std::string& noticeid) override
    {
        // Compared with the knowledge-base file query there is a fifth value, noticeid, at the
        // end, which links the file to its notice. filebytes is passed as a QString like the rest.
        emitSignal(&SingleApplication::signalNoticeFileQuery, q(id), q(filename), q(filebytes), q(url), q(noticeid));
    }
    void handleWorkgroupNoticeFileQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        // Files already reported by earlier results are not taken back when an error arrives.
        reportError(gloox::ExtWorkgroupNoticeFileQuery, error);
    }
};

} // namespace velmora
