#include "data/SaveKey.h"

#include <cstdlib>

#if __has_include("SaveKeyDefault.h")
#include "SaveKeyDefault.h"
#endif

#ifndef TUMBLESHOT_SAVE_KEY_DEFAULT
#define TUMBLESHOT_SAVE_KEY_DEFAULT "zafiq402596#"
#endif

namespace SaveKey
{
const char* BuildDefault()
{
    return TUMBLESHOT_SAVE_KEY_DEFAULT;
}

std::string SaveKeyText()
{
    // An empty variable counts as unset: an empty key would silently make every file unreadable.
    const char* fromEnv = std::getenv("TUMBLESHOT_SAVE_KEY");
    if (fromEnv != nullptr && fromEnv[0] != '\0')
    {
        return fromEnv;
    }
    return BuildDefault();
}
} // namespace SaveKey
