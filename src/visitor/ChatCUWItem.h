#pragma once

#include <QStandardItem>
#include <QString>

// Item-data roles of the canned responses tree.
enum CUWItemRole {
    CUWItemIdRole = Qt::UserRole + 2, // 34: server id of a category or text; local table id of a local text
    CUWItemTagRole, // 35: the row's CUWItemTag
    CUWItemTextRole, // 36: category name or canned text; the group label for the three roots
};

// What a row of the canned responses tree is (role 35).
namespace CUWItemTag {
inline const QString mine = QStringLiteral("mine");
inline const QString publicGroup = QStringLiteral("public");
inline const QString local = QStringLiteral("local");
inline const QString mineCategory = QStringLiteral("mine_category");
inline const QString mineCategoryItem = QStringLiteral("mine_category_item");
inline const QString publicCategory = QStringLiteral("public_category");
inline const QString publicCategoryItem = QStringLiteral("public_category_item");
inline const QString localCategory = QStringLiteral("local_category");
inline const QString localCategoryItem = QStringLiteral("local_category_item");
} // namespace CUWItemTag

// One row of the canned responses tree: a group root, a category or a canned text.
class ChatCUWItem : public QStandardItem {
public:
    using QStandardItem::QStandardItem;
};
