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
    if (end == word.c_str() || *end != '\0' || !std::isfinite(v))
    {
        return false;
    }
    out = v;
    return true;
}

bool ReadFrames(const std::string& word, int& out)
{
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
    if (word == "cancelled" || word == "canceled")
    {
        return TouchPhase::Canceled;
    }
    return std::nullopt;
}
} // namespace

namespace AutomationScript
{
std::optional<std::vector<ScriptCommand>> Parse(std::string_view text, std::string& error)
{
    std::vector<ScriptCommand> commands;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    long long waited = 0;
    while (std::getline(in, raw))
    {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r')
        {
            raw.pop_back();
        }
        for (char ch : raw)
        {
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
        if (w.empty())
        {
            continue;
        }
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
            if (waited > kMaxRunFrames)
            {
                return fail("the script waits more than the " + std::to_string(kMaxRunFrames) +
                            " frames one run may take");
            }
            c.kind = ScriptCommand::Kind::Wait;
        }
        else if (verb == "touch")
        {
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
            if (!buff || *buff == BuffItemType::EndBuffItem)
            {
                return fail("item takes one buff item TYPE: Orbit_trajectory, Protractor, Multiplemissiles "
                            "or HomingMissile");
            }
            c.kind = ScriptCommand::Kind::Item;
            c.buff = *buff;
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
