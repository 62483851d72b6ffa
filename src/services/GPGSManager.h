#pragma once
// The games-services account: sign-in, the cloud copy of the progress and the score leaderboard,
// on the project's games server (docs/games-server.md) at the setting "ServicesUrl".
//
// The account is this device's: an id and a random secret made at the first sign-in and kept in
// the settings file. Every call to the server runs on the client's worker; its answer is handled in
// this behaviour's Update, so callbacks always run on the main thread at the same point of a frame.
//
// Cloud copies: the server stamps each version with its own clock and a number. A save first reads
// which version is newest and writes on top of it; if another device wrote in between, the write is
// refused and nothing is overwritten. The server keeps the last few versions.

#include "data/GameDelegates.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/StaticInstance.h"
#include "services/GPGSLeaderBoard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ServicesClient;

class GPGSManager : public Behaviour
{
    TS_BEHAVIOUR(GPGSManager)
  public:
    using OnConnectResult = OnBoolDelegate;
    static inline GPGSManager* instance = nullptr;

    // `--services-url URL`: used instead of the setting "ServicesUrl" when set.
    static inline std::string s_ServicesUrlOverride;

    // What a saved game's newest version is, as the server stamped it.
    struct SavedGameMetadata
    {
        std::string name;
        int64_t version = 0; // 0: nothing saved yet
        int64_t time = 0;    // the server's clock, milliseconds since 1970
        std::string description;
    };
    // The cloud copy as the load confirmation shows it.
    struct CloudCopy
    {
        bool reached = false;  // the server answered
        bool exists = false;   // a copy with data is there
        bool readable = false; // it deciphers to a progress record
        SavedGameMetadata metadata;
        int stars = 0;
        int gold = 0;
    };

    // The progress as the cloud sees it, handed over by the game once the main scene stands.
    struct ProgressPort
    {
        std::function<std::string()> cloudCopy;            // the enciphered live progress
        std::function<bool(std::string_view)> load;        // replaces it; false: refused, untouched
        std::function<void()> save;                        // writes the progress file
        std::function<std::pair<int, int>()> starsAndGold; // of the live progress
    };

    GPGSManager();
    ~GPGSManager() override;

    void SetProgress(ProgressPort port) { m_Progress = std::move(port); }
    const ProgressPort& Progress() const { return m_Progress; }
    // Run when the leaderboard is to be shown; the leaderboard window listens.
    OnVoidDelegate& ShowLeaderBoardDelegate() { return m_OnShowLeaderBoard; }
    // The player resources' news of a new total score.
    void OnScoreReport(int iScore);

    void SignIn();
    bool CheckLogin() const { return !m_Token.empty(); }
    void SaveToCloud(const std::string& data);
    void LoadFromCloud();
    GPGSLeaderBoard& LeaderBoard() { return m_GPGSLeaderBoard; }
    OnConnectResult& ConnectResult() { return m_OnConnectResult; }

    // The player's account id ("" before the first sign-in made one).
    std::string AccountId() const;
    // Whether a call or a save or load routine has not reported yet (the automation's wait-services).
    bool Busy() const;
    bool HasServer() const;

    // Leaderboard calls; the answers come in a later frame.
    void ReportScore(const std::string& board, int iScore);
    // The same to the leaderboard the account signed in with; allocates nothing on the frame (it
    // comes in the frame of a clear) unless an earlier report still waits to go out.
    void ReportScore(int iScore);
    struct BoardEntry
    {
        int64_t rank = 0;
        std::string name;
        int64_t score = 0;
        bool me = false;
    };
    struct Board
    {
        bool reached = false;
        std::vector<BoardEntry> top;
        BoardEntry mine; // rank 0: no score yet
        int64_t total = 0;
    };
    void FetchBoard(int n, std::function<void(const Board&)> done);
    void ShowLeaderBoard();
    // The newest cloud copy, deciphered to its stars and gold, for the load confirmation.
    void PeekCloud(std::function<void(const CloudCopy&)> done);

    std::string Savedata;
    bool OnSaveing = false;
    int m_LoginIdx = 0;
    bool onLoading = false;

    static constexpr const char* kAccountIdKey = "ServicesAccountId";
    static constexpr const char* kAccountSecretKey = "ServicesAccountSecret";
    static constexpr const char* kPlayerNameKey = "ServicesPlayerName";
    // The file the progress is copied to before a cloud copy replaces it.
    static constexpr const char* kBeforeCloudFile = "PlayerData.json.before-cloud";

  protected:
    void Start() override;
    void Update() override;

  private:
    Routine SaveRoutine(std::string data);
    Routine Load();
    void OpenGoogleSavedGame(const std::string& name, bool bEnableSave);
    void OnsavedGameOpenedToSave(bool status, const SavedGameMetadata& metadata);
    void SaveGame(const SavedGameMetadata& metadata, const std::string& bytes, int64_t playedTime);
    void OnSavedGameWritten(bool status, const SavedGameMetadata& metadata);
    void OnSavedGameOpenedToRead(bool status, const SavedGameMetadata& metadata);
    void OnSavedGameDataRead(bool status, const std::string& bytes);
    std::string SaveName() const;
    // A token the server no longer takes means signed out.
    void Forget(int status);
    void EnsureAccount();

    std::unique_ptr<ServicesClient> m_Client;
    GPGSLeaderBoard m_GPGSLeaderBoard{*this};
    OnConnectResult m_OnConnectResult;
    OnVoidDelegate m_OnShowLeaderBoard;
    ProgressPort m_Progress;
    std::string m_Token;
    std::string m_BoardId; // the leaderboard's id, read at sign-in
    bool m_bSigningIn = false;
    StaticInstance<GPGSManager> m_StaticInstance{instance, this};
};
