/*
 * Signs this device in to the games server, stores and fetches the progress as a versioned saved
 * game, and handles leaderboard scores. Requests are answered through callbacks that Update
 * delivers, so a save or load is a chain: a routine waits for the login, the newest version is
 * looked up, then data is written or read. Flags mark the chain in progress and m_OnConnectResult
 * reports its end. The token from the sign-in goes with the later requests and is dropped when the
 * server answers 401.
 */
#include "services/GPGSManager.h"

#include "data/AESEnctyptionProgram.h"
#include "data/PlayerSaveData.h"
#include "data/SaveKey.h"
#include "engine/Debug.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "services/ServicesClient.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <openssl/rand.h>

// [SECTION] set-up and the frame
// [SECTION] sign-in
// [SECTION] save and load routines
// [SECTION] saved games on the server
// [SECTION] leaderboard

TS_REGISTER(GPGSManager, Behaviour, [](TypeBuilder<GPGSManager>&) {})

namespace
{
using json = nlohmann::json;

// Gives two digits per byte, so 12 bytes become 24 characters. An empty result means the random
// source failed.
std::string RandomHex(size_t bytes)
{
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1)
    {
        return {};
    }
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : buf)
    {
        // The high half comes first: byte 0xAF is written as "af".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

float Seconds(const char* key, float fallback)
{
    // Keeps a mistyped setting usable: 0 becomes 0.1 seconds and 600 becomes 60.
    return std::clamp(Settings::GetFloat(key, fallback), 0.1f, 60.0f);
}

// "Saved at " and the local date and time.
std::string SavedAtNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form fills the caller's own tm instead of a buffer shared by the whole
    // process.
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string("Saved at ") + text;
}

// Fields the server left out become 0 or empty text. Version 0 is the mark for a saved game that
// was not written yet.
GPGSManager::SavedGameMetadata Metadata(const std::string& name, const json& v)
{
    GPGSManager::SavedGameMetadata m;
    m.name = name;
    m.version = v.value("version", int64_t{0});
    m.time = v.value("time", int64_t{0});
    m.description = v.value("description", std::string());
    return m;
}
} // namespace

// Both are defined here, where ServicesClient is a complete type, as the owning pointer needs when
// it deletes the client.
GPGSManager::GPGSManager() = default;
GPGSManager::~GPGSManager() = default;

void GPGSManager::Start()
{
    // The platform set-up: the server from the setting or the command line, checked once here.
    std::string url =
        !s_ServicesUrlOverride.empty() ? s_ServicesUrlOverride : Settings::GetString("ServicesUrl");
    std::string why;
    if (!url.empty() && !ServicesClient::CheckUrl(url, why))
    {
        Debug::LogWarning("services: the games server " + Storage::Printable(url, 120) +
                          " is not used: " + why);
        // A refused address is handled like no address: the client is still made, and HasServer
        // tells the two cases apart from a usable server.
        url.clear();
    }
    ServicesClient::Options options;
    options.url = url;
    options.connectSeconds = Seconds("ServicesConnectTimeout", 3.0f);
    options.timeoutSeconds = Seconds("ServicesTimeout", 5.0f);
    options.caFile = Settings::GetString("ServicesCaFile");
    m_Client = std::make_unique<ServicesClient>(options);
    SignIn();
}

void GPGSManager::Update()
{
    // The one point of the frame where the server's answers are handled.
    if (m_Client)
    {
        // Reply callbacks change members without locks and rely on being run from here.
        m_Client->Deliver();
    }
}

bool GPGSManager::HasServer() const
{
    return m_Client && m_Client->HasServer();
}

bool GPGSManager::Busy() const
{
    // The routine checks cover the wait for a login, when neither transfer flag is set yet. The
    // pending count covers requests without a flag, such as scores.
    return OnSaveing || onLoading || m_bSigningIn || IsRoutineRunning("Save") || IsRoutineRunning("Load") ||
           (m_Client && m_Client->Pending() > 0);
}

std::string GPGSManager::AccountId() const
{
    return Settings::GetString(kAccountIdKey);
}

void GPGSManager::EnsureAccount()
{
    const std::string id = Settings::GetString(kAccountIdKey);
    const std::string secret = Settings::GetString(kAccountSecretKey);
    // An id and secret long enough are kept, so the device stays the same account from run to run.
    // If either is too short, both are replaced, since they belong together.
    if (id.size() >= 8 && secret.size() >= 32)
    {
        return;
    }
    const std::string newId = RandomHex(12);
    const std::string newSecret = RandomHex(32);
    if (newId.empty() || newSecret.empty())
    {
        return; // no randomness: no account rather than a guessable one
    }
    // The new id has 31 characters, 7 of prefix and 24 of digits, and the secret has 64, so both
    // pass the length test next time.
    Settings::SetString(kAccountIdKey, "device-" + newId);
    Settings::SetString(kAccountSecretKey, newSecret);
}

// Returns before the answer is known. Callers that need the login wait and check again, as
// SaveRoutine and Load do.
void GPGSManager::SignIn()
{
    if (m_bSigningIn)
    {
        return; // the sign-in in flight answers for this one too
    }
    if (!m_Client)
    {
        Debug::LogInfo("Login fail");
        return;
    }
    m_bSigningIn = true;
    json body;
    // Without a server no account is made and the request goes out with an empty body; its failure
    // is then logged without the warning.
    if (m_Client->HasServer())
    {
        EnsureAccount();
        body = {{"id", Settings::GetString(kAccountIdKey)},
                {"secret", Settings::GetString(kAccountSecretKey)}};
        const std::string name = Settings::GetString(kPlayerNameKey);
        if (!name.empty())
        {
            body["name"] = name;
        }
    }
    m_Client->Request("POST", "/v1/signin", std::move(body), {},
                      [this](const ServicesClient::Reply& r)
                      {
                          // Lowered first, so a failed attempt leaves the way open for another.
                          m_bSigningIn = false;
                          // A good status is not enough: a token that is not 64 characters long
                          // counts as a failed sign-in.
                          if (r.Ok() && r.body.value("token", "").size() == 64)
                          {
                              m_Token = r.body["token"];
                              // Read once here and kept, so that ReportScore does not have to look
                              // up the setting in the frame of a clear.
                              m_BoardId = GPGSIds::leaderboard_torvascore();
                              Debug::LogInfo("Login Success");
                              return;
                          }
                          m_Token.clear();
                          Debug::LogInfo("Login fail");
                          if (m_Client->HasServer())
                          {
                              // A negative status has no server answer behind it, so the client's
                              // own error text is logged instead of a code and message.
                              Debug::LogWarning("services: sign-in failed: " +
                                                (r.status < 0 ? r.error
                                                              : std::to_string(r.status) + " " +
                                                                    r.body.value("message", std::string())));
                          }
                      });
}

void GPGSManager::Forget(int status)
{
    // HTTP 401 means the server no longer accepts the token, and clearing it makes the next action
    // sign in again. Other failures, such as a timeout, keep it.
    if (status == 401)
    {
        m_Token.clear();
    }
}

std::string GPGSManager::SaveName() const
{
    return AccountId() + "_DATA";
}

void GPGSManager::SaveToCloud(const std::string& data)
{
    // The routine takes its own copy of the text, which has to last through the waits for a login.
    StartRoutine("Save", SaveRoutine(data));
}

void GPGSManager::LoadFromCloud()
{
    StartRoutine("Load", Load());
}

Routine GPGSManager::SaveRoutine(std::string data)
{
    while (!CheckLogin())
    {
        ++m_LoginIdx;
        SignIn();
        // With m_LoginIdx starting at 0, ten attempts are each followed by a 2 second wait and the
        // eleventh reports failure, after about 20 seconds.
        if (m_LoginIdx > 10)
        {
            m_OnConnectResult.Invoke(false);
            co_return;
        }
        co_await WaitForSeconds(2.0f);
    }
    OnSaveing = true;
    // Kept in a member because the upload starts in a later callback, after this routine has
    // ended.
    Savedata = std::move(data);
    OpenGoogleSavedGame(SaveName(), true);
}

Routine GPGSManager::Load()
{
    // A load has no limit on attempts. Each round without a login reports false, so listeners can
    // hear several failures before the final result.
    while (!CheckLogin())
    {
        m_OnConnectResult.Invoke(false);
        SignIn();
        co_await WaitForSeconds(2.0f);
    }
    onLoading = true;
    OpenGoogleSavedGame(SaveName(), false);
}

void GPGSManager::OpenGoogleSavedGame(const std::string& name, bool bEnableSave)
{
    // Opening reads which version is newest; a saved game not made yet opens as version 0.
    m_Client->Request("GET", "/v1/saves/" + name + "/versions", nullptr, m_Token,
                      [this, name, bEnableSave](const ServicesClient::Reply& r)
                      {
                          Forget(r.status);
                          SavedGameMetadata metadata;
                          metadata.name = name;
                          // An empty list is a success and leaves version 0, while an answer
                          // without a list is a failure.
                          const bool ok =
                              r.Ok() && r.body.contains("versions") && r.body["versions"].is_array();
                          if (ok && !r.body["versions"].empty())
                          {
                              // The first entry is taken as the newest, so this depends on the
                              // server listing versions from new to old.
                              metadata = Metadata(name, r.body["versions"][0]);
                          }
                          if (bEnableSave)
                          {
                              OnsavedGameOpenedToSave(ok, metadata);
                          }
                          else
                          {
                              OnSavedGameOpenedToRead(ok, metadata);
                          }
                      });
}

void GPGSManager::OnsavedGameOpenedToSave(bool status, const SavedGameMetadata& metadata)
{
    if (!status)
    {
        // The flag has to fall on this path too, since OnSavedGameWritten will not run; otherwise
        // Busy would stay true.
        OnSaveing = false;
        m_OnConnectResult.Invoke(false);
        return;
    }
    SaveGame(metadata, Savedata, 0);
}

void GPGSManager::SaveGame(const SavedGameMetadata& metadata, const std::string& bytes,
                           int64_t /*playedTime*/)
{
    // The version opened is the one this write replaces: the server refuses it when another device
    // wrote since, instead of keeping whichever copy claims the longer played time.
    const std::string name = metadata.name;
    // If version 4 was opened and another device has since written 5, base_version 4 no longer
    // matches and the answer is 409. The copy on the server stays and this save reports failure.
    m_Client->Request("PUT", "/v1/saves/" + name,
                      {{"base_version", metadata.version}, {"data", bytes}, {"description", SavedAtNow()}},
                      m_Token,
                      [this, name](const ServicesClient::Reply& r)
                      {
                          Forget(r.status);
                          if (r.status == 409)
                          {
                              Debug::LogWarning("cloud save: another device saved version " +
                                                std::to_string(r.body.value("version", int64_t{0})) +
                                                " meanwhile; it was not overwritten");
                          }
                          OnSavedGameWritten(r.Ok(), Metadata(name, r.body));
                      });
}

void GPGSManager::OnSavedGameWritten(bool status, const SavedGameMetadata& metadata)
{
    OnSaveing = false;
    if (status)
    {
        Debug::LogInfo("SaveData : " + metadata.description);
        // Listeners are told after OnSaveing has been lowered, so they do not find a save still
        // marked as running.
        m_OnConnectResult.Invoke(true);
        return;
    }
    m_OnConnectResult.Invoke(false);
    Debug::LogInfo("SaveData Fail");
}

void GPGSManager::OnSavedGameOpenedToRead(bool status, const SavedGameMetadata& metadata)
{
    if (!status)
    {
        onLoading = false;
        m_OnConnectResult.Invoke(false);
        return;
    }
    if (metadata.version == 0)
    {
        // Goes through the same end as a real read, which lowers onLoading and reports empty data
        // as a failed load.
        OnSavedGameDataRead(true, {}); // opened, never written: no data
        return;
    }
    // Asking for the version just opened keeps the read on that copy even if another device saves
    // between the two requests.
    m_Client->Request("GET", "/v1/saves/" + metadata.name + "?version=" + std::to_string(metadata.version),
                      nullptr, m_Token,
                      [this](const ServicesClient::Reply& r)
                      {
                          Forget(r.status);
                          OnSavedGameDataRead(r.Ok() && r.body.contains("data") && r.body["data"].is_string(),
                                              r.Ok() ? r.body.value("data", std::string()) : std::string());
                      });
}

// Replaces the local progress in a fixed order: keep a copy of the old one, apply the new one, put
// the kept copy in its final place, save. A failure before the new data is applied leaves local
// progress as it was.
void GPGSManager::OnSavedGameDataRead(bool status, const std::string& bytes)
{
    onLoading = false;
    if (!status)
    {
        m_OnConnectResult.Invoke(false);
        Debug::LogInfo("DataLoadFail");
        return;
    }
    if (bytes.empty())
    {
        m_OnConnectResult.Invoke(false);
        Debug::LogInfo("DataLoadSuccess but Data is Empty");
        return;
    }
    // Both callbacks are required, one to keep the old progress and one to take the new. The save
    // callback is optional.
    if (!m_Progress.cloudCopy || !m_Progress.load)
    {
        m_OnConnectResult.Invoke(false);
        Debug::LogInfo("DataLoadFail");
        return;
    }
    // The progress it replaces is kept beside the progress file; it takes the place of an older such
    // copy only once the cloud copy has been taken.
    const std::filesystem::path kept = Storage::DataDir() / kBeforeCloudFile;
    std::filesystem::path pending = kept;
    // The copy is written under the kept file's name with ".new" added, so an earlier kept copy is
    // untouched until the rename.
    pending += ".new";
    const std::string before = m_Progress.cloudCopy();
    // An empty snapshot stops the load as a failed write does, because there would be nothing to
    // go back to.
    if (before.empty() || !Storage::WriteFileAtomic(pending, before))
    {
        Debug::LogError(std::string("cloud load stopped: the progress could not be kept as ") +
                        kBeforeCloudFile + "; local progress kept");
        m_OnConnectResult.Invoke(false);
        Debug::LogInfo("DataLoadFail");
        return;
    }
    std::error_code ec;
    // Applied first, reported after: a copy the progress refuses is a failed load, not a success.
    if (!m_Progress.load(bytes))
    {
        // The progress did not change, so the fresh copy is not needed and the older kept one
        // stays.
        std::filesystem::remove(pending, ec);
        m_OnConnectResult.Invoke(false);
        Debug::LogInfo("DataLoadFail");
        return;
    }
    std::filesystem::rename(pending, kept, ec);
    if (m_Progress.save)
    {
        // Comes after the cloud data has been applied, so it is the new progress that gets stored.
        m_Progress.save();
    }
    m_OnConnectResult.Invoke(true);
    Debug::LogInfo("DataLoadSuccess");
}

// Looks at the cloud copy without touching local progress. The callback runs at once when there is
// no login, otherwise later from Update, so callers must cope with both.
void GPGSManager::PeekCloud(std::function<void(const CloudCopy&)> done)
{
    if (!m_Client || !CheckLogin())
    {
        done(CloudCopy{});
        return;
    }
    const std::string name = SaveName();
    m_Client->Request(
        "GET", "/v1/saves/" + name, nullptr, m_Token,
        [this, name, done = std::move(done)](const ServicesClient::Reply& r)
        {
            Forget(r.status);
            CloudCopy copy;
            // A 404 is still an answer: the server was reached and holds no saved game. Timeouts
            // and other errors leave reached false.
            copy.reached = r.Ok() || r.status == 404;
            if (r.Ok())
            {
                copy.metadata = Metadata(name, r.body);
                const std::string data = r.body.value("data", std::string());
                copy.exists = !data.empty();
                std::string why;
                auto plain = AESEnctyption::Program::Decrypt(data, SaveKey::SaveKeyText(), &why);
                // Text that does not decrypt or parse leaves readable false while exists stays
                // true, so a caller can tell a damaged copy from none. Gold and stars are filled
                // just for a readable one.
                auto record = plain ? JsonDataType::PlayerSaveData::FromJsonText(*plain, why) : std::nullopt;
                if (record)
                {
                    copy.readable = true;
                    copy.gold = record->PlayerGold();
                    for (int t = 0; t < static_cast<int>(record->ThemaList().size()); ++t)
                    {
                        copy.stars += record->OnGetThemaSumStar(t, 1 << 20);
                    }
                }
            }
            done(copy);
        });
}

void GPGSManager::OnScoreReport(int iScore)
{
    // The leaderboard object turns SendKey into a call of ReportScore with the score alone, so the
    // path comes back to this class.
    m_GPGSLeaderBoard.OnReaderBtnClick(GPGSLeaderBoard::ReaderBoardInputKey::SendKey, iScore);
}

void GPGSManager::ReportScore(const std::string& board, int iScore)
{
    if (!m_Client || !CheckLogin())
    {
        Debug::LogInfo("Score Save Fail");
        return;
    }
    m_Client->Request("POST", "/v1/leaderboards/" + board + "/scores", {{"score", iScore}}, m_Token,
                      [this](const ServicesClient::Reply& r)
                      {
                          Forget(r.status);
                          Debug::LogInfo(r.Ok() ? "Score Save Success" : "Score Save Fail");
                      });
}

void GPGSManager::ReportScore(int iScore)
{
    if (!m_Client || !CheckLogin())
    {
        Debug::LogInfo("Score Save Fail");
        return;
    }
    // An empty board id skips PostScore altogether. That case and a false from PostScore both fall
    // through to the general request below, which looks the id up again.
    const bool posted =
        !m_BoardId.empty() &&
        m_Client->PostScore(m_BoardId, m_Token, iScore,
                            [this](const ServicesClient::Reply& r)
                            {
                                Forget(r.status);
                                Debug::LogInfo(r.Ok() ? "Score Save Success" : "Score Save Fail");
                            });
    if (!posted)
    {
        ReportScore(GPGSIds::leaderboard_torvascore(), iScore);
    }
}

// Two requests fill one Board, held by a shared pointer until both callbacks are gone. The second
// reply calls done, so the top list has to be delivered before the player's own entry.
void GPGSManager::FetchBoard(int n, std::function<void(const Board&)> done)
{
    if (!m_Client || !CheckLogin())
    {
        done(Board{});
        return;
    }
    const std::string board = GPGSIds::leaderboard_torvascore();
    auto result = std::make_shared<Board>();
    m_Client->Request("GET", "/v1/leaderboards/" + board + "/top?n=" + std::to_string(n), nullptr, m_Token,
                      [this, result](const ServicesClient::Reply& r)
                      {
                          Forget(r.status);
                          if (!r.Ok() || !r.body.contains("entries") || !r.body["entries"].is_array())
                          {
                              // Leaves reached false and calls nothing; done still comes from the
                              // second reply.
                              return;
                          }
                          result->reached = true;
                          result->total = r.body.value("total", int64_t{0});
                          for (const json& e : r.body["entries"])
                          {
                              // Entries that are not objects are skipped, so the list can be
                              // shorter than the number asked for.
                              if (e.is_object())
                              {
                                  result->top.push_back({e.value("rank", int64_t{0}),
                                                         e.value("name", std::string()),
                                                         e.value("score", int64_t{0}), e.value("me", false)});
                              }
                          }
                      });
    m_Client->Request("GET", "/v1/leaderboards/" + board + "/me", nullptr, m_Token,
                      [this, result, done = std::move(done)](const ServicesClient::Reply& r)
                      {
                          Forget(r.status);
                          if (r.Ok())
                          {
                              result->mine = {r.body.value("rank", int64_t{0}),
                                              r.body.value("name", std::string()),
                                              r.body.value("score", int64_t{0}), true};
                          }
                          else
                          {
                              // Without the player's own entry the whole board counts as not
                              // reached, even if the top list arrived.
                              result->reached = false;
                          }
                          done(*result);
                      });
}

void GPGSManager::ShowLeaderBoard()
{
    // The window is opened by whoever joined this delegate. Nothing is fetched here.
    if (!m_OnShowLeaderBoard.HasTargets())
    {
        Debug::LogWarning("leaderboard: there is no leaderboard window in this scene");
        return;
    }
    m_OnShowLeaderBoard.Invoke();
}
