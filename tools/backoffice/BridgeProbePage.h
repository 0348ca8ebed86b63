#pragma once

#include <string>
#include <vector>

namespace backoffice {

// One call a probe page makes on "queryAgentWidget": the method and its arguments.
struct BridgeCall {
    std::string method;
    std::vector<std::string> arguments;
};

// What a probe page does when it loads.
struct BridgeProbe {
    std::vector<BridgeCall> calls; // made in order, each on its own (a failing call does not stop the others)
    std::string navigateTo; // after reporting, the page moves there (empty: it stays)
    std::string frameSource; // an iframe with this address (empty: none)
    std::string openWindow; // the page asks for a new window with this address (empty: it does not)
};

// A page for tests of the script bridge. Its script reports, before anything else,
// what it finds: "bridge=<typeof window.queryAgentWidget>", the type of the object's
// "deleteLater", "close", "objectName" and "destroyed", the object's own keys
// ("methods=a,b"), the names of window properties that hold something with a
// "deleteLater" function ("leak=none" when there is none), and, inside a frame, what it
// finds of its parent's object ("parent=undefined", or "parent=blocked" when the
// browser stops it). Then it makes the calls ("calls=<made>/<threw>"), tries to call
// "deleteLater" ("deleteLaterCall=threw" when it cannot), asks for a new window when
// told ("window=<typeof what window.open returned>") and, when told, moves away. The report is the document's title
// (";"-separated) and goes to the serving origin as a request "/beacon?report=<report>&page=<path>".
std::string bridgeProbePage(const BridgeProbe& probe);

// The text as a JavaScript string literal (double quotes), safe inside a script element.
std::string javaScriptString(const std::string& text);

} // namespace backoffice
