// The device language from locale codes, the system locale and the override.

#include "engine/Language.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace
{
// Sets (or unsets) an environment variable for one scope.
class ScopedEnv
{
  public:
    // A null value unsets the variable. The name is kept as a bare pointer, so it must outlive the
    // object, as the string literals used here do.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Copied into a string because the setenv or unsetenv below may invalidate the pointer
            // getenv returned.
            m_old = old;
        }
        if (value != nullptr)
        {
            setenv(name, value, 1);
        }
        else
        {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        // An empty m_old means the variable did not exist before, so it is removed again rather
        // than set to something.
        if (m_old)
        {
            setenv(m_name, m_old->c_str(), 1);
        }
        else
        {
            unsetenv(m_name);
        }
    }

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(Language, LocalesMapToTheFourLanguagesOrOther)
{
    // Case does not matter, and what follows "_" or "-" is ignored. The language part must match
    // whole: "eng" is Other although it begins with "en".
    const std::pair<const char*, Language> cases[] = {
        {"en", Language::English},
        {"en_US", Language::English},
        {"EN-gb", Language::English},
        {"ko", Language::Korean},
        {"ko_KR.UTF-8", Language::Korean},
        {"th_TH", Language::Thai},
        {"vi-VN", Language::Vietnamese},
        {"fr_FR", Language::Other},
        {"eng", Language::Other},
        {"C", Language::Other},
        {"", Language::Other},
    };
    for (const auto& [code, language] : cases)
    {
        EXPECT_EQ(LanguageFromLocale(code), language) << code;
    }
}

TEST(Language, DeviceLanguageReadsTheSystemLocaleUnlessOverridden)
{
    // Unset for the whole test, so that a language list on the machine running it cannot affect
    // the result.
    ScopedEnv noFallbacks("LANGUAGE", nullptr);
    const std::pair<const char*, Language> system[] = {
        {"ko_KR.UTF-8", Language::Korean},  {"th_TH.UTF-8", Language::Thai},
        {"vi_VN", Language::Vietnamese},    {"de_DE.UTF-8", Language::Other},
        {"en_GB.UTF-8", Language::English},
    };
    {
        // The inner braces end this object's life before the override cases begin, which set the
        // same variable themselves.
        ScopedEnv noOverride("TUMBLESHOT_LANGUAGE", nullptr);
        for (const auto& [lang, language] : system)
        {
            ScopedEnv locale("LANG", lang);
            EXPECT_EQ(DeviceLanguage(), language) << lang;
        }
    }
    // None of the forced languages below is Korean, so a pass there can come only from the
    // override.
    ScopedEnv locale("LANG", "ko_KR.UTF-8");
    for (const auto& [forced, language] :
         {std::pair{"th", Language::Thai}, std::pair{"en", Language::English},
          std::pair{"vi", Language::Vietnamese}})
    {
        ScopedEnv override("TUMBLESHOT_LANGUAGE", forced);
        EXPECT_EQ(DeviceLanguage(), language) << forced;
    }
    ScopedEnv emptyOverride("TUMBLESHOT_LANGUAGE", "");
    EXPECT_EQ(DeviceLanguage(), Language::Korean);
}
} // namespace
