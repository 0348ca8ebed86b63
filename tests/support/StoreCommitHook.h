#pragma once
// A commit hook on the store's SQLite connections of this thread, and of the store's writer thread
// when the store is given, for the tests that watch or refuse the store's commits (SQLite turns a
// refused commit into a rollback). The store names its connections "velmora.store.<n>.<m>".

#include "storage/DatabaseManager.h"
#include "storage/StoreWriter.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <vector>

namespace testsupport {

inline std::vector<sqlite3*> storeConnections()
{
    std::vector<sqlite3*> found;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith(QLatin1String("velmora.store.")))
            continue;
        const QVariant handle = QSqlDatabase::database(name, false).driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            found.push_back(*static_cast<sqlite3* const*>(handle.data()));
    }
    return found;
}

// The store's connections of its writer thread (opened by then), read in that thread after every
// write added before.
inline std::vector<sqlite3*> writerConnections(DatabaseManager& store)
{
    std::vector<sqlite3*> found;
    store.writer()->add([&found](velmora::StoreGroup&) {
        found = storeConnections();
        return 0;
    });
    store.writer()->catchUp();
    return found;
}

// `hook(data)` runs at each commit of those connections while this lives; a non-zero return
// refuses the commit. The writer's writes added before it ends are committed under the hook.
class StoreCommitHook {
public:
    StoreCommitHook(int (*hook)(void*), void* data, DatabaseManager* store = nullptr)
        : m_store(store)
        , m_connections(storeConnections())
    {
        if (store) {
            const std::vector<sqlite3*> writer = writerConnections(*store);
            m_connections.insert(m_connections.end(), writer.begin(), writer.end());
        }
        for (sqlite3* db : m_connections)
            sqlite3_commit_hook(db, hook, data);
    }
    ~StoreCommitHook()
    {
        if (m_store)
            m_store->writer()->catchUp();
        for (sqlite3* db : m_connections)
            sqlite3_commit_hook(db, nullptr, nullptr);
    }
    StoreCommitHook(const StoreCommitHook&) = delete;
    StoreCommitHook& operator=(const StoreCommitHook&) = delete;

private:
    DatabaseManager* m_store;
    std::vector<sqlite3*> m_connections;
};

} // namespace testsupport
