/*
 * Looks up interface words by key, loading each language's catalogue on first use and keeping it
 * in a cache. Get picks the table through TableFor, tries English when the key is absent, and
 * finally returns the key itself. Reload empties the cache, so the next lookup reads the
 * catalogues again.
 */
#include "game/UITexts.h"

#include "data/CSVReader.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

#include <map>

namespace
{
using Table = std::map<std::string, std::string, std::less<>>;

std::map<Language, Table>& Cache()
{
    static std::map<Language, Table> cache;
    return cache;
}

// The reference stays valid while other languages are added, since map entries do not move, but
// not after Reload.
const Table& TableFor(Language language)
{
    auto& cache = Cache();
    auto it = cache.find(language);
    if (it != cache.end())
    {
        return it->second;
    }
    Table table;
    const std::string name = std::string("Data/Text/UI") + UITexts::CatalogueLanguage(language) + "Text";
    auto text = Resources::LoadText(name);
    if (!text)
    {
        // The empty table is still cached, so the warning comes once and each key falls through to
        // English.
        Debug::LogWarning("texts catalogue " + name + " is missing; the menus show English");
    }
    else
    {
        // Starts at 1 for the header, so the first data row is reported as row 2.
        int line = 1;
        for (const CSVReader::Row& row : CSVReader::Parse(*text))
        {
            ++line;
            auto key = CSVReader::GetText(row, "Key");
            auto words = CSVReader::GetText(row, "Text");
            if (!key || !words)
            {
                Debug::LogWarning(name + ": row " + std::to_string(line) + " has no Key or no Text; skipped");
                continue;
            }
            // A repeated key keeps its first text, as emplace does not overwrite.
            table.emplace(*key, *words);
        }
    }
    return cache.emplace(language, std::move(table)).first->second;
}
} // namespace

namespace UITexts
{
const char* CatalogueLanguage(Language language)
{
    switch (language)
    {
    case Language::Korean:
        return "Kor";
    case Language::Thai:
        return "Tha";
    case Language::Vietnamese:
        return "Ven";
    case Language::English:
    case Language::Other:
        break;
    }
    return "Eng";
}

std::string Get(std::string_view key, Language language)
{
    // Done before the lookup, so English is not loaded a second time under Other.
    if (language == Language::Other)
    {
        language = Language::English;
    }
    const Table& table = TableFor(language);
    if (auto it = table.find(key); it != table.end())
    {
        return it->second;
    }
    if (language != Language::English)
    {
        // Recurses once at most, as the English call cannot reach this branch.
        return Get(key, Language::English);
    }
    return std::string(key);
}

std::string Get(std::string_view key)
{
    // Determined on the first call and kept, also across Reload.
    static const Language device = DeviceLanguage();
    return Get(key, device);
}

void Reload()
{
    Cache().clear();
}
} // namespace UITexts
