/*
 * The libFuzzer entry for FuzzChecks::Stage: a non-empty answer is a broken check, printed and
 * turned into a crash by abort.
 */
#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static initializer runs once per process, before the first input is checked.
    static const bool quiet = (Debug::SetEcho(false), true);
    (void)quiet;
    const std::string problem =
        FuzzChecks::Stage(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty())
    {
        std::fprintf(stderr, "fuzz_stage: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
