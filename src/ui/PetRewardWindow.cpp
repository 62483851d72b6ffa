/*
 * Fills and shows the pet window for one theme's pet. OnInitUIText picks the sprites by index,
 * compares the theme's collected stars with the number required, and uncovers the picture by that
 * share, or wholly if the pet is owned. It also stores whether closing should lead on to the shop;
 * OnReturn hides the window and OnExitPetWindow then acts on that flag. The same window serves
 * every pet, so each opening must set again whatever an earlier one may have changed.
 */
#include "ui/PetRewardWindow.h"

#include "data/PlayerSaveData.h"
#include "engine/Language.h"
#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "pets/PetManager.h"
#include "ui/ItemShopWindow.h"
#include "ui/TabButton.h"
#include "ui/ThemaButtonManager.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"

#include <algorithm>

TS_REGISTER(PetRewardWindow, UIManager,
            [](TypeBuilder<PetRewardWindow>& t)
            {
                t.Field("m_ReturnButton", &PetRewardWindow::m_ReturnButton)
                    .Field("m_RewardillustImg", &PetRewardWindow::m_RewardillustImg)
                    .Field("m_RewardMosaicillustImg", &PetRewardWindow::m_RewardMosaicillustImg)
                    .Field("m_StarCollectionObject", &PetRewardWindow::m_StarCollectionObject)
                    .Field("m_PetSciptText", &PetRewardWindow::m_PetSciptText)
                    .Field("m_PetName", &PetRewardWindow::m_PetName)
                    .Field("m_PetUnLockCondition", &PetRewardWindow::m_PetUnLockCondition)
                    .Field("m_StarText", &PetRewardWindow::m_StarText)
                    .Field("m_ItemShopWindow", &PetRewardWindow::m_ItemShopWindow)
                    .Field("m_TabButton", &PetRewardWindow::m_TabButton)
                    .Operation("ShopAtive", &PetRewardWindow::ShopAtive);
            })

int PetRewardWindow::RequiredStars(int stageCount)
{
    return std::max(3 * stageCount, kMinimumStars);
}

void PetRewardWindow::OnInitUI()
{
    NameAfterNode(UIType::WindowUIType);
    if (m_PetSciptText != nullptr)
    {
        // Keeps the size set in the scene, since OnInitUIText overwrites the text's own size for
        // Vietnamese and needs this one for the other languages.
        m_fScriptFontSize = m_PetSciptText->m_fFontSize;
    }
    if (m_ReturnButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_ReturnButton);
        }
        m_ReturnButton->OnClick().Add(this, &PetRewardWindow::OnReturn);
    }
}

void PetRewardWindow::OnReturn()
{
    // Hidden first, so the shop opens after this window has gone.
    Show(false);
    OnExitPetWindow();
}

void PetRewardWindow::OnInitUIText(int Idx, const std::string& PetName, const std::string& UnLockCondition,
                                   const std::string& PetScipts, bool bGotoShop)
{
    Show(true);
    // Sprite names are built once per index and kept. Index 3 gives "Pet3illust" and
    // "Pet3illustmosaic", loaded from Sprites/Pet/.
    if (m_IllustSprite.count(Idx) == 0 || m_MosaicillustSprite.count(Idx) == 0)
    {
        m_IllustSprite[Idx] = "Pet" + std::to_string(Idx) + "illust";
        m_MosaicillustSprite[Idx] = "Pet" + std::to_string(Idx) + "illustmosaic";
    }
    if (m_RewardillustImg != nullptr)
    {
        m_RewardillustImg->SetSprite("Sprites/Pet/" + m_IllustSprite[Idx]);
    }
    if (m_RewardMosaicillustImg != nullptr)
    {
        m_RewardMosaicillustImg->SetSprite("Sprites/Pet/" + m_MosaicillustSprite[Idx]);
    }

    // The stage count comes from the menu's theme button, found as "Thema3" for index 3. If it
    // isn't found the count stays 0 and the requirement falls back to the minimum.
    int stages = 0;
    if (StageContext::UIRegistry() != nullptr)
    {
        if (auto* thema = dynamic_cast<ThemaButtonManager*>(StageContext::UIRegistry()->OnFindUIObject(
                UIType::MenuUIType, "Thema" + std::to_string(Idx))))
        {
            stages = thema->iStageCount();
        }
    }
    lPlayerLoadManager* progress =
        StageContext::Player() != nullptr ? StageContext::Player()->lPlayerLoadManager() : nullptr;
    const int stars = progress != nullptr ? progress->SaveData().OnGetThemaSumStar(Idx, stages) : 0;
    const int required = RequiredStars(stages);
    // An earned pet shows whole even on a theme shorter than the stars asked for.
    const bool owned =
        StageContext::Pets() != nullptr && StageContext::Pets()->OnHasPet(static_cast<PetType>(Idx));
    // With 81 stars in a 40-stage theme the share is 81 / 162 = 0.5, so half the picture is
    // filled. The casts matter: integer division would give 0 for every share below one.
    const float share = owned ? 1.0f : static_cast<float>(stars) / static_cast<float>(required);
    if (share >= 1.0f)
    {
        if (m_RewardillustImg != nullptr)
        {
            // Full colour and fill are set explicitly, because the pet shown before may have left
            // the picture dimmed and partly filled.
            m_RewardillustImg->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
            m_RewardillustImg->SetFillAmount(1.0f);
        }
        if (m_StarCollectionObject != nullptr)
        {
            m_StarCollectionObject->SetActive(false);
        }
    }
    else
    {
        if (m_StarCollectionObject != nullptr)
        {
            // The counter is switched on again here, since an earlier complete pet may have hidden
            // it.
            m_StarCollectionObject->SetActive(true);
        }
        if (m_StarText != nullptr)
        {
            m_StarText->SetText(std::to_string(stars) + " / " + std::to_string(required));
        }
        if (m_RewardillustImg != nullptr)
        {
            m_RewardillustImg->SetColor(Color{0.38f, 0.38f, 0.38f, 1.0f});
            m_RewardillustImg->SetFillAmount(share);
        }
    }
    if (m_PetSciptText != nullptr)
    {
        // Vietnamese descriptions run longer.
        m_PetSciptText->m_fFontSize = DeviceLanguage() == Language::Vietnamese ? 50.0f : m_fScriptFontSize;
        m_PetSciptText->SetText(PetScipts);
    }
    if (m_PetName != nullptr)
    {
        m_PetName->SetText(PetName);
    }
    if (m_PetUnLockCondition != nullptr)
    {
        m_PetUnLockCondition->SetText(UnLockCondition);
    }
    // Read only when the window closes, so it must hold the choice of the latest opening.
    m_bGotoShop = bGotoShop;
}

void PetRewardWindow::OnExitPetWindow()
{
    if (m_bGotoShop)
    {
        // The shop is shown before its ball tab is selected. With the flag off, closing leads
        // nowhere further.
        ShopAtive();
        if (m_TabButton != nullptr)
        {
            m_TabButton->OnBallItemClick();
        }
    }
}

void PetRewardWindow::ShopAtive()
{
    if (m_ItemShopWindow != nullptr)
    {
        m_ItemShopWindow->Show(true);
    }
}
