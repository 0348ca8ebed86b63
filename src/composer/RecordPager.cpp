/*
 * Keeps the place in the records as an offset and derives page numbers from it; start must come
 * first, as it unlocks going older.
 */
#include "composer/RecordPager.h"

void RecordPager::start()
{
    m_started = true;
    m_count = -1;
    m_offset = 0;
}

void RecordPager::setCount(const QString& count)
{
    bool number = false;
    const int value = count.trimmed().toInt(&number);
    m_count = number && value > 0 ? value : 0;
}

int RecordPager::pageCount() const
{
    if (!hasCount())
        return 0;
    // Rounds up: 21 records give 30 / 10 = 3 pages, 20 give 29 / 10 = 2.
    return m_count == 0 ? 1 : (m_count + pageSize - 1) / pageSize;
}

void RecordPager::firstPage()
{
    m_offset = 0;
}

void RecordPager::olderPage()
{
    if (canGoOlder())
        m_offset += pageSize;
}

void RecordPager::newerPage()
{
    // Stops at the newest page: offset 20 becomes 10, then 0.
    m_offset = m_offset > pageSize ? m_offset - pageSize : 0;
}

bool RecordPager::canGoOlder() const
{
    return m_started && (!hasCount() || currentPage() < pageCount());
}

QString RecordPager::label(const QString& pagerTemplate) const
{
    if (!hasCount())
        return QString();
    return pagerTemplate.arg(QString::number(m_count), QString::number(currentPage()), QString::number(pageCount()));
}
