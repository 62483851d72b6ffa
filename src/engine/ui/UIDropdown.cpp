/*
 * Builds the open list from ordinary nodes under the canvas's root and destroys them when it
 * shuts. A click on a row and the accept key on an open list both end in OnItemChosen, which shuts
 * the list and hands the index to SetValue. m_list alone tells whether the list is open, and
 * m_iHighlight keeps the marked row apart from m_iValue until it is accepted.
 */
#include "engine/ui/UIDropdown.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIKeyFocus.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

#include <algorithm>

TS_REGISTER(UIDropdown, Behaviour,
            [](TypeBuilder<UIDropdown>& t)
            {
                t.Field("options", &UIDropdown::m_Options)
                    .Field("value", &UIDropdown::m_iValue)
                    .Field("captionText", &UIDropdown::m_CaptionText)
                    .Field("itemHeight", &UIDropdown::m_fItemHeight)
                    .Field("fontSize", &UIDropdown::m_fFontSize)
                    .Field("itemColor", &UIDropdown::m_ItemColor)
                    .Field("highlightColor", &UIDropdown::m_HighlightColor)
                    .Field("textColor", &UIDropdown::m_TextColor);
            })

namespace
{
// One row of an open list, or the shield behind it (index -1).
class UIDropdownItem : public Behaviour
{
    TS_BEHAVIOUR(UIDropdownItem)
  public:
    // A handle, because the rows live under the canvas's root and not under the dropdown: a click
    // has to check that its owner is still there.
    Handle<UIDropdown> owner;
    int index = -1;
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const PointerEvent&) override
    {
        if (UIDropdown* d = owner.Get())
        {
            d->OnItemChosen(index);
        }
    }
};
TS_REGISTER(UIDropdownItem, Behaviour, [](TypeBuilder<UIDropdownItem>&) {})
} // namespace

void UIDropdown::ClearOptions()
{
    // The rows of an open list carry indices into the old options, so it shuts before they change.
    Hide();
    m_Options.clear();
    m_iValue = 0;
    RefreshCaption();
}

void UIDropdown::AddOptions(const std::vector<std::string>& options)
{
    Hide();
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshCaption();
}

void UIDropdown::SetValueWithoutNotify(int value)
{
    // With three options 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs a lower bound no greater than the upper, and here they would be 0 and -1.
    m_iValue = m_Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
    RefreshCaption();
}

void UIDropdown::SetValue(int value)
{
    const int before = m_iValue;
    SetValueWithoutNotify(value);
    // Compared after clamping, so stepping down from the last option changes nothing and listeners
    // stay quiet.
    if (m_iValue != before)
    {
        m_onValueChanged.Invoke();
    }
}

bool UIDropdown::IsExpanded() const
{
    return static_cast<bool>(m_list);
}

Node* UIDropdown::ItemNode(int index) const
{
    Node* list = m_list.Get();
    // Rows are the list's direct children in option order, so a child's position is its option
    // index; any other child put in the list would shift that.
    if (list == nullptr || index < 0 || static_cast<size_t>(index) >= list->ChildCount())
    {
        return nullptr;
    }
    return list->Child(static_cast<size_t>(index));
}

void UIDropdown::RefreshCaption()
{
    if (m_CaptionText != nullptr)
    {
        m_CaptionText->SetText(m_Options.empty() ? std::string() : m_Options[static_cast<size_t>(m_iValue)]);
    }
}

void UIDropdown::Show()
{
    Canvas* canvas = GetNode()->GetComponentInParent<Canvas>();
    const UIRect* box = GetNode()->GetComponent<UIRect>();
    if (IsExpanded() || m_Options.empty() || canvas == nullptr || box == nullptr)
    {
        return;
    }
    Scene* scene = GetScene();
    Node* root = canvas->GetNode();
    // Last children of the canvas's root: drawn over, and hit before, everything else on it.
    Node* blocker = scene->CreateNode("DropdownBlocker", root);
    auto* shieldRect = blocker->AddComponent<UIRect>();
    shieldRect->m_vAnchorMin = {0.0f, 0.0f};
    shieldRect->m_vAnchorMax = {1.0f, 1.0f};
    shieldRect->m_vSize = {0.0f, 0.0f};
    blocker->AddComponent<UIImage>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto* shield = blocker->AddComponent<UIDropdownItem>();
    shield->owner = Handle<UIDropdown>(this);
    m_blocker = Handle<Node>(blocker);

    const CanvasRect r = box->Rect();
    const float height = m_fItemHeight * static_cast<float>(m_Options.size());
    // Created after the shield so that it lies over it; the other way round the shield would take
    // the clicks meant for the rows.
    Node* list = scene->CreateNode("DropdownList", root);
    auto* listRect = list->AddComponent<UIRect>();
    listRect->m_vAnchorMin = {0.0f, 0.0f};
    listRect->m_vAnchorMax = {0.0f, 0.0f};
    listRect->m_vSize = {r.max.x - r.min.x, height};
    // Below the box, or above it when there is no room below.
    const bool below = r.min.y - height >= 0.0f;
    listRect->m_vPivot = {0.0f, below ? 1.0f : 0.0f};
    list->SetLocalPosition({r.min.x, below ? r.min.y : r.max.y, 0.0f});
    list->AddComponent<UIImage>()->SetColor(m_TextColor);
    for (size_t i = 0; i < m_Options.size(); ++i)
    {
        Node* row = scene->CreateNode("Item" + std::to_string(i), list);
        auto* rowRect = row->AddComponent<UIRect>();
        rowRect->m_vAnchorMin = {0.0f, 1.0f};
        rowRect->m_vAnchorMax = {1.0f, 1.0f};
        rowRect->m_vPivot = {0.5f, 1.0f};
        // With 64 unit rows each is 60 high and they start at -2, -66 and -130, so 4 units of the
        // list's text-coloured background show between them as a line.
        rowRect->m_vSize = {-4.0f, m_fItemHeight - 4.0f};
        row->SetLocalPosition({0.0f, -2.0f - m_fItemHeight * static_cast<float>(i), 0.0f});
        row->AddComponent<UIImage>()->SetColor(m_ItemColor);
        auto* item = row->AddComponent<UIDropdownItem>();
        item->owner = Handle<UIDropdown>(this);
        item->index = static_cast<int>(i);
        Node* label = scene->CreateNode("Label", row);
        auto* labelRect = label->AddComponent<UIRect>();
        labelRect->m_vAnchorMin = {0.0f, 0.0f};
        labelRect->m_vAnchorMax = {1.0f, 1.0f};
        labelRect->m_vSize = {-24.0f, 0.0f};
        auto* text = label->AddComponent<UIText>();
        text->SetText(m_Options[i]);
        text->m_fFontSize = m_fFontSize;
        text->m_Color = m_TextColor;
        text->m_eAlign = UIText::Align::Left;
        text->m_bWrap = false;
    }
    m_list = Handle<Node>(list);
    // Has to follow the assignment of m_list, since Mark reaches the rows through ItemNode.
    Mark(m_iValue);
}

void UIDropdown::Hide()
{
    Scene* scene = GetScene();
    for (Handle<Node>* h : {&m_list, &m_blocker})
    {
        if (Node* n = h->Get(); n != nullptr && scene != nullptr)
        {
            scene->Destroy(n);
        }
        // Reset at once, so IsExpanded is false from here on whenever the scene gets rid of the
        // nodes.
        h->Reset();
    }
    m_iHighlight = -1;
}

void UIDropdown::Mark(int index)
{
    if (m_Options.empty())
    {
        return;
    }
    m_iHighlight = std::clamp(index, 0, static_cast<int>(m_Options.size()) - 1);
    // Repaints each row, which also clears the previous mark; ItemNode gives null past the last
    // row and ends the loop.
    for (int i = 0; Node* row = ItemNode(i); ++i)
    {
        if (UIImage* image = row->GetComponent<UIImage>())
        {
            image->SetColor(i == m_iHighlight ? m_HighlightColor : m_ItemColor);
        }
    }
}

void UIDropdown::OnItemChosen(int index)
{
    // Shutting first lets listeners of the value find the list closed. Hide sets m_iHighlight to
    // -1, but the index was passed by value and keeps the chosen row.
    Hide();
    if (index >= 0)
    {
        SetValue(index);
    }
}

void UIDropdown::OnPointerDown(const PointerEvent&)
{
    UIKeyFocus::Set(this);
}

void UIDropdown::OnPointerClick(const PointerEvent&)
{
    if (IsExpanded())
    {
        Hide();
    }
    else
    {
        Show();
    }
}

void UIDropdown::Update()
{
    if (m_Options.empty() || !UIKeyFocus::Reads(this))
    {
        return;
    }
    // Up and down together cancel out to 0.
    const int step = (Input::GetNav(NavAction::Down) ? 1 : 0) - (Input::GetNav(NavAction::Up) ? 1 : 0);
    if (IsExpanded())
    {
        if (step != 0)
        {
            Mark(m_iHighlight + step);
        }
        if (Input::GetNav(NavAction::Accept))
        {
            OnItemChosen(m_iHighlight);
        }
        else if (Input::GetNav(NavAction::Back))
        {
            Hide();
        }
        // Without this return, the Accept that has just taken a row would reach the code below and
        // open the list again.
        return;
    }
    if (step != 0)
    {
        SetValue(m_iValue + step);
    }
    else if (Input::GetNav(NavAction::Accept))
    {
        Show();
    }
}
