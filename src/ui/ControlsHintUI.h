#pragma once
// A row of control hints: a glyph and a word for each thing the player can do now, drawn for the
// device in use (keycaps with the key's name, or the pad's buttons in its own style: letters or
// shapes). In a stage it shows only while the launcher is aimed, and only to keyboard and pad
// players; on the loading screen it always shows, for the pad when one is connected.

#include "engine/Behaviour.h"

#include <string>
#include <vector>

class Node;
class UIImage;
class UIText;

class ControlsHintUI : public Behaviour
{
    TS_BEHAVIOUR(ControlsHintUI)
  public:
    struct Entry
    {
        std::string sprite;  // under Sprites/UI/Glyph
        std::string key;     // written on a keycap; empty for pad glyphs
        std::string caption; // a texts catalogue key
    };
    // What the row holds: `phase` -1 for the loading screen's summary, 0 aiming, 1 setting power.
    static std::vector<Entry> Entries(bool pad, bool shapes, int phase);

    // Parts of this hint's own tree.
    Node* m_Row = nullptr;
    std::vector<UIImage*> m_Icons;
    std::vector<UIText*> m_KeyLabels;
    std::vector<UIText*> m_Captions;
    bool m_bWhileAiming = true;

  protected:
    void LateUpdate() override;

  private:
    void Fill(const std::vector<Entry>& entries);
    // Out of line: LateUpdate runs every frame and mostly finds nothing new, and this part's strings
    // and lists would make every call pay for their setup.
    [[gnu::noinline]] void Show(int state, bool show, bool pad, bool shapes, int phase);
    int m_shown = -1; // what the row shows, as LateUpdate numbers it; -1 before the first frame
};
