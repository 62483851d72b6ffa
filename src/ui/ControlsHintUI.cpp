/*
 * Works out each frame which control hints fit the device last used and the launcher's aim phase,
 * and rewrites the row only when that answer changes. LateUpdate packs visibility, phase and glyph
 * style into one number and compares it with m_shown; on a difference Show stores the number,
 * toggles the row and passes the list from Entries to Fill. Entries depends on nothing but its
 * arguments, while Fill matches entry i with slot i of the icon, label and caption lists.
 */
#include "ui/ControlsHintUI.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/PlayerManager.h"
#include "game/UITexts.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"

TS_REGISTER(ControlsHintUI, Behaviour,
            [](TypeBuilder<ControlsHintUI>& t)
            {
                t.Field("m_Row", &ControlsHintUI::m_Row)
                    .Field("m_Icons", &ControlsHintUI::m_Icons)
                    .Field("m_KeyLabels", &ControlsHintUI::m_KeyLabels)
                    .Field("m_Captions", &ControlsHintUI::m_Captions)
                    .Field("m_bWhileAiming", &ControlsHintUI::m_bWhileAiming);
            })

namespace
{
constexpr float kCap = 96.0f;
// Width only: a wide cap is still kCap high.
constexpr float kWideCap = 168.0f;
} // namespace

std::vector<ControlsHintUI::Entry> ControlsHintUI::Entries(bool pad, bool shapes, int phase)
{
    const std::string south = shapes ? "PadSouthShape" : "PadSouthLetter";
    const std::string east = shapes ? "PadEastShape" : "PadEastLetter";
    const char* aim = phase < 0 ? "Aim and power" : phase == 0 ? "Aim" : "Power";
    const char* accept = phase < 0 ? "Confirm and shoot" : phase == 0 ? "Confirm" : "Shoot";
    // Escape cancels a power being set; in the angle phase it pauses (the pad's Start does).
    const char* back = phase == 0 ? "Pause" : "Cancel";
    // With a pad in the angle phase the last glyph is PadStart, since the caption is then "Pause";
    // in the other phases it is the east button.
    if (pad)
    {
        return {{"PadDpad", "", aim}, {south, "", accept}, {phase == 0 ? "PadStart" : east, "", back}};
    }
    return {{"KeyCap", "↑↓", aim}, {"KeyCapWide", "Enter", accept}, {"KeyCap", "Esc", back}};
}

void ControlsHintUI::LateUpdate()
{
    const InputDevice device = Input::LastDevice();
    int phase = -1;
    bool show = true;
    bool pad = device == InputDevice::Gamepad;
    if (m_bWhileAiming && device == InputDevice::Pointer)
    {
        show = false; // never for a pointer player: what the launcher is doing does not matter
    }
    else if (m_bWhileAiming)
    {
        // Shown to key and pad players only: for the pointer the phase is not asked for.
        lPlayerInputManager* input = StageContext::Player() != nullptr && device != InputDevice::Pointer
                                         ? StageContext::Player()->lPlayerInputManager()
                                         : nullptr;
        phase = input != nullptr ? input->AimPhase() : -1;
        show = phase >= 0 && device != InputDevice::Pointer;
    }
    else
    {
        // With the pointer in use, a connected pad decides the glyphs; without one the keycaps are
        // shown.
        pad = pad || (device == InputDevice::Pointer && Input::PadConnected());
    }
    const bool shapes = Input::ConnectedPadStyle() == PadStyle::Shapes;
    // Rewritten only when what it shows changes (a number per look, no text built every frame).
    const int state = !show ? 0 : 1 + (phase + 1) * 3 + (pad ? (shapes ? 2 : 1) : 0);
    // Hidden is 0 and shown states run from 1: setting power (phase 1) on a pad with shapes gives
    // 1 + 2 * 3 + 2 = 9, with keys 7. The style counts only for a pad. m_shown starts at -1, which
    // no state equals, so the first frame always gets through.
    if (state != m_shown)
    {
        Show(state, show, pad, shapes, phase);
    }
}

void ControlsHintUI::Show(int state, bool show, bool pad, bool shapes, int phase)
{
    m_shown = state;
    if (m_Row != nullptr)
    {
        m_Row->SetActive(show);
    }
    // A hidden row keeps its old contents; leaving state 0 is itself a change, so they are
    // refilled on showing.
    if (show)
    {
        Fill(Entries(pad, shapes, phase));
    }
}

void ControlsHintUI::Fill(const std::vector<Entry>& entries)
{
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const Entry& e = entries[i];
        // Each list is checked by itself, so a short list or an empty slot skips just that part of
        // the hint.
        if (i < m_Icons.size() && m_Icons[i] != nullptr)
        {
            m_Icons[i]->SetSprite("Sprites/UI/Glyph/" + e.sprite);
            if (auto* rect = m_Icons[i]->GetNode()->GetComponent<UIRect>())
            {
                // Set on every fill because a slot changes shape: the second is 168 wide for Enter
                // and must return to 96 for a pad button.
                rect->SetSizeDelta({e.sprite == "KeyCapWide" ? kWideCap : kCap, kCap});
            }
        }
        if (i < m_KeyLabels.size() && m_KeyLabels[i] != nullptr)
        {
            // The empty key of a pad glyph wipes the key name left by a keycap.
            m_KeyLabels[i]->SetText(e.key);
        }
        if (i < m_Captions.size() && m_Captions[i] != nullptr)
        {
            m_Captions[i]->SetText(UITexts::Get(e.caption));
        }
    }
}
