/*
 * Maps a locale name to one of the supported languages. DeviceLanguage picks the name, from the
 * environment variable first and then from SDL, and LanguageFromLocale reduces it to its leading
 * code.
 */
#include "engine/Language.h"

#include <SDL.h>
#include <cctype>
#include <cstdlib>
#include <string>

Language LanguageFromLocale(std::string_view locale)
{
    std::string code;
    for (char c : locale)
    {
        if (c == '_' || c == '-' || c == '.' || c == '@')
        {
            break;
        }
        // The cast matters because tolower is undefined for negative char values.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "en")
    {
        return Language::English;
    }
    if (code == "ko")
    {
        return Language::Korean;
    }
    if (code == "th")
    {
        return Language::Thai;
    }
    if (code == "vi")
    {
        return Language::Vietnamese;
    }
    return Language::Other;
}

Language DeviceLanguage()
{
    // An empty variable counts as unset, while an unlisted code such as fr gives Other without
    // asking the system.
    if (const char* forced = std::getenv("TUMBLESHOT_LANGUAGE"); forced != nullptr && forced[0] != '\0')
    {
        return LanguageFromLocale(forced);
    }
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr)
    {
        return Language::Other;
    }
    // The list ends with an entry whose language is null; the first entry is the player's choice.
    const Language language =
        locales[0].language != nullptr ? LanguageFromLocale(locales[0].language) : Language::Other;
    // Freed only after the language is worked out, since the strings belong to this list.
    SDL_free(locales);
    return language;
}
