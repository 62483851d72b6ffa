/*
 * Filters a web address by its text alone, then hands it to the installed opener or, when there is
 * none, to SDL.
 */
#include "engine/WebAddress.h"

#include "engine/Debug.h"
#include "engine/Storage.h"

#include <SDL.h>

namespace
{
std::function<bool(const std::string&)>& Opener()
{
    static std::function<bool(const std::string&)> opener;
    return opener;
}
} // namespace

namespace WebAddress
{
bool IsSafe(std::string_view url)
{
    constexpr std::string_view scheme = "https://";
    // The prefix match is case-sensitive and something must follow it, so front() below has a
    // character to read.
    if (url.size() <= scheme.size() || url.size() > 2048 || url.substr(0, scheme.size()) != scheme)
    {
        return false;
    }
    const std::string_view rest = url.substr(scheme.size());
    if (rest.front() == '/' || rest.front() == '.' || rest.front() == '@')
    {
        return false;
    }
    // Unsigned, so that bytes from 0x80 up compare above 0x7f and are refused; non-ASCII addresses
    // must arrive already encoded.
    for (unsigned char c : url)
    {
        // Printable ASCII without space, quotes, backslash or angle brackets.
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
        {
            return false;
        }
    }
    return true;
}

bool Open(std::string_view url)
{
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string text(url);
    if (!IsSafe(url))
    {
        Debug::LogWarning("web address refused (only https addresses open): " + Storage::Printable(text));
        return false;
    }
    if (Opener())
    {
        // The opener's result is passed on as it is, with no fallback to SDL when it returns
        // false.
        return Opener()(text);
    }
    if (SDL_OpenURL(text.c_str()) != 0)
    {
        Debug::LogWarning("web address " + text + " could not be opened: " + SDL_GetError());
        return false;
    }
    return true;
}

void SetOpener(std::function<bool(const std::string&)> opener)
{
    // An empty function brings back opening through SDL.
    Opener() = std::move(opener);
}
} // namespace WebAddress
