#pragma once
// The objects of every window of the program (the main window with its pages and dialogs, the
// others), by class, and what grew since the first count: printed by the memory runs.

#include <QApplication>
#include <QHash>
#include <QString>
#include <QWidget>

#include <cstdio>

namespace footprint {

class WindowObjects {
public:
    static QHash<QString, int> count()
    {
        QHash<QString, int> counts;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->parent())
                continue; // a window of another window: counted with it
            ++counts[QString::fromLatin1(top->metaObject()->className())];
            for (QObject* o : top->findChildren<QObject*>())
                ++counts[QString::fromLatin1(o->metaObject()->className())];
        }
        return counts;
    }

    // Prints the total; from the second call on, each class that has more objects than at the first.
    void print(const QHash<QString, int>& now)
    {
        int objects = 0;
        for (int n : now)
            objects += n;
        std::printf("%-28s objects in the windows %d, top-level widgets %d\n", "", objects,
                    int(QApplication::topLevelWidgets().size()));
        if (m_first.isEmpty()) {
            m_first = now;
            return;
        }
        for (auto i = now.constBegin(); i != now.constEnd(); ++i)
            if (i.value() > m_first.value(i.key()))
                std::printf("%-28s   %s +%d\n", "", qPrintable(i.key()), i.value() - m_first.value(i.key()));
    }

private:
    QHash<QString, int> m_first;
};

} // namespace footprint
