/*
 * Carries out the workgroup callbacks whose handling needs nothing beyond a table row. The row
 * lists are expanded through the macros below, and each expansion defines one success operation
 * and its matching error operation. A success converts its strings and emits a signal, shows a
 * fixed balloon, or does nothing. The error operations all end in one shared function, which
 * reaches the signals and the tray through the derived application object.
 */
#include "hub/HubHandlers.h"

#include "hub/SingleApplication.h"
#include "hub/StanzaErrorName.h"

#include <gloox/error.h>

using namespace hubhandlers;

SingleApplication& HubHandlers::application()
{
    // The downcast is unchecked: it holds only while the object really is a SingleApplication, and
    // it needs that class's full definition, hence the include above.
    return static_cast<SingleApplication&>(*this);
}

void HubHandlers::reportWorkgroupError(const char* element, const char* title, const char* text,
                                       const gloox::Error* error)
{
    SingleApplication& app = application();
    // A null title and an empty one differ: null shows the balloon under the hub's promotion text,
    // an empty string shows none, and any other string is the title itself. The null test must
    // come first, since the second test dereferences the pointer.
    if (!title || *title)
        app.showTrayMessage(title ? QString::fromUtf8(title) : app.systemTexts().promotion, QString::fromUtf8(text));
    // The library may pass no error object; the signal then carries the name of the undefined
    // condition, so receivers still hear of the failure.
    const gloox::StanzaError condition = error ? error->error() : gloox::StanzaErrorUndefined;
    emit app.signalWorkgroupError(QString::fromUtf8(element), stanzaErrorName(condition));
}

#define VELMORA_DEFINE_ERROR_OPERATION(ErrorOperation, Element, ErrorTitle, ErrorText)                                 \
    void HubHandlers::ErrorOperation(const gloox::JID&, const gloox::Error* error)                                     \
    {                                                                                                                  \
        reportWorkgroupError(Element, ErrorTitle, ErrorText, error);                                                   \
    }

// The `from` column is named only to split it from the variable arguments, which become both the
// parameters and the signal's arguments, in the same order. The sender's JID is not forwarded.
#define VELMORA_DEFINE_SIGNAL_HANDLER(Interface, Operation, ErrorOperation, Element, ErrorTitle, ErrorText, Signal,    \
                                      from, ...)                                                                       \
    void HubHandlers::Operation(const gloox::JID&, VELMORA_PP_MAP(VELMORA_STD_STRING_PARAMETER, __VA_ARGS__))          \
    {                                                                                                                  \
        emit application().Signal(VELMORA_PP_MAP(VELMORA_QSTRING_FROM_STD, __VA_ARGS__));                              \
    }                                                                                                                  \
    VELMORA_DEFINE_ERROR_OPERATION(ErrorOperation, Element, ErrorTitle, ErrorText)
// The header expands the same list for the base classes and the declarations, so a row's columns
// must fit the parameter order of all those macros.
VELMORA_HUB_SIGNAL_HANDLERS(VELMORA_DEFINE_SIGNAL_HANDLER)

#define VELMORA_UNNAMED_STD_STRING_PARAMETER(name) const std::string&
#define VELMORA_DEFINE_BALLOON_HANDLER(Interface, Operation, ErrorOperation, Element, ErrorTitle, ErrorText, Title,    \
                                       Text, from, ...)                                                                \
    void HubHandlers::Operation(const gloox::JID&, VELMORA_PP_MAP(VELMORA_UNNAMED_STD_STRING_PARAMETER, __VA_ARGS__))  \
    {                                                                                                                  \
        SingleApplication& app = application();                                                                        \
        const char* title = Title;                                                                                     \
        app.showTrayMessage(title ? QString::fromUtf8(title) : app.systemTexts().promotion, QStringLiteral(Text));     \
    }                                                                                                                  \
    VELMORA_DEFINE_ERROR_OPERATION(ErrorOperation, Element, ErrorTitle, ErrorText)
VELMORA_HUB_BALLOON_HANDLERS(VELMORA_DEFINE_BALLOON_HANDLER)

#define VELMORA_DEFINE_SILENT_HANDLER(Interface, Operation, ErrorOperation, Element, ErrorTitle, ErrorText, from, ...) \
    void HubHandlers::Operation(const gloox::JID&, VELMORA_PP_MAP(VELMORA_UNNAMED_STD_STRING_PARAMETER, __VA_ARGS__))  \
    { }                                                                                                                \
    VELMORA_DEFINE_ERROR_OPERATION(ErrorOperation, Element, ErrorTitle, ErrorText)
VELMORA_HUB_SILENT_HANDLERS(VELMORA_DEFINE_SILENT_HANDLER)
