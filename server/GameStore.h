#pragma once
// What the games server keeps: device accounts, sign-in sessions, saved games with their last few
// versions, and the best score of each account on each leaderboard. One interface; SqlGameStore
// keeps it in SQLite or PostgreSQL. Every method throws SqlError when the database fails.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct StoredAccount
{
    std::string id;
    std::string salt;
    std::string secretHash;
    std::string name;
};

struct SaveVersion
{
    int64_t version = 0; // 1 for the first write, one more for each write after it
    int64_t time = 0;    // the server's clock at the write, milliseconds since 1970
    std::string description;
    std::string data;
    int64_t bytes = 0;
};

struct WriteOutcome
{
    bool written = false; // false: the base version was not the newest, nothing changed
    SaveVersion newest;   // the version now newest (the new one, or the one that stood in the way)
};

struct RankEntry
{
    int64_t rank = 0; // 1 is the best; 0 for a player with no score on the board
    std::string account;
    std::string name;
    int64_t score = 0;
};

class GameStore
{
  public:
    virtual ~GameStore() = default;

    virtual bool Ping() = 0;

    virtual std::optional<StoredAccount> FindAccount(const std::string& id) = 0;
    // False when the id is taken (by this or another device).
    virtual bool CreateAccount(const StoredAccount& account, int64_t now) = 0;
    virtual void SetName(const std::string& id, const std::string& name) = 0;

    virtual void PutSession(const std::string& tokenHash, const std::string& account, int64_t expires) = 0;
    virtual std::optional<std::string> SessionAccount(const std::string& tokenHash, int64_t now) = 0;
    virtual void DropExpiredSessions(int64_t now) = 0;

    // version 0: the newest.
    virtual std::optional<SaveVersion> ReadSave(const std::string& account, const std::string& name,
                                                int64_t version) = 0;
    // Newest first, without the data.
    virtual std::vector<SaveVersion> ListVersions(const std::string& account, const std::string& name) = 0;
    // Writes version baseVersion + 1 when baseVersion is the newest (0: none yet), keeping the newest
    // `keep` versions.
    virtual WriteOutcome WriteSave(const std::string& account, const std::string& name, int64_t baseVersion,
                                   const std::string& description, const std::string& data, int64_t now,
                                   int keep) = 0;

    // Keeps the better of the stored and the reported score; returns the stored best.
    virtual int64_t ReportScore(const std::string& board, const std::string& account, int64_t score,
                                int64_t now) = 0;
    virtual std::vector<RankEntry> Top(const std::string& board, int n) = 0;
    virtual RankEntry Rank(const std::string& board, const std::string& account) = 0;
    virtual int64_t Entries(const std::string& board) = 0;
};
