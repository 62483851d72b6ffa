/*
 * Keeps the player's progress on disk as an enciphered file with a backup beside it, and makes and
 * takes the cloud copy. Changes are made to m_PlayerSaveData and pass through OnFileSave, which
 * either writes at once or hands a copy to the writer thread; both ways end in WriteRecord.
 * Loading from disk comes first, because it sets the theme count, the block flag and
 * m_strLastGoodText. The last of these is used by WriteRecord without a lock, so the load must be
 * done before BeginWriteBehind starts the thread.
 */
#include "data/PlayerSaveStore.h"

#include "data/AESEnctyptionProgram.h"
#include "data/EnumNames.h"
#include "engine/Debug.h"
#include "engine/Storage.h"

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using JsonDataType::PlayerSaveData;

namespace
{
// UTC time as fifteen characters, so the names of files moved aside sort by time and do not depend
// on the time zone.
std::string Timestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

bool Exists(const std::string& path)
{
    // With an error_code a failed query gives false instead of throwing.
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string FileName(const std::string& path)
{
    return fs::path(path).filename().string();
}
} // namespace

// What the game's thread and the writer thread share; the mutex guards all of it but the thread
// itself. wake tells the writer there is work or a stop, idle tells Flush that a write has ended.
// hasPending means a record waits to be taken, busy that one is being written with the lock
// released.
struct PlayerSaveStore::Writer
{
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    PlayerSaveData pending; // the latest record handed over; later saves replace it
    bool hasPending = false;
    bool busy = false;
    bool stop = false;
    bool lastWriteOk = true; // the newest record written reached the disk
    std::thread thread;
};

PlayerSaveStore::PlayerSaveStore(std::string FolderPath, std::string keyText)
    : m_strFolderPath(std::move(FolderPath)), m_strPasswardKey(std::move(keyText))
{
}

// Defaulted here, where Writer is a complete type, because the pointer that owns it must be able
// to delete it.
PlayerSaveStore::PlayerSaveStore(PlayerSaveStore&&) noexcept = default;
PlayerSaveStore& PlayerSaveStore::operator=(PlayerSaveStore&&) noexcept = default;

PlayerSaveStore::~PlayerSaveStore()
{
    if (m_writer)
    {
        {
            std::lock_guard lock(m_writer->mutex);
            // Set under the lock, so the writer cannot miss it between testing its condition and
            // going to sleep.
            m_writer->stop = true;
        }
        m_writer->wake.notify_one();
        m_writer->thread.join(); // it writes what is pending first
    }
}

// A second call does nothing. The copy made here only prepares buffers: hasPending stays false, so
// nothing is written until the next save.
void PlayerSaveStore::BeginWriteBehind()
{
    if (m_writer)
    {
        return;
    }
    m_writer = std::make_unique<Writer>();
    // Room for the record to grow a little (items bought, stages opened) without a new buffer.
    m_writer->pending = m_PlayerSaveData;
    m_writer->pending.BuffList().reserve(m_PlayerSaveData.BuffList().size() + 64);
    m_writer->pending.BallInventoryList().reserve(m_PlayerSaveData.BallInventoryList().size() + 32);
    m_writer->pending.LauncherList().reserve(m_PlayerSaveData.LauncherList().size() + 32);
    // Started last, because from here on pending may be touched only under the lock.
    m_writer->thread = std::thread([this] { RunWriter(); });
}

bool PlayerSaveStore::Flush()
{
    // Without a writer each save was already written, and its result returned, by OnFileSave
    // itself.
    if (!m_writer)
    {
        return true;
    }
    std::unique_lock lock(m_writer->mutex);
    // Both flags are needed: hasPending is cleared before the write starts, so testing it alone
    // would return while the file is still being written.
    m_writer->idle.wait(lock, [this] { return !m_writer->hasPending && !m_writer->busy; });
    return m_writer->lastWriteOk;
}

// Sleeps until there is work, copies the pending record and writes it with the lock released, so a
// save never waits for the disk. Three saves made during one write lead to one more write, of the
// third record.
void PlayerSaveStore::RunWriter()
{
    Writer& w = *m_writer;
    std::unique_lock lock(w.mutex);
    PlayerSaveData record;
    while (true)
    {
        w.wake.wait(lock, [&w] { return w.hasPending || w.stop; });
        // Tested in place of stop, so a record handed over just before the stop is still written;
        // the next round then finds nothing pending and ends.
        if (!w.hasPending)
        {
            break; // stopped with nothing left to write
        }
        // Copied, not moved, so that pending keeps its reserved buffers; record lives outside the
        // loop to reuse its own.
        record = w.pending;
        w.hasPending = false;
        w.busy = true;
        lock.unlock();
        const bool written = WriteRecord(record);
        lock.lock();
        w.lastWriteOk = written;
        w.busy = false;
        w.idle.notify_all();
    }
}

std::string PlayerSaveStore::DefaultFolderPath()
{
    std::string folder = Storage::DataDir().string();
    // An empty folder stays empty; adding the slash would turn it into the root directory.
    if (!folder.empty() && folder.back() != '/')
    {
        folder += '/';
    }
    return folder;
}

// Reads, deciphers and parses one file. On success text holds the cipher text without trailing
// line breaks, which the caller keeps as the last good text. On failure reason is worded to follow
// the file name in the log line of MoveAside.
std::optional<PlayerSaveData> PlayerSaveStore::ReadRecord(const std::string& path, std::string& text,
                                                          std::string& reason) const
{
    std::string why;
    auto contents = Storage::ReadFile(path, kMaxFileBytes, why);
    if (!contents)
    {
        reason = "cannot be read: " + why;
        return std::nullopt;
    }
    text = std::move(*contents);
    // A line break at the end (a file passed through a text tool) is not part of the cipher text.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    {
        text.pop_back();
    }
    auto plain = AESEnctyption::Program::Decrypt(text, m_strPasswardKey, &why);
    if (!plain)
    {
        reason = "does not decipher: " + why;
        return std::nullopt;
    }
    auto record = PlayerSaveData::FromJsonText(*plain, why);
    if (!record)
    {
        reason = "is not a progress record: " + why;
        return std::nullopt;
    }
    // Uses the theme count of the current game, so m_iThemaCount must be set before a record is
    // read.
    record->OnFillThemaList(m_iThemaCount);
    return record;
}

// Gets an unreadable file out of the way without deleting it. If that fails, the block flag makes
// OnFileSave refuse, so the file is not overwritten.
void PlayerSaveStore::MoveAside(const std::string& path, const std::string& reason)
{
    std::string why;
    if (auto aside = Storage::MoveAside(path, kUnreadableSuffix + Timestamp(), why))
    {
        Debug::LogError(FileName(path) + " in " + m_strFolderPath + " " + reason + "; moved it to " +
                        aside->string());
        return;
    }
    m_bSaveBlocked = true;
    Debug::LogError(FileName(path) + " in " + m_strFolderPath + " " + reason +
                    ", and it could not be moved aside (" + why + "); progress will not be saved over it");
}

// Tries the progress file, then the backup, then builds a new record. A file that cannot be read
// is moved aside before the next step, since the later steps write to the same path.
PlayerSaveStore::LoadOutcome PlayerSaveStore::OnLoadPlayerData(int iThemaCount, int iGold,
                                                               const std::function<void()>& onNewRecord)
{
    m_iThemaCount = iThemaCount;
    const std::string path = OnSetLoadPath();
    const std::string backup = BackupPath();
    // A save killed half-way leaves these; the real files are whole, so they are only clutter.
    Storage::RemoveStaleTemps(path);
    Storage::RemoveStaleTemps(backup);

    std::string text;
    std::string reason;
    if (Exists(path))
    {
        if (auto record = ReadRecord(path, text, reason))
        {
            m_PlayerSaveData = std::move(*record);
            m_strLastGoodText = text;
            return LoadOutcome::Loaded;
        }
        MoveAside(path, reason);
    }
    if (Exists(backup))
    {
        if (auto record = ReadRecord(backup, text, reason))
        {
            m_PlayerSaveData = std::move(*record);
            m_strLastGoodText = text;
            // Puts the backup's text back as the progress file, unless the unreadable one is still
            // there. The outcome is the same either way, because the record is already in memory.
            const bool rewritten = !m_bSaveBlocked && Storage::WriteFileAtomic(path, text);
            Debug::LogWarning(std::string("progress restored from ") + backup +
                              (rewritten ? "" : " (the progress file could not be rewritten yet)"));
            return LoadOutcome::RestoredFromBackup;
        }
        MoveAside(backup, reason);
    }

    m_PlayerSaveData = PlayerSaveData(0, iThemaCount, PlayerSaveData::kStageEntriesPerThema, iGold, false);
    // Empty means there is no earlier text to keep, so the first write leaves the backup alone.
    m_strLastGoodText.clear();
    if (onNewRecord)
    {
        // The gift comes one item at a time, each a save; a kill between two of them would leave a
        // record a later start takes for a finished first start. So the record is built whole here
        // and saved once.
        m_bHoldSaves = true;
        onNewRecord();
        m_bHoldSaves = false;
    }
    OnFileSave();
    return LoadOutcome::CreatedNew;
}

// The order of the checks matters: a held save does nothing at all, and a blocked one fails before
// m_Renew or the writer sees the record. With a writer running, true means only that the record
// was handed over; Flush tells whether it reached the disk.
bool PlayerSaveStore::OnFileSave()
{
    if (m_bHoldSaves)
    {
        return true; // the first start saves the new record whole when it is built
    }
    if (m_bSaveBlocked)
    {
        const std::string why =
            "progress not saved: " + OnSetLoadPath() + " is unreadable and still in the way";
        Debug::LogError(why);
        Storage::NoteWriteFailure(why);
        return false;
    }
    if (m_Renew)
    {
        m_Renew(m_PlayerSaveData);
    }
    if (m_writer)
    {
        {
            std::lock_guard lock(m_writer->mutex);
            // Replaces a record the writer has not taken yet, which loses nothing because each one
            // is the whole progress.
            m_writer->pending = m_PlayerSaveData;
            m_writer->hasPending = true;
        }
        m_writer->wake.notify_one();
        return true;
    }
    return WriteRecord(m_PlayerSaveData);
}

// Runs change with saving held, then saves once, and puts the old record back if that save is
// refused. Calls may be nested: an inner one finds the hold already set, returns true and leaves
// the saving to the outermost.
bool PlayerSaveStore::OnSaveAsOne(const std::function<void()>& change)
{
    const PlayerSaveData before = m_PlayerSaveData;
    const bool held = m_bHoldSaves;
    m_bHoldSaves = true;
    change();
    // Restores the earlier value instead of clearing it, so that an inner call does not end the
    // hold of an outer one.
    m_bHoldSaves = held;
    if (held || OnFileSave())
    {
        return true;
    }
    m_PlayerSaveData = before;
    return false;
}

// Runs on the writer thread when there is one, otherwise on the caller's. The backup is written
// before the progress file is replaced, so it stays one step behind: after saving A, B and C the
// file holds C and the backup B.
bool PlayerSaveStore::WriteRecord(const PlayerSaveData& record)
{
    auto text = AESEnctyption::Program::Encrypt(record.ToJsonText(true), m_strPasswardKey);
    if (!text)
    {
        Debug::LogError("progress not saved: the cipher failed");
        Storage::NoteWriteFailure("progress not saved: the cipher failed");
        return false;
    }
    // Skipped when the text has not changed, as the backup would otherwise become a second copy of
    // the current file and the older state would be lost.
    if (!m_strLastGoodText.empty() && m_strLastGoodText != *text)
    {
        // The backup failing is no reason to keep the new progress from disk.
        if (!Storage::WriteFileAtomic(BackupPath(), m_strLastGoodText))
        {
            Debug::LogWarning("progress backup " + BackupPath() + " not updated");
        }
    }
    if (!Storage::WriteFileAtomic(OnSetLoadPath(), *text))
    {
        return false;
    }
    // Updated only after the progress file is written, so a failed write never becomes the next
    // backup.
    m_strLastGoodText = std::move(*text);
    return true;
}

// Same cipher and key as the file, but made from the record in memory, so it may be ahead of the
// disk. An empty string means the cipher failed.
std::string PlayerSaveStore::OnGetPlayerJsondata() const
{
    auto text = AESEnctyption::Program::Encrypt(m_PlayerSaveData.ToJsonText(false), m_strPasswardKey);
    if (!text)
    {
        Debug::LogError("cloud copy not made: the cipher failed");
        return {};
    }
    return *text;
}

// Takes over a cloud copy. The size is checked before any deciphering, and the local record is
// replaced only after every check has passed. Nothing is saved to the progress file here, and
// m_strLastGoodText still holds the local text, so the next save that differs from it puts the
// earlier local progress in the backup.
bool PlayerSaveStore::OnLoadPlayerData(std::string_view PlayerData)
{
    if (PlayerData.size() > kMaxFileBytes)
    {
        Debug::LogError("cloud copy refused, it is " + std::to_string(PlayerData.size()) +
                        " bytes, more than the " + std::to_string(kMaxFileBytes) +
                        " a progress record may have; local progress kept");
        return false;
    }
    std::string why;
    auto plain = AESEnctyption::Program::Decrypt(PlayerData, m_strPasswardKey, &why);
    if (!plain)
    {
        Debug::LogError("cloud copy refused, it does not decipher: " + why + "; local progress kept");
        return false;
    }
    auto record = PlayerSaveData::FromJsonText(*plain, why);
    if (!record)
    {
        Debug::LogError("cloud copy refused, it is not a progress record: " + why + "; local progress kept");
        return false;
    }
    const std::string temp = OnSetTempLoadPath();
    Debug::Log(temp);
    if (!Storage::WriteFileAtomic(temp, *plain))
    {
        Debug::LogWarning("plain copy of the cloud save not written to " + temp);
    }
    record->OnFillThemaList(m_iThemaCount);
    m_PlayerSaveData = std::move(*record);
    return true;
}

bool PlayerSaveStore::OnThemaUnLock(int Idx) const
{
    // With HadThema at 2, themes 0, 1 and 2 are unlocked.
    return m_PlayerSaveData.HadThema() >= Idx;
}

// Not const, because asking for a stage past the end of the list adds it. OnSetStageClearDataSave
// records only stages that have an entry, so for stages beyond the first 54 this has to be asked
// first.
bool PlayerSaveStore::OnStageUnLock(int iStage, int iStageinStage)
{
    auto& themes = m_PlayerSaveData.ThemaList();
    if (iStage < 0 || iStage >= static_cast<int>(themes.size()) || iStageinStage < 0)
    {
        return false;
    }
    auto& stages = themes[iStage].StageDataList();
    // Asked stage by stage this grows one entry at a time; a jump grows the same entries at once.
    while (static_cast<int>(stages.size()) <= iStageinStage)
    {
        // Each new entry is open only if the one before it is cleared. With 54 entries, asking for
        // stage 55 adds 54, judged by 53, and then 55, judged by 54.
        const bool open = !stages.empty() && stages.back().bStageClear();
        stages.emplace_back(open);
    }
    return stages[iStageinStage].OpenStage();
}

// The stock lists one entry per item owned, so duplicates are normal: adding appends one and
// removing takes out the first match only. Removing an item that is not in stock changes nothing,
// but the record is still saved.
void PlayerSaveStore::OnAlloctionBuffItem(BuffItemType _BuffItemType, bool bAddBuffItem)
{
    auto& stock = m_PlayerSaveData.BuffList();
    if (bAddBuffItem)
    {
        // Only real items go into the file: anything else would make it unreadable.
        if (!EnumNames::IsBuffItem(static_cast<std::int32_t>(_BuffItemType)))
        {
            Debug::LogWarning("buff item " + std::to_string(static_cast<std::int32_t>(_BuffItemType)) +
                              " is not an item; stock unchanged");
        }
        else
        {
            stock.push_back(_BuffItemType);
        }
    }
    else if (auto it = std::find(stock.begin(), stock.end(), _BuffItemType); it != stock.end())
    {
        stock.erase(it);
    }
    OnFileSave();
}

void PlayerSaveStore::PurchaseAd()
{
    // Set before the save, which takes the record as it stands at that moment.
    m_PlayerSaveData.SetAdRemove(true);
    OnFileSave();
}
