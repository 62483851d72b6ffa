/*
 * Builds the list of theme buttons from the content rectangle's children and fits the strip to the
 * screen. OnInitUI fills the list and gives each button its index and the stage panel;
 * OnRenewThemaButton and Thema work on that list afterwards. OnAdjustResolution computes the
 * strip's width from the number of entries, so it needs the list filled first. CentreRow then sets
 * the grid's padding and lays the grid out again.
 */
#include "ui/MapThemaManager.h"

#include "data/PlayerSaveData.h"
#include "data/StaticData.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/WebAddress.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UIRect.h"
#include "game/PlayerManager.h"
#include "ui/StagePanelManager.h"
#include "ui/ThemaButtonManager.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"

#include <algorithm>

TS_REGISTER(MapThemaManager, UIManager,
            [](TypeBuilder<MapThemaManager>& t)
            {
                t.Field("m_ThemaTransform", &MapThemaManager::m_ThemaTransform)
                    .Field("m_ThemaMask", &MapThemaManager::m_ThemaMask)
                    .Field("m_StageInStageObject", &MapThemaManager::m_StageInStageObject)
                    .Field("m_SiteButton", &MapThemaManager::m_SiteButton)
                    .Field("m_strSiteAddress", &MapThemaManager::m_strSiteAddress)
                    .Operation("OnRenewThemaButton", &MapThemaManager::OnRenewThemaButton);
            })

void MapThemaManager::OnInitUI()
{
    // A fixed name instead of the node's: ItemShopWindow looks up this name under MenuUIType to
    // find the shop button in this tree.
    m_strUIName = kName;
    m_UIType = UIType::MenuUIType;
    // Emptied first, so that running this again doesn't list the buttons twice.
    m_ThemaButtonManager.clear();
    if (m_SiteButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_SiteButton);
        }
        m_SiteButton->OnClick().Add(this, &MapThemaManager::OnSiteButton);
    }
    if (m_ThemaTransform == nullptr)
    {
        Debug::LogError("MapThemaManager: no content rectangle for the theme buttons");
        return;
    }
    Node* content = m_ThemaTransform->GetNode();
    int themes = 0;
    for (size_t i = 0; i < content->ChildCount(); ++i)
    {
        auto* button = content->Child(i)->GetComponent<ThemaButtonManager>();
        // Null is stored too, which keeps list index and child index equal: if child 1 is no theme
        // button, child 2 is still entry 2. Users of the list must test for null.
        m_ThemaButtonManager.push_back(button);
        if (button == nullptr)
        {
            Debug::LogError("MapThemaManager: " + content->Child(i)->Name() + " is not a theme button");
            continue;
        }
        button->OnInitThemaButton(m_StageInStageObject.Get(), static_cast<int>(i));
        // Counts only open-type themes, so the total can be smaller than the list.
        themes += button->m_ThemaType == ThemaButtonManager::ThemaType::OpenThema ? 1 : 0;
    }
    // A record from a build with more themes still opens every theme there is here.
    if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerLoadManager() != nullptr)
    {
        const int had = StageContext::Player()->lPlayerLoadManager()->SaveData().HadThema();
        // Equality already warns: with 4 such themes, 3 is the highest value that passes in
        // silence.
        if (had >= themes)
        {
            Debug::LogWarning("progress: HadThema " + std::to_string(had) + " is beyond the " +
                              std::to_string(themes) + " themes there are; every theme with stages is open");
        }
    }
}

void MapThemaManager::OnAdjustResolution()
{
    if (m_ThemaTransform == nullptr)
    {
        return;
    }
    const int n = static_cast<int>(m_ThemaButtonManager.size());
    // These measures serve when the content has no grid; otherwise the grid's own replace them, so
    // the width matches what it lays out.
    Vector2 cell{700.0f, 900.0f};
    Vector2 spacing{80.0f, 0.0f};
    Vector2 padding{120.0f, 0.0f};
    if (auto* grid = m_ThemaTransform->GetNode()->GetComponent<UIGridLayout>())
    {
        cell = grid->m_vCellSize;
        spacing = grid->m_vSpacing;
        padding = grid->m_vPadding;
    }
    // Cells, the gaps between them and padding on both sides. Four entries with the fallback
    // measures give 2800 + 240 + 240 = 3280; the max keeps an empty list from subtracting a gap.
    const float width = cell.x * static_cast<float>(n) + spacing.x * static_cast<float>(std::max(0, n - 1)) +
                        2.0f * padding.x;
    m_ThemaTransform->SetSizeDelta({width, cell.y + 100.0f});
    const float ratio = StaticData::Screen.x / StaticData::Screen.y;
    float x = 0.0f;
    // A narrow range instead of an exact compare, because the quotient is a float: 1920 / 1080 is
    // about 1.778.
    if (ratio > 1.77f && ratio < 1.78f)
    {
        if (m_ThemaMask != nullptr)
        {
            m_ThemaMask->SetSizeDelta({2560.0f, 1440.0f});
        }
        // A strip narrower than the view is widened to fill it and stays at x = 0.
        if (width < 2560.0f)
        {
            m_ThemaTransform->SetSizeDelta({2560.0f, 1440.0f});
        }
        else
        {
            // A wider strip is moved right until its start meets the view's left edge: width 3280
            // gives x = 360, and with a centred pivot its left edge lies at 360 - 1640 = -1280.
            x = width * 0.5f - 1280.0f;
        }
    }
    else if (ratio > 2.0f && ratio < 2.1f)
    {
        if (width < 2960.0f)
        {
            m_ThemaTransform->SetSizeDelta({2960.0f, 1440.0f});
        }
        else
        {
            if (m_ThemaMask != nullptr)
            {
                m_ThemaMask->SetSizeDelta({2960.0f, 1440.0f});
            }
            x = width * 0.5f - 1480.0f;
        }
    }
    // The side padding is taken off, leaving cells and gaps only. It must come after the sizes
    // above, since CentreRow reads the final one.
    CentreRow(width - 2.0f * padding.x);
    if (!(ratio > 1.77f && ratio < 1.78f) && !(ratio > 2.0f && ratio < 2.1f))
    {
        return; // other screens keep the computed size at the authored place
    }
    m_ThemaTransform->GetNode()->SetLocalPosition({x, 0.0f, 0.0f});
}

void MapThemaManager::CentreRow(float rowWidth)
{
    // The grid fills from the top left; a content made larger than its row keeps the row in its middle.
    auto* grid = m_ThemaTransform->GetNode()->GetComponent<UIGridLayout>();
    if (grid == nullptr)
    {
        return;
    }
    const Vector2 size = m_ThemaTransform->SizeDelta();
    // Half the spare room goes on each side. Three fallback cells make a row of 2260, so in 2560 x
    // 1440 the padding becomes 150 and 270. The max stops a row larger than the content from
    // getting negative padding.
    grid->m_vPadding = {std::max(0.0f, (size.x - rowWidth) * 0.5f),
                        std::max(0.0f, (size.y - grid->m_vCellSize.y) * 0.5f)};
    // The changed padding has to be laid out here for the buttons to move to it.
    grid->Layout();
}

void MapThemaManager::OnRenewThemaButton()
{
    for (ThemaButtonManager* button : m_ThemaButtonManager)
    {
        if (button != nullptr)
        {
            button->OnRenewThemaButton();
        }
    }
}

ThemaButtonManager* MapThemaManager::Thema(int idx) const
{
    // Null means either an index out of range or a child that is no theme button.
    return idx >= 0 && idx < ThemaCount() ? m_ThemaButtonManager[static_cast<size_t>(idx)] : nullptr;
}

std::string MapThemaManager::SiteAddress() const
{
    return Settings::GetString(kSiteAddressKey, m_strSiteAddress);
}

void MapThemaManager::OnGotoSiteButtonClick(const std::string& SiteAddress)
{
    WebAddress::Open(SiteAddress);
}
