/*
 * Brings a local SQLite file up to the schema the store works with, inside one write transaction.
 * createStoreSchema opens that transaction and calls buildSchema, which creates and seeds the
 * absent tables, then the indexes, and last moves stored agent names to their compared form. The
 * order matters, since the indexes and the renaming both need the tables to exist. A failure in a
 * helper comes back as false with a text in error, and createStoreSchema then rolls everything
 * back.
 */
#include "storage/StoreSchema.h"

#include "storage/ComparedAgentName.h"
#include "storage/StoreSeeds.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace {

// One table of the schema. An empty seed means the table starts without rows; otherwise seed runs
// right after the create statement, in the same transaction.
struct TableDefinition {
    const char* name;
    const char* createStatement;
    std::function<bool(QSqlDatabase&, const QString&, QString*)> seed;
};

// Runs a query already prepared and bound, so the seeding and renaming loops can reuse one
// statement with new values. error is written only on failure and must not be null.
bool exec(QSqlQuery& query, QString* error)
{
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

bool exec(QSqlDatabase& db, const QString& statement, QString* error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    *error = query.lastError().text();
    return false;
}

bool seedFaces(QSqlDatabase& db, const QString&, QString* error)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("insert into emotionmap values (NULL, ?, ?)"))) {
        *error = query.lastError().text();
        return false;
    }
    const QStringList faces = velmora::seedFaceTexts();
    for (int i = 0; i < faces.size(); ++i) {
        // The list counts from 0 and the pictures from 1, so index 0 gets picture 1. The NULL id
        // lets SQLite number the rows, which in a new table gives the same 1, 2, 3 and so on.
        query.bindValue(0, faces.at(i));
        query.bindValue(1, velmora::seedFacePictureName(i + 1));
        if (!exec(query, error))
            return false;
    }
    return true;
}

bool seedCuw(QSqlDatabase& db, const QString& username, QString* error)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("insert into cuw values (NULL, ?, ?, ?)"))) {
        *error = query.lastError().text();
        return false;
    }
    for (const velmora::CuwSeed& seed : velmora::seedCannedResponses()) {
        // A null QString would be bound as SQL NULL, which no "username = ?" comparison matches;
        // an empty one is stored as ordinary text.
        query.bindValue(0, username.isNull() ? QString(QLatin1String("")) : username);
        query.bindValue(1, seed.category);
        query.bindValue(2, seed.content);
        if (!exec(query, error))
            return false;
    }
    return true;
}

// The seed functions insert without naming columns, so a change to the columns of emotionmap or
// cuw needs the same change in seedFaces or seedCuw. Changing a create statement has no effect on
// files that already hold the table.
const TableDefinition kTables[] = {
    {"message",
     "create table message (id integer primary key, username varchar(128), tousername varchar(128), "
     "type varchar(128), timestamp varchar(128), content varchar(1024), issend varchar(8))",
     nullptr},
    {"emotionmap", "create table emotionmap (id integer primary key, cntext varchar(128), picname varchar(128))",
     seedFaces},
    {"cuw",
     "create table cuw (id integer primary key, username varchar(128), category varchar(256), "
     "content varchar(512))",
     seedCuw},
    {"monitor_message",
     "create table monitor_message (id integer primary key, username varchar(128), "
     "chatsessionid varchar(128), timestamp varchar(128), content varchar(1024), fromagent varchar(8))",
     nullptr},
    {"notenickname",
     "create table notenickname (id integer primary key, agentname varchar(128), username varchar(128), "
     "nickname varchar(128), timestamp varchar(128))",
     nullptr},
};

// The per-agent lookups and the history reads go through these.
const char* const kIndexes[] = {
    "create index if not exists message_by_peer on message (username, tousername, type)",
    "create index if not exists monitor_message_by_session on monitor_message (username, chatsessionid)",
    "create index if not exists notenickname_by_visitor on notenickname (agentname, username)",
};

bool tableExists(QSqlDatabase& db, const char* name, bool* exists, QString* error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"));
    query.addBindValue(QString::fromLatin1(name));
    if (!exec(query, error) || !query.next()) {
        // A failed exec has normally left the database's text here. The general message covers a
        // failure that left none, and keeps false from coming back without a reason.
        if (error->isEmpty())
            *error = QStringLiteral("cannot read the schema");
        return false;
    }
    *exists = query.value(0).toInt() > 0;
    return true;
}

// The per-agent columns: each agent's rows are kept under its name as the server compares it.
const struct {
    const char* table;
    const char* column;
} kAgentColumns[] = {{"message", "username"}, {"monitor_message", "username"}, {"notenickname", "agentname"},
                     {"cuw", "username"}};

// Rows stored under another spelling of an agent's name (before the names were compared so, a
// login as "Agent1" kept its rows apart from "agent1") are moved to the compared form, once: the
// file's user version then says it is done.
constexpr int kComparedNamesVersion = 1;

// Works only while the file's user version is below kComparedNamesVersion: a file at 0 is
// converted and set to 1, and the next start returns early. The version is part of the surrounding
// transaction, so a rollback undoes it together with the renames.
bool compareAgentNames(QSqlDatabase& db, QString* error)
{
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("pragma user_version")) || !version.next()) {
        *error = version.lastError().text();
        return false;
    }
    if (version.value(0).toInt() >= kComparedNamesVersion)
        return true;
    for (const auto& column : kAgentColumns) {
        // Table and column names cannot be bound as parameters, so they are put into the statement
        // text; they come from the fixed list above. The spellings themselves are bound.
        const QString table = QString::fromLatin1(column.table);
        const QString name = QString::fromLatin1(column.column);
        QSqlQuery names(db);
        if (!names.exec(QStringLiteral("select distinct %1 from %2").arg(name, table))) {
            *error = names.lastError().text();
            return false;
        }
        // The spellings are all read before the first update, so the table is not changed while
        // the select still walks it.
        QStringList spellings;
        while (names.next())
            spellings << names.value(0).toString();
        QSqlQuery rename(db);
        rename.prepare(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(table, name));
        for (const QString& spelling : spellings) {
            const QString compared = comparedAgentName(spelling);
            // Names already in compared form need no update. If "Agent1" compares as "agent1", its
            // rows join those already under "agent1".
            if (compared == spelling)
                continue;
            rename.bindValue(0, compared);
            rename.bindValue(1, spelling);
            if (!exec(rename, error))
                return false;
        }
    }
    return exec(db, QStringLiteral("pragma user_version = %1").arg(kComparedNamesVersion), error);
}

// Existing tables skip both creation and seeding, while the indexes are requested on every start,
// so older files get them too.
bool buildSchema(QSqlDatabase& db, const QString& username, QString* error)
{
    for (const TableDefinition& table : kTables) {
        bool exists = false;
        if (!tableExists(db, table.name, &exists, error))
            return false;
        if (exists)
            continue;
        if (!exec(db, QString::fromLatin1(table.createStatement), error))
            return false;
        if (table.seed && !table.seed(db, username, error))
            return false;
    }
    for (const char* index : kIndexes) {
        if (!exec(db, QString::fromLatin1(index), error))
            return false;
    }
    return compareAgentNames(db, error);
}

} // namespace

bool createStoreSchema(QSqlDatabase& db, const QString& username, QString* error)
{
    // "begin immediate" takes the write lock at once, so two processes starting on
    // one fresh file cannot both decide to seed.
    if (!exec(db, QStringLiteral("begin immediate"), error))
        return false;
    if (buildSchema(db, username, error) && exec(db, QStringLiteral("commit"), error))
        return true;
    // The rollback gets its own string so that the error which caused it still reaches the caller.
    // It also runs after a failed commit, which can leave the transaction open.
    QString ignored;
    exec(db, QStringLiteral("rollback"), &ignored);
    return false;
}
