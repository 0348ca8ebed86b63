/*
 * Generates the probe page as one string: the C++ side turns the BridgeProbe into JavaScript
 * literals and splices them into a fixed script. In the browser the script collects findings in an
 * array, performs the calls, then writes the joined report to the title and sends it as an image
 * request. Navigation hangs on that image request, so the report goes out before the page leaves.
 */
#include "BridgeProbePage.h"

#include <cstdio>

namespace backoffice {

std::string javaScriptString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and pass the "< 0x20" test; as
        // unsigned they are 0x80 or more and are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || c == '<' || c == '>' || c == '&' || c == '\'') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string bridgeProbePage(const BridgeProbe& probe)
{
    // Builds an array of [method, [arguments]] pairs; "close" with "a" gives [["close",["a",]],].
    // JavaScript ignores one trailing comma in an array, so the lengths stay right.
    std::string calls = "[";
    for (const BridgeCall& call : probe.calls) {
        calls += "[" + javaScriptString(call.method) + ",[";
        for (const std::string& argument : call.arguments)
            calls += javaScriptString(argument) + ",";
        calls += "]],";
    }
    calls += "]";
    std::string frame;
    if (!probe.frameSource.empty())
        frame = "<iframe id='inner' width='300' height='80' src=" + javaScriptString(probe.frameSource) + "></iframe>";
    // Without the bridge object w is undefined: the calls then throw inside their try blocks and
    // count as threw. The beacon moves on from both onload and onerror, since its answer need not
    // be an image. Empty openWindow or navigateTo strings are falsy and skip their step.
    return "<!DOCTYPE html><html><head><meta charset='utf-8'><title>probe</title><script>\n"
           "(function () {\n"
           "  var report = [];\n"
           "  var w = window.queryAgentWidget;\n"
           "  report.push('bridge=' + typeof w);\n"
           "  var names = ['deleteLater', 'close', 'objectName', 'destroyed'];\n"
           "  for (var i = 0; i < names.length; ++i)\n"
           "    report.push(names[i] + '=' + (w ? typeof w[names[i]] : 'none'));\n"
           "  report.push('methods=' + (w ? Object.keys(w).join(',') : ''));\n"
           "  var leaks = [];\n"
           "  var keys = Object.getOwnPropertyNames(window);\n"
           "  for (var k = 0; k < keys.length; ++k) {\n"
           "    try { var v = window[keys[k]];\n"
           "      if (v && typeof v.deleteLater === 'function') leaks.push(keys[k]); } catch (e) { }\n"
           "  }\n"
           "  report.push('leak=' + (leaks.length ? leaks.join(',') : 'none'));\n"
           "  if (window.parent !== window) {\n"
           "    var p; try { p = typeof window.parent.queryAgentWidget; } catch (e) { p = 'blocked'; }\n"
           "    report.push('parent=' + p);\n"
           "  }\n"
           "  var calls = " +
        calls +
        ";\n"
        "  var made = 0, threw = 0;\n"
        "  for (var c = 0; c < calls.length; ++c) {\n"
        "    try { w[calls[c][0]].apply(w, calls[c][1]); ++made; } catch (e) { ++threw; }\n"
        "  }\n"
        "  report.push('calls=' + made + '/' + threw);\n"
        "  try { w.deleteLater(); report.push('deleteLaterCall=made'); } catch (e) { "
        "report.push('deleteLaterCall=threw'); }\n"
        "  var popup = " +
        javaScriptString(probe.openWindow) +
        ";\n"
        "  if (popup) { var opened = null; try { opened = window.open(popup); } catch (e) { }\n"
        "    report.push('window=' + (opened ? typeof opened : 'none')); }\n"
        "  var text = report.join(';');\n"
        "  document.title = text;\n"
        "  var beacon = new Image();\n"
        "  var next = " +
        javaScriptString(probe.navigateTo) +
        ";\n"
        "  var go = function () { if (next) location.href = next; };\n"
        "  beacon.onload = go;\n"
        "  beacon.onerror = go;\n"
        "  beacon.src = '/beacon?report=' + encodeURIComponent(text) + '&page=' + "
        "encodeURIComponent(location.pathname);\n"
        "})();\n"
        "</script></head><body><p>bridge probe</p>" +
        frame + "</body></html>";
}

} // namespace backoffice
