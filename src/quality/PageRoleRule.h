#pragma once

#include <QList>
#include <QString>

class QStackedWidget;
class QWidget;

// The role rule of the two-sided pages (quality check, statistics): side 0 is the
// checkers' and administrators' side, side 1 the agents'. Unless debug mode is on, the
// side buttons are hidden, then the whole role text decides: "0" and "1" show side 1,
// "2" and "3" side 0, "5" shows the buttons again; any other role changes no side.
void applyPageRoleRule(const QString& roleType, QStackedWidget* sides, const QList<QWidget*>& sideButtons);
