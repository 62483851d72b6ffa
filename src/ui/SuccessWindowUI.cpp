/*
 * Rates a cleared stage, pays for it and decides where the player goes next. Opening the window
 * counts the balls left, shows the gold and starts the entrance animation, but the gold is paid
 * later, on leaving or after a video. The three leaving buttons pass through
 * OnPlayerHasSumThemaStar, which closes the window, settles the reward and may hand over to the
 * pet event instead of the button's own action. m_bEnableRewardGold carries over whether leaving
 * still has to pay.
 */
#include "ui/SuccessWindowUI.h"

#include "data/PlayerSaveData.h"
#include "engine/AudioSource.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "pets/PetManager.h"
#include "services/AdManagerClass.h"
#include "services/SoundManager.h"
#include "ui/SucessWindowAni.h"
#include "ui/ThemaButtonManager.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerResource.h"

TS_REGISTER(SuccessWindowUI, UIManager,
            [](TypeBuilder<SuccessWindowUI>& t)
            {
                t.Field("m_SuccessWindowButton", &SuccessWindowUI::m_SuccessWindowButton)
                    .Field("m_ScoreImg", &SuccessWindowUI::m_ScoreImg)
                    .Field("m_iLimitThema", &SuccessWindowUI::m_iLimitThema)
                    .Operation("OnSucceessWindowOpen", &SuccessWindowUI::OnSucceessWindowOpen)
                    .Operation("OnGotoNextStage", &SuccessWindowUI::OnGotoNextStage)
                    .Operation("OnGameReStart", &SuccessWindowUI::OnGameReStart)
                    .Operation("GotoMenu", &SuccessWindowUI::GotoMenu)
                    .Operation("OnShowReelAd", &SuccessWindowUI::OnShowReelAd);
            })

namespace
{
// Null while there is no player, so callers test the result before they touch the record.
lPlayerLoadManager* Progress()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerLoadManager() : nullptr;
}
} // namespace

void SuccessWindowUI::OnInitUI()
{
    m_strUIName = std::string(kName);
    m_UIType = UIType::InGameWindowUIType;
    m_SucessWindowAni = GetNode()->GetComponent<SucessWindowAni>();
    if (m_SucessWindowAni != nullptr)
    {
        m_SucessWindowAni->OnInitSucessWindowValue();
    }
    using Handler = void (SuccessWindowUI::*)();
    // Handlers are matched to buttons by position, so this order has to follow
    // m_SuccessWindowButton. Empty slots are skipped without shifting the rest, and entries after
    // the fourth get no handler.
    const Handler handlers[] = {&SuccessWindowUI::OnGotoNextStage, &SuccessWindowUI::OnGameReStart,
                                &SuccessWindowUI::GotoMenu, &SuccessWindowUI::OnShowReelAd};
    for (size_t i = 0; i < m_SuccessWindowButton.size() && i < 4; ++i)
    {
        if (UIButton* button = m_SuccessWindowButton[i])
        {
            if (StageContext::UIRegistry() != nullptr)
            {
                StageContext::UIRegistry()->OnAddClickSound(button);
            }
            button->OnClick().Add(this, handlers[i]);
        }
    }
    if (StageContext::Pets() != nullptr)
    {
        // The cast picks the overload without arguments, which is what the delegate's signature
        // takes.
        m_OnSuccessButtonClick.Add(StageContext::Pets(),
                                   static_cast<void (PetManager::*)()>(&PetManager::OnPetRewardEvent));
    }
    m_SuccessSound = GetNode()->GetComponent<AudioSource>();
    if (m_SuccessSound != nullptr && StageContext::Sound() != nullptr)
    {
        StageContext::Sound()->OnAddSoundList(m_SuccessSound);
    }
}

void SuccessWindowUI::OnEnable()
{
    if (StageContext::UIActive() != nullptr)
    {
        StageContext::UIActive()->OnInitUIObjectList(GetNode());
    }
}

// A missing registry or list counts as 0 balls, which still rates as one star and 1 gold.
int SuccessWindowUI::BallsLeft() const
{
    auto* balls =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetBallObjects() : nullptr;
    return balls != nullptr ? static_cast<int>(balls->size()) : 0;
}

void SuccessWindowUI::OnSucceessWindowOpen()
{
    Show(true);
    // With 2 balls left, GoldFor gives 3, so the picture is "ScoreNumber/3", and StarsFor gives 2
    // stars for the score and the animation.
    const int n = BallsLeft();
    if (m_ScoreImg != nullptr)
    {
        m_ScoreImg->SetSprite(m_NumberPath + std::to_string(GoldFor(n)));
    }
    m_StarIdx = StarsFor(n);
    if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerResource() != nullptr)
    {
        StageContext::Player()->lPlayerResource()->OnCaculationScore(n, m_StarIdx);
    }
    if (m_SucessWindowAni != nullptr)
    {
        m_SucessWindowAni->OnSuccessWindowAniStart(m_StarIdx);
    }
    if (m_SuccessSound != nullptr)
    {
        m_SuccessSound->Play();
    }
}

// Muti scales the gold only, not the stars: 2 balls left and a Muti of 2 add 6 gold and record 2
// stars. It has to run before another stage is loaded, because the count comes from the live ball
// list.
void SuccessWindowUI::OnAddPlayerGold(int Muti)
{
    // Counted again here: the balls still in the stage are those of the clear.
    const int n = BallsLeft();
    if (StageContext::Player() == nullptr)
    {
        return;
    }
    if (auto* resource = StageContext::Player()->lPlayerResource())
    {
        resource->OnAddGold(Muti * GoldFor(n));
    }
    if (auto* progress = StageContext::Player()->lPlayerLoadManager())
    {
        progress->OnPlayerJsonDataSave(StarsFor(n));
    }
}

void SuccessWindowUI::OnGetGameClearRewardGold()
{
    // The reward and the record are made when the player leaves the window, unless a video paid.
    if (m_bEnableRewardGold)
    {
        OnAddPlayerGold(1);
    }
    else
    {
        // A video has paid and recorded this clear already, so this leave pays nothing and only
        // arms the flag again for the next clear.
        m_bEnableRewardGold = true;
    }
}

void SuccessWindowUI::OnShowReelAd()
{
    AdManager::AdManagerClass* ads = StageContext::Ads();
    if (ads == nullptr || !ads->OnAdShow(Advertising::AdType::ReelRewardVideo))
    {
        return; // no video now: the window stays as it is
    }
    // The result arrives later, when the window may be gone. The handle then yields null and the
    // callback does nothing, where a captured this would dangle.
    ads->SetSuccessAd(
        [handle = Handle<SuccessWindowUI>(this)](bool ok)
        {
            if (SuccessWindowUI* window = handle.Get())
            {
                window->OnGetGoldAboutAdVideoReward(ok);
            }
        });
}

void SuccessWindowUI::OnGetGoldAboutAdVideoReward(bool bSuccessAdReward)
{
    // A failed video leaves the flag up, so the single reward is still paid on leaving.
    if (!bSuccessAdReward)
    {
        return;
    }
    OnAddPlayerGold(2);
    m_bEnableRewardGold = false;
}

// The window is reset and hidden first, then the reward is settled, and only then is the pet event
// considered. Each early false sends the caller on to its own action, with the reward already
// dealt with.
bool SuccessWindowUI::OnPlayerHasSumThemaStar()
{
    if (m_SucessWindowAni != nullptr)
    {
        m_SucessWindowAni->OnSuccessWindowInit();
    }
    Show(false);
    // Settled before the theme's star total is read below, so that the stars of this clear can
    // count towards it.
    OnGetGameClearRewardGold();
    // The pets own the reward event; with none bound there is nothing to hand over to, and the
    // button goes on with its own action rather than leave the player on an empty screen.
    GameProcess* process = StageContext::Process();
    lPlayerLoadManager* progress = Progress();
    if (!m_OnSuccessButtonClick.HasTargets() || process == nullptr || progress == nullptr ||
        StageContext::UIRegistry() == nullptr)
    {
        return false;
    }
    // A theme whose pet is owned already goes on as usual.
    if (StageContext::Pets() != nullptr && !StageContext::Pets()->OnEnableHasPet())
    {
        return false;
    }
    const int thema = process->StageInStage().iThema;
    // The theme's button is looked up by name, "Thema0" for theme 0, because it knows how many
    // stages the theme has. An object of another type makes the cast null and ends as a count of
    // 0.
    auto* button = dynamic_cast<ThemaButtonManager*>(
        StageContext::UIRegistry()->OnFindUIObject(UIType::MenuUIType, strThema + std::to_string(thema)));
    const int c = button != nullptr ? button->iStageCount() : 0;
    // Full marks are three stars a stage, so 54 stages need 162. The test for 0 matters: the
    // threshold would be 0 as well, and an unknown theme would pass as complete.
    if (c == 0 || progress->SaveData().OnGetThemaSumStar(thema, c) < 3 * c)
    {
        return false;
    }
    m_OnSuccessButtonClick.Invoke();
    return true;
}

void SuccessWindowUI::OnDataSave()
{
    if (GameProcess* process = StageContext::Process())
    {
        // The stage is changed on a local copy, so it has to be stored back for the load that
        // follows to see it.
        StageStuct stage = process->StageInStage();
        stage.OnAddStageIdx(0, 1);
        process->SetStageInStage(stage);
    }
}

void SuccessWindowUI::OnGotoNextStage()
{
    if (OnPlayerHasSumThemaStar())
    {
        return;
    }
    GameProcess* process = StageContext::Process();
    if (process == nullptr || process->objectLoadManager() == nullptr)
    {
        return;
    }
    // Advances the stored stage first, then loads whatever it now names; a false from the load is
    // taken as the end of the theme.
    OnDataSave();
    const StageStuct stage = process->StageInStage();
    if (process->objectLoadManager()->OnLoadStageObject(stage.iThema, stage.iStageInStage))
    {
        return;
    }
    // The theme has no further stage: the next theme opens, and back to the theme map.
    lPlayerLoadManager* progress = Progress();
    if (progress != nullptr)
    {
        JsonDataType::PlayerSaveData& record = progress->SaveData();
        // Only finishing the newest open theme opens another, so replaying an older one changes
        // nothing. With the default limit of 2, a record of 1 rises to 2 after theme 1, and theme
        // 2 opens no further one.
        if (record.HadThema() == stage.iThema && stage.iThema < m_iLimitThema)
        {
            record.SetHadThema(record.HadThema() + 1);
        }
    }
    UIFindManager* ui = StageContext::UIRegistry();
    if (ui != nullptr)
    {
        // Renewed after the record has changed, so the map's buttons can take in a theme opened
        // just above.
        if (UIManager* map = ui->OnFindUIObject(UIType::MenuUIType, m_ThemaKey))
        {
            map->CallOperation("OnRenewThemaButton");
        }
    }
    process->OnMenuReturn(true, true);
    if (ui != nullptr)
    {
        if (UIManager* review = ui->OnFindUIObject(UIType::WindowUIType, "ReviewWindow"))
        {
            review->CallOperation("OnAtiveReviewWindow");
        }
    }
    // Saved after the step above, so a newly opened theme is part of what is written.
    if (progress != nullptr)
    {
        progress->OnFileSave();
    }
}

void SuccessWindowUI::OnGameReStart()
{
    if (lPlayerLoadManager* progress = Progress())
    {
        progress->OnFileSave();
    }
    if (OnPlayerHasSumThemaStar())
    {
        return;
    }
    GameProcess* process = StageContext::Process();
    if (process != nullptr && process->objectLoadManager() != nullptr)
    {
        // The stored stage is not advanced on this path, so the same theme and stage load again.
        const StageStuct stage = process->StageInStage();
        process->objectLoadManager()->OnLoadStageObject(stage.iThema, stage.iStageInStage);
    }
}

void SuccessWindowUI::GotoMenu()
{
    lPlayerLoadManager* progress = Progress();
    if (progress != nullptr)
    {
        progress->OnFileSave();
    }
    if (OnPlayerHasSumThemaStar())
    {
        return;
    }
    GameProcess* process = StageContext::Process();
    if (process == nullptr)
    {
        return;
    }
    const StageStuct stage = process->StageInStage();
    // The last of the three pages' stages also opens the next theme on this path.
    if (progress != nullptr && stage.iStageInStage == 53 && progress->SaveData().HadThema() == stage.iThema)
    {
        progress->SaveData().SetHadThema(stage.iThema + 1);
    }
    process->OnMenuReturn(false, false);
}
