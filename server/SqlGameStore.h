/*
 * Declares the store that answers the GameStore calls with SQL statements and leaves the choice of
 * database to the SqlDatabase it is given. Each call borrows a connection for its own duration, so
 * threads may share one store and wait for each other only inside Acquire. Errors from the
 * database come out as SqlError, except in Ping, which turns them into false.
 */
#pragma once
// The game store in a SQL database (SQLite or PostgreSQL: the statements are the same for both).

#include "GameStore.h"
#include "SqlDatabase.h"

class SqlGameStore : public GameStore
{
  public:
    // Makes the tables when they are missing; throws SqlError.
    explicit SqlGameStore(std::unique_ptr<SqlDatabase> db);

    bool Ping() override;
    std::optional<StoredAccount> FindAccount(const std::string& id) override;
    bool CreateAccount(const StoredAccount& account, int64_t now) override;
    void SetName(const std::string& id, const std::string& name) override;
    void PutSession(const std::string& tokenHash, const std::string& account, int64_t expires) override;
    std::optional<std::string> SessionAccount(const std::string& tokenHash, int64_t now) override;
    void DropExpiredSessions(int64_t now) override;
    std::optional<SaveVersion> ReadSave(const std::string& account, const std::string& name,
                                        int64_t version) override;
    std::vector<SaveVersion> ListVersions(const std::string& account, const std::string& name) override;
    WriteOutcome WriteSave(const std::string& account, const std::string& name, int64_t baseVersion,
                           const std::string& description, const std::string& data, int64_t now,
                           int keep) override;
    int64_t ReportScore(const std::string& board, const std::string& account, int64_t score,
                        int64_t now) override;
    std::vector<RankEntry> Top(const std::string& board, int n) override;
    RankEntry Rank(const std::string& board, const std::string& account) override;
    int64_t Entries(const std::string& board) override;

  private:
    // Owned by the store, and so closed with it. It is the only member: whatever must last between
    // calls belongs in the tables.
    std::unique_ptr<SqlDatabase> m_db;
};
