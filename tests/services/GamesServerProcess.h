#pragma once
// The games server as the tests run it: the real executable on a loopback port of its own, SQLite in
// a temporary folder or a PostgreSQL cluster the test starts itself; both stopped afterwards.

#include "data/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs argv (as the user `asUser` when given), its standard output to a pipe when wanted.
inline pid_t Spawn(const std::vector<std::string>& argv, int* stdoutPipe, const char* asUser = nullptr)
{
    int fds[2] = {-1, -1};
    if (stdoutPipe != nullptr && ::pipe(fds) != 0)
    {
        return -1;
    }
    uid_t uid = 0;
    gid_t gid = 0;
    if (asUser != nullptr)
    {
        const passwd* pw = ::getpwnam(asUser);
        if (pw == nullptr)
        {
            return -1;
        }
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        if (stdoutPipe != nullptr)
        {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
        }
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 2);
        if (stdoutPipe == nullptr)
        {
            ::dup2(devnull, 1);
        }
        if (asUser != nullptr && (::setgid(gid) != 0 || ::setuid(uid) != 0))
        {
            ::_exit(127);
        }
        // Gone with the test, even when the test dies without stopping it (set after setuid, which
        // clears it).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::vector<char*> args;
        for (const std::string& a : argv)
        {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    if (stdoutPipe != nullptr)
    {
        ::close(fds[1]);
        *stdoutPipe = fds[0];
    }
    return pid;
}

inline int WaitExit(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int FreeLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

class GamesServerProcess
{
  public:
    // Starts the server on a free loopback port; Url() is empty (and why says why) when it did not start.
    explicit GamesServerProcess(const std::string& db, std::vector<std::string> extra = {},
                                const std::string& scheme = "http")
    {
        std::vector<std::string> argv{TUMBLESHOT_SERVER_EXE, "--listen", "127.0.0.1:0", "--db", db};
        argv.insert(argv.end(), extra.begin(), extra.end());
        int out = -1;
        m_pid = Spawn(argv, &out);
        if (m_pid <= 0)
        {
            why = "cannot start " + argv[0];
            return;
        }
        // The first line names the port: "tumbleshot-server: listening on 127.0.0.1:PORT (kind)".
        std::string line;
        pollfd p{out, POLLIN, 0};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char ch = 0;
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until)
        {
            if (::poll(&p, 1, 100) > 0)
            {
                if (::read(out, &ch, 1) != 1)
                {
                    break;
                }
                line += ch;
            }
        }
        ::close(out);
        const size_t colon = line.rfind(':');
        const size_t space = line.find(' ', colon);
        if (line.find("listening on") == std::string::npos || colon == std::string::npos ||
            space == std::string::npos)
        {
            why = "the server did not start: " + line;
            return;
        }
        port = std::stoi(line.substr(colon + 1, space - colon - 1));
        m_url = scheme + "://127.0.0.1:" + std::to_string(port);
    }
    ~GamesServerProcess() { Stop(); }
    GamesServerProcess(const GamesServerProcess&) = delete;
    GamesServerProcess& operator=(const GamesServerProcess&) = delete;

    void Stop()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGTERM);
            WaitExit(m_pid);
            m_pid = -1;
        }
    }
    const std::string& Url() const { return m_url; }

    int port = 0;
    std::string why;

  private:
    pid_t m_pid = -1;
    std::string m_url;
};

// A PostgreSQL cluster of its own: initdb in a temporary folder, the server on a loopback port, as
// the `postgres` system user when the tests run as root (PostgreSQL refuses to run as root).
class PostgresCluster
{
  public:
    PostgresCluster()
    {
        std::string bin;
        for (const auto& dir :
             {"/usr/lib/postgresql/17/bin", "/usr/lib/postgresql/16/bin", "/usr/lib/postgresql/15/bin",
              "/usr/lib/postgresql/14/bin", "/usr/lib/postgresql/13/bin"})
        {
            if (std::filesystem::exists(std::string(dir) + "/initdb"))
            {
                bin = dir;
                break;
            }
        }
        if (bin.empty())
        {
            why = "no PostgreSQL server binaries (initdb) under /usr/lib/postgresql/*/bin: run "
                  "scripts/install-deps";
            return;
        }
        const char* user = ::getuid() == 0 ? "postgres" : nullptr;
        if (user != nullptr)
        {
            const passwd* pw = ::getpwnam(user);
            if (pw == nullptr || ::chown(m_folder.Path().c_str(), pw->pw_uid, pw->pw_gid) != 0)
            {
                why = "running as root and there is no `postgres` user to run PostgreSQL as";
                return;
            }
        }
        const std::string data = (m_folder.Path() / "data").string();
        if (WaitExit(Spawn(
                {bin + "/initdb", "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8", "--no-sync"},
                nullptr, user)) != 0)
        {
            why = "initdb failed in " + data;
            return;
        }
        port = FreeLoopbackPort();
        m_pid =
            Spawn({bin + "/postgres", "-D", data, "-p", std::to_string(port), "-k", m_folder.Path().string(),
                   "-c", "listen_addresses=127.0.0.1", "-c", "fsync=off", "-c", "max_connections=60"},
                  nullptr, user);
        url = "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/postgres";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until)
        {
            if (WaitExit(Spawn({bin + "/pg_isready", "-q", "-h", "127.0.0.1", "-p", std::to_string(port)},
                               nullptr)) == 0)
            {
                return;
            }
            ::usleep(100 * 1000);
        }
        why = "PostgreSQL did not come up on port " + std::to_string(port);
        url.clear();
    }
    ~PostgresCluster()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGINT); // fast shutdown
            WaitExit(m_pid);
        }
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    std::string url; // empty when it did not start; why says why
    std::string why;
    int port = 0;

  private:
    TempFolder m_folder;
    pid_t m_pid = -1;
};

// One request to the server: the status and the JSON answer (null when the answer was not JSON).
struct Answer
{
    int status = -1;
    nlohmann::json body;
};

inline Answer Call(const std::string& url, const std::string& method, const std::string& path,
                   const nlohmann::json& body = nullptr, const std::string& token = {},
                   const std::string& raw = {})
{
    httplib::Client client(url);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(5, 0);
    httplib::Headers headers;
    if (!token.empty())
    {
        headers.emplace("Authorization", "Bearer " + token);
    }
    const std::string text = !raw.empty() ? raw : (body.is_null() ? std::string() : body.dump());
    httplib::Result r = method == "GET"   ? client.Get(path, headers)
                        : method == "PUT" ? client.Put(path, headers, text, "application/json")
                                          : client.Post(path, headers, text, "application/json");
    Answer a;
    if (!r)
    {
        return a;
    }
    a.status = r->status;
    a.body = nlohmann::json::parse(r->body, nullptr, false);
    if (a.body.is_discarded())
    {
        a.body = nullptr;
    }
    return a;
}
