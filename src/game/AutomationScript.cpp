/*
 * Turns the text of an automation script into a list of typed commands, or into an error that
 * names the line at fault. Parse goes line by line: it refuses control bytes, cuts the line at #,
 * splits the rest at whitespace and checks the words that the verb takes. The first bad line ends
 * the parse without a list, so a caller is not handed half a script. Key and button names come
 * from two tables, which are searched by name for parsing and by value for printing.
 */
#include "game/AutomationScript.h"

#include "engine/Storage.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{
bool ReadFloat(const std::string& word, float& out)
{
    if (word.empty())
    {
        return false;
    }
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    // An `end` that has not moved means no number was read, and one short of the terminator means
    // something follows it, as in "12px". Words such as "nan" and "inf" do parse, so they are
    // refused by the finite test.
    if (end == word.c_str() || *end != '\0' || !std::isfinite(v))
    {
        return false;
    }
    out = v;
    return true;
}

bool ReadFrames(const std::string& word, int& out)
{
    // At most nine digits, so the largest value, 999999999, fits a 32-bit int and atoi cannot
    // overflow. Only digits pass below, which also refuses signs.
    if (word.empty() || word.size() > 9)
    {
        return false;
    }
    for (char c : word)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
    }
    out = std::atoi(word.c_str());
    return true;
}

std::optional<TouchPhase> ReadPhase(const std::string& word)
{
    if (word == "began")
    {
        return TouchPhase::Began;
    }
    if (word == "moved")
    {
        return TouchPhase::Moved;
    }
    if (word == "stationary")
    {
        return TouchPhase::Stationary;
    }
    if (word == "ended")
    {
        return TouchPhase::Ended;
    }
    // Both spellings are read; the replay writer uses the first.
    if (word == "cancelled" || word == "canceled")
    {
        return TouchPhase::Canceled;
    }
    return std::nullopt;
}
} // namespace

namespace
{
struct KeyWord
{
    const char* name;
    KeyCode key;
};
// Parse's error text lists these names by hand, so a new entry has to be added there too.
constexpr KeyWord kKeys[] = {{"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},
                             {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
                             {"return", KeyCode::Return},  {"space", KeyCode::Space},
                             {"escape", KeyCode::Escape},  {"tab", KeyCode::Tab}};
struct PadWord
{
    const char* name;
    PadButton button;
};
// The four directions mean the directional pad here and the arrow keys in kKeys; the tables are
// searched separately, so the shared names do not clash.
constexpr PadWord kPadButtons[] = {{"south", PadButton::South},   {"east", PadButton::East},
                                   {"west", PadButton::West},     {"north", PadButton::North},
                                   {"start", PadButton::Start},   {"back", PadButton::Back},
                                   {"up", PadButton::DPadUp},     {"down", PadButton::DPadDown},
                                   {"left", PadButton::DPadLeft}, {"right", PadButton::DPadRight}};
} // namespace

namespace AutomationScript
{
// The match is exact, so "Up" is not found.
std::optional<KeyCode> KeyNamed(std::string_view name)
{
    for (const KeyWord& k : kKeys)
    {
        if (name == k.name)
        {
            return k.key;
        }
    }
    return std::nullopt;
}

std::optional<PadButton> PadButtonNamed(std::string_view name)
{
    for (const PadWord& p : kPadButtons)
    {
        if (name == p.name)
        {
            return p.button;
        }
    }
    return std::nullopt;
}

// The reverse of KeyNamed. A key outside the table gives "?", which KeyNamed does not read back.
const char* KeyName(KeyCode key)
{
    for (const KeyWord& k : kKeys)
    {
        if (k.key == key)
        {
            return k.name;
        }
    }
    return "?";
}

// Returns a string literal, so the pointer stays valid and must not be freed.
const char* PadButtonName(PadButton button)
{
    for (const PadWord& p : kPadButtons)
    {
        if (p.button == button)
        {
            return p.name;
        }
    }
    return "?";
}

// An empty script, or one made of comments, gives an empty list and not an error.
std::optional<std::vector<ScriptCommand>> Parse(std::string_view text, std::string& error)
{
    std::vector<ScriptCommand> commands;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    // Frames asked for so far by waits and presses. Wider than int, since a single wait can
    // already be 999999999.
    long long waited = 0;
    while (std::getline(in, raw))
    {
        ++lineNo;
        // getline splits at the line feed, so a file with Windows line ends leaves a carriage
        // return that the control byte test would refuse.
        if (!raw.empty() && raw.back() == '\r')
        {
            raw.pop_back();
        }
        // Runs on the raw line, so control bytes inside comments are refused too.
        for (char ch : raw)
        {
            // Plain char may be signed; bytes from 0x80 up, as in UTF-8 text, would then be
            // negative and pass for control bytes below 0x20.
            const auto byte = static_cast<unsigned char>(ch);
            if ((byte < 0x20 && ch != '\t') || byte == 0x7f)
            {
                error = "line " + std::to_string(lineNo) + ": control byte " +
                        Storage::Printable(std::string_view(&ch, 1)) + " in \"" +
                        Storage::Printable(raw, 60) + "\"";
                return std::nullopt;
            }
        }
        const size_t hash = raw.find('#');
        std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
        {
            w.push_back(word);
        }
        // Skipped lines have been counted already, so the numbers in errors match the file.
        if (w.empty())
        {
            continue;
        }
        // Returns nullopt, so that `return fail(...)` both sets the message and leaves Parse.
        auto fail = [&](const std::string& why)
        {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        if (verb == "wait")
        {
            if (w.size() != 2 || !ReadFrames(w[1], c.frames))
            {
                return fail("wait takes a whole number of frames");
            }
            waited += c.frames;
            // Presses earlier in the script are part of this sum, not just waits.
            if (waited > kMaxRunFrames)
            {
                return fail("the script waits more than the " + std::to_string(kMaxRunFrames) +
                            " frames one run may take");
            }
            c.kind = ScriptCommand::Kind::Wait;
        }
        else if (verb == "touch")
        {
            // With any other number of words the phase stays empty, and the test below stops
            // before it reads w[2] or w[3].
            auto phase = w.size() == 4 ? ReadPhase(w[1]) : std::nullopt;
            if (!phase || !ReadFloat(w[2], c.x) || !ReadFloat(w[3], c.y))
            {
                return fail(
                    "touch takes a phase (began, moved, stationary, ended, cancelled) and X Y in pixels");
            }
            c.kind = ScriptCommand::Kind::Touch;
            c.phase = *phase;
        }
        else if (verb == "shoot")
        {
            // The word count comes first, then the reads, then the ranges, so the limits are
            // tested on parsed values. The limits themselves are allowed: "shoot 90 1" passes.
            if (w.size() != 3 || !ReadFloat(w[1], c.angle) || !ReadFloat(w[2], c.power) || c.angle < 0.0f ||
                c.angle > 90.0f || c.power < 0.0f || c.power > 1.0f)
            {
                return fail("shoot takes an ANGLE in 0..90 and a POWER in 0..1");
            }
            c.kind = ScriptCommand::Kind::Shoot;
        }
        else if (verb == "continue" || verb == "decline" || verb == "next" || verb == "retry" ||
                 verb == "menu")
        {
            if (w.size() != 1)
            {
                return fail(verb + " takes nothing after it");
            }
            c.kind = verb == "continue"  ? ScriptCommand::Kind::Continue
                     : verb == "decline" ? ScriptCommand::Kind::Decline
                     : verb == "next"    ? ScriptCommand::Kind::Next
                     : verb == "retry"   ? ScriptCommand::Kind::Retry
                                         : ScriptCommand::Kind::Menu;
        }
        else if (verb == "cloud-save" || verb == "cloud-load" || verb == "wait-services")
        {
            if (w.size() != 1)
            {
                return fail(verb + " takes nothing after it");
            }
            c.kind = verb == "cloud-save"   ? ScriptCommand::Kind::CloudSave
                     : verb == "cloud-load" ? ScriptCommand::Kind::CloudLoad
                                            : ScriptCommand::Kind::WaitServices;
        }
        else if (verb == "click")
        {
            if (w.size() != 2)
            {
                return fail("click takes the NAME of one UI part");
            }
            c.kind = ScriptCommand::Kind::Click;
            c.name = w[1];
        }
        else if (verb == "item")
        {
            const std::optional<BuffItemType> buff =
                w.size() == 2 ? ParseBuffItemType(w[1]) : std::optional<BuffItemType>{};
            // EndBuffItem is refused even when its name parses, so it does not get into a command.
            if (!buff || *buff == BuffItemType::EndBuffItem)
            {
                return fail("item takes one buff item TYPE: Orbit_trajectory, Protractor, Multiplemissiles "
                            "or HomingMissile");
            }
            c.kind = ScriptCommand::Kind::Item;
            c.buff = *buff;
        }
        else if (verb == "buy")
        {
            const std::optional<BuffItemType> buff =
                w.size() == 3 ? ParseBuffItemType(w[1]) : std::optional<BuffItemType>{};
            if (!buff || *buff == BuffItemType::EndBuffItem || (w[2] != "x10" && w[2] != "x20"))
            {
                return fail("buy takes a buff item TYPE (Orbit_trajectory, Protractor, Multiplemissiles or "
                            "HomingMissile) and a PACK, x10 or x20");
            }
            c.kind = ScriptCommand::Kind::Buy;
            c.buff = *buff;
            // Stored as an index, 0 for x10 and 1 for x20; other words were refused above.
            c.pack = w[2] == "x20" ? 1 : 0;
        }
        else if (verb == "key" || verb == "pad")
        {
            // The count when none is given: "key up" is one press, "key up 3" is three.
            c.frames = 1;
            bool ok = (w.size() == 2 || w.size() == 3) && (w.size() == 2 || ReadFrames(w[2], c.frames)) &&
                      c.frames >= 1 && c.frames <= 1000;
            // Left empty when the counts are wrong, so a bare "key" does not read a w[1] that is
            // not there; the lookup then finds nothing.
            std::string_view name = ok ? std::string_view(w[1]) : std::string_view();
            if (verb == "key")
            {
                c.kind = ScriptCommand::Kind::Key;
                // "shift+tab" sets the flag and leaves "tab" for the lookup; the prefix is six
                // characters long.
                if (name.starts_with("shift+"))
                {
                    c.shift = true;
                    name.remove_prefix(6);
                }
                const auto key = KeyNamed(name);
                ok = ok && key.has_value();
                // The fallback does not get out: without a match `ok` is false and the next test
                // returns.
                c.key = key.value_or(KeyCode::Space);
                if (!ok)
                {
                    return fail("key takes a KEY (up, down, left, right, return, space, escape or tab, "
                                "shift+KEY with Shift) and a count of 1 to 1000");
                }
            }
            else
            {
                c.kind = ScriptCommand::Kind::Pad;
                const auto button = PadButtonNamed(name);
                ok = ok && button.has_value();
                // As with keys, the fallback is dropped by the test that follows.
                c.button = button.value_or(PadButton::South);
                if (!ok)
                {
                    return fail("pad takes a BUTTON (south, east, west, north, start, back, up, down, left "
                                "or right) and a count of 1 to 1000");
                }
            }
            // A press counts as two frames, so "pad south 3" adds 6.
            waited += 2LL * c.frames;
        }
        else
        {
            return fail("unknown command " + Storage::Printable(verb, 60));
        }
        commands.push_back(c);
    }
    return commands;
}
} // namespace AutomationScript
