// Tumbleshot entry point.

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Storage.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
struct Options
{
    std::string dataDir;
    std::string contentDir;
    int frames = 180;
    unsigned long long seed = 1;
    bool headless = false;
};

void Usage(std::FILE* to)
{
    std::fprintf(to, "usage: tumbleshot [--headless] [--frames N] [--seed N] [--data-dir DIR] [--content-dir DIR]\n");
}

bool ParseNumber(const char* text, long long lo, long long hi, long long& out)
{
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > hi)
    {
        return false;
    }
    out = v;
    return true;
}

// Returns false with a message on standard error for a bad command line.
bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "tumbleshot: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "--headless")
        {
            o.headless = true;
        }
        else if (a == "--data-dir")
        {
            const char* v = value("--data-dir");
            if (v == nullptr)
            {
                return false;
            }
            o.dataDir = v;
        }
        else if (a == "--content-dir")
        {
            const char* v = value("--content-dir");
            if (v == nullptr)
            {
                return false;
            }
            o.contentDir = v;
        }
        else if (a == "--frames")
        {
            const char* v = value("--frames");
            if (v == nullptr || !ParseNumber(v, 0, 100000000, n))
            {
                std::fprintf(stderr, "tumbleshot: --frames takes a whole number of frames\n");
                return false;
            }
            o.frames = static_cast<int>(n);
        }
        else if (a == "--seed")
        {
            const char* v = value("--seed");
            if (v == nullptr || !ParseNumber(v, 0, INT64_MAX, n))
            {
                std::fprintf(stderr, "tumbleshot: --seed takes a whole number\n");
                return false;
            }
            o.seed = static_cast<unsigned long long>(n);
        }
        else if (a == "--help" || a == "-h")
        {
            Usage(stdout);
            std::exit(0);
        }
        else
        {
            std::fprintf(stderr, "tumbleshot: unknown argument %s\n", argv[i]);
            Usage(stderr);
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options))
    {
        return 2;
    }
    if (!options.dataDir.empty())
    {
        Storage::SetDataDir(options.dataDir);
    }
    if (!options.contentDir.empty())
    {
        Resources::SetRoot(options.contentDir);
    }
    Random::Seed(options.seed);

    Scene scene;
    Debug::Log("Tumbleshot: data folder " + Storage::DataDir().string() + ", content " + Resources::Root().string());
    if (!options.headless)
    {
        Debug::Log("Tumbleshot: the window is not built yet; running headless");
    }
    scene.StepFrames(options.frames);
    Debug::Log("Tumbleshot: ran " + std::to_string(options.frames) + " headless frames (" +
               std::to_string(Time::TimeSinceStart()).substr(0, 5) + " s of game time); the game window and stages come next");
    return 0;
}
