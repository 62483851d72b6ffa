/*
 * Keeps accounts, sessions, versioned saves and scores in SQL tables, which the constructor makes
 * before any other method can run. Each method borrows one connection, runs its statements and
 * hands the connection back on return, so the methods share no state but the database. They must
 * not call one another while holding a lease, because a second Acquire may wait for the first for
 * ever. Single statements stand alone; only a save write needs a transaction, as it touches two
 * tables that have to agree. Values go in and come out as text and are converted here.
 */
#include "SqlGameStore.h"

namespace
{
// Run in this order at every start, so each statement must be harmless when repeated, and the
// index must follow its table. IF NOT EXISTS leaves an existing table as it is: changing a column
// here does not change a database that already has the table. The index has the columns in the
// order Top sorts by.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, salt TEXT NOT NULL, secret_hash TEXT NOT "
    "NULL, "
    "name TEXT NOT NULL DEFAULT '', created BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, account TEXT NOT NULL, "
    "expires BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS saves (account TEXT NOT NULL, name TEXT NOT NULL, version BIGINT NOT NULL, "
    "time BIGINT NOT NULL, description TEXT NOT NULL, data TEXT NOT NULL, "
    "PRIMARY KEY (account, name, version))",
    // The newest version of each saved game, one row each: a write moves it on only from the version it
    // replaces, and the row's lock makes that one step for one writer at a time.
    "CREATE TABLE IF NOT EXISTS save_heads (account TEXT NOT NULL, name TEXT NOT NULL, version BIGINT NOT "
    "NULL, "
    "PRIMARY KEY (account, name))",
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, account TEXT NOT NULL, score BIGINT NOT NULL, "
    "time BIGINT NOT NULL, PRIMARY KEY (board, account))",
    "CREATE INDEX IF NOT EXISTS scores_order ON scores (board, score DESC, time, account)",
};

// NULL reads as 0. Text that is not a number makes stoll throw something other than SqlError, so
// use this on integer columns only.
int64_t Int(const std::optional<std::string>& v)
{
    return v ? std::stoll(*v) : 0;
}

std::string Str(const std::optional<std::string>& v)
{
    return v.value_or(std::string());
}
} // namespace

// The statements run outside a transaction on purpose of the catch below: inside one, PostgreSQL
// would refuse everything after the first error, and a lost race could not be passed over.
SqlGameStore::SqlGameStore(std::unique_ptr<SqlDatabase> db) : m_db(std::move(db))
{
    auto c = m_db->Acquire();
    for (const char* statement : kSchema)
    {
        try
        {
            c->Query(statement);
        }
        catch (const SqlError& e)
        {
            // Several servers starting on one new PostgreSQL database race to make the tables.
            if (!e.uniqueViolation)
            {
                throw;
            }
        }
    }
}

// Waits for a free connection like the other methods, so a busy pool delays the answer instead of
// making it false.
bool SqlGameStore::Ping()
{
    try
    {
        auto c = m_db->Acquire();
        return !c->Query("SELECT 1").empty();
    }
    catch (const SqlError&)
    {
        return false;
    }
}

std::optional<StoredAccount> SqlGameStore::FindAccount(const std::string& id)
{
    auto c = m_db->Acquire();
    const auto rows = c->Query("SELECT id, salt, secret_hash, name FROM accounts WHERE id = $1", {id});
    if (rows.empty())
    {
        return std::nullopt;
    }
    // Filled by position: the columns in the SELECT must stay in this order.
    return StoredAccount{Str(rows[0][0]), Str(rows[0][1]), Str(rows[0][2]), Str(rows[0][3])};
}

// Succeeds when the stored hash is the caller's, whether this call or an earlier one put it there.
// If two calls race for one id with hashes A and B and A lands first, A gets true and B gets
// false, and A's row stays untouched. Repeating a call with the same hash is therefore harmless.
bool SqlGameStore::CreateAccount(const StoredAccount& a, int64_t now)
{
    auto c = m_db->Acquire();
    c->Query("INSERT INTO accounts (id, salt, secret_hash, name, created) VALUES ($1, $2, $3, $4, $5) "
             "ON CONFLICT (id) DO NOTHING",
             {a.id, a.salt, a.secretHash, a.name, std::to_string(now)});
    const auto rows = c->Query("SELECT secret_hash FROM accounts WHERE id = $1", {a.id});
    return !rows.empty() && Str(rows[0][0]) == a.secretHash;
}

// An unknown id changes no row and is not reported.
void SqlGameStore::SetName(const std::string& id, const std::string& name)
{
    auto c = m_db->Acquire();
    c->Query("UPDATE accounts SET name = $2 WHERE id = $1", {id, name});
}

// There is no ON CONFLICT here: a token hash that is already stored throws SqlError with
// uniqueViolation set.
void SqlGameStore::PutSession(const std::string& tokenHash, const std::string& account, int64_t expires)
{
    auto c = m_db->Acquire();
    c->Query("INSERT INTO sessions (token_hash, account, expires) VALUES ($1, $2, $3)",
             {tokenHash, account, std::to_string(expires)});
}

// A session ends at the very second in expires: with expires 100 it is found at 99 and not at 100.
// DropExpiredSessions uses the opposite test (<=), so it never removes a session that this would
// still accept.
std::optional<std::string> SqlGameStore::SessionAccount(const std::string& tokenHash, int64_t now)
{
    auto c = m_db->Acquire();
    const auto rows = c->Query("SELECT account FROM sessions WHERE token_hash = $1 AND expires > $2",
                               {tokenHash, std::to_string(now)});
    if (rows.empty())
    {
        return std::nullopt;
    }
    return Str(rows[0][0]);
}

void SqlGameStore::DropExpiredSessions(int64_t now)
{
    auto c = m_db->Acquire();
    c->Query("DELETE FROM sessions WHERE expires <= $1", {std::to_string(now)});
}

// A version of 0 or less asks for the newest one. Nothing is returned when the name is unknown or
// that version has already been dropped by WriteSave.
std::optional<SaveVersion> SqlGameStore::ReadSave(const std::string& account, const std::string& name,
                                                  int64_t version)
{
    auto c = m_db->Acquire();
    const auto rows =
        version > 0
            ? c->Query("SELECT version, time, description, data FROM saves "
                       "WHERE account = $1 AND name = $2 AND version = $3",
                       {account, name, std::to_string(version)})
            : c->Query("SELECT version, time, description, data FROM saves WHERE account = $1 AND name = $2 "
                       "ORDER BY version DESC LIMIT 1",
                       {account, name});
    if (rows.empty())
    {
        return std::nullopt;
    }
    SaveVersion v{Int(rows[0][0]), Int(rows[0][1]), Str(rows[0][2]), Str(rows[0][3]), 0};
    v.bytes = static_cast<int64_t>(v.data.size());
    return v;
}

std::vector<SaveVersion> SqlGameStore::ListVersions(const std::string& account, const std::string& name)
{
    auto c = m_db->Acquire();
    // Asks the database for the length instead of the data, so listing large saves stays cheap;
    // data is left empty in the result.
    const auto rows = c->Query("SELECT version, time, description, LENGTH(data) FROM saves "
                               "WHERE account = $1 AND name = $2 ORDER BY version DESC",
                               {account, name});
    std::vector<SaveVersion> out;
    for (const SqlRow& r : rows)
    {
        out.push_back({Int(r[0]), Int(r[1]), Str(r[2]), {}, Int(r[3])});
    }
    return out;
}

// Writes only if baseVersion is still the newest version, so a writer with an old copy cannot
// overwrite a newer one. With the head at 7, base 7 stores version 8; a second writer with base 7
// then changes nothing and is told about version 8. A name never saved has its head at 0, so its
// first write has base 0 and becomes version 1.
WriteOutcome SqlGameStore::WriteSave(const std::string& account, const std::string& name, int64_t baseVersion,
                                     const std::string& description, const std::string& data, int64_t now,
                                     int keep)
{
    auto c = m_db->Acquire();
    // From here on, an exception in any statement leaves the transaction marked open, and the
    // lease rolls it back when it goes.
    c->Begin(m_db->BeginWrite());
    // A saved game written before the heads were kept starts from its newest version.
    c->Query(
        "INSERT INTO save_heads (account, name, version) SELECT $1, $2, COALESCE(MAX(version), 0) FROM saves "
        "WHERE account = $1 AND name = $2 ON CONFLICT (account, name) DO NOTHING",
        {account, name});
    const int64_t version = baseVersion + 1;
    // Checking the newest version and inserting the next one is not enough on PostgreSQL: a writer
    // that waits on another's insert of the same number sees that row gone if a later write has
    // dropped it as too old by then, and would take the number a second time.
    const auto moved = c->Query("UPDATE save_heads SET version = $3 WHERE account = $1 AND name = $2 AND "
                                "version = $4 RETURNING version",
                                {account, name, std::to_string(version), std::to_string(baseVersion)});
    WriteOutcome out;
    // No row came back: the head is not at baseVersion, because another write came first or the
    // caller named a version that was never the newest.
    if (moved.empty())
    {
        // Ends the transaction before reading, which also takes back a head row inserted above.
        // The read then stands alone and sees what is committed by now.
        c->Rollback();
        const auto head = c->Query("SELECT version, time, description FROM saves WHERE account = $1 AND "
                                   "name = $2 ORDER BY version DESC LIMIT 1",
                                   {account, name});
        // Without any stored version, newest keeps its initial value.
        if (!head.empty())
        {
            out.newest = {Int(head[0][0]), Int(head[0][1]), Str(head[0][2]), {}, 0};
        }
        return out;
    }
    c->Query(
        "INSERT INTO saves (account, name, version, time, description, data) VALUES ($1, $2, $3, $4, $5, $6)",
        {account, name, std::to_string(version), std::to_string(now), description, data});
    // With version 8 and keep 5 this drops 3 and older, leaving 4 to 8. For version 3 the bound is
    // -2 and nothing goes. keep must be at least 1, or the row just inserted would be deleted too.
    c->Query("DELETE FROM saves WHERE account = $1 AND name = $2 AND version <= $3",
             {account, name, std::to_string(version - keep)});
    c->Commit();
    out.written = true;
    out.newest = {version, now, description, {}, static_cast<int64_t>(data.size())};
    return out;
}

// Keeps the best score per board and account and returns it, which may not be the one reported.
// With 500 stored, a report of 400 returns 500, and 600 replaces it. A second 500 keeps the old
// time, because the test is strict, and so keeps its place among ties.
int64_t SqlGameStore::ReportScore(const std::string& board, const std::string& account, int64_t score,
                                  int64_t now)
{
    auto c = m_db->Acquire();
    c->Query("INSERT INTO scores (board, account, score, time) VALUES ($1, $2, $3, $4) "
             "ON CONFLICT (board, account) DO UPDATE SET score = excluded.score, time = excluded.time "
             "WHERE excluded.score > scores.score",
             {board, account, std::to_string(score), std::to_string(now)});
    const auto rows =
        c->Query("SELECT score FROM scores WHERE board = $1 AND account = $2", {board, account});
    return rows.empty() ? 0 : Int(rows[0][0]);
}

// The LEFT JOIN keeps scores whose account has no row, with an empty name. Parameters are bound as
// text, hence the CAST on the limit.
std::vector<RankEntry> SqlGameStore::Top(const std::string& board, int n)
{
    auto c = m_db->Acquire();
    const auto rows = c->Query("SELECT s.account, COALESCE(a.name, ''), s.score FROM scores s "
                               "LEFT JOIN accounts a ON a.id = s.account WHERE s.board = $1 "
                               "ORDER BY s.score DESC, s.time ASC, s.account ASC LIMIT CAST($2 AS INTEGER)",
                               {board, std::to_string(n)});
    std::vector<RankEntry> out;
    for (const SqlRow& r : rows)
    {
        // The rank is the place in the list, counted before the entry is added: the first row gets
        // 1. Equal scores get different ranks.
        out.push_back({static_cast<int64_t>(out.size()) + 1, Str(r[0]), Str(r[1]), Int(r[2])});
    }
    return out;
}

// Gets the rank by counting the entries ahead and adding one. If A has 300 at time 10, B 300 at
// time 12 and C 250, one entry is ahead of B, so B is second. Rank 0 means the account has no
// score on this board. The comparison must change together with the ORDER BY in Top, or the two
// would disagree.
RankEntry SqlGameStore::Rank(const std::string& board, const std::string& account)
{
    auto c = m_db->Acquire();
    const auto mine =
        c->Query("SELECT s.score, s.time, COALESCE(a.name, '') FROM scores s "
                 "LEFT JOIN accounts a ON a.id = s.account WHERE s.board = $1 AND s.account = $2",
                 {board, account});
    RankEntry out{0, account, {}, 0};
    if (mine.empty())
    {
        return out;
    }
    out.score = Int(mine[0][0]);
    out.name = Str(mine[0][2]);
    const std::string time = Str(mine[0][1]);
    // Ties go to whoever reached the score first, then by account: the order Top lists them in.
    const auto ahead =
        c->Query("SELECT COUNT(*) FROM scores WHERE board = $1 AND (score > $2 OR (score = $2 AND "
                 "(time < $3 OR (time = $3 AND account < $4))))",
                 {board, std::to_string(out.score), time, account});
    out.rank = Int(ahead[0][0]) + 1;
    return out;
}

int64_t SqlGameStore::Entries(const std::string& board)
{
    auto c = m_db->Acquire();
    const auto rows = c->Query("SELECT COUNT(*) FROM scores WHERE board = $1", {board});
    // COUNT(*) gives one row even for an empty board, so rows[0] exists.
    return Int(rows[0][0]);
}
