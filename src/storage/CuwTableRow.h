#pragma once

#include <QString>

// One row of the local table "cuw" (canned responses kept on this machine).
struct CuwTableRow {
    int id = 0;
    QString username;
    QString category;
    QString content;
};
