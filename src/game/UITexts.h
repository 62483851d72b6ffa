#pragma once
// The words the menus and windows show, from the texts catalogue of the player's language
// ("Data/Text/UI<Lang>Text": English, Korean, Thai or Vietnamese, keyed by the English words).
// Any other device language reads English; a key missing from a catalogue reads as English, and
// one missing from English reads as the key itself.

#include "engine/Language.h"

#include <string>
#include <string_view>

namespace UITexts
{
// The catalogue name part of a language: "Eng", "Kor", "Tha" or "Ven"; English for any other.
const char* CatalogueLanguage(Language language);
std::string Get(std::string_view key);
std::string Get(std::string_view key, Language language);
// Forgets what was read (tests switch languages).
void Reload();
} // namespace UITexts
