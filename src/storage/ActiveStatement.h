#pragma once

#include <QSqlQuery>

#include <utility>

namespace velmora {

// One of the store's prepared statements while an operation reads its result. When the
// operation is done the statement is finished (reset, its bound values kept for nothing):
// it holds no read snapshot afterwards, so the next read of either thread sees every write.
class ActiveStatement {
public:
    ActiveStatement() = default;
    explicit ActiveStatement(QSqlQuery* query) : m_query(query) { }
    ActiveStatement(ActiveStatement&& other) noexcept : m_query(std::exchange(other.m_query, nullptr)) { }
    ActiveStatement(const ActiveStatement&) = delete;
    ActiveStatement& operator=(const ActiveStatement&) = delete;
    ActiveStatement& operator=(ActiveStatement&&) = delete;
    ~ActiveStatement()
    {
        if (m_query)
            m_query->finish();
    }

    explicit operator bool() const { return m_query != nullptr; }
    QSqlQuery* operator->() const { return m_query; }

private:
    QSqlQuery* m_query = nullptr;
};

} // namespace velmora
