#pragma once
// A drop-down list: a box showing the chosen option; a click opens the list of options below it
// (drawn over everything on its canvas), a click on an option chooses it, a click anywhere else
// shuts the list. With the key focus (after a press) the up and down arrows choose the previous or
// next option (and move the mark while the list is open), Space or Enter opens the list or takes the
// marked option, and Escape shuts it; the d-pad and the stick do the same.

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"

#include <string>
#include <vector>

class Node;
class UIText;

class UIDropdown : public Behaviour
{
    TS_BEHAVIOUR(UIDropdown)
  public:
    const std::vector<std::string>& Options() const { return m_Options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    int Value() const { return m_iValue; }
    // Clamped to the options; listeners hear of a change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    Delegate<>& OnValueChanged() { return m_onValueChanged; }

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The option row nodes while the list is open (for tests and drawing checks).
    Node* ItemNode(int index) const;
    int Highlighted() const { return m_iHighlight; }

    std::vector<std::string> m_Options;
    int m_iValue = 0;
    UIText* m_CaptionText = nullptr;
    float m_fItemHeight = 64.0f;
    float m_fFontSize = 40.0f;
    Color m_ItemColor{0.97f, 0.95f, 0.9f, 1.0f};
    Color m_HighlightColor{0.99f, 0.82f, 0.45f, 1.0f};
    Color m_TextColor{0.23f, 0.14f, 0.08f, 1.0f};

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

    // A row of the open list and the shield behind it report here.
    void OnItemChosen(int index);

  protected:
    void Start() override { RefreshCaption(); }
    void Update() override;
    void OnDisable() override { Hide(); }

  private:
    void RefreshCaption();
    void Mark(int index);
    Delegate<> m_onValueChanged;
    Handle<Node> m_list;    // the open list, under the canvas's root
    Handle<Node> m_blocker; // a clear shield over the canvas: a click on it shuts the list
    int m_iHighlight = -1;
};
