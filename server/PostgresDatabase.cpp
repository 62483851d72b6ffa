// PostgreSQL: a small pool of connections, so several request threads (and several servers) work
// on one database at once. Parameters go separately from the statement (PQexecParams).

#include "SqlDatabase.h"

#include <condition_variable>
#include <cstring>
#include <libpq-fe.h>
#include <mutex>

namespace
{
// Owns one libpq connection from construction to PQfinish. It does no locking of its own: a
// connection is used by one thread at a time because PostgresDatabase lends it to one lease at a
// time.
class PostgresConnection : public SqlConnection
{
  public:
    explicit PostgresConnection(PGconn* conn) : m_conn(conn) {}
    ~PostgresConnection() override { PQfinish(m_conn); }

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<std::string>& params) override
    {
        // PQstatus tells what libpq last saw and does not probe the server. The statement that
        // discovers a dropped connection therefore still throws, and the next Query reconnects
        // here.
        if (PQstatus(m_conn) != CONNECTION_OK)
        {
            PQreset(m_conn);
        }
        // These pointers look into params, which must stay unchanged until PQexecParams returns.
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const std::string& p : params)
        {
            values.push_back(p.c_str());
            lengths.push_back(static_cast<int>(p.size()));
        }
        // No parameter types are given, so the server infers each from its place in the statement;
        // the last 0 asks for text results. A null result also ends in the throw below, since
        // PQresultStatus reads null as a fatal error.
        PGresult* res = PQexecParams(m_conn, sql.c_str(), static_cast<int>(params.size()), nullptr,
                                     values.data(), lengths.data(), nullptr, 0);
        std::unique_ptr<PGresult, void (*)(PGresult*)> guard(res, PQclear);
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        {
            const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            // 23505: unique_violation
            const bool unique = state != nullptr && std::strcmp(state, "23505") == 0;
            throw SqlError(std::string("postgresql: ") + PQerrorMessage(m_conn), unique);
        }
        std::vector<SqlRow> rows;
        const int n = PQntuples(res);
        const int cols = PQnfields(res);
        for (int r = 0; r < n; ++r)
        {
            SqlRow row;
            for (int c = 0; c < cols; ++c)
            {
                // PQgetvalue gives an empty string for NULL, so without this test a NULL and an
                // empty text would look the same.
                if (PQgetisnull(res, r, c))
                {
                    row.emplace_back(std::nullopt);
                    continue;
                }
                row.emplace_back(
                    std::string(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c))));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

  private:
    PGconn* m_conn;
};

// A fixed pool. Acquire takes a connection off m_idle, and the lease's give-back function puts it
// there again. That function holds a pointer to this object, so the database must outlive its
// leases.
class PostgresDatabase : public SqlDatabase
{
  public:
    std::unique_ptr<SqlLease> Acquire() override
    {
        std::unique_lock lock(m_mutex);
        // Waits without limit while every connection is lent. A thread that already holds a lease
        // must not ask for a second: with a pool of one it would wait for itself.
        m_free.wait(lock, [this] { return !m_idle.empty(); });
        SqlConnection* c = m_idle.back();
        m_idle.pop_back();
        return std::make_unique<SqlLease>(c,
                                          [this](SqlConnection* conn, bool inTransaction)
                                          {
                                              if (inTransaction)
                                              {
                                                  try
                                                  {
                                                      // Runs before m_mutex is taken, so other threads
                                                      // need not wait for this round trip. An error is
                                                      // swallowed because this runs inside the lease's
                                                      // destructor.
                                                      conn->Query("ROLLBACK", {});
                                                  }
                                                  catch (const SqlError&)
                                                  {
                                                  }
                                              }
                                              std::lock_guard back(m_mutex);
                                              m_idle.push_back(conn);
                                              m_free.notify_one();
                                          });
    }
    const char* Kind() const override { return "postgresql"; }

    std::vector<std::unique_ptr<PostgresConnection>> m_all;

  private:
    std::mutex m_mutex;
    std::condition_variable m_free;

  public:
    // Borrowed pointers into m_all, which owns the connections. OpenPostgresDatabase fills both
    // without the lock, as no other thread knows the object yet.
    std::vector<SqlConnection*> m_idle;
};
} // namespace

// Opens the whole pool at once and needs a poolSize of at least 1, or Acquire would never return.
// If the third of eight connections fails, db goes out of scope and closes the first two.
std::unique_ptr<SqlDatabase> OpenPostgresDatabase(const std::string& url, int poolSize, std::string& error)
{
    auto db = std::make_unique<PostgresDatabase>();
    for (int i = 0; i < poolSize; ++i)
    {
        PGconn* conn = PQconnectdb(url.c_str());
        if (PQstatus(conn) != CONNECTION_OK)
        {
            // The message may quote the URL; keep any password out of it.
            error = std::string("cannot connect to the PostgreSQL database: ") + PQerrorMessage(conn);
            // A failed PQconnectdb still returns an object that has to be freed, and only after
            // its message has been copied, since the text belongs to it.
            PQfinish(conn);
            return nullptr;
        }
        db->m_all.push_back(std::make_unique<PostgresConnection>(conn));
        db->m_idle.push_back(db->m_all.back().get());
    }
    return db;
}
