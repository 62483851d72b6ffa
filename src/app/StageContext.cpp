/*
 * Gives game code one place to reach the running scene's managers and UI parts. The manager
 * accessors read the managers' own static pointers at each call, while Fill looks the UI parts up
 * by group and name and keeps handles to them until the next Fill or Clear. Buffs, pets, the game
 * flow and the stage loader call upwards through four host objects, which answer from the same
 * accessors. The loader's host is set at program start, the other three by Fill. Fill has to run
 * for each new main scene, and whatever it could not find is logged and makes it return false.
 */
#include "world/StageContext.h"

#include "buffs/BuffItemHost.h"
#include "camera/CameraManager.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "game/GameProcess.h"
#include "game/GameUIHost.h"
#include "game/PlayerManager.h"
#include "game/SolutionShow.h"
#include "game/SuccessManager.h"
#include "launch/PlayerInputManager.h"
#include "pets/PetHost.h"
#include "pets/PetManager.h"
#include "services/AdManagerClass.h"
#include "services/GPGSManager.h"
#include "services/SoundManager.h"
#include "ui/AimReadoutUI.h"
#include "ui/AngleArrowUI.h"
#include "ui/BallCountUI.h"
#include "ui/BallTextUI.h"
#include "ui/FailWindowUI.h"
#include "ui/MapThemaManager.h"
#include "ui/PauseWindowUI.h"
#include "ui/PetRewardWindow.h"
#include "ui/PopUpWindow.h"
#include "ui/PowerArrowUI.h"
#include "ui/StagePanelManager.h"
#include "ui/TouchBallStrenth.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"
#include "ui/UseItemWindow.h"
#include "world/ItemObjectPool.h"
#include "world/ObjectCollsionManager.h"
#include "world/ObjectLoadHost.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectPool.h"
#include "world/ObjectfindManager.h"
#include "world/lGameProcessData.h"
#include "world/lPlayerInventoryManager.h"

namespace
{
// The buff items' way up to the game flow and the UI, read live like the accessors below.
class StageBuffHost final : public BuffItemHost
{
  public:
    // Without a player or an inventory the call is dropped, so an item that ends while the scene
    // is going down does no harm here.
    void OnEndSpendBuffItem(BuffItemInterface* item) override
    {
        lPlayerManager* player = StageContext::Player();
        if (player != nullptr && player->lPlayerInventoryManager() != nullptr)
        {
            player->lPlayerInventoryManager()->OnEndSpendBuffItem(item);
        }
    }
    ObjectLoadManager* Loader() override { return StageContext::Loader(); }
    // Gives the address of the delegate the process itself hands out, or null while there is no
    // process, so a caller checks it before subscribing.
    OnVoidDelegate* GameQuit() override
    {
        GameProcess* process = StageContext::Process();
        return process != nullptr ? &process->GameQuit() : nullptr;
    }
    lPlayerInputManager* Input() override
    {
        lPlayerManager* player = StageContext::Player();
        return player != nullptr ? player->lPlayerInputManager() : nullptr;
    }
    void OnPlayAni(BuffItemType type) override
    {
        // The cast gives null for a missing registry, an unknown name and a part of another type
        // alike, so this one check covers all three.
        if (auto* popup =
                dynamic_cast<PopUpWindow*>(StageContext::UI(UIType::InGameWindowUIType, "PopupWindow")))
        {
            popup->OnPlayAni(static_cast<int>(type));
        }
    }
    OnVoidDelegate* PopupEndAni() override
    {
        auto* popup = dynamic_cast<PopUpWindow*>(StageContext::UI(UIType::InGameWindowUIType, "PopupWindow"));
        return popup != nullptr ? &popup->EndAni() : nullptr;
    }
    OnVoidDelegate* PauseGameQuit() override
    {
        // Comes from the handle that Fill stored, not from a lookup by name, so it is null until
        // Fill has found the window.
        PauseWindowUI* pause = StageContext::Current().PauseWindow();
        return pause != nullptr ? &pause->GameQuit() : nullptr;
    }
    // The position is set only when the text is shown; hiding ignores `world`. Only its x and y
    // are used.
    void ShowProtractorText(bool show, Vector3 world) override
    {
        if (BallTextUI* text = Text())
        {
            text->Show(show);
            if (show)
            {
                text->SetWorldPosition(world.XY());
            }
        }
    }
    void RenewProtractorText(float fForce, float fAngle) override
    {
        if (BallTextUI* text = Text())
        {
            text->OnRenewText(fForce, fAngle);
        }
    }
    // Without a process the answer is 0, which a caller cannot tell from the theme with index 0.
    int ThemaIndex() override
    {
        GameProcess* process = StageContext::Process();
        return process != nullptr ? process->StageInStage().iThema : 0;
    }

  private:
    static BallTextUI* Text()
    {
        return dynamic_cast<BallTextUI*>(StageContext::UI(UIType::BallUIType, BallTextUI::kName));
    }
};

// BuffItemHost is given this object's address in Fill, so it has to live as long as the program;
// it holds no state of its own.
StageBuffHost g_BuffHost;

// The pets' way up to the game flow and the UI, read live like the accessors below.
class StagePetHost final : public PetHost
{
  public:
    OnVoidDelegate* SuccessDelegate() override
    {
        SuccessManager* success = StageContext::Success();
        return success != nullptr ? &success->SuccessDelegate() : nullptr;
    }
    // Found by name at each call, so a window from an earlier scene is not handed out; null when
    // the scene has no such window.
    OnVoidDelegate* FailDelegate() override
    {
        auto* fail = dynamic_cast<FailWindowUI*>(StageContext::UI(UIType::InGameWindowUIType, "FailWindow"));
        return fail != nullptr ? &fail->FailDelegate() : nullptr;
    }
    OnVoidDelegate* BuffEnd() override
    {
        ObjectLoadManager* loader = StageContext::Loader();
        return loader != nullptr ? &loader->BuffEnd() : nullptr;
    }
    int ThemaIndex() override
    {
        GameProcess* process = StageContext::Process();
        return process != nullptr ? process->StageInStage().iThema : 0;
    }
    void OnMenuReturn() override
    {
        if (GameProcess* process = StageContext::Process())
        {
            process->OnMenuReturn(true, true);
        }
    }
    void OnInitUIText(int Idx, const std::string& PetName, const std::string& UnLockCondition,
                      const std::string& PetScipts, bool bGotoShop) override
    {
        // With no reward window of this name and type the texts are dropped and nothing is shown.
        if (auto* window = dynamic_cast<PetRewardWindow*>(
                StageContext::UI(UIType::WindowUIType, PetRewardWindow::kName)))
        {
            window->OnInitUIText(Idx, PetName, UnLockCondition, PetScipts, bGotoShop);
        }
    }
};

StagePetHost g_PetHost;

// The game flow's way up to the UI: the result windows by name, the menu screens and the pause
// window as the context found them.
class StageGameUIHost final : public GameUIHost
{
  public:
    // A window that has the named operation is opened by running it, and the operation then
    // decides what is shown. With a null operation, or one the window does not know, it is simply
    // shown. An unknown window name does nothing.
    void OpenWindow(std::string_view name, const char* operation) override
    {
        UIManager* window = StageContext::UI(UIType::InGameWindowUIType, name);
        if (window == nullptr)
        {
            return;
        }
        if (operation != nullptr && window->HasOperation(operation))
        {
            window->CallOperation(operation);
        }
        else
        {
            window->Show(true);
        }
    }
    void HideInGameDisplay() override
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnInGameUIAtive(false);
        }
    }
    // The theme map and the stage panel take turns: true shows the map and hides the panel, false
    // the reverse. Only the screen being shown has its buttons renewed, after the visibility is
    // switched, and `bReturn1Page` matters only for the stage buttons.
    void ShowMenu(bool bThemaAtivce, bool bReturn1Page) override
    {
        const StageContext& context = StageContext::Current();
        MapThemaManager* map = context.ThemaMap();
        if (map != nullptr)
        {
            map->Show(bThemaAtivce);
        }
        if (UIManager* stages = context.StagePanel())
        {
            stages->Show(!bThemaAtivce);
        }
        if (bThemaAtivce)
        {
            if (map != nullptr)
            {
                map->OnRenewThemaButton();
            }
        }
        else if (StagePanelManager* panel = context.StageMask())
        {
            panel->OnRenewStageButton(bReturn1Page);
        }
    }
    // The delegate travels together with the window it belongs to; without a window the pair is
    // empty rather than half filled.
    PartDelegate PauseGameQuit() override
    {
        PauseWindowUI* pause = StageContext::Current().PauseWindow();
        return pause != nullptr ? PartDelegate{pause, &pause->GameQuit()} : PartDelegate{};
    }
};

StageGameUIHost g_GameUIHost;

// A UI part kept once found: looked up again only when it goes (a new main scene) or the name asked
// for changes, so the loader's steps do not search the registry and cast on every stage.
template <class T> class UIPartRef
{
  public:
    // Searches when the handle is empty or the name differs from the last one. A failed search
    // leaves the handle empty, so the next call searches again and a part that appears later is
    // still found.
    T* Get(UIType group, const std::string& name)
    {
        T* part = m_Part.Get();
        if (part == nullptr || name != m_strName)
        {
            part = dynamic_cast<T*>(StageContext::UI(group, name));
            m_Part = part;
            m_strName = name;
        }
        return part;
    }

  private:
    // Only the name is compared on later calls, not the group, so one UIPartRef has to be used
    // with one group throughout.
    Handle<T> m_Part;
    std::string m_strName;
};

// The stage loader's way up to the UI.
class StageLoadHost final : public ObjectLoadHost
{
  public:
    // A count of -1 means "not known here". A panel built for theme 2 answers -1 when asked about
    // theme 1, and a panel with no stages also gives -1, so 0 is not returned.
    int StageCount(int ThemaIdx) override
    {
        StagePanelManager* panel = m_StagePanel.Get(UIType::MenuUIType, "StageMask");
        // Only once it has been built for this theme (a stage started by --stage never opened it).
        return panel != nullptr && panel->iThemaIdx() == ThemaIdx && panel->StageIdxLength() > 0
                   ? panel->StageIdxLength()
                   : -1;
    }
    // The three names come from the caller and may change between stages, which the refs notice by
    // themselves. Parts that are not found are skipped one by one.
    void OnBallUIUnAtive(const std::string& angleUI, const std::string& textUI,
                         const std::string& powerUI) override
    {
        if (StageContext::UIRegistry() == nullptr)
        {
            return;
        }
        if (UIManager* angle = m_Angle.Get(UIType::BallUIType, angleUI))
        {
            angle->Show(false);
        }
        if (UIManager* text = m_Text.Get(UIType::BallUIType, textUI))
        {
            text->Show(false);
        }
        if (PowerArrowUI* power = m_Power.Get(UIType::BallUIType, powerUI))
        {
            // The power strength is ended before the arrow is hidden, so the next aim does not
            // begin with one still running.
            power->OnEndPowerStrength();
            power->Show(false);
        }
    }
    void OnInGameUIAtive(bool bAtive) override
    {
        if (UIFindManager* ui = StageContext::UIRegistry())
        {
            ui->OnInGameUIAtive(bAtive);
        }
    }

  private:
    UIPartRef<StagePanelManager> m_StagePanel;
    UIPartRef<UIManager> m_Angle;
    UIPartRef<UIManager> m_Text;
    UIPartRef<PowerArrowUI> m_Power;
};

// Unlike the other hosts this one keeps state, the four refs, which look their parts up again
// after a scene change.
StageLoadHost g_LoadHost;
// In place from the start rather than at Fill: scenes a test builds by hand load stages too.
[[maybe_unused]] const bool g_bLoadHostInPlace = []
{
    // Runs during static initialisation. Objects in one source file are built from top to bottom,
    // so this has to stay below g_LoadHost for the host to be built before its address is handed
    // out.
    ObjectLoadHost::SetCurrent(&g_LoadHost);
    return true;
}();
} // namespace

StageContext& StageContext::Current()
{
    // Built at the first call and shared by the whole program; it starts without UI parts until
    // Fill runs.
    static StageContext context;
    return context;
}

// This and the accessors below read the static pointer afresh, so they follow a scene change
// without a new Fill. Each can return null, and the result should not be kept across scenes.
GameProcess* StageContext::Process()
{
    return GameProcess::m_lGameProcess;
}
lGameProcessData* StageContext::ProcessData()
{
    return lGameProcessData::m_lGameProcessData;
}
lPlayerManager* StageContext::Player()
{
    return PlayerManager::instacne;
}
ObjectfindManager* StageContext::Registry()
{
    return ObjectfindManager::instance;
}
ObjectCollsionManager* StageContext::Contacts()
{
    return ObjectCollsionManager::instance;
}
ObjectPool* StageContext::Pool()
{
    return ObjectPool::Instance;
}
ItemObjectPool* StageContext::ItemPool()
{
    return ItemObjectPool::Instance;
}
UIFindManager* StageContext::UIRegistry()
{
    return UIFindManager::instance;
}
UIAtiveManager* StageContext::UIActive()
{
    return UIAtiveManager::Instance;
}
AdManager::AdManagerClass* StageContext::Ads()
{
    return AdManager::AdManagerClass::instacne;
}
SoundManager* StageContext::Sound()
{
    return SoundManager::Instance;
}
PetManager* StageContext::Pets()
{
    return PetManager::instance;
}
// Fill does not ask for this manager, nor for ProcessData, Camera or Solution, so a scene can
// count as filled while these are null.
GPGSManager* StageContext::Games()
{
    return GPGSManager::instance;
}
CameraManager* StageContext::Camera()
{
    return CameraManager::instance;
}
SolutionShow* StageContext::Solution()
{
    return SolutionShow::Instance;
}

// The loader is reached through the process, so it is null both without a process and with a
// process that has no loader set.
ObjectLoadManager* StageContext::Loader()
{
    return Process() != nullptr ? Process()->objectLoadManager() : nullptr;
}

SuccessManager* StageContext::Success()
{
    return Process() != nullptr ? Process()->successManager() : nullptr;
}

// Null stands for a missing registry as well as for a name the registry does not find in the
// group.
UIManager* StageContext::UI(UIType group, std::string_view name)
{
    return UIRegistry() != nullptr ? UIRegistry()->OnFindUIObject(group, name) : nullptr;
}

// The UI registry is itself the touch gate, handed out under its interface type.
lTouchInputGate* StageContext::TouchGate()
{
    return UIRegistry();
}

// From here on the accessors read handles stored by Fill: null before Fill, after Clear, when the
// part was missing, and once the part itself is gone.
lAngleArrowUI* StageContext::AngleArrow() const
{
    return m_AngleArrow.Get();
}

lPowerArrowUI* StageContext::PowerArrow() const
{
    return m_PowerArrow.Get();
}

lTouchBallStrenth* StageContext::TouchCenter() const
{
    return m_TouchCenter.Get();
}

lBallCountUI* StageContext::BallCount() const
{
    return m_BallCount.Get();
}

lAimReadoutUI* StageContext::AimReadout() const
{
    return m_AimReadout.Get();
}

lUseItemWindow* StageContext::ItemWindow() const
{
    return m_ItemWindow.Get();
}

PauseWindowUI* StageContext::PauseWindow() const
{
    return m_PauseWindow.Get();
}

MapThemaManager* StageContext::ThemaMap() const
{
    return m_ThemaMap.Get();
}

UIManager* StageContext::StagePanel() const
{
    return m_StagePanel.Get();
}

StagePanelManager* StageContext::StageMask() const
{
    return m_StageMask.Get();
}

// Notes the gap and carries on, so a single Fill lists all the missing parts it comes across.
// m_SceneName must already be set, as it begins the log line.
template <class T> void StageContext::Need(T* part, const char* field)
{
    if (part == nullptr)
    {
        m_Missing.emplace_back(field);
        Debug::LogError(m_SceneName + ": " + field + " is missing");
    }
}

// A part of the wrong type counts as missing too. The entry holds the field and the name asked
// for, for example PauseWindowUI followed by its name in quotes, and the handle returned is then
// empty.
template <class T> Handle<T> StageContext::NeedUI(UIType group, const std::string& name, const char* field)
{
    T* part = dynamic_cast<T*>(UI(group, name));
    if (part == nullptr)
    {
        m_Missing.push_back(std::string(field) + " \"" + name + "\"");
        Debug::LogError(m_SceneName + ": " + field + " \"" + name + "\" is missing");
    }
    return Handle<T>(part);
}

// True only when nothing was missing. On false the parts that were found stay usable and the hosts
// stay set, so a partly built scene can still run with null checks.
bool StageContext::Fill(std::string_view sceneName)
{
    // Has to come first: entries left in m_Missing from an earlier scene would make this one fail
    // as well.
    Clear();
    m_SceneName = sceneName;
    BuffItemHost::SetCurrent(&g_BuffHost);
    PetHost::SetCurrent(&g_PetHost);
    GameUIHost::SetCurrent(&g_GameUIHost);
    // After an advertisement the launch input comes back through the player's input.
    if (Ads() != nullptr)
    {
        // The callback captures nothing and asks for the player when it runs, so it still works if
        // the scene was replaced while the advertisement was showing.
        Ads()->SetInputRestart(
            []
            {
                lPlayerManager* player = StageContext::Player();
                if (player != nullptr && player->lPlayerInputManager() != nullptr)
                {
                    player->lPlayerInputManager()->OnReStartInputKey();
                }
            });
    }
    Need(Process(), "GameProcess");
    Need(Player(), "PlayerManager");
    Need(Registry(), "ObjectfindManager");
    Need(Contacts(), "ObjectCollsionManager");
    Need(Pool(), "ObjectPool");
    Need(ItemPool(), "ItemObjectPool");
    Need(UIRegistry(), "UIFindManager");
    Need(UIActive(), "UIAtiveManager");
    Need(Ads(), "AdManagerClass");
    Need(Sound(), "SoundManager");
    Need(Pets(), "PetManager");
    // Checked only with a process present, so a missing process is reported once and not again for
    // each part reached through it.
    if (Process() != nullptr)
    {
        Need(Loader(), "GameProcess.m_ObjectLoadManager");
        Need(Success(), "GameProcess.m_SuccessManager");
    }
    if (ObjectLoadManager* loader = Loader())
    {
        Need(loader->m_PlayerManager.Get(), "ObjectLoadManager.m_PlayerManager");
        Need(loader->m_Parent.Get(), "ObjectLoadManager.m_Parent");
    }
    const PlayerInputManager* input = nullptr;
    if (Player() != nullptr)
    {
        Need(Player()->lPlayerBallManager(), "PlayerManager.PlayerBallManager");
        Need(Player()->lPlayerInputManager(), "PlayerManager.PlayerInputManager");
        Need(Player()->lPlayerLoadManager(), "PlayerManager.PlayerLoadManager");
        // The names of the aiming parts are fields of the concrete PlayerInputManager, not of the
        // interface. With another kind of input the cast gives null and the four lookups below are
        // skipped without an entry in m_Missing.
        input = dynamic_cast<const PlayerInputManager*>(Player()->lPlayerInputManager());
    }
    if (input != nullptr && UIRegistry() != nullptr)
    {
        m_AngleArrow = NeedUI<AngleArrowUI>(UIType::BallUIType, input->m_BallAngleUI, "AngleArrowUI");
        m_PowerArrow = NeedUI<PowerArrowUI>(UIType::BallUIType, input->m_BallPowerUI, "PowerArrowUI");
        m_TouchCenter =
            NeedUI<TouchBallStrenth>(UIType::BallUIType, input->m_TouchCenter, "TouchBallStrenth");
        m_BallCount = NeedUI<BallCountUI>(UIType::InGameWindowUIType, input->m_BallCount, "BallCountUI");
    }
    if (UIRegistry() != nullptr)
    {
        // These parts have fixed names, so they need only the registry and are looked up even when
        // there is no player.
        m_AimReadout =
            NeedUI<AimReadoutUI>(UIType::BallUIType, std::string(AimReadoutUI::kName), "AimReadoutUI");
        m_ItemWindow = NeedUI<UseItemWindow>(UIType::InGameWindowUIType,
                                             std::string(UIFindManager::ItemButton), "UseItemWindow");
        m_PauseWindow = NeedUI<PauseWindowUI>(UIType::InGameWindowUIType, std::string(PauseWindowUI::kName),
                                              "PauseWindowUI");
        m_ThemaMap = NeedUI<MapThemaManager>(UIType::MenuUIType, MapThemaManager::kName, "MapThemaManager");
        m_StagePanel = NeedUI<UIManager>(UIType::StageUIType, "StagePanel", "UIManager");
        m_StageMask = NeedUI<StagePanelManager>(UIType::MenuUIType, "StageMask", "StagePanelManager");
    }
    if (Process() != nullptr && UIRegistry() != nullptr)
    {
        // The windows the process opens by name.
        NeedUI<UIManager>(UIType::InGameWindowUIType, Process()->m_SuccessWindowName,
                          "GameProcess.m_SuccessWindowName");
        NeedUI<UIManager>(UIType::InGameWindowUIType, Process()->m_ContinueWindowName,
                          "GameProcess.m_ContinueWindowName");
        NeedUI<UIManager>(UIType::InGameWindowUIType, Process()->m_FailWindowName,
                          "GameProcess.m_FailWindowName");
    }
    // The only place that can set the flag to true, after all the checks have had their chance to
    // add to m_Missing.
    m_bFilled = m_Missing.empty();
    return m_bFilled;
}

// Forgets the scene name, the gaps and the UI handles. The hosts and the advertisement callback
// stay in place, as they look up what they need when called.
void StageContext::Clear()
{
    m_SceneName.clear();
    m_Missing.clear();
    m_bFilled = false;
    m_AngleArrow.Reset();
    m_PowerArrow.Reset();
    m_TouchCenter.Reset();
    m_BallCount.Reset();
    m_AimReadout.Reset();
    m_ItemWindow.Reset();
    m_PauseWindow.Reset();
    m_ThemaMap.Reset();
    m_StagePanel.Reset();
    m_StageMask.Reset();
}
