#pragma once
// A commit hook on the store's SQLite connections of this thread, for the tests that watch or
// refuse the store's commits (SQLite turns a refused commit into a rollback). The store names its
// connections "velmora.store.<n>.<m>".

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

// `hook(data)` runs at each commit of those connections while this lives; a non-zero return
// refuses the commit.
class StoreCommitHook {
public:
    StoreCommitHook(int (*hook)(void*), void* data)
    {
        for (sqlite3* db : storeConnections())
            sqlite3_commit_hook(db, hook, data);
    }
    ~StoreCommitHook()
    {
        for (sqlite3* db : storeConnections())
            sqlite3_commit_hook(db, nullptr, nullptr);
    }
    StoreCommitHook(const StoreCommitHook&) = delete;
    StoreCommitHook& operator=(const StoreCommitHook&) = delete;
};

} // namespace testsupport
