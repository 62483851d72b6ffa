#pragma once
// The device language: the player's first preferred locale, or TUMBLESHOT_LANGUAGE (en, ko, th, vi)
// when it is set, so tests and players can pick one without touching the system.

#include <string_view>

enum class Language
{
    English,
    Korean,
    Thai,
    Vietnamese,
    Other
};

// "ko", "ko_KR", "ko-KR.UTF-8" -> Korean; anything not one of en, ko, th, vi -> Other.
Language LanguageFromLocale(std::string_view locale);
Language DeviceLanguage();
