/*
 * Keeps the player's launchers, balls and buff items. Skins live in the record's own lists,
 * reached through pointers that OnAlloctionPlayerInventoryData sets, so that call comes before the
 * skin methods. A buff item moves from the item pool into the stock, from there to the spent list
 * when used, and back to the pool when its effect ends, a stage starts or the pause window quits.
 * Changes to the stock are recorded through the progress manager, one unit at a time.
 */
#include "game/PlayerInventoryManager.h"

#include "engine/Debug.h"
#include "game/GameProcess.h"
#include "world/BuffItemInterface.h"
#include "world/ItemObjectPool.h"
#include "world/ObjectLoadManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"

#include <algorithm>
#include <string>

namespace
{
constexpr BuffItemType kKinds[] = {BuffItemType::Orbit_trajectory, BuffItemType::Protractor,
                                   BuffItemType::Multiplemissiles, BuffItemType::HomingMissile};

BuffItemInterface* TakeFromPool(BuffItemType kind)
{
    if (StageContext::ItemPool() == nullptr)
    {
        Debug::LogWarning("PlayerInventoryManager: no item pool for item " +
                          std::to_string(static_cast<int>(kind)));
        return nullptr;
    }
    return StageContext::ItemPool()->OnGetPoolItem(kind);
}

void GiveToPool(BuffItemInterface* item)
{
    if (StageContext::ItemPool() != nullptr)
    {
        StageContext::ItemPool()->PoolObject(item);
    }
}
} // namespace

PlayerInventoryManager::PlayerInventoryManager()
{
    ObjectLoadManager* loader =
        StageContext::Process() != nullptr ? StageContext::Process()->objectLoadManager() : nullptr;
    if (loader == nullptr)
    {
        Debug::LogWarning(
            "PlayerInventoryManager: no stage loader; spent items are not freed between stages");
        return;
    }
    loader->GameStartDelegate().Add(this, &PlayerInventoryManager::OnReSetSpendItem);
    // Kept as a handle so that the destructor can tell whether the loader still exists before
    // unhooking from it.
    m_Loader = loader;
}

// Both lists hold this object as a target, so it has to leave whichever of them still exists; a
// later invoke would otherwise call into a destroyed inventory.
PlayerInventoryManager::~PlayerInventoryManager()
{
    if (ObjectLoadManager* loader = m_Loader.Get())
    {
        loader->GameStartDelegate().Remove(this, &PlayerInventoryManager::OnReSetSpendItem);
    }
    if (OnVoidDelegate* quit = m_PauseQuit.Get())
    {
        quit->Remove(this, &PlayerInventoryManager::OnEmptySpendItemList);
    }
}

void PlayerInventoryManager::SetPlayerManagerInterface(lPlayerManager* manager)
{
    m_PlayerManager = manager;
}

// --- saving through the progress manager

void PlayerInventoryManager::SaveFile() const
{
    lPlayerManager* player = m_PlayerManager.Get();
    if (player != nullptr && player->lPlayerLoadManager() != nullptr)
    {
        player->lPlayerLoadManager()->OnFileSave();
    }
}

// Records one unit of `kind` gained (true) or used (false). Without a player or progress manager
// the change stays in memory.
void PlayerInventoryManager::RecordStock(BuffItemType kind, bool bAdd) const
{
    lPlayerManager* player = m_PlayerManager.Get();
    if (player != nullptr && player->lPlayerLoadManager() != nullptr)
    {
        player->lPlayerLoadManager()->OnAlloctionBuffItem(kind, bAdd);
    }
}

void PlayerInventoryManager::Tell(BuffItemType kind)
{
    if (m_OnTextRenew.HasTargets())
    {
        // The count is read after the change, so listeners get the new stock.
        m_OnTextRenew.Invoke(kind, static_cast<int>(m_BuffItemObjects[kind].size()));
    }
}

// --- skins

void PlayerInventoryManager::OnAddLauncher(LauncherType launcherType)
{
    // Bought twice (a shop that did not check) stays one entry in the file.
    if (!OnFindHasLauncher(launcherType))
    {
        // This writes straight into the record's list, so the SaveFile below already includes the
        // new launcher.
        m_HasLaunchers->push_back(launcherType);
    }
    m_SelecetLauncher = launcherType;
    SaveFile();
}

void PlayerInventoryManager::OnAddBallType(BallType ballType)
{
    if (!OnFindHasBall(ballType))
    {
        m_BallTypes->push_back(ballType);
    }
    m_SelectBallType = ballType;
    SaveFile();
}

// Selects only what is owned, and unlike OnAddLauncher does not save; the caller has to when the
// choice should last.
bool PlayerInventoryManager::OnSelectLauncher(LauncherType launcherType)
{
    if (!OnFindHasLauncher(launcherType))
    {
        return false;
    }
    m_SelecetLauncher = launcherType;
    return true;
}

bool PlayerInventoryManager::OnSelectBall(BallType ballType)
{
    if (!OnFindHasBall(ballType))
    {
        return false;
    }
    m_SelectBallType = ballType;
    return true;
}

bool PlayerInventoryManager::OnFindHasLauncher(LauncherType launcherType) const
{
    return std::find(m_HasLaunchers->begin(), m_HasLaunchers->end(), launcherType) != m_HasLaunchers->end();
}

bool PlayerInventoryManager::OnFindHasBall(BallType ballType) const
{
    return std::find(m_BallTypes->begin(), m_BallTypes->end(), ballType) != m_BallTypes->end();
}

// --- taking over a record

void PlayerInventoryManager::OnAlloctionPlayerInventoryData(std::vector<LauncherType>& _LauncherList,
                                                            std::vector<BallType>& _BallInventoryList,
                                                            const std::vector<BuffItemType>& _BuffList,
                                                            LauncherType SelecetLauncher,
                                                            BallType SelectBallType)
{
    // The addresses are kept, not copies, so both lists must outlive this inventory or be replaced
    // by another call.
    m_HasLaunchers = &_LauncherList;
    m_BallTypes = &_BallInventoryList;
    // The old stock goes back to the pool before the new record is read. Otherwise taking over a
    // record of 3 items while holding 3 would leave 6.
    for (auto& [kind, items] : m_BuffItemObjects)
    {
        for (BuffItemInterface* item : items)
        {
            GiveToPool(item);
        }
        items.clear();
    }
    for (BuffItemType kind : _BuffList)
    {
        if (BuffItemInterface* item = TakeFromPool(kind))
        {
            // These units come from the record, so they are added with false; recording them again
            // would double the count at each takeover.
            OnAddBuffItem(item, false);
        }
    }
    m_SelecetLauncher = SelecetLauncher;
    m_SelectBallType = SelectBallType;
    HookPauseWindow();
}

void PlayerInventoryManager::HookPauseWindow()
{
    // The list may be out of reach when a record is taken over, so OnReSetSpendItem tries again at
    // each stage start.
    if (m_PauseQuit.Get() != nullptr || GameUIHost::Current() == nullptr)
    {
        return; // one target is enough however often a record is taken over
    }
    const PartDelegate quit = GameUIHost::Current()->PauseGameQuit();
    if (OnVoidDelegate* list = quit.Get())
    {
        list->Add(this, &PlayerInventoryManager::OnEmptySpendItemList);
        m_PauseQuit = quit;
    }
}

// --- buff stock

void PlayerInventoryManager::OnNewUserReward()
{
    const std::pair<BuffItemType, int> gift[] = {{BuffItemType::Orbit_trajectory, 5},
                                                 {BuffItemType::Protractor, 5},
                                                 {BuffItemType::Multiplemissiles, 2},
                                                 {BuffItemType::HomingMissile, 1}};
    for (const auto& [kind, units] : gift)
    {
        for (int i = 0; i < units; ++i)
        {
            if (BuffItemInterface* item = TakeFromPool(kind))
            {
                // Added with false because RecordStock below counts the unit; true would record it
                // twice. It also means no text is renewed here, so the display needs
                // OnBuffTextRenew.
                OnAddBuffItem(item, false);
            }
            // The file keeps the gift even without a pool: the next start takes it over.
            RecordStock(kind, true);
        }
    }
}

void PlayerInventoryManager::OnAddBuffItem(BuffItemInterface* buffItem, bool bTextRenew)
{
    if (buffItem == nullptr)
    {
        return;
    }
    const BuffItemType kind = buffItem->buffType();
    m_BuffItemObjects[kind].push_back(buffItem);
    if (bTextRenew)
    {
        RecordStock(kind, true);
        Tell(kind);
    }
}

bool PlayerInventoryManager::OnHasBuff(BuffItemType Itemtype) const
{
    auto it = m_BuffItemObjects.find(Itemtype);
    return it != m_BuffItemObjects.end() && !it->second.empty();
}

bool PlayerInventoryManager::OnSpendItem(BuffItemType Itemtype)
{
    // Only one item of a kind can be in use at a time: a second is refused until the first has
    // left the spent list.
    if (!OnHasBuff(Itemtype) || !OnEnableSpendItem(Itemtype))
    {
        return false;
    }
    std::vector<BuffItemInterface*>& stock = m_BuffItemObjects[Itemtype];
    BuffItemInterface* item = stock.front();
    // The item may refuse to start. Nothing has been changed by then, so the stock and the record
    // still agree.
    if (!item->OnInitBuffItem(true, true))
    {
        return false;
    }
    RecordStock(Itemtype, false);
    // With 3 in stock, the first moves to the spent list, 2 remain, and Tell reports 2. The record
    // has already dropped the unit, so handing the item back to the pool later does not restore
    // it.
    m_SpentItemList.push_back(item);
    stock.erase(stock.begin());
    Tell(Itemtype);
    return true;
}

void PlayerInventoryManager::OnEndSpendBuffItem(BuffItemInterface* Item)
{
    auto it = std::find(m_SpentItemList.begin(), m_SpentItemList.end(), Item);
    if (it == m_SpentItemList.end())
    {
        // Already given back (the stage was reloaded or left first): pooling it again would duplicate it.
        return;
    }
    m_SpentItemList.erase(it);
    GiveToPool(Item);
}

void PlayerInventoryManager::GiveBackSpentItems()
{
    for (BuffItemInterface* item : m_SpentItemList)
    {
        GiveToPool(item);
    }
    m_SpentItemList.clear();
}

// Runs at each stage start, so an effect left over from the previous stage no longer blocks its
// kind.
void PlayerInventoryManager::OnReSetSpendItem()
{
    GiveBackSpentItems();
    HookPauseWindow();
}

void PlayerInventoryManager::OnEmptySpendItemList()
{
    GiveBackSpentItems();
}

void PlayerInventoryManager::OnBuffTextRenew()
{
    for (BuffItemType kind : kKinds)
    {
        // A kind never owned is thereby reported as 0 instead of being left out, so its text is
        // renewed too.
        m_BuffItemObjects[kind]; // makes the list if missing
        Tell(kind);
    }
}

int PlayerInventoryManager::OnBuffItemCount(BuffItemType Itemtype)
{
    // Looked up with find, so asking about a kind never owned does not create an empty list.
    auto it = m_BuffItemObjects.find(Itemtype);
    return it != m_BuffItemObjects.end() ? static_cast<int>(it->second.size()) : 0;
}

bool PlayerInventoryManager::OnEnableSpendItem(BuffItemType Itemtype) const
{
    // True when no spent item has this kind. It says nothing about the stock, which OnHasBuff
    // checks.
    return std::none_of(m_SpentItemList.begin(), m_SpentItemList.end(),
                        [Itemtype](const BuffItemInterface* item) { return item->buffType() == Itemtype; });
}
