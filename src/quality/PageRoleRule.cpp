/*
 * Applies a role to a two-sided page by hiding its side buttons and choosing the stack index.
 */
#include "PageRoleRule.h"

#include "storage/Settings.h"

#include <QStackedWidget>
#include <QWidget>

void applyPageRoleRule(const QString& roleType, QStackedWidget* sides, const QList<QWidget*>& sideButtons)
{
    if (isDebug())
        return;
    // Hiding comes first, so a change from role "5" to "0" takes the buttons away again.
    for (QWidget* button : sideButtons)
        button->hide();
    if (roleType == QLatin1String("0") || roleType == QLatin1String("1")) {
        sides->setCurrentIndex(1);
    } else if (roleType == QLatin1String("2") || roleType == QLatin1String("3")) {
        sides->setCurrentIndex(0);
    } else if (roleType == QLatin1String("5")) {
        // The side that is showing stays.
        for (QWidget* button : sideButtons)
            button->show();
    }
}
