#pragma once
// What the hub has told the session's pages, kept for the pages made later: the main window makes
// a page that is not on view when it is first opened, and that page must then hold what it would
// hold had it been made at the login (the colleagues, the chat groups, who wrote meanwhile, the
// agent's role, the knowledge base's entries).
//
// A page's widgets hear the kept signals through `hear`, not through a connection of their own:
// the backlog takes each emission once, in the GUI thread and in arrival order, and hands it to
// every widget that hears it. A widget that starts hearing while a `CatchUp` lives is given
// everything kept so far, in the order it came, when the catch-up ends, and hears live from then
// on; no emission can fall between the two. Outside a catch-up, `hear` is a plain connection
// through the backlog.
//
// Kept: the connection, the colleagues' roster, the chat groups and their members, the colleagues'
// and the groups' messages, the agent's role, and the knowledge base's and its files' answers.
// Answers to a page's own requests are not kept (a page made later asked nothing before), and a
// change of account drops what was kept for the agent who left.
// `stopKeeping` drops what is kept once no page is left to make. What is kept is bounded: at
// `keptLimit` entries the backlog says it is full (once, after the emission that filled it), and
// the owner of the pages makes the pages left, so that nothing is lost, and stops it keeping.
// GUI thread only.

#include <QMetaMethod>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

class SingleApplication;

class SessionBacklog : public QObject {
    Q_OBJECT
public:
    explicit SessionBacklog(SingleApplication& app);
    ~SessionBacklog() override;

    // Hands every emission of signal (a kept one) to receiver's slot (a member function or a
    // functor), for as long as receiver lives.
    template <typename... Args, typename Receiver, typename Slot>
    void hear(void (SingleApplication::*signal)(Args...), Receiver* receiver, Slot slot);

    // While one lives, widgets that start hearing are caught up when it ends (nested: the last).
    class CatchUp {
    public:
        explicit CatchUp(SessionBacklog* backlog);
        ~CatchUp();
        CatchUp(const CatchUp&) = delete;
        CatchUp& operator=(const CatchUp&) = delete;

    private:
        SessionBacklog* m_backlog;
    };

    // Drops what is kept and keeps nothing more (every page is made).
    void stopKeeping();
    // Keeps again from now, for pages to be made anew (after a change of account).
    void keepAgain();
    bool isKeeping() const { return m_keeping; }
    std::size_t keptCount() const { return m_kept.size(); }
    static constexpr std::size_t defaultKeptLimit = 20000;
    void setKeptLimit(std::size_t limit) { m_keptLimit = limit; }

signals:
    // The kept entries have reached the limit (emitted once, from the event loop).
    void signalFull();

private:
    struct Entry {
        int signal;
        std::shared_ptr<const void> args; // a tuple of the signal's arguments
    };
    struct Listener {
        int signal;
        QPointer<QObject> receiver;
        std::function<void(const void*)> call;
        bool catchingUp;
    };

    template <typename... Args>
    void keep(void (SingleApplication::*signal)(Args...));
    static int indexOf(const QMetaMethod& method);
    void take(int signal, std::shared_ptr<const void> args);
    void addListener(int signal, QObject* receiver, std::function<void(const void*)> call);
    void catchUp();

    SingleApplication& m_app;
    std::vector<Entry> m_kept;
    std::vector<Listener> m_listeners;
    bool m_keeping = true;
    bool m_full = false;
    std::size_t m_keptLimit = defaultKeptLimit;
    int m_catchUps = 0;
};

template <typename... Args>
void SessionBacklog::keep(void (SingleApplication::*signal)(Args...))
{
    const int index = indexOf(QMetaMethod::fromSignal(signal));
    // Emitted in either thread; taken here, in the GUI thread, in arrival order.
    connect(&m_app, signal, this, [this, index](Args... args) {
        take(index, std::make_shared<const std::tuple<std::decay_t<Args>...>>(args...));
    });
}

template <typename... Args, typename Receiver, typename Slot>
void SessionBacklog::hear(void (SingleApplication::*signal)(Args...), Receiver* receiver, Slot slot)
{
    using Arguments = std::tuple<std::decay_t<Args>...>;
    addListener(indexOf(QMetaMethod::fromSignal(signal)), receiver, [receiver, slot](const void* args) {
        std::apply(
            [&](const auto&... values) {
                if constexpr (std::is_member_function_pointer_v<Slot>)
                    (receiver->*slot)(values...);
                else
                    slot(values...);
            },
            *static_cast<const Arguments*>(args));
    });
}
