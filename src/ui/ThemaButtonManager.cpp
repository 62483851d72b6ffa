/*
 * Decides whether a theme's button can be used and carries a click through to the stage screen.
 * OnInitThemaButton has to run first: it stores the index and the stage panel's manager, loads the
 * stage texts and opens the button if both the progress and the texts allow it. OnRenewThemaButton
 * takes that decision again from the texts already loaded, so a theme unlocked later opens without
 * reading files. Both use ShowOpen, which hooks the click, and OnCaculationSumStar, which reads
 * the stars from the save data. OnbuttonClick hands the texts to the stage panel's manager and
 * then puts the menu windows away.
 */
#include "ui/ThemaButtonManager.h"

#include "data/PlayerSaveData.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/PlayerManager.h"
#include "pets/PetManager.h"
#include "ui/StagePanelManager.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"

TS_REGISTER(ThemaButtonManager, ButtonManager,
            [](TypeBuilder<ThemaButtonManager>& t)
            {
                t.Field("m_ThemaType", &ThemaButtonManager::m_ThemaType)
                    .Field("m_UnLockSprite", &ThemaButtonManager::m_UnLockSprite)
                    .Field("m_LimitThema", &ThemaButtonManager::m_LimitThema)
                    .Field("m_SumStarWindowObject", &ThemaButtonManager::m_SumStarWindowObject)
                    .Field("m_LockObject", &ThemaButtonManager::m_LockObject)
                    .Field("m_StagePanel", &ThemaButtonManager::m_StagePanel)
                    .Field("m_ThemaParentObject", &ThemaButtonManager::m_ThemaParentObject)
                    .Operation("OnbuttonClick", &ThemaButtonManager::OnbuttonClick);
            })

namespace
{
// Null while there is no player, so callers test the result before using it.
lPlayerLoadManager* Progress()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerLoadManager() : nullptr;
}
} // namespace

void ThemaButtonManager::OnInitThemaButton(StagePanelManager* obj, int Idx)
{
    m_ThemaIdx = Idx;
    m_StagePanelManager = obj;
    m_ButtonImg = GetNode()->GetComponent<UIImage>();
    // The text sits on the second child, so two children are needed; with fewer, m_SumStarText
    // stays null and the total is not written.
    if (m_SumStarWindowObject != nullptr && m_SumStarWindowObject->ChildCount() > 1)
    {
        m_SumStarText = m_SumStarWindowObject->Child(1)->GetComponent<UIText>();
    }
    // Leaves before any text is loaded or click handler added; OnRenewThemaButton turns this type
    // away as well.
    if (m_ThemaType == ThemaType::CloseThema)
    {
        if (m_ButtonImg != nullptr && !m_LimitThema.empty())
        {
            m_ButtonImg->SetSprite(m_LimitThema);
        }
        return;
    }
    const std::string folder = "Data/Stage" + std::to_string(Idx);
    // Emptied first, so that a repeated call does not append the same stages twice.
    m_StageTextAsset.clear();
    for (const std::string& name : Resources::ListFolder(folder, {".json"}))
    {
        // A text that cannot be loaded is left out and also lowers the star maximum: three files
        // with one failing give two stages and a maximum of 6.
        if (auto text = Resources::LoadText(name))
        {
            m_StageTextAsset.push_back(std::move(*text));
        }
    }
    if (m_StageTextAsset.empty())
    {
        Debug::LogWarning("theme " + std::to_string(Idx) + ": no stage texts in " + folder +
                          "; its button stays closed");
    }
    lPlayerLoadManager* progress = Progress();
    if (progress != nullptr && progress->OnThemaUnLock(Idx) && !m_StageTextAsset.empty())
    {
        ShowOpen();
        OnCaculationSumStar();
    }
    else
    {
        m_bUnlock = false; // the authored locked look stays
    }
}

void ThemaButtonManager::ShowOpen()
{
    if (m_SumStarWindowObject != nullptr)
    {
        m_SumStarWindowObject->SetActive(true);
    }
    if (m_LockObject != nullptr)
    {
        m_LockObject->SetActive(false);
    }
    if (m_ButtonImg != nullptr && !m_UnLockSprite.empty())
    {
        m_ButtonImg->SetSprite(m_UnLockSprite);
    }
    m_bUnlock = true;
    // Guards against a second handler, which would run OnbuttonClick twice per click.
    // OnRenewThemaButton reads the same flag to tell whether the button has been opened yet.
    if (!m_bButtonInit)
    {
        m_bButtonInit = true;
        if (auto* button = GetNode()->GetComponent<UIButton>())
        {
            button->OnClick().Add(this, &ThemaButtonManager::OnbuttonClick);
        }
    }
}

void ThemaButtonManager::OnCaculationSumStar()
{
    lPlayerLoadManager* progress = Progress();
    if (progress == nullptr)
    {
        return;
    }
    // Three stars per stage: 20 stages with 57 stars show "57/60", and the pet is loaded only at
    // 60. The test for c > 0 matters because without stages 0 would equal 3 * 0 and count as
    // complete.
    const int c = iStageCount();
    const int sum = progress->SaveData().OnGetThemaSumStar(m_ThemaIdx, c);
    if (m_SumStarText != nullptr)
    {
        m_SumStarText->SetText(std::to_string(sum) + "/" + std::to_string(3 * c));
    }
    // Ownership of the pets follows from the saved stars, so it is counted again every time.
    if (c > 0 && sum == 3 * c && StageContext::Pets() != nullptr)
    {
        StageContext::Pets()->OnLoadPet(m_ThemaIdx);
    }
}

void ThemaButtonManager::OnRenewThemaButton()
{
    if (m_ThemaType == ThemaType::CloseThema)
    {
        return;
    }
    lPlayerLoadManager* progress = Progress();
    if (progress == nullptr || !progress->OnThemaUnLock(m_ThemaIdx) || m_StageTextAsset.empty())
    {
        return;
    }
    if (!m_bButtonInit)
    {
        ShowOpen();
        OnCaculationSumStar();
    }
    OnCaculationSumStar();
}

void ThemaButtonManager::OnbuttonClick()
{
    if (m_StagePanel != nullptr)
    {
        m_StagePanel->SetActive(true);
    }
    if (m_StagePanelManager != nullptr)
    {
        // The same theme opened again only renews its buttons; anything else builds the panel anew.
        if (!bEnableInitStage && m_StagePanelManager->iThemaIdx() == m_ThemaIdx)
        {
            m_StagePanelManager->OnRenewStageButton(true);
        }
        else
        {
            m_StagePanelManager->OnInitStage(m_StageTextAsset, m_ThemaIdx);
        }
    }
    if (m_ThemaParentObject != nullptr)
    {
        m_ThemaParentObject->SetActive(false);
    }
    // Cleared after the branch above has read it. Later clicks renew the buttons as long as the
    // panel's manager still reports this theme's index; if it reports another one, the panel is
    // built again.
    bEnableInitStage = false;
    OnMenuUIDisalbe();
}

void ThemaButtonManager::OnMenuUIDisalbe()
{
    UIFindManager* ui = StageContext::UIRegistry();
    if (ui == nullptr)
    {
        return;
    }
    // Closed through its own operation, looked up by name, so the window's class need not be known
    // here.
    if (UIManager* option = ui->OnFindUIObject(UIType::MenuUIType, m_OptionName))
    {
        if (option->HasOperation("OnOptionBack"))
        {
            option->CallOperation("OnOptionBack");
        }
    }
    // Both names are tried in both groups, four lookups in all; a pair that is not registered
    // gives null and is passed over.
    for (const std::string& name : {m_ShopWindowName, m_InAppWindow})
    {
        // The shop goes by the menu group, the purchase window by the window group.
        for (UIType group : {UIType::WindowUIType, UIType::MenuUIType})
        {
            if (UIManager* window = ui->OnFindUIObject(group, name))
            {
                window->Show(false);
            }
        }
    }
}

const std::string& ThemaButtonManager::SumStarText() const
{
    // Static, because the method returns a reference and a local string would be gone by then.
    static const std::string none;
    return m_SumStarText != nullptr ? m_SumStarText->Text() : none;
}
