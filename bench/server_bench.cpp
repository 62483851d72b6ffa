// Load on the games server: many clients at once on loopback for a bounded time, against SQLite
// and PostgreSQL. Each client saves its own progress over and over (every write on the version it
// last wrote), reads it back and reports scores; a few more share one account and race for the same
// saved game. Afterwards every client's newest copy must be its last write, and the shared saved
// game must hold exactly one version per accepted write: lost or crossed writes are counted.

#include "Figures.h"
#include "services/GamesServerProcess.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr int kClients = 16;
// These come on top of kClients, so 16 + 4 = 20 threads run at once.
constexpr int kSharers = 4;
constexpr double kSeconds = 2.0;

// One instance is shared by every thread of a run. Threads keep their latencies to themselves and
// merge them once at the end, so the mutex is not contended between timed requests.
struct Totals
{
    std::mutex mutex;
    std::vector<double> latencies; // milliseconds
    long long requests = 0;
    long long faults = 0; // lost or crossed writes, wrong answers
    std::vector<std::string> why;
    // Takes the mutex itself, so a caller must not already hold it: std::mutex is not recursive.
    // Every fault is counted but only the first five texts are kept; eight faults give faults = 8
    // and five lines in why.
    void Fault(const std::string& what)
    {
        std::lock_guard lock(mutex);
        ++faults;
        if (why.size() < 5)
        {
            why.push_back(what);
        }
    }
};

// One request, timed.
httplib::Result Timed(httplib::Client& c, std::vector<double>& lat, const std::string& method,
                      const std::string& path, const httplib::Headers& h, const std::string& body = {})
{
    const auto t0 = Clock::now();
    // Any method other than GET or PUT is sent as a POST.
    httplib::Result r = method == "GET"   ? c.Get(path, h)
                        : method == "PUT" ? c.Put(path, h, body, "application/json")
                                          : c.Post(path, h, body, "application/json");
    // Recorded before anyone looks at the result, so failed requests count too and lat.size() is
    // the number of requests made.
    lat.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    return r;
}

// Returns an empty string when there is no answer, a status other than 200, or no token in the
// reply. The secret is the same on every call, so the sharers and the final check can all sign in
// to one account.
std::string SignIn(httplib::Client& c, const std::string& id)
{
    auto r =
        c.Post("/v1/signin", json{{"id", id}, {"secret", std::string(40, 's')}}.dump(), "application/json");
    return r && r->status == 200 ? json::parse(r->body).value("token", "") : "";
}

// Starts all threads against one server, joins them, then compares the shared game's version with
// the number of accepted writes and reports the figures under names that carry kind.
void Run(const std::string& kind, const std::string& url)
{
    Totals totals;
    std::atomic<long long> sharedAccepted{0};
    // Fixed before the first thread starts, so sign-in time comes out of the same window. It is
    // tested only at the top of each round; a round already begun runs to its end.
    const auto until = Clock::now() + std::chrono::duration<double>(kSeconds);
    std::vector<std::thread> threads;
    threads.reserve(kClients + kSharers);
    for (int i = 0; i < kClients + kSharers; ++i)
    {
        // The index is captured by value because the loop changes it while threads run. The rest
        // is captured by reference, which holds because Run joins every thread before its locals
        // go.
        threads.emplace_back(
            [&, i]
            {
                httplib::Client c(url);
                c.set_keep_alive(true);
                c.set_tcp_nodelay(true);
                // A stalled server turns into a failed request after ten seconds instead of
                // blocking the join for good.
                c.set_read_timeout(10, 0);
                const bool sharer = i >= kClients;
                const std::string id = sharer ? "bench-shared" : "bench-client-" + std::to_string(i);
                const std::string token = SignIn(c, id);
                if (token.empty())
                {
                    totals.Fault(id + ": no sign-in");
                    return;
                }
                const httplib::Headers h{{"Authorization", "Bearer " + token}};
                const std::string path = "/v1/saves/" + id + "_DATA";
                std::vector<double> lat;
                // The base for the first write; a client's first accepted write must therefore
                // come back as version 1.
                long long version = 0;
                long long n = 0;
                while (Clock::now() < until)
                {
                    // The id and the running number make each payload unique, so a copy from
                    // another client or an earlier write differs in the comparison below.
                    const std::string data =
                        id + " write " + std::to_string(++n) + " " + std::string(2000, 'p');
                    auto w =
                        Timed(c, lat, "PUT", path, h, json{{"base_version", version}, {"data", data}}.dump());
                    if (!w)
                    {
                        totals.Fault(id + ": no answer");
                        break;
                    }
                    if (sharer)
                    {
                        // Racing the other sharers: a refused write reads the newest and tries again.
                        const json a = json::parse(w->body);
                        if (w->status == 200)
                        {
                            // Atomic because the sharers add to it concurrently without the mutex.
                            ++sharedAccepted;
                            version = a["version"];
                        }
                        else if (w->status == 409)
                        {
                            // Losing the race is expected and no fault. With base 7 against a
                            // stored version 8, the reply's 8 becomes the next base.
                            version = a["version"];
                        }
                        else
                        {
                            totals.Fault(id + ": write answered " + std::to_string(w->status));
                        }
                        // Sharers skip the read-back, since another sharer may have written in
                        // between and the data would rightly differ.
                        continue;
                    }
                    // The status is tested first, so the body is parsed only for a 200. Nobody
                    // else writes this game, so the version must rise by exactly one.
                    if (w->status != 200 || json::parse(w->body)["version"] != version + 1)
                    {
                        totals.Fault(id + ": own write refused or misnumbered");
                        break;
                    }
                    ++version;
                    auto r = Timed(c, lat, "GET", path, h);
                    if (!r || r->status != 200 || json::parse(r->body)["data"] != data)
                    {
                        totals.Fault(id + ": read back another copy");
                    }
                    // Adds load and a latency sample; the answer is not checked. Scores stay
                    // within 0 to 999.
                    Timed(c, lat, "POST", "/v1/leaderboards/bench/scores", h,
                          json{{"score", n % 1000}}.dump());
                }
                if (!sharer)
                {
                    // Sent directly rather than through Timed, so this check adds nothing to the
                    // figures.
                    auto last = c.Get(path, h);
                    const json a = last ? json::parse(last->body) : json();
                    if (version > 0 && (a.value("version", 0ll) != version ||
                                        a.value("data", std::string()).rfind(id + " write ", 0) != 0))
                    {
                        totals.Fault(id + ": newest copy is not the last write");
                    }
                }
                // Held until the thread function ends, so no call to Fault may follow it.
                std::lock_guard lock(totals.mutex);
                totals.requests += static_cast<long long>(lat.size());
                totals.latencies.insert(totals.latencies.end(), lat.begin(), lat.end());
            });
    }
    for (std::thread& t : threads)
    {
        t.join();
    }
    // The shared saved game: one version per accepted write, no more, no fewer.
    httplib::Client c(url);
    const std::string token = SignIn(c, "bench-shared");
    auto newest = c.Get("/v1/saves/bench-shared_DATA", {{"Authorization", "Bearer " + token}});
    // An unreadable game counts as version 0, which shows as a fault if any shared write was
    // accepted.
    const long long finalVersion =
        newest && newest->status == 200 ? json::parse(newest->body).value("version", 0ll) : 0;
    if (finalVersion != sharedAccepted.load())
    {
        totals.Fault("shared saved game at version " + std::to_string(finalVersion) + " after " +
                     std::to_string(sharedAccepted.load()) + " accepted writes");
    }
    std::sort(totals.latencies.begin(), totals.latencies.end());
    // Needs the sorted order from above. With 200 samples, 0.99 * 199 = 197.01, so index 197 is
    // taken.
    const double p99 =
        totals.latencies.empty()
            ? 0.0
            : totals.latencies[static_cast<size_t>(0.99 * static_cast<double>(totals.latencies.size() - 1))];
    std::printf("%s: %lld requests from %d clients in %.1f s, %lld shared writes accepted\n", kind.c_str(),
                totals.requests, kClients + kSharers, kSeconds, sharedAccepted.load());
    for (const std::string& w : totals.why)
    {
        std::printf("%s: fault: %s\n", kind.c_str(), w.c_str());
    }
    Figures::Report("server_" + kind + "_requests_per_second",
                    static_cast<double>(totals.requests) / kSeconds, "req/s");
    Figures::Report("server_" + kind + "_p99_latency", p99, "ms");
    Figures::Report("server_" + kind + "_lost_or_crossed_writes", static_cast<double>(totals.faults),
                    "writes");
}
} // namespace

int main()
{
    int status = 0;
    {
        // Declared before the server, so it is destroyed after it and the database's folder
        // outlasts the process using it.
        TempFolder folder;
        GamesServerProcess server("sqlite:" + (folder.Path() / "bench.db").string());
        if (server.Url().empty())
        {
            std::fprintf(stderr, "server_bench: %s\n", server.why.c_str());
            return 1;
        }
        Run("sqlite", server.Url());
    }
    {
        PostgresCluster cluster;
        if (cluster.url.empty())
        {
            std::fprintf(stderr, "server_bench: PostgreSQL not measured: %s\n", cluster.why.c_str());
            // Unlike a failed SQLite start, which returns at once, this only marks the exit
            // status, so the SQLite figures are still printed.
            status = 1;
        }
        else
        {
            GamesServerProcess server(cluster.url, {"--pool", "8"});
            if (server.Url().empty())
            {
                std::fprintf(stderr, "server_bench: %s\n", server.why.c_str());
                status = 1;
            }
            else
            {
                Run("postgresql", server.Url());
            }
        }
    }
    Figures::PrintAll();
    return status;
}
