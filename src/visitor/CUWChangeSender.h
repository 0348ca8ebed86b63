#pragma once
// How a canned-response editor sends its change to the server: the tree that owns the editor
// sends it as its own request and follows its answer (ChatCUWWidgets); an editor without a tree
// sends it directly.
#include <QString>

#include <functional>
#include <utility>

using CUWChangeSender = std::function<void(const QString& element, const std::function<void()>& send)>;

// Sends through `sender` when it is set, else directly.
inline void sendCUWChange(const CUWChangeSender& sender, const QString& element, const std::function<void()>& send)
{
    if (sender)
        sender(element, send);
    else
        send();
}
