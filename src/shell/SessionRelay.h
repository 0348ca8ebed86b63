#pragma once

#include "hub/SingleApplication.h"

#include <QMetaMethod>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Signals of the application object that the session's windows hear before the application's
// own slots: the login dialog's parts connect them here when the application is made (before
// it connects its own slots), and the session, made at the first login, attaches its handlers
// to them. A signal reaches the handlers in the order they were attached.
class SessionRelay {
public:
    explicit SessionRelay(SingleApplication& app) : m_app(app) { }

    template <typename... Args>
    void reserve(void (SingleApplication::*signal)(Args...))
    {
        const int index = QMetaMethod::fromSignal(signal).methodIndex();
        if (m_handlers.count(index))
            return;
        auto handlers = std::make_shared<std::vector<std::function<void(Args...)>>>();
        m_handlers[index] = handlers;
        QObject::connect(&m_app, signal, &m_context, [handlers](Args... args) {
            for (std::size_t i = 0; i < handlers->size(); ++i)
                (*handlers)[i](args...);
        });
    }

    // A signal not reserved is connected directly (after the application's own slots).
    template <typename... Args, typename Handler>
    void attach(void (SingleApplication::*signal)(Args...), Handler handler)
    {
        const auto found = m_handlers.find(QMetaMethod::fromSignal(signal).methodIndex());
        if (found == m_handlers.end()) {
            QObject::connect(&m_app, signal, &m_context, handler);
            return;
        }
        std::static_pointer_cast<std::vector<std::function<void(Args...)>>>(found->second)
            ->push_back(std::function<void(Args...)>(handler));
    }

private:
    SingleApplication& m_app;
    QObject m_context; // the connections end with the relay
    std::map<int, std::shared_ptr<void>> m_handlers; // by signal index
};
