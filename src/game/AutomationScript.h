#pragma once
// Scripts that play the game through the same touches a person makes, one command a line:
//   wait N              N frames
//   touch PHASE X Y     a raw touch (began, moved, stationary, ended, cancelled) in screen pixels,
//                       bottom-left origin
//   shoot ANGLE POWER   aim at ANGLE degrees (0..90) and launch at POWER (0..1)
//   continue / decline  answer the continue window
//   next / retry / menu the success or fail window's buttons
//   click NAME          presses the registered UI part NAME at its centre
//   item TYPE           opens the item drawer if shut and presses the button of buff item TYPE
//   cloud-save          the option menu's cloud save button (the menu opened first if shut)
//   cloud-load          the option menu's cloud load button, then the confirmation's Load
//   wait-services       frames until the games server's pending call has reported
//   buy TYPE PACK       in the buff shop (through the drawer), buys pack x10 or x20 of TYPE
//   key KEY [N]         presses KEY N times (up, down, left, right, return, space, escape, tab;
//                       shift+KEY holds Shift), one frame down and one frame up each
//   pad BUTTON [N]      the same with a game controller button (south, east, west, north, start,
//                       back, up, down, left, right)
//   # ...               a comment; blank lines are skipped
// A script with a bad line is refused as a whole, naming the line; a line holding a control byte
// (a NUL would hide the rest of it) is a bad line, and the shown bytes are escaped.

#include "data/GameEnums.h"
#include "engine/Input.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptCommand
{
    enum class Kind
    {
        Wait,
        Touch,
        Shoot,
        Continue,
        Decline,
        Next,
        Retry,
        Menu,
        Click,
        Item,
        CloudSave,
        CloudLoad,
        WaitServices,
        Buy,
        Key,
        Pad,
    };
    Kind kind = Kind::Wait;
    int frames = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float power = 0.0f;
    std::string name;
    BuffItemType buff = BuffItemType::Orbit_trajectory;
    int pack = 0; // buy: 0 for x10, 1 for x20
    KeyCode key = KeyCode::Space;
    bool shift = false;
    PadButton button = PadButton::South;
    int line = 0;
};

namespace AutomationScript
{
// A script file of more than this is not one a person or a tool wrote for a stage.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;
// Frames one run may take, waits and the game's own steps together: an hour at 60 frames a second.
inline constexpr long long kMaxRunFrames = 216000;

// The commands of a script, or nullopt with "line N: reason" in `error`.
std::optional<std::vector<ScriptCommand>> Parse(std::string_view text, std::string& error);
// The script names of keys and pad buttons ("up", "shift+tab" is read by Parse).
std::optional<KeyCode> KeyNamed(std::string_view name);
std::optional<PadButton> PadButtonNamed(std::string_view name);
const char* KeyName(KeyCode key);
const char* PadButtonName(PadButton button);
} // namespace AutomationScript
