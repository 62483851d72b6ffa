/*
 * Serves accounts, saved games and leaderboards as JSON over HTTP or HTTPS. Sign-in trades an id
 * and a secret for a random token; the other /v1 routes need that token, which Guard turns into an
 * account id before the handler runs. Handlers check the input, call the GameStore and answer
 * through Reply or Fail, and an exception from the store becomes a 503. Failed sign-ins are
 * counted in m_failures under m_throttleMutex, because httplib runs handlers on several threads.
 * The owner checks Ready, calls Bind, then Listen, which blocks until Stop.
 */
#include "GamesServer.h"

#include <algorithm>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <regex>

using nlohmann::json;

// [SECTION] helpers
// [SECTION] routes
// [SECTION] handlers
// [SECTION] sign-in throttling

namespace
{
// Wall-clock time, since the store keeps these values across restarts. The throttle uses
// steady_clock instead, which a change of the system clock does not move.
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Two lower-case digits for each byte, high half first: 0xA7 becomes "a7".
std::string Hex(const unsigned char* bytes, size_t n)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i)
    {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string RandomHex(size_t bytes)
{
    std::vector<unsigned char> buf(bytes);
    // RAND_bytes returns 1 only on success. Otherwise the buffer may still hold its zeros, so no
    // token or salt may be made from it.
    if (RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1)
    {
        throw std::runtime_error("no random bytes");
    }
    return Hex(buf.data(), bytes);
}

std::string Sha256Hex(const std::string& text)
{
    // EVP_MAX_MD_SIZE fits the largest digest OpenSSL has; SHA-256 fills 32 bytes of it, so the
    // result is 64 hex digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr);
    return Hex(digest, n);
}

// The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both. Its
// running time does not depend on where the texts first differ.
bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool Matches(const std::string& text, size_t minLen, size_t maxLen, bool allowDash)
{
    if (text.size() < minLen || text.size() > maxLen)
    {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [allowDash](char ch)
                       {
                           // std::isalnum is undefined for negative values other than EOF, and a
                           // plain char above 0x7F can be negative.
                           const unsigned char c = static_cast<unsigned char>(ch);
                           return std::isalnum(c) || c == '_' || (allowDash && c == '-');
                       });
}

// A display name: 1 to 32 bytes of valid UTF-8 with no control characters. Anything else printable
// is kept as typed (quotes included): it only ever travels as a parameter.
bool GoodName(const std::string& name)
{
    if (name.empty() || name.size() > 32)
    {
        return false;
    }
    // Bytes from 0x80 up pass this loop; they belong to longer UTF-8 sequences, which the dump
    // below checks, as it throws on a malformed one.
    for (unsigned char c : name)
    {
        if (c < 0x20 || c == 0x7f)
        {
            return false;
        }
    }
    try
    {
        (void)json(name).dump();
    }
    catch (const json::exception&)
    {
        return false; // not UTF-8
    }
    return true;
}

void Reply(httplib::Response& res, int status, const json& body)
{
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Fail(httplib::Response& res, int status, const std::string& error, const std::string& message)
{
    Reply(res, status, {{"error", error}, {"message", message}});
}

// The body as a JSON object, or a 400 already answered.
std::optional<json> Body(const httplib::Request& req, httplib::Response& res)
{
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, so
    // bad input is answered with 400 and never reaches the exception handler's 503.
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
    {
        Fail(res, 400, "bad_json", "the body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

// Takes 5 but not 5.0 or "5". On false, out keeps the value the caller gave it.
bool IntField(const json& body, const char* key, int64_t& out)
{
    auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer())
    {
        return false;
    }
    out = it->get<int64_t>();
    return true;
}

// On false, out is untouched, so a caller can ignore the result for an optional field and keep its
// default.
bool TextField(const json& body, const char* key, std::string& out)
{
    auto it = body.find(key);
    if (it == body.end() || !it->is_string())
    {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Leaves out the save's data, so version lists and write replies stay small; ReadSave adds it
// itself.
json VersionJson(const SaveVersion& v)
{
    return {{"version", v.version}, {"time", v.time}, {"description", v.description}, {"bytes", v.bytes}};
}
} // namespace

// The store is held by reference and must outlive the server. The handlers call it from httplib's
// worker threads, so it has to bear concurrent calls.
GamesServer::GamesServer(GameStore& store, GamesServerConfig config) : m_store(store), m_config(config)
{
    if (!m_config.tlsCert.empty())
    {
        // A certificate or key that does not load throws nothing here; it shows up as false from
        // Ready.
        m_http = std::make_unique<httplib::SSLServer>(m_config.tlsCert.c_str(), m_config.tlsKey.c_str());
    }
    else
    {
        m_http = std::make_unique<httplib::Server>();
    }
    // A longer body is refused with 413 before a handler runs; the error handler in Routes gives
    // that answer its JSON text.
    m_http->set_payload_max_length(m_config.maxBodyBytes);
    // Small answers go out at once instead of waiting for the client's delayed acknowledgement.
    m_http->set_tcp_nodelay(true);
    // A client that stalls holds a worker thread for the length of its connection, so each wait
    // for the socket ends after five seconds.
    m_http->set_read_timeout(5, 0);
    m_http->set_write_timeout(5, 0);
    Routes();
}

// Defined here, where httplib::Server is a complete type, as destroying m_http requires.
GamesServer::~GamesServer() = default;

bool GamesServer::Ready() const
{
    return m_http->is_valid();
}

// Returns the port in use, or -1 on failure. Port 0 lets the system choose a free one, and the
// caller learns it from the result.
int GamesServer::Bind(const std::string& host, int port)
{
    if (port == 0)
    {
        return m_http->bind_to_any_port(host);
    }
    return m_http->bind_to_port(host, port) ? port : -1;
}

// Needs a successful Bind first. It serves on the calling thread until Stop, which therefore has
// to come from another thread.
bool GamesServer::Listen()
{
    return m_http->listen_after_bind();
}

void GamesServer::Stop()
{
    m_http->stop();
}

void GamesServer::Routes()
{
    httplib::Server& s = *m_http;
    s.Get("/health",
          [this](const httplib::Request&, httplib::Response& res)
          {
              if (m_store.Ping())
              {
                  Reply(res, 200, {{"status", "ok"}});
              }
              else
              {
                  Fail(res, 503, "database", "the database does not answer");
              }
          });
    s.Post("/v1/signin", [this](const httplib::Request& req, httplib::Response& res) { SignIn(req, res); });
    s.Put("/v1/profile", [this](const httplib::Request& req, httplib::Response& res)
          { Guard(req, res, &GamesServer::Profile); });
    // A name cannot contain a slash and a pattern has to match the whole path, so "/versions" is
    // never read as part of a save's name. The bracketed part reaches the handlers as
    // req.matches[1].
    s.Get(R"(/v1/saves/([A-Za-z0-9_-]{1,80})/versions)",
          [this](const httplib::Request& req, httplib::Response& res)
          { Guard(req, res, &GamesServer::ListSave); });
    s.Get(R"(/v1/saves/([A-Za-z0-9_-]{1,80}))", [this](const httplib::Request& req, httplib::Response& res)
          { Guard(req, res, &GamesServer::ReadSave); });
    s.Put(R"(/v1/saves/([A-Za-z0-9_-]{1,80}))", [this](const httplib::Request& req, httplib::Response& res)
          { Guard(req, res, &GamesServer::WriteSave); });
    s.Post(R"(/v1/leaderboards/([A-Za-z0-9_]{1,40})/scores)",
           [this](const httplib::Request& req, httplib::Response& res)
           { Guard(req, res, &GamesServer::ReportScore); });
    s.Get(R"(/v1/leaderboards/([A-Za-z0-9_]{1,40})/top)",
          [this](const httplib::Request& req, httplib::Response& res)
          { Guard(req, res, &GamesServer::Top); });
    s.Get(R"(/v1/leaderboards/([A-Za-z0-9_]{1,40})/me)",
          [this](const httplib::Request& req, httplib::Response& res) { Guard(req, res, &GamesServer::Me); });
    s.set_error_handler(
        [](const httplib::Request&, httplib::Response& res)
        {
            // httplib also comes here for the 4xx and 5xx answers of the handlers. Those already
            // have a body from Fail or Reply, and without this test their error codes would be
            // overwritten.
            if (res.body.empty())
            {
                Fail(res, res.status, res.status == 413 ? "too_large" : "not_found",
                     res.status == 413 ? "the request body is too large" : "no such route");
            }
        });
    // Handlers do not catch SqlError: one that escapes from any store call ends up here, and the
    // client can try again.
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr)
                            { Fail(res, 503, "database", "the database failed; try again"); });
}

// Handlers get the account from the session, never from the request, so a caller reaches only the
// saves of the account it signed in to.
void GamesServer::Guard(const httplib::Request& req, httplib::Response& res,
                        void (GamesServer::*handler)(const httplib::Request&, httplib::Response&,
                                                     const std::string&))
{
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // The size test comes first so that substr has something to take. A token is exactly 64
    // characters, the length RandomHex(32) gives; other lengths are refused without a database
    // call.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0 ||
        !Matches(header.substr(prefix.size()), 64, 64, false))
    {
        Fail(res, 401, "token", "a valid token is required");
        return;
    }
    // The store knows tokens only by their hash, so the presented one is hashed the same way as in
    // SignIn before the lookup.
    const std::optional<std::string> account =
        m_store.SessionAccount(Sha256Hex(header.substr(prefix.size())), NowMs());
    if (!account)
    {
        Fail(res, 401, "token", "the token is not valid or has expired");
        return;
    }
    (this->*handler)(req, res, *account);
}

void GamesServer::SignIn(const httplib::Request& req, httplib::Response& res)
{
    std::optional<json> body = Body(req, res);
    if (!body)
    {
        return;
    }
    std::string id;
    std::string secret;
    std::string name;
    if (!TextField(*body, "id", id) || !Matches(id, 8, 64, true) || !TextField(*body, "secret", secret) ||
        !Matches(secret, 32, 128, false))
    {
        Fail(res, 400, "bad_request",
             "id (8 to 64 of A-Z a-z 0-9 _ -) and secret (32 to 128 of A-Z a-z 0-9 _) "
             "are required");
        return;
    }
    // A missing, empty or non-string name counts as no name and does not stop the sign-in; only a
    // name that is given and malformed does.
    const bool hasName = TextField(*body, "name", name) && !name.empty();
    if (hasName && !GoodName(name))
    {
        Fail(res, 400, "bad_name", "a name is 1 to 32 bytes of UTF-8 without control characters");
        return;
    }
    const std::string addressKey = "address:" + req.remote_addr;
    const std::string accountKey = "account:" + id;
    // Failures count against both the address and the account, and the longer wait applies: 4 s
    // and 0 s give 4. The test stands before the lookup, so a refused try does no database work,
    // and it returns before Failed, so it does not lengthen the wait.
    const int64_t wait = std::max(WaitSeconds(addressKey), WaitSeconds(accountKey));
    if (wait > 0)
    {
        res.set_header("Retry-After", std::to_string(wait));
        Fail(res, 429, "slow_down", "too many failed sign-ins; wait " + std::to_string(wait) + " s");
        return;
    }
    std::optional<StoredAccount> account = m_store.FindAccount(id);
    bool created = false;
    if (!account)
    {
        // A device account: the first sign-in with an unknown id makes it.
        StoredAccount fresh{id, RandomHex(16), {}, hasName ? name : std::string()};
        // The salt differs for each account, so equal secrets give different hashes. The check
        // below must join salt and secret in this same order.
        fresh.secretHash = Sha256Hex(fresh.salt + secret);
        if (m_store.CreateAccount(fresh, NowMs()))
        {
            account = fresh;
            created = true;
        }
        else
        {
            account = m_store.FindAccount(id); // another device took the id at the same moment
        }
    }
    // A new account passes, as its hash was just made from this secret. If another device won the
    // id, the secret is compared with that device's hash. An unknown account and a wrong secret
    // get the same answer.
    if (!account || !SameText(account->secretHash, Sha256Hex(account->salt + secret)))
    {
        Failed(addressKey);
        Failed(accountKey);
        Fail(res, 401, "sign_in", "wrong id or secret");
        return;
    }
    // Only the account's count is cleared. The address keeps its own, so signing in to one account
    // does not wipe out failures on others from the same address.
    Succeeded(accountKey);
    // An account created above already holds the name, so this writes only when an existing one
    // changes.
    if (hasName && name != account->name)
    {
        m_store.SetName(id, name);
    }
    const std::string token = RandomHex(32);
    const int64_t now = NowMs();
    m_store.DropExpiredSessions(now);
    // The clear token goes to the client alone and the store gets its hash. The expiry is in
    // milliseconds: 3600 session seconds end at now + 3600000.
    m_store.PutSession(Sha256Hex(token), id, now + m_config.sessionSeconds * 1000);
    Reply(res, 200,
          {{"token", token}, {"player", id}, {"created", created}, {"expires_in", m_config.sessionSeconds}});
}

void GamesServer::Profile(const httplib::Request& req, httplib::Response& res, const std::string& account)
{
    std::optional<json> body = Body(req, res);
    if (!body)
    {
        return;
    }
    std::string name;
    if (!TextField(*body, "name", name) || !GoodName(name))
    {
        Fail(res, 400, "bad_name", "a name is 1 to 32 bytes of UTF-8 without control characters");
        return;
    }
    m_store.SetName(account, name);
    Reply(res, 200, {{"player", account}, {"name", name}});
}

void GamesServer::ReadSave(const httplib::Request& req, httplib::Response& res, const std::string& account)
{
    int64_t version = 0;
    if (req.has_param("version"))
    {
        const std::string v = req.get_param_value("version");
        // At most 18 digits always fit in int64_t, so stoll below cannot throw. Matches bounds the
        // length, and the digit test then drops the letters and underscores it lets through.
        if (!Matches(v, 1, 18, false) || !std::all_of(v.begin(), v.end(), ::isdigit))
        {
            Fail(res, 400, "bad_request", "version is a whole number");
            return;
        }
        version = std::stoll(v);
    }
    // Version 0, from a missing parameter or a typed 0, asks for the newest.
    const std::optional<SaveVersion> save = m_store.ReadSave(account, req.matches[1], version);
    if (!save)
    {
        Fail(res, 404, "no_save", "no such saved game");
        return;
    }
    json out = VersionJson(*save);
    out["name"] = req.matches[1];
    out["data"] = save->data;
    Reply(res, 200, out);
}

void GamesServer::ListSave(const httplib::Request& req, httplib::Response& res, const std::string& account)
{
    json list = json::array();
    for (const SaveVersion& v : m_store.ListVersions(account, req.matches[1]))
    {
        list.push_back(VersionJson(v));
    }
    Reply(res, 200, {{"name", req.matches[1]}, {"versions", list}});
}

void GamesServer::WriteSave(const httplib::Request& req, httplib::Response& res, const std::string& account)
{
    std::optional<json> body = Body(req, res);
    if (!body)
    {
        return;
    }
    int64_t base = 0;
    std::string data;
    std::string description;
    if (!IntField(*body, "base_version", base) || base < 0 || !TextField(*body, "data", data))
    {
        Fail(res, 400, "bad_request", "base_version (0 for none yet) and data are required");
        return;
    }
    // The result is ignored because the description is optional; it stays empty when absent.
    TextField(*body, "description", description);
    if (description.size() > 200)
    {
        Fail(res, 400, "bad_request", "the description is at most 200 bytes");
        return;
    }
    // The base version guards against lost updates. If two devices both hold version 4, the first
    // write makes version 5 and the second, still with base 4, changes nothing and gets a 409.
    const WriteOutcome out =
        m_store.WriteSave(account, req.matches[1], base, description, data, NowMs(), m_config.keepVersions);
    // On a conflict this describes the version that stood in the way, without its data; the client
    // fetches that with a read.
    json reply = VersionJson(out.newest);
    if (!out.written)
    {
        reply["error"] = "conflict";
        reply["message"] = "the saved game has a newer version than base_version";
        Reply(res, 409, reply);
        return;
    }
    Reply(res, 200, reply);
}

void GamesServer::ReportScore(const httplib::Request& req, httplib::Response& res, const std::string& account)
{
    std::optional<json> body = Body(req, res);
    if (!body)
    {
        return;
    }
    int64_t score = 0;
    if (!IntField(*body, "score", score))
    {
        Fail(res, 400, "bad_request", "score (a whole number) is required");
        return;
    }
    // Both ends are allowed: 0 and maxScore itself are accepted.
    if (score < 0 || score > m_config.maxScore)
    {
        Fail(res, 422, "impossible_score", "the game cannot pay a score of " + std::to_string(score));
        return;
    }
    // The best may be higher than the score just sent: with 900 stored, a report of 700 returns
    // 900. The rank is read afterwards, so it takes this report into account.
    const int64_t best = m_store.ReportScore(req.matches[1], account, score, NowMs());
    const RankEntry rank = m_store.Rank(req.matches[1], account);
    Reply(res, 200, {{"best", best}, {"rank", rank.rank}});
}

void GamesServer::Top(const httplib::Request& req, httplib::Response& res, const std::string& account)
{
    int n = 10;
    if (req.has_param("n"))
    {
        const std::string v = req.get_param_value("n");
        // Three digits at most keep stoi in range. The clamp then turns 0 into 1 and lowers a
        // large n to maxTopEntries, which must be at least 1 for std::clamp.
        if (v.empty() || v.size() > 3 || !std::all_of(v.begin(), v.end(), ::isdigit))
        {
            Fail(res, 400, "bad_request", "n is a whole number");
            return;
        }
        n = std::clamp(std::stoi(v), 1, m_config.maxTopEntries);
    }
    json entries = json::array();
    for (const RankEntry& e : m_store.Top(req.matches[1], n))
    {
        // Other players' account ids stay on the server, since an id is half of what sign-in asks
        // for; "me" marks the caller's own row instead.
        entries.push_back(
            {{"rank", e.rank}, {"name", e.name}, {"score", e.score}, {"me", e.account == account}});
    }
    Reply(res, 200, {{"entries", entries}, {"total", m_store.Entries(req.matches[1])}});
}

void GamesServer::Me(const httplib::Request& req, httplib::Response& res, const std::string& account)
{
    // A player with no score on the board still gets a 200, with rank 0.
    const RankEntry me = m_store.Rank(req.matches[1], account);
    Reply(res, 200,
          {{"rank", me.rank},
           {"score", me.score},
           {"name", me.name},
           {"total", m_store.Entries(req.matches[1])}});
}

int64_t GamesServer::WaitSeconds(const std::string& key)
{
    std::lock_guard lock(m_throttleMutex);
    auto it = m_failures.find(key);
    if (it == m_failures.end())
    {
        return 0;
    }
    const auto now = std::chrono::steady_clock::now();
    if (it->second.blockedUntil <= now)
    {
        return 0;
    }
    // The cast drops the fraction, so one is added: 2.3 s left gives 3, and 0.4 s gives 1 instead
    // of the 0 that means no wait. A client that waits this long is past the block.
    return std::chrono::duration_cast<std::chrono::seconds>(it->second.blockedUntil - now).count() + 1;
}

void GamesServer::Failed(const std::string& key)
{
    std::lock_guard lock(m_throttleMutex);
    const auto now = std::chrono::steady_clock::now();
    // Forget quiet keys so the table stays small.
    if (m_failures.size() > 100000)
    {
        std::erase_if(m_failures,
                      [now](const auto& kv) { return now - kv.second.last > std::chrono::minutes(15); });
    }
    // Creates the entry on a key's first failure. The reference is used only under the lock, as
    // another thread could erase the entry.
    Failures& f = m_failures[key];
    // The count starts over after more than 15 quiet minutes, measured from the last failure and
    // not the first, so steady failures keep adding up.
    if (now - f.last > std::chrono::minutes(15))
    {
        f.count = 0;
    }
    ++f.count;
    f.last = now;
    // The first freeFailures failures cost no wait. With 5 free, the 6th blocks for 1 s, the 7th
    // for 2 s and the 12th for 60 s, cut down from 64. The limit on the shift also keeps a long
    // run of failures from overflowing the int.
    if (f.count > m_config.freeFailures)
    {
        // 1, 2, 4 ... seconds, at most a minute.
        const int shift = std::min(f.count - m_config.freeFailures - 1, 6);
        f.blockedUntil = now + std::chrono::seconds(std::min(60, 1 << shift));
    }
}

// Dropping the entry clears the count and any block together, so the next failure counts as the
// first.
void GamesServer::Succeeded(const std::string& key)
{
    std::lock_guard lock(m_throttleMutex);
    m_failures.erase(key);
}
