#pragma once

#include <QList>

class QSplitter;
class QWidget;

// The internal chat's side-by-side layouts (the list pane beside the views, a conversation
// beside its member pane): one horizontal splitter filling `host` without margins, each side at
// least 50 pixels wide and never collapsed, starting `sizes` apart; the side at index `growing`
// (0 or 1) takes what the host gains.
QSplitter* placeSideBySide(QWidget* host, QWidget* first, QWidget* second, const QList<int>& sizes, int growing);
