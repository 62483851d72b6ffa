#pragma once
// The games server's client: requests run one after another on a worker thread of their own, and
// their answers wait until the main thread asks for them (Deliver, once a frame), so a dead or slow
// server never holds up a frame. Without a server address every request fails at the next Deliver.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class ServicesClient
{
  public:
    // NOLINTNEXTLINE(bugprone-exception-escape): json's moves are noexcept; its invariant check asserts
    struct Reply
    {
        int status = -1; // the HTTP status; -1 when no answer came (no server, timed out, refused)
        nlohmann::json body;
        std::string error; // why, when there was no answer; never holds the request's secret or token
        bool Ok() const { return status >= 200 && status < 300; }
    };
    using Done = std::function<void(const Reply&)>;

    struct Options
    {
        std::string url; // empty: no server
        float connectSeconds = 3.0f;
        float timeoutSeconds = 5.0f;
        // https only: a PEM file of certificates to trust besides the system's (a server of one's own).
        std::string caFile;
    };

    // Plain http only to this machine (127.x.x.x, ::1, localhost); anything else must be https.
    // False with the reason for an address the client will not use.
    static bool CheckUrl(const std::string& url, std::string& reason);

    explicit ServicesClient(Options options);
    // Waits for the request in flight (at most the timeouts); queued ones are dropped unanswered.
    ~ServicesClient();
    ServicesClient(const ServicesClient&) = delete;
    ServicesClient& operator=(const ServicesClient&) = delete;

    bool HasServer() const { return !m_options.url.empty(); }
    const std::string& Url() const { return m_options.url; }

    // done runs on the main thread, inside a later Deliver.
    void Request(std::string method, std::string path, nlohmann::json body, std::string token, Done done);
    // The score report of a cleared stage, made in the frame of the clear: board, token and score
    // are copied into kept buffers and the worker builds the request, so the caller's thread
    // allocates nothing (done should capture no more than a pointer or two). It keeps its place
    // among the requests. False, with nothing sent, without a server or while an earlier report
    // still waits for the worker: then send it with Request.
    bool PostScore(std::string_view board, std::string_view token, int score, Done done);
    // Runs the done of every request answered since the last call, in the order they were made.
    void Deliver();
    // Requests made and not yet delivered.
    int Pending() const;

  private:
    // NOLINTNEXTLINE(bugprone-exception-escape): as Reply
    struct Job
    {
        std::string method;
        std::string path;
        nlohmann::json body;
        std::string token;
        Done done;
        Reply reply;
    };
    void Work();
    Reply Perform(const Job& job);
    // With m_mutex held: the waiting score report becomes an ordinary request at the queue's end.
    void QueueScore();

    Options m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::vector<Job> m_answered;
    std::atomic<bool> m_hasAnswers{false}; // m_answered is not empty: Deliver takes the lock
    struct ScoreSlot
    {
        std::string board; // capacity kept from the start, so copying into them allocates nothing
        std::string token;
        int score = 0;
        Done done;
        bool pending = false;
    };
    ScoreSlot m_score;
    int m_inFlight = 0;
    bool m_stop = false;
    std::thread m_worker;
};
