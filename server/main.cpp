// tumbleshot-server: the games server of the game (docs/games-server.md).
//
//   tumbleshot-server [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...] [--max-score N]
//                     [--max-body BYTES] [--keep-versions N] [--pool N] [--tls-cert PEM --tls-key PEM]

#include "GamesServer.h"
#include "SqlGameStore.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>
#include <thread>

namespace
{
// The defaults are typed in by hand and must follow GamesServerConfig and main: 3 * 54 * (99 + 3)
// is 16524, and 256 * 1024 is 262144.
void Usage(FILE* to)
{
    std::fprintf(
        to, "usage: tumbleshot-server [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...]\n"
            "                         [--max-score N] [--max-body BYTES] [--keep-versions N] [--pool N]\n"
            "                         [--tls-cert PEM --tls-key PEM]\n"
            "  --listen HOST:PORT   where to listen (default 127.0.0.1:8765; port 0 takes a free one)\n"
            "  --db URL             sqlite:PATH (default sqlite:tumbleshot-server.db) or a PostgreSQL URI\n"
            "  --max-score N        the largest score a report may carry (default 16524)\n"
            "  --max-body BYTES     the largest request (default 262144)\n"
            "  --keep-versions N    versions of each saved game kept (default 5)\n"
            "  --pool N             PostgreSQL connections (default 8)\n"
            "  --tls-cert, --tls-key  serve HTTPS; needed to listen on anything but loopback\n");
}

// Accepts plain decimal digits only: no sign, space or unit. The limit of 12 characters keeps
// stoll from overflowing. A number outside lo to hi is still stored in out, so use out only when
// this returns true.
bool Number(const char* text, long long lo, long long hi, long long& out)
{
    if (text == nullptr || *text == '\0' || std::strlen(text) > 12)
    {
        return false;
    }
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (*p < '0' || *p > '9')
        {
            return false;
        }
    }
    out = std::stoll(text);
    return out >= lo && out <= hi;
}

// Compares the text and looks no name up, so another name for this machine does not count as
// loopback. An IPv6 address must come without its brackets.
bool Loopback(const std::string& host)
{
    return host == "127.0.0.1" || host == "::1" || host == "localhost" || host.rfind("127.", 0) == 0;
}
} // namespace

// Checks the options, opens the database, makes the tables, binds the port and then serves until a
// signal. Exit code 2 means the options were refused before anything was opened; 1 means a later
// step failed, which includes a --db of unknown form.
int main(int argc, char** argv)
{
    std::string listen = "127.0.0.1:8765";
    std::string db = "sqlite:tumbleshot-server.db";
    GamesServerConfig config;
    long long pool = 8;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h")
        {
            Usage(stdout);
            return 0;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        // Picks the message in the last branch. For "--pool 0", Number fails and sets ok to false,
        // no later branch matches the name, and the complaint is about the value. An unknown
        // option followed by another argument leaves ok true and is called not an option.
        bool ok = value != nullptr;
        if (a == "--listen" && ok)
        {
            listen = value;
        }
        else if (a == "--db" && ok)
        {
            db = value;
        }
        else if (a == "--max-score" && (ok = Number(value, 0, 1000000000000LL, n)))
        {
            config.maxScore = n;
        }
        else if (a == "--max-body" && (ok = Number(value, 1024, 64 << 20, n)))
        {
            config.maxBodyBytes = static_cast<size_t>(n);
        }
        else if (a == "--keep-versions" && (ok = Number(value, 1, 1000, n)))
        {
            config.keepVersions = static_cast<int>(n);
        }
        else if (a == "--pool" && (ok = Number(value, 1, 256, n)))
        {
            pool = n;
        }
        else if (a == "--tls-cert" && ok)
        {
            config.tlsCert = value;
        }
        else if (a == "--tls-key" && ok)
        {
            config.tlsKey = value;
        }
        else
        {
            std::fprintf(stderr, "tumbleshot-server: %s %s\n", a.c_str(),
                         ok ? "is not an option" : "needs a value (see --help)");
            return 2;
        }
        // Steps over the value; each option that gets this far has taken one.
        ++i;
    }
    // The last colon separates the port, so "[::1]:8765" splits into "[::1]" and 8765. An empty
    // host, as in ":8765", is refused.
    const size_t colon = listen.rfind(':');
    long long port = 0;
    if (colon == std::string::npos || colon == 0 || !Number(listen.c_str() + colon + 1, 0, 65535, port))
    {
        std::fprintf(stderr, "tumbleshot-server: --listen takes HOST:PORT, not %s\n", listen.c_str());
        return 2;
    }
    std::string host = listen.substr(0, colon);
    // Must come before the Loopback test, which knows "::1" only without brackets.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    {
        host = host.substr(1, host.size() - 2);
    }
    // True when exactly one of the two was given.
    if (config.tlsCert.empty() != config.tlsKey.empty())
    {
        std::fprintf(stderr, "tumbleshot-server: --tls-cert and --tls-key go together\n");
        return 2;
    }
    // Tokens and secrets travel in the clear over plain HTTP: only on this machine.
    if (config.tlsCert.empty() && !Loopback(host))
    {
        std::fprintf(stderr,
                     "tumbleshot-server: plain HTTP only on a loopback address; give --tls-cert and "
                     "--tls-key to listen on %s\n",
                     host.c_str());
        return 2;
    }

    std::string error;
    std::unique_ptr<SqlDatabase> database;
    // 7 is the length of "sqlite:", so the prefix without a path falls through to the error.
    if (db.rfind("sqlite:", 0) == 0 && db.size() > 7)
    {
        database = OpenSqliteDatabase(db.substr(7), error);
    }
    else if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0)
    {
        database = OpenPostgresDatabase(db, static_cast<int>(pool), error);
    }
    else
    {
        error = "--db takes sqlite:PATH or postgresql://...";
    }
    // Both open functions and the unknown form end here: database is null and error says why.
    if (!database)
    {
        std::fprintf(stderr, "tumbleshot-server: %s\n", error.c_str());
        return 1;
    }
    // Taken now because database is moved into the store below and is null afterwards.
    const std::string kind = database->Kind();
    std::unique_ptr<SqlGameStore> store;
    try
    {
        store = std::make_unique<SqlGameStore>(std::move(database));
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "tumbleshot-server: cannot make the tables: %s\n", e.what());
        return 1;
    }

    // SIGINT and SIGTERM stop the server from a thread of its own (not from a signal handler).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to happen before the server and stopper threads start, since threads inherit the mask. A
    // thread without it could receive SIGTERM and end the whole process before sigwait sees it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise kill the process; now the
    // write just fails.
    std::signal(SIGPIPE, SIG_IGN);

    // Keeps a reference to the store, which is declared earlier and so is destroyed later.
    GamesServer server(*store, config);
    if (!server.Ready())
    {
        std::fprintf(stderr, "tumbleshot-server: cannot read the TLS certificate or key\n");
        return 1;
    }
    const int bound = server.Bind(host, static_cast<int>(port));
    if (bound < 0)
    {
        std::fprintf(stderr, "tumbleshot-server: cannot listen on %s\n", listen.c_str());
        return 1;
    }
    std::thread stopper(
        [&server, stopSignals]
        {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            server.Stop();
        });
    std::printf("tumbleshot-server: listening on %s:%d (%s)\n", host.c_str(), bound, kind.c_str());
    // Output to a pipe or file is buffered, so without the flush a program waiting for this line,
    // for example to learn the port chosen for 0, might not see it while the server runs.
    std::fflush(stdout);
    const bool served = server.Listen();
    // Wake the stopper when the server ended on its own.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The stopper uses server by reference, so it has to finish before server is destroyed;
    // destroying a thread that was not joined would also end the program.
    stopper.join();
    return served ? 0 : 1;
}
