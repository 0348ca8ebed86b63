#pragma once
// The pager of a records page: ten records a page, the newest first on the server; the offset
// counts the newest records that the shown page skips. "Older" goes one page further back,
// "newer" one page forward, "first" to the newest page.
//
// The total comes from the server's count reply: pages = the count divided by ten, rounded up,
// and at least one (ten records are one page); a count that is not a decimal number counts as
// zero. Until the total is known, older pages may be asked for (the server answers nothing
// beyond the last). Before any records are chosen no button does anything. Pure value type.

#include <QString>

class RecordPager {
public:
    static constexpr int pageSize = 10;

    // Records chosen: the newest page, total unknown.
    void start();
    // No records chosen.
    void stop() { *this = RecordPager(); }
    // The server's count of the chosen records.
    void setCount(const QString& count);
    void firstPage();
    void olderPage();
    void newerPage();

    bool isStarted() const { return m_started; }
    bool hasCount() const { return m_count >= 0; }
    int count() const { return m_count; }
    int offset() const { return m_offset; }
    int currentPage() const { return m_offset / pageSize + 1; }
    // The number of pages; 0 while the total is unknown.
    int pageCount() const;
    // The offset as the request carries it.
    QString fromIndex() const { return QString::number(m_offset); }

    bool canGoFirst() const { return m_started; }
    bool canGoOlder() const;
    bool canGoNewer() const { return m_started && m_offset > 0; }

    // The template with %1 the count, %2 the current page and %3 the pages; empty while the
    // total is unknown.
    QString label(const QString& pagerTemplate) const;

private:
    bool m_started = false;
    int m_count = -1;
    int m_offset = 0;
};
