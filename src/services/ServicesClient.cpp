/*
 * Carries requests to the games server over HTTP on one worker thread and hands the answers back
 * on the thread that calls Deliver. Request and PostScore leave work under m_mutex and wake Work,
 * which takes one job at a time, runs Perform with the lock released and files the result in
 * m_answered. A score report waits in a single reused slot until QueueScore turns it into an
 * ordinary job. Without a server no thread is started, and Request files an error answer itself.
 */
#include "services/ServicesClient.h"

#include <httplib.h>

namespace
{
bool Loopback(const std::string& host)
{
    // CheckUrl leaves the brackets on an IPv6 host, so ::1 taken from a URL arrives as [::1].
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}
} // namespace

bool ServicesClient::CheckUrl(const std::string& url, std::string& reason)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
    {
        reason = "it has no scheme (http:// or https://)";
        return false;
    }
    const std::string kind = url.substr(0, scheme);
    std::string rest = url.substr(scheme + 3);
    // Even a lone trailing slash is refused here: request paths begin with their own.
    if (rest.find_first_of("/?#@ ") != std::string::npos)
    {
        reason = "it must be the server alone (scheme, host and port), without a path or user";
        return false;
    }
    std::string host = rest;
    if (!host.empty() && host.front() == '[')
    {
        // "[::1]:8080" gives "[::1]", as the colons inside the brackets are no port separator.
        // With the closing bracket missing, npos + 1 wraps to 0, the host comes out empty and is
        // refused below.
        host = host.substr(0, host.find(']') + 1);
    }
    else
    {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty())
    {
        reason = "it names no host";
        return false;
    }
    if (kind == "https")
    {
        return true;
    }
    if (kind == "http")
    {
        if (Loopback(host))
        {
            return true;
        }
        reason = "plain http is only for a server on this machine; use https:// for " + host;
        return false;
    }
    reason = "the scheme must be http or https, not " + kind;
    return false;
}

ServicesClient::ServicesClient(Options options) : m_options(std::move(options))
{
    m_score.board.reserve(128);
    m_score.token.reserve(128); // the server's tokens are 64 characters
    if (HasServer())
    {
        // Started last, once the score buffers are reserved, because Work uses the members at
        // once.
        m_worker = std::thread([this] { Work(); });
    }
}

ServicesClient::~ServicesClient()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock: otherwise the worker could test its wait condition, miss this notify
        // and sleep on while join waits for it.
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable())
    {
        m_worker.join();
    }
}

void ServicesClient::Request(std::string method, std::string path, nlohmann::json body, std::string token,
                             Done done)
{
    Job job{std::move(method), std::move(path), std::move(body), std::move(token), std::move(done), {}};
    std::lock_guard lock(m_mutex);
    if (!HasServer())
    {
        job.reply.error = "no games server is set (ServicesUrl)";
        // Filed as already answered, so done still runs in a later Deliver and not inside this
        // call.
        m_answered.push_back(std::move(job));
        m_hasAnswers.store(true, std::memory_order_release);
        return;
    }
    QueueScore(); // made before this one: it goes first
    m_queue.push_back(std::move(job));
    m_wake.notify_one();
}

bool ServicesClient::PostScore(std::string_view board, std::string_view token, int score, Done done)
{
    if (!HasServer())
    {
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_score.pending || m_stop)
        {
            return false;
        }
        m_score.board.assign(board);
        m_score.token.assign(token);
        m_score.score = score;
        m_score.done = std::move(done);
        m_score.pending = true;
    }
    m_wake.notify_one();
    return true;
}

// Called by Request before it adds its own job and by Work before it takes one, so a report goes
// behind older requests and ahead of newer ones.
void ServicesClient::QueueScore()
{
    if (!m_score.pending)
    {
        return;
    }
    m_score.pending = false;
    // Board and token are copied, not moved, so the slot keeps its reserved capacity for the next
    // report. The allocations happen here and not in PostScore.
    m_queue.push_back(Job{"POST",
                          "/v1/leaderboards/" + m_score.board + "/scores",
                          {{"score", m_score.score}},
                          m_score.token,
                          std::move(m_score.done),
                          {}});
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    m_score.done = nullptr;
}

void ServicesClient::Deliver()
{
    // Called every frame: without an answer waiting it takes no lock.
    if (!m_hasAnswers.load(std::memory_order_acquire))
    {
        return;
    }
    std::vector<Job> answered;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole list lets the callbacks run without the lock, so a done may call
        // Request or PostScore without deadlock. What is answered meanwhile waits for the next
        // call.
        answered.swap(m_answered);
        m_hasAnswers.store(false, std::memory_order_relaxed);
    }
    for (Job& job : answered)
    {
        if (job.done)
        {
            job.done(job.reply);
        }
    }
}

int ServicesClient::Pending() const
{
    std::lock_guard lock(m_mutex);
    // Under the lock a job is in just one of these places, so none is counted twice or missed on
    // its way through.
    return static_cast<int>(m_queue.size() + m_answered.size()) + m_inFlight + (m_score.pending ? 1 : 0);
}

void ServicesClient::Work()
{
    while (true)
    {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty() || m_score.pending; });
            if (m_stop)
            {
                return;
            }
            // The wait may have ended for a score alone, with the queue empty; this fills it, so
            // front() below is valid.
            QueueScore();
            job = std::move(m_queue.front());
            m_queue.pop_front();
            ++m_inFlight;
        }
        // Runs without the lock, so a slow server does not block callers of Request, PostScore or
        // Deliver.
        job.reply = Perform(job);
        std::lock_guard lock(m_mutex);
        --m_inFlight;
        m_answered.push_back(std::move(job));
        m_hasAnswers.store(true, std::memory_order_release);
    }
}

ServicesClient::Reply ServicesClient::Perform(const Job& job)
{
    Reply reply;
    httplib::Client client(m_options.url);
    if (!client.is_valid())
    {
        reply.error = "cannot use " + m_options.url;
        return reply;
    }
    client.set_tcp_nodelay(true);
    // The certificate is always checked: a server that cannot show one the device trusts gets nothing.
    client.enable_server_certificate_verification(true);
    if (!m_options.caFile.empty())
    {
        client.set_ca_cert_path(m_options.caFile.c_str());
    }
    // The part of a second left over, in microseconds: 2.5 gives 2500000 % 1000000 = 500000,
    // passed beside the whole 2 seconds.
    const auto usec = [](float seconds) { return static_cast<time_t>(seconds * 1e6f) % 1000000; };
    client.set_connection_timeout(static_cast<time_t>(m_options.connectSeconds),
                                  usec(m_options.connectSeconds));
    client.set_read_timeout(static_cast<time_t>(m_options.timeoutSeconds), usec(m_options.timeoutSeconds));
    client.set_write_timeout(static_cast<time_t>(m_options.timeoutSeconds), usec(m_options.timeoutSeconds));
    httplib::Headers headers;
    if (!job.token.empty())
    {
        headers.emplace("Authorization", "Bearer " + job.token);
    }
    const std::string text = job.body.is_null() ? std::string() : job.body.dump();
    // A GET sends no body, and a method other than GET or PUT goes out as POST.
    httplib::Result r = job.method == "GET"   ? client.Get(job.path, headers)
                        : job.method == "PUT" ? client.Put(job.path, headers, text, "application/json")
                                              : client.Post(job.path, headers, text, "application/json");
    if (!r)
    {
        reply.error = "no answer from " + m_options.url + ": " + httplib::to_string(r.error());
        return reply;
    }
    reply.status = r->status;
    // With exceptions switched off, bad JSON yields a discarded value instead of a throw that
    // would end the worker. That or a non-object becomes an empty object, while the HTTP status is
    // kept.
    reply.body = nlohmann::json::parse(r->body, nullptr, false);
    if (reply.body.is_discarded() || !reply.body.is_object())
    {
        reply.body = nlohmann::json::object();
    }
    return reply;
}
