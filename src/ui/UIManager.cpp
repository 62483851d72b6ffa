/*
 * Gives UI parts a common start-up, showing and hiding, and placement by screen size. Start runs
 * OnInitUI before registering because the registry files the part under the group and name that
 * are set there. The two placement methods only choose an index; PlaceAt checks it against the
 * authored positions.
 */
#include "ui/UIManager.h"

#include "data/StaticData.h"
#include "engine/Node.h"
#include "engine/ui/UIRect.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

TS_REGISTER(UIManager, Behaviour,
            [](TypeBuilder<UIManager>& t)
            {
                t.Field("m_UIType", &UIManager::m_UIType)
                    .Field("m_strUIName", &UIManager::m_strUIName)
                    .Field("m_vResolutionPos", &UIManager::m_vResolutionPos);
            })

void UIManager::Start()
{
    m_RectTransform = GetNode()->GetComponent<UIRect>();
    OnInitUI();
    if (StageContext::UIRegistry() != nullptr)
    {
        StageContext::UIRegistry()->OnInit(this, m_UIType, m_strUIName);
    }
    OnAdjustResolution();
}

void UIManager::NameAfterNode(UIType group)
{
    m_strUIName = GetNode()->Name();
    m_UIType = group;
}

void UIManager::Show(bool shown)
{
    GetNode()->SetActive(shown);
}

bool UIManager::IsShown() const
{
    return GetNode()->ActiveSelf();
}

void UIManager::OnAdjustPositionbyResolutionRatio()
{
    // 1920 by 1080 gives about 1.778 and element 0; 2220 by 1080 gives about 2.056 and element 1.
    const float ratio = StaticData::Screen.x / StaticData::Screen.y;
    if (ratio > 1.77f && ratio < 1.78f)
    {
        PlaceAt(0);
    }
    else if (ratio > 2.0f && ratio < 2.1f)
    {
        PlaceAt(1);
    }
}

void UIManager::OnRejustPositionbyResolution(ResolutionRatioType ResolutionRatio)
{
    if (ResolutionRatio != ResolutionRatioType::HDResolution)
    {
        return;
    }
    const float h = StaticData::Screen.y;
    // Comparing floats for equality works here because whole heights of this size are held
    // exactly.
    if (h == 1440.0f || h == 1080.0f || h == 720.0f)
    {
        PlaceAt(0);
    }
}

void UIManager::PlaceAt(size_t idx)
{
    // A part authored without positions for this screen keeps where it was put.
    if (idx < m_vResolutionPos.size())
    {
        GetNode()->SetLocalPosition(m_vResolutionPos[idx]);
    }
}
