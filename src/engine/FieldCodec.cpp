/*
 * Resolves node and component references for field values, and checks and reads colors from JSON.
 * CheckColor must accept a value before ReadColor takes it, since ReadColor indexes without
 * testing.
 */
#include "engine/FieldCodec.h"

#include "engine/Node.h"

#include <cstdlib>

Node* RefContext::FindNode(const std::string& path) const
{
    // Without a root, every path resolves to null.
    return root != nullptr ? root->Find(path) : nullptr;
}
size_t RefContext::ComponentCount(const Node* node)
{
    return node->BehaviourCount();
}
Behaviour* RefContext::ComponentAt(const Node* node, size_t i)
{
    return node->BehaviourAt(i);
}

namespace FieldCodecDetail
{
namespace
{
bool IsHexColor(const std::string& s)
{
    if (s.size() != 7 && s.size() != 9)
    {
        return false;
    }
    if (s[0] != '#')
    {
        return false;
    }
    for (size_t i = 1; i < s.size(); ++i)
    {
        if (!std::isxdigit(static_cast<unsigned char>(s[i])))
        {
            return false;
        }
    }
    return true;
}

float Hex(const std::string& s, size_t at)
{
    // Two hex digits become 0 to 1: "80" is 128 / 255, about 0.502.
    return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
}
} // namespace

std::string CheckColor(const nlohmann::json& j)
{
    if (j.is_string())
    {
        return IsHexColor(j.get<std::string>()) ? "" : "expected \"#rrggbb\" or \"#rrggbbaa\"";
    }
    return CheckNumbers(j, 3, 4, "[r, g, b] or [r, g, b, a] or \"#rrggbb\"");
}

Color ReadColor(const nlohmann::json& j)
{
    if (j.is_string())
    {
        const std::string s = j.get<std::string>();
        // The digit pairs start after the '#'; without a fourth pair the color is opaque.
        return {Hex(s, 1), Hex(s, 3), Hex(s, 5), s.size() == 9 ? Hex(s, 7) : 1.0f};
    }
    // Array numbers are taken unscaled, so full red is 1, not 255.
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}
} // namespace FieldCodecDetail
