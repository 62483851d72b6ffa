#pragma once
// The little the games server asks of a SQL database: statements with positional parameters ($1, $2,
// ...) bound as text, rows back as text, and one connection held for a transaction. Values never go
// into the statement text.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using SqlRow = std::vector<std::optional<std::string>>;

struct SqlError : std::runtime_error
{
    SqlError(const std::string& what, bool unique) : std::runtime_error(what), uniqueViolation(unique) {}
    // Two writers raced for the same key: the caller treats it as a lost race, not a failure.
    bool uniqueViolation;
};

class SqlConnection
{
  public:
    virtual ~SqlConnection() = default;
    // Throws SqlError.
    virtual std::vector<SqlRow> Query(const std::string& sql,
                                      const std::vector<std::string>& params = {}) = 0;
};

// A connection lent for the life of the lease; given back (rolled back if a transaction was left
// open) when the lease goes.
class SqlLease
{
  public:
    SqlLease(SqlConnection* connection, std::function<void(SqlConnection*, bool)> giveBack)
        : m_connection(connection), m_giveBack(std::move(giveBack))
    {
    }
    ~SqlLease()
    {
        if (m_giveBack)
        {
            m_giveBack(m_connection, m_inTransaction);
        }
    }
    SqlLease(const SqlLease&) = delete;
    SqlLease& operator=(const SqlLease&) = delete;

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<std::string>& params = {})
    {
        return m_connection->Query(sql, params);
    }
    void Begin(const std::string& sql = "BEGIN")
    {
        m_connection->Query(sql);
        m_inTransaction = true;
    }
    void Rollback()
    {
        m_connection->Query("ROLLBACK");
        m_inTransaction = false;
    }
    void Commit()
    {
        m_connection->Query("COMMIT");
        m_inTransaction = false;
    }

  private:
    SqlConnection* m_connection;
    std::function<void(SqlConnection*, bool)> m_giveBack;
    bool m_inTransaction = false;
};

class SqlDatabase
{
  public:
    virtual ~SqlDatabase() = default;
    virtual std::unique_ptr<SqlLease> Acquire() = 0;
    // "sqlite" or "postgresql".
    virtual const char* Kind() const = 0;
    // How a write transaction starts: SQLite takes its write lock at once, so two writers never
    // deadlock upgrading read locks.
    virtual const char* BeginWrite() const { return "BEGIN"; }
};

std::unique_ptr<SqlDatabase> OpenSqliteDatabase(const std::string& path, std::string& error);
// url: a libpq connection URI ("postgresql://...").
std::unique_ptr<SqlDatabase> OpenPostgresDatabase(const std::string& url, int poolSize, std::string& error);
