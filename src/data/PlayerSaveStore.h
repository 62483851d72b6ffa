#pragma once
// Where the live progress record is kept: the enciphered progress file, its backup, the cloud copy
// and the plain copy of the last cloud import. The player-load behaviour owns one of these.
//
// Progress is never lost on the way: a save replaces the file atomically and keeps the previous good
// file as "PlayerData.json.bak"; a file that cannot be read is moved aside, never overwritten; a cloud
// copy that is not a whole progress record is refused and changes nothing.

#include "data/GameEnums.h"
#include "data/PlayerSaveData.h"
#include "data/SaveKey.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class PlayerSaveStore
{
  public:
    enum class LoadOutcome
    {
        Loaded,             // the progress file was read
        RestoredFromBackup, // the progress file was missing or unreadable; its backup was read
        CreatedNew,         // nothing readable: a new record was made and saved
    };

    static constexpr const char* kFileName = "PlayerData.json";
    static constexpr const char* kTempFileName = "TempPlayerData.txt";
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kUnreadableSuffix = ".unreadable-";
    // A progress record is a few kilobytes; a file far bigger is not one, and is not read whole.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // FolderPath is joined to the file names as it is, so it normally ends in a separator.
    explicit PlayerSaveStore(std::string FolderPath = DefaultFolderPath(),
                             std::string keyText = SaveKey::SaveKeyText());
    ~PlayerSaveStore();
    // Moved only before BeginWriteBehind: the writer thread works on this very object.
    PlayerSaveStore(PlayerSaveStore&&) noexcept;
    PlayerSaveStore& operator=(PlayerSaveStore&&) noexcept;

    // Saves written behind the frame: once BeginWriteBehind ran, a save only copies the record
    // (into a buffer kept from the copy before, so nothing is allocated on the frame) and a writer
    // thread does the rest, one save after the other, with the same backup and atomic write. The
    // game turns this on; tests write at once unless they ask for it.
    static inline bool s_bWriteBehind = false;
    void BeginWriteBehind();
    // Waits until every save handed to the writer is on disk or has failed (and was logged). False
    // when the newest record handed over could not be written: what it carries is not on disk.
    bool Flush();

    // The data folder with a trailing separator.
    static std::string DefaultFolderPath();

    const std::string& FolderPath() const { return m_strFolderPath; }
    void SetFolderPath(std::string FolderPath) { m_strFolderPath = std::move(FolderPath); }
    std::string OnSetLoadPath() const { return m_strFolderPath + kFileName; }
    std::string OnSetTempLoadPath() const { return m_strFolderPath + kTempFileName; }
    std::string BackupPath() const { return OnSetLoadPath() + kBackupSuffix; }

    // First load at start-up. A new record gets iThemaCount themes and iGold; onNewRecord runs once it is
    // live and before it is first saved (the new-player set-up goes there). Saves asked for inside
    // onNewRecord are held: the new record is written once, whole, when it returns.
    LoadOutcome OnLoadPlayerData(int iThemaCount, int iGold, const std::function<void()>& onNewRecord = {});

    // Writes the live record. False (logged) if it could not be written; the file on disk is then whole.
    bool OnFileSave();

    // One change as one save: change runs on the live record with every save it asks for held, then
    // the record is written once. If that write is refused, the record is put back as it was before
    // change (false); so the record should be brought up to date first. With saves written behind, a write
    // that fails later leaves the file as it was before the change, whole; only a refusal known at once can
    // be undone here.
    bool OnSaveAsOne(const std::function<void()>& change);

    // The cloud copy: the cipher text of the compact JSON of the live record as it stands.
    std::string OnGetPlayerJsondata() const;

    // Replaces the live record by a downloaded cloud copy. False, with one log line and the live record
    // untouched, if it does not decipher or is not a whole progress record.
    bool OnLoadPlayerData(std::string_view PlayerData);

    // Runs first in every save, to copy gold and selection from the player's parts into the record.
    void SetRenewPlayerData(std::function<void(JsonDataType::PlayerSaveData&)> renew)
    {
        m_Renew = std::move(renew);
    }

    JsonDataType::PlayerSaveData& SaveData() { return m_PlayerSaveData; }
    const JsonDataType::PlayerSaveData& SaveData() const { return m_PlayerSaveData; }

    bool OnThemaUnLock(int Idx) const;
    // Past the end of the theme's list, entries are appended, each open when the one before is cleared.
    bool OnStageUnLock(int iStage, int iStageinStage);
    // Adds one unit of the kind to the stock, or removes the first one; then saves.
    void OnAlloctionBuffItem(BuffItemType _BuffItemType, bool bAddBuffItem);
    void PurchaseAd();

  private:
    std::optional<JsonDataType::PlayerSaveData> ReadRecord(const std::string& path, std::string& text,
                                                           std::string& reason) const;
    void MoveAside(const std::string& path, const std::string& reason);
    bool WriteRecord(const JsonDataType::PlayerSaveData& record);
    void RunWriter();

    struct Writer;
    std::unique_ptr<Writer> m_writer;

    std::string m_strFolderPath;
    std::string m_strPasswardKey;
    int m_iThemaCount = 0;
    JsonDataType::PlayerSaveData m_PlayerSaveData;
    std::function<void(JsonDataType::PlayerSaveData&)> m_Renew;
    // The cipher text last read or written whole: what the backup is made of.
    std::string m_strLastGoodText;
    // Set when an unreadable file could not be moved aside: saving over it would destroy it.
    bool m_bSaveBlocked = false;
    // While a first start builds its record: saves wait for the one at the end.
    bool m_bHoldSaves = false;
};
