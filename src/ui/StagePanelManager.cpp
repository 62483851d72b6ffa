/*
 * Lays the stage buttons of one theme out on pages and slides between them. The pages sit side by
 * side on a strip, the first child node, and changing page moves the whole strip by one canvas
 * width. OnInitStage binds the buttons to a theme's stages and must come before
 * OnRenewStageButton, which only refreshes those already bound. m_benableMoveStagePage is down
 * while a move runs and holds back both further moves and the fitting to a resized window.
 */
#include "ui/StagePanelManager.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/UITexts.h"
#include "ui/StageButtonManager.h"
#include "world/ObjectPool.h"
#include "world/StageContext.h"

#include <cmath>

TS_REGISTER(StagePanelManager, UIManager,
            [](TypeBuilder<StagePanelManager>& t)
            {
                t.Field("m_StagePanel", &StagePanelManager::m_StagePanel)
                    .Field("m_ButtonObjects", &StagePanelManager::m_ButtonObjects)
                    .Field("m_ThemaTitleImg", &StagePanelManager::m_ThemaTitleImg)
                    .Field("m_TitleSprite", &StagePanelManager::m_TitleSprite)
                    .Field("m_ThemaTitleText", &StagePanelManager::m_ThemaTitleText)
                    .Field("m_TitleText", &StagePanelManager::m_TitleText)
                    .Operation("OnNextPage", &StagePanelManager::OnNextPage)
                    .Operation("OnPreviousPage", &StagePanelManager::OnPreviousPage);
            })

void StagePanelManager::OnInitUI()
{
    NameAfterNode(UIType::MenuUIType);
    m_PanelStageRectTransform = GetNode()->ChildCount() > 0 ? GetNode()->Child(0) : nullptr;
    if (m_PanelStageRectTransform != nullptr)
    {
        // The strip's place for page 0; later page positions are offsets from it.
        m_vPanelStageOrigPos = m_PanelStageRectTransform->LocalPosition();
    }
    for (size_t i = 0; i < m_ButtonObjects.size() && i < 2; ++i)
    {
        UIButton* button =
            m_ButtonObjects[i] != nullptr ? m_ButtonObjects[i]->GetComponent<UIButton>() : nullptr;
        if (button != nullptr)
        {
            // Arrow 0 goes back and arrow 1 forward, so their order in the list matters.
            button->OnClick().Add(this, i == 0 ? &StagePanelManager::OnPreviousPage
                                               : &StagePanelManager::OnNextPage);
        }
    }
}

void StagePanelManager::OnAdjustResolution()
{
    // A page is as wide as the canvas, whatever the screen's shape, so exactly one page shows and
    // a move brings the next one fully in.
    const Canvas* canvas = m_RectTransform != nullptr ? m_RectTransform->GetCanvas() : nullptr;
    // The fixed size serves only when no canvas is found.
    const Vector2 size = canvas != nullptr ? canvas->Size() : Vector2{2560.0f, 1440.0f};
    fWidthSize = size.x;
    for (size_t i = 0; i < m_StagePanel.size(); ++i)
    {
        if (m_StagePanel[i] != nullptr)
        {
            m_StagePanel[i]->SetSizeDelta(size);
            // Page i starts i widths to the right: at a width of 2560 they stand at 0, 2560, 5120
            // and so on.
            m_StagePanel[i]->GetNode()->SetLocalPosition({size.x * static_cast<float>(i), 0.0f, 0.0f});
        }
    }
}

void StagePanelManager::LateUpdate()
{
    // A window resized to another shape: the pages take the new width, the shown page stays in view.
    const Canvas* canvas = m_RectTransform != nullptr ? m_RectTransform->GetCanvas() : nullptr;
    // Skipped during a move, as the tween is then setting the strip's position. The old fWidthSize
    // stays, so the difference is found again once the move has ended. Differences under half a
    // unit are ignored to avoid needless layouts.
    if (canvas == nullptr || !m_benableMoveStagePage || std::abs(canvas->Size().x - fWidthSize) < 0.5f)
    {
        return;
    }
    OnAdjustResolution();
    if (m_PanelStageRectTransform != nullptr)
    {
        // Must follow OnAdjustResolution, which updates fWidthSize. On page 1, with the width
        // going from 2560 to 1920, the strip ends 1920 left of its origin.
        m_PanelStageRectTransform->SetLocalPosition(
            {m_vPanelStageOrigPos.x - fWidthSize * static_cast<float>(m_iPageIdx), m_vPanelStageOrigPos.y,
             m_vPanelStageOrigPos.z});
    }
}

void StagePanelManager::OnInitStage(const std::vector<std::string>& stageTexts, int ThemaIdx)
{
    m_ThemaIdx = ThemaIdx;
    const int count = static_cast<int>(stageTexts.size());
    // Cleared to null first, so no button of an earlier theme is left and the check below can find
    // stages without one.
    m_StageButtonManager.assign(static_cast<size_t>(count), nullptr);
    for (int p = 0; p < kPageCount && p < static_cast<int>(m_StagePanel.size()); ++p)
    {
        if (m_StagePanel[p] == nullptr)
        {
            continue;
        }
        Node* page = m_StagePanel[p]->GetNode();
        const int perPage = static_cast<int>(page->ChildCount());
        for (int i = 0; i < perPage; ++i)
        {
            Node* child = page->Child(static_cast<size_t>(i));
            // Numbers run on from page to page: with 20 children on a page, child 3 of page 1 is
            // stage index 23. This holds only if the pages have equally many children, since each
            // uses its own count.
            const int s = i + p * perPage;
            if (s >= count)
            {
                // Places beyond the last stage are hidden; they are shown again above if a later
                // theme needs them.
                child->SetActive(false);
                continue;
            }
            child->SetActive(true);
            auto* button = child->GetComponent<StageButtonManager>();
            if (button == nullptr)
            {
                continue;
            }
            m_StageButtonManager[static_cast<size_t>(s)] = button;
            const std::string name = m_strStageFolderData + std::to_string(ThemaIdx) + "/" + m_strStageData +
                                     std::to_string(ThemaIdx) + "-" + std::to_string(s);
            auto text = Resources::LoadText(name);
            if (!text)
            {
                Debug::LogWarning("stage screen: " + name + " is missing; its button stays locked");
            }
            // The empty text is what makes the button count its stage as closed, even if the
            // record says it is open.
            button->OnStageButton(text ? *text : std::string(), ThemaIdx, s);
        }
    }
    for (int s = 0; s < count; ++s)
    {
        if (m_StageButtonManager[static_cast<size_t>(s)] == nullptr)
        {
            Debug::LogWarning("stage screen: theme " + std::to_string(ThemaIdx) + " has " +
                              std::to_string(count) + " stages, more than the pages hold; stage " +
                              std::to_string(s + 1) + " has no button");
            // One message is enough, for the first stage without a button.
            break;
        }
    }
    if (StageContext::Pool() != nullptr)
    {
        StageContext::Pool()->OnStageObjectPool(ThemaIdx);
    }
    for (Node* arrow : m_ButtonObjects)
    {
        if (arrow != nullptr)
        {
            arrow->SetActive(true);
        }
    }
    OnPageInit();
    SetTitle();
}

void StagePanelManager::SetTitle()
{
    if (m_ThemaTitleImg != nullptr && m_ThemaIdx >= 0 && m_ThemaIdx < static_cast<int>(m_TitleSprite.size()))
    {
        m_ThemaTitleImg->SetSprite(m_TitleSprite[static_cast<size_t>(m_ThemaIdx)]);
    }
    if (m_ThemaTitleText != nullptr && m_ThemaIdx >= 0 && m_ThemaIdx < static_cast<int>(m_TitleText.size()))
    {
        m_ThemaTitleText->SetText(UITexts::Get(m_TitleText[static_cast<size_t>(m_ThemaIdx)]));
    }
}

// Redraws locks and stars from the record without reading the stage texts again. With bReturn1Page
// false the player stays on the page now shown.
void StagePanelManager::OnRenewStageButton(bool bReturn1Page)
{
    if (StageContext::Pool() != nullptr)
    {
        StageContext::Pool()->OnStageObjectPool(m_ThemaIdx);
    }
    SetTitle();
    if (bReturn1Page)
    {
        OnPageInit();
    }
    for (StageButtonManager* button : m_StageButtonManager)
    {
        if (button != nullptr)
        {
            button->OnRenewStageButton();
        }
    }
}

void StagePanelManager::OnPageInit()
{
    if (m_PanelStageRectTransform != nullptr)
    {
        // A move still running would otherwise carry the strip away from page 0 after the reset.
        // The flag is raised below for the same reason: the stopped move may have left it down.
        Tween::StopAll(m_PanelStageRectTransform);
        m_PanelStageRectTransform->SetLocalPosition(m_vPanelStageOrigPos);
    }
    m_iPageIdx = 0;
    m_benableMoveStagePage = true;
}

void StagePanelManager::OnPageMoveButtonClick(bool bNextPage)
{
    if (!m_benableMoveStagePage || m_PanelStageRectTransform == nullptr)
    {
        return;
    }
    // The pages do not wrap: forward on the last page and back on the first do nothing.
    if (bNextPage ? m_iPageIdx >= kPageCount - 1 : m_iPageIdx <= 0)
    {
        return;
    }
    // Lowered before the move starts, since a second click within the half second would measure
    // from a point between two pages and leave the strip out of line.
    m_benableMoveStagePage = false;
    const Vector3 from = m_PanelStageRectTransform->LocalPosition();
    // The strip moves against the paging direction: going forward shifts it left.
    const float dx = bNextPage ? -fWidthSize : fWidthSize;
    Tween::MoveLocalTo(m_PanelStageRectTransform, {from.x + dx, from.y, from.z}, 0.5f, Ease::EaseInQuad)
        .OnComplete(this, [this] { OnEndMovePage(); });
    // Changes at the start of the move, not its end; LateUpdate uses the index only after the flag
    // is up again, when strip and index agree.
    m_iPageIdx += bNextPage ? 1 : -1;
}

void StagePanelManager::OnEndMovePage()
{
    m_benableMoveStagePage = true;
}

StageButtonManager* StagePanelManager::StageButton(int idx) const
{
    // Null for an index out of range, and also for a stage that found no button, so callers must
    // check.
    return idx >= 0 && idx < StageIdxLength() ? m_StageButtonManager[static_cast<size_t>(idx)] : nullptr;
}
