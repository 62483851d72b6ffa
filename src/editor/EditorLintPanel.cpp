/*
 * Runs StageLint over the stage panel's layout, lists the faults as text and reddens the copies
 * they name. Showing the panel and pressing the button both go through OnCheckButton; hiding it
 * takes the tint off. m_Tinted holds what was coloured by handle, since a copy may be gone by the
 * next check.
 */
#include "editor/EditorLintPanel.h"

#include "editor/EditorStagePanel.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

TS_REGISTER(EditorLintPanel, Behaviour,
            [](TypeBuilder<EditorLintPanel>& t)
            {
                t.Field("m_CheckButton", &EditorLintPanel::m_CheckButton)
                    .Field("m_ListText", &EditorLintPanel::m_ListText)
                    .Operation("OnCheckButton", &EditorLintPanel::OnCheckButton);
            })

namespace
{
constexpr Color kFaultTint{1.0f, 0.35f, 0.35f, 1.0f};

void Tint(Node& node, Color c)
{
    // A node without a sprite is passed over, but its children are still coloured.
    if (auto* sprite = node.GetComponent<SpriteRenderer>())
    {
        sprite->SetColor(c);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
    {
        Tint(*node.Child(i), c);
    }
}
} // namespace

void EditorLintPanel::Awake()
{
    if (m_CheckButton != nullptr)
    {
        m_CheckButton->OnClick().Add(this, &EditorLintPanel::OnCheckButton);
    }
}

void EditorLintPanel::Untint()
{
    for (const Handle<Node>& h : m_Tinted)
    {
        if (Node* n = h.Get())
        {
            // Goes back to the default colour, not to one remembered from before the tint.
            Tint(*n, Color{});
        }
    }
    m_Tinted.clear();
}

void EditorLintPanel::OnCheckButton()
{
    // Comes before the panel check, so old marks go even when there is no stage panel.
    Untint();
    EditorStagePanel* stage = EditorStagePanel::Current();
    if (stage == nullptr)
    {
        return;
    }
    const StageLayout& layout = stage->Layout();
    m_Faults = StageLint::Check(layout, *GetScene());
    std::string list;
    for (const StageLint::Fault& f : m_Faults)
    {
        list += "- " + f.text + "\n";
        // The numbers index the layout just checked. A copy named by two faults enters m_Tinted
        // twice, which only resets it twice.
        for (int i : f.entries)
        {
            if (Node* copy = layout.m_Entries[static_cast<size_t>(i)].copy.Get())
            {
                Tint(*copy, kFaultTint);
                m_Tinted.emplace_back(copy);
            }
        }
    }
    if (m_ListText != nullptr)
    {
        m_ListText->SetText(m_Faults.empty()
                                ? "Nothing found: no overlaps, every barrel in reach, no thin walls, "
                                  "everything on the map."
                                : list);
    }
}
