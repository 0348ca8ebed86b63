#pragma once
// How a canned-response editor sends its change to the server: the tree that owns the editor
// sends it as its own request and follows its answer (ChatCUWWidgets); an editor without a tree
// sends it directly. Either way the send says whether the request went out (not without a
// connection): an editor changes nothing when it did not.
#include <QString>

#include <functional>
#include <utility>

using CUWChangeSender = std::function<bool(const QString& element, const std::function<bool()>& send)>;

// Sends through `sender` when it is set, else directly; whether the request went out.
inline bool sendCUWChange(const CUWChangeSender& sender, const QString& element, const std::function<bool()>& send)
{
    return sender ? sender(element, send) : send();
}
