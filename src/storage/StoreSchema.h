#pragma once

#include <QSqlDatabase>
#include <QString>

// The tables of the local store, their seed rows and the indexes of its queries.
//
// A table that is missing is created and seeded; one that exists is used unchanged
// (its seeds are never written again, so rows that the agent edited or deleted stay
// so). Everything happens in one transaction: a process that dies part-way leaves
// the file as it was, never a half-seeded table. `username` goes into the username
// column of the seeded canned responses. Returns false, with `error` set, when the
// schema could not be established.
bool createStoreSchema(QSqlDatabase& db, const QString& username, QString* error);
