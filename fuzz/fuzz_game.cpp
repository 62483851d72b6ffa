// One source for the fuzz targets that need the whole game; FUZZ_TARGET picks the reader.
#include "FuzzGameChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
std::string Check(std::string_view text)
{
#if FUZZ_TARGET == 1
    return FuzzGameChecks::Template(text);
#elif FUZZ_TARGET == 2
    return FuzzGameChecks::Animation(text);
#elif FUZZ_TARGET == 3
    return FuzzGameChecks::SettingsText(text);
#elif FUZZ_TARGET == 4
    return FuzzGameChecks::Script(text);
#elif FUZZ_TARGET == 5
    static Scene* scene = []
    {
        auto* s = new Scene; // lives as long as the fuzzing process
        std::string error;
        if (!FuzzGameChecks::BootWorld(*s, error))
        {
            std::fprintf(stderr, "fuzz: the main scene does not load: %s\n", error.c_str());
            std::abort();
        }
        return s;
    }();
    return FuzzGameChecks::Placement(*scene, text);
#else
#error "FUZZ_TARGET names no reader"
#endif
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Settings and progress the game writes go to a folder of this process's own.
    static const bool ready = []
    {
        Debug::SetEcho(false);
        Storage::SetDataDir("/tmp/tumbleshot-fuzz-" + std::to_string(::getpid()));
        std::string error;
        Storage::EnsureDataDir(error);
        return true;
    }();
    (void)ready;
    const std::string problem = Check(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty())
    {
        std::fprintf(stderr, "fuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
