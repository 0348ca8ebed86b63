#pragma once
// What the tests that save pictures share: the folder of a subsystem's pictures, the program's
// style sheet, and the language of the texts (English source texts or Chinese).

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTranslator>

namespace testsupport {

// Where a test saves its pictures: test-artifacts/<subsystem>.
inline QString artifactFolder(const QString& subsystem)
{
    QString folder = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_ARTIFACTS"));
    if (folder.isEmpty())
        folder = QDir::tempPath();
    folder += QLatin1Char('/') + subsystem;
    QDir().mkpath(folder);
    return folder;
}

// The program's style sheet, as the program applies it.
inline bool useApplicationStyleSheet()
{
    QFile sheet(QStringLiteral(":/qss/velmora"));
    if (!sheet.open(QIODevice::ReadOnly))
        return false;
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

// The application object installs its Chinese translations as it starts: "zh" keeps them
// installed, any other language takes them out (the English source texts). False when "zh" is
// asked for and the application has none.
inline bool useLanguage(const QString& language)
{
    const QList<QTranslator*> translators = QCoreApplication::instance()->findChildren<QTranslator*>();
    for (QTranslator* translator : translators)
        QCoreApplication::removeTranslator(translator);
    if (language != QLatin1String("zh"))
        return true;
    for (QTranslator* translator : translators)
        QCoreApplication::installTranslator(translator);
    return !translators.isEmpty();
}

// The program's and the toolkit's Chinese translations, loaded afresh and installed while it
// lives (for tests whose application object installs none, or whose tests read English).
class ChineseTexts {
public:
    ChineseTexts()
    {
        m_ok = m_application.load(QStringLiteral(":/qm/velmora_zh")) && m_toolkit.load(QStringLiteral(":/qm/qt_zh_CN"));
        if (m_ok) {
            QCoreApplication::installTranslator(&m_application);
            QCoreApplication::installTranslator(&m_toolkit);
        }
    }
    ~ChineseTexts()
    {
        QCoreApplication::removeTranslator(&m_application);
        QCoreApplication::removeTranslator(&m_toolkit);
    }
    ChineseTexts(const ChineseTexts&) = delete;
    ChineseTexts& operator=(const ChineseTexts&) = delete;
    bool isLoaded() const { return m_ok; }

private:
    QTranslator m_application;
    QTranslator m_toolkit;
    bool m_ok = false;
};

// What a table cuts: each shown column narrower than its header's text or a cell's text (with
// the few pixels of margin the style draws), or reaching beyond the table's view, as
// "column N: text". Empty when every text shows whole.
inline QStringList clippedColumns(const QTableView& table)
{
    constexpr int headerMargin = 12; // the header's text margins and sort indicator's gap
    constexpr int cellMargin = 6;
    QStringList clipped;
    const QAbstractItemModel* model = table.model();
    const QHeaderView* header = table.horizontalHeader();
    const QFontMetrics headerText(header->font());
    const QFontMetrics cellText(table.font());
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table.isColumnHidden(column))
            continue;
        const int width = table.columnWidth(column);
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (headerText.horizontalAdvance(title) + headerMargin > width)
            clipped << QStringLiteral("column %1: %2").arg(column).arg(title);
        if (table.columnViewportPosition(column) + width > table.viewport()->width())
            clipped << QStringLiteral("column %1 beyond the view: %2").arg(column).arg(title);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, column).data().toString();
            if (cellText.horizontalAdvance(text) + cellMargin > width)
                clipped << QStringLiteral("column %1: %2").arg(column).arg(text);
        }
    }
    return clipped;
}

} // namespace testsupport
