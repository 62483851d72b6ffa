// SQLite: one file, one connection shared by the request threads one at a time (SQLite writes one
// transaction at a time anyway), in WAL mode so a crash never leaves half a write.

#include "SqlDatabase.h"

#include <cstdlib>
#include <mutex>
#include <sqlite3.h>

namespace
{
// Owns the handle and closes it. sqlite3_close refuses while a statement is still open, so Query
// finalizes its statement on every way out.
class SqliteConnection : public SqlConnection
{
  public:
    explicit SqliteConnection(sqlite3* db) : m_db(db) {}
    ~SqliteConnection() override { sqlite3_close(m_db); }

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<std::string>& params) override
    {
        sqlite3_stmt* stmt = nullptr;
        // Compiles only the first statement in sql and ignores what follows it, so pass one
        // statement per call.
        if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
        {
            throw SqlError(std::string("sqlite prepare: ") + sqlite3_errmsg(m_db), false);
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
        // SQLite numbers "$N" parameters in the order they first appear, so bind each by its name.
        const int count = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= count; ++i)
        {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            // In "SET name = $2 WHERE id = $1", parameter 1 is named "$2" and gets params[1];
            // binding by position would swap name and id. A parameter used twice counts once. A
            // name without a number gives 0 and is refused below.
            const size_t n = name != nullptr && name[0] == '$' ? std::strtoul(name + 1, nullptr, 10) : 0;
            if (n == 0 || n > params.size())
            {
                throw SqlError("sqlite: statement parameter " + std::string(name != nullptr ? name : "?") +
                                   " has no value",
                               false);
            }
            const std::string& v = params[n - 1];
            // Everything is bound as text; a comparison with a BIGINT column, or storing into one,
            // turns it into an integer. SQLITE_TRANSIENT makes SQLite take its own copy.
            sqlite3_bind_text(stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        }
        std::vector<SqlRow> rows;
        while (true)
        {
            const int rc = sqlite3_step(stmt);
            // Statements that return no rows, such as BEGIN or a plain INSERT, get here on the
            // first step and give an empty result.
            if (rc == SQLITE_DONE)
            {
                break;
            }
            if (rc != SQLITE_ROW)
            {
                // The general constraint code would also cover failures such as NOT NULL, so the
                // extended code is needed to pick out a duplicate key.
                const bool unique = sqlite3_extended_errcode(m_db) == SQLITE_CONSTRAINT_PRIMARYKEY ||
                                    sqlite3_extended_errcode(m_db) == SQLITE_CONSTRAINT_UNIQUE;
                throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(m_db), unique);
            }
            SqlRow row;
            const int n = sqlite3_column_count(stmt);
            for (int c = 0; c < n; ++c)
            {
                // Has to come before sqlite3_column_text, which may convert the value and returns
                // null for NULL.
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                {
                    row.emplace_back(std::nullopt);
                    continue;
                }
                // Ask for the text first and the byte count after it, so that the count is that of
                // the converted text. The copy is needed because the next step invalidates the
                // pointer.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

  private:
    sqlite3* m_db;
};

// Lends its one connection under a mutex that stays locked for the life of the lease. A lease must
// end in the thread that took it, as std::mutex requires, and before this object goes.
class SqliteDatabase : public SqlDatabase
{
  public:
    explicit SqliteDatabase(std::unique_ptr<SqliteConnection> connection)
        : m_connection(std::move(connection))
    {
    }

    std::unique_ptr<SqlLease> Acquire() override
    {
        // Not a recursive mutex: a thread that already holds a lease must not call Acquire again.
        m_mutex.lock();
        return std::make_unique<SqlLease>(m_connection.get(),
                                          [this](SqlConnection* c, bool inTransaction)
                                          {
                                              if (inTransaction)
                                              {
                                                  try
                                                  {
                                                      // SQLite may already have ended the transaction
                                                      // itself after an error, and then ROLLBACK fails;
                                                      // that error must not leave the lease's destructor.
                                                      c->Query("ROLLBACK");
                                                  }
                                                  catch (const SqlError&)
                                                  {
                                                  }
                                              }
                                              // Comes after the rollback, so the next holder does
                                              // not land in this one's transaction.
                                              m_mutex.unlock();
                                          });
    }
    const char* Kind() const override { return "sqlite"; }
    const char* BeginWrite() const override { return "BEGIN IMMEDIATE"; }

  private:
    std::mutex m_mutex;
    std::unique_ptr<SqliteConnection> m_connection;
};
} // namespace

// Opens the file, making it if needed, and sets it up before anyone can borrow the connection. On
// failure it returns null with the reason in error.
std::unique_ptr<SqlDatabase> OpenSqliteDatabase(const std::string& path, std::string& error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
    {
        error = "cannot open " + path + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        // A failed open usually still hands back a handle, which carries the message and has to be
        // closed; closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // The mutex orders only this process's threads. If another process holds the file's lock, a
    // statement retries for up to 5 seconds before it fails.
    sqlite3_busy_timeout(db, 5000);
    // The connection owns db from here, so the early return below closes it.
    auto connection = std::make_unique<SqliteConnection>(db);
    try
    {
        connection->Query("PRAGMA journal_mode=WAL", {});
        // In WAL mode, NORMAL syncs at checkpoints and not at each commit: a power cut may lose
        // the last commits but does not corrupt the file.
        connection->Query("PRAGMA synchronous=NORMAL", {});
    }
    catch (const SqlError& e)
    {
        error = path + ": " + e.what();
        return nullptr;
    }
    return std::make_unique<SqliteDatabase>(std::move(connection));
}
