#pragma once
// The games server's HTTP routes (docs/games-server.md): device sign-in, saved games with versions,
// score reports and the leaderboard, and the health check.

#include "GameStore.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace httplib
{
class Server;
struct Request;
struct Response;
} // namespace httplib

struct GamesServerConfig
{
    // The largest total score the game can pay: every stage of the three themes cleared once with
    // the most balls a stage may give (99) left and three stars.
    int64_t maxScore = 3 * 54 * (99 + 3);
    // The whole request, JSON and all. A progress record's cloud copy is a few kilobytes.
    size_t maxBodyBytes = 256 * 1024;
    int keepVersions = 5;
    int64_t sessionSeconds = 24 * 3600;
    // Failed sign-ins from one address or for one account before each further one waits.
    int freeFailures = 5;
    int maxTopEntries = 100;
    // Both set: HTTPS with this certificate and key (PEM files).
    std::string tlsCert;
    std::string tlsKey;
};

class GamesServer
{
  public:
    GamesServer(GameStore& store, GamesServerConfig config);
    ~GamesServer();

    // False when the TLS certificate or key could not be read.
    bool Ready() const;
    // Binds HOST:PORT (port 0: any free one); the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop().
    bool Listen();
    void Stop();

  private:
    void Routes();
    void Guard(const httplib::Request& req, httplib::Response& res,
               void (GamesServer::*handler)(const httplib::Request&, httplib::Response&, const std::string&));
    void SignIn(const httplib::Request& req, httplib::Response& res);
    void Profile(const httplib::Request& req, httplib::Response& res, const std::string& account);
    void ReadSave(const httplib::Request& req, httplib::Response& res, const std::string& account);
    void ListSave(const httplib::Request& req, httplib::Response& res, const std::string& account);
    void WriteSave(const httplib::Request& req, httplib::Response& res, const std::string& account);
    void ReportScore(const httplib::Request& req, httplib::Response& res, const std::string& account);
    void Top(const httplib::Request& req, httplib::Response& res, const std::string& account);
    void Me(const httplib::Request& req, httplib::Response& res, const std::string& account);

    // Sign-in throttling, kept per server in memory: seconds the key must still wait, 0 if none.
    int64_t WaitSeconds(const std::string& key);
    void Failed(const std::string& key);
    void Succeeded(const std::string& key);

    GameStore& m_store;
    GamesServerConfig m_config;
    std::unique_ptr<httplib::Server> m_http;

    struct Failures
    {
        int count = 0;
        std::chrono::steady_clock::time_point last;
        std::chrono::steady_clock::time_point blockedUntil;
    };
    std::mutex m_throttleMutex;
    std::map<std::string, Failures> m_failures;
};
