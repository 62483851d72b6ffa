// Tumbleshot entry point.

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/Template.h"
#include "engine/sdl/SdlApp.h"
#include "game/AutomationRunner.h"
#include "game/AutomationScript.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/StageSolver.h"

#include <SDL.h>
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
    std::string screenshot;
    std::string script;
    std::string replayOut;
    int theme = -1;
    int stage = -1;
    int frames = -1;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool solve = false;
    unsigned long long seed = 1;
    bool headless = false;
};

void Usage(std::FILE* to)
{
    std::fprintf(to, "usage: tumbleshot [--headless] [--fullscreen] [--size WxH] [--frames N] [--seed N]\n"
                     "                  [--screenshot FILE.png] [--data-dir DIR] [--content-dir DIR]\n");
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
        auto value = [&](const char* name) -> const char*
        {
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
        else if (a == "--stage")
        {
            const char* v = value("--stage");
            int t = -1;
            int st = -1;
            char tail = 0;
            if (v == nullptr || std::sscanf(v, "%d-%d%c", &t, &st, &tail) != 2 || t < 0 || st < 0)
            {
                std::fprintf(stderr, "tumbleshot: --stage takes THEME-STAGE, for example 0-3\n");
                return false;
            }
            o.theme = t;
            o.stage = st;
        }
        else if (a == "--script")
        {
            const char* v = value("--script");
            if (v == nullptr)
            {
                return false;
            }
            o.script = v;
        }
        else if (a == "--replay-out")
        {
            const char* v = value("--replay-out");
            if (v == nullptr)
            {
                return false;
            }
            o.replayOut = v;
        }
        else if (a == "--solve")
        {
            o.solve = true;
        }
        else if (a == "--fullscreen")
        {
            o.fullscreen = true;
        }
        else if (a == "--screenshot")
        {
            const char* v = value("--screenshot");
            if (v == nullptr)
            {
                return false;
            }
            o.screenshot = v;
        }
        else if (a == "--size")
        {
            const char* v = value("--size");
            int w = 0;
            int h = 0;
            char tail = 0;
            if (v == nullptr || std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 ||
                w > 8192 || h > 8192)
            {
                std::fprintf(stderr, "tumbleshot: --size takes WIDTHxHEIGHT, for example 1920x1080\n");
                return false;
            }
            o.width = w;
            o.height = h;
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

    if (options.solve)
    {
        // A tool for stage authors: prints a script of shots that clears the stage.
        if (options.theme < 0)
        {
            std::fprintf(stderr, "tumbleshot: --solve needs --stage THEME-STAGE\n");
            return 2;
        }
        Debug::SetEcho(false);
        std::string error;
        StageSolver::Result r = StageSolver::Solve(options.theme, options.stage, 3, 5, error);
        if (!error.empty())
        {
            std::fprintf(stderr, "tumbleshot: %s\n", error.c_str());
            return 2;
        }
        std::printf("# stage %d-%d: %s, %d stars\n%s", options.theme, options.stage,
                    r.cleared ? "cleared" : "not cleared", r.stars, r.script.c_str());
        return r.cleared ? 0 : 1;
    }

    SdlApp shotApp;
    if (!options.script.empty() && (options.headless || !options.screenshot.empty()))
    {
        auto text = Storage::ReadFile(options.script);
        if (!text)
        {
            std::fprintf(stderr, "tumbleshot: cannot read script %s\n", options.script.c_str());
            return 2;
        }
        std::string error;
        auto commands = AutomationScript::Parse(*text, error);
        if (!commands)
        {
            std::fprintf(stderr, "tumbleshot: script %s: %s\n", options.script.c_str(), error.c_str());
            return 2;
        }
        Debug::SetEcho(false);
        AutomationOptions run;
        run.theme = options.theme;
        run.stage = options.stage;
        run.seed = options.seed;
        run.script = std::move(*commands);
        run.replayOut = options.replayOut;
        if (!options.screenshot.empty())
        {
            // The picture of where the script leaves the stage.
            AppOptions shot;
            shot.width = options.width;
            shot.height = options.height;
            shot.offscreen = true;
            if (!shotApp.Open(shot))
            {
                std::fprintf(stderr, "tumbleshot: cannot draw offscreen\n");
                return 1;
            }
            run.hooks = &shotApp;
            run.settle = false;
        }
        nlohmann::json report = AutomationRunner::Run(run, error);
        if (!options.screenshot.empty() && error.empty())
        {
            shotApp.SaveScreenshot(options.screenshot);
        }
        if (!error.empty())
        {
            std::fprintf(stderr, "tumbleshot: %s\n", error.c_str());
            return 2;
        }
        std::printf("%s\n", report.dump().c_str());
        return 0;
    }

    Scene scene;
    Debug::Log("Tumbleshot: data folder " + Storage::DataDir().string() + ", content " +
               Resources::Root().string());

    if (options.headless)
    {
        const int frames = options.frames < 0 ? 180 : options.frames;
        scene.StepFrames(frames);
        Debug::Log("Tumbleshot: ran " + std::to_string(frames) + " headless frames");
        return 0;
    }

    SdlApp app;
    AppOptions appOptions;
    appOptions.width = options.width;
    appOptions.height = options.height;
    appOptions.fullscreen = options.fullscreen;
    appOptions.offscreen = !options.screenshot.empty();
    if (!app.Open(appOptions))
    {
        std::fprintf(stderr,
                     "tumbleshot: no window could be opened (is a display available?); try --headless\n");
        return 1;
    }
    scene.SetHooks(&app);
    const int theme = options.theme < 0 ? 0 : options.theme;
    const int stage = options.stage < 0 ? 0 : options.stage;
    std::string error;

    if (!options.screenshot.empty())
    {
        // Headless drawing: exactly N frames of 1/60 s, then the picture.
        // Without --stage the picture is of the theme map, where the game starts.
        if (GameBoot::LoadMainScene(scene, error) == nullptr ||
            (options.theme >= 0 && !GameBoot::StartStage(theme, stage, error)))
        {
            std::fprintf(stderr, "tumbleshot: %s\n", error.c_str());
            return 2;
        }
        scene.StepFrames(std::max(1, options.frames < 0 ? 1 : options.frames));
        return app.SaveScreenshot(options.screenshot) ? 0 : 1;
    }

    // The start-up screen, then the theme map (or the stage of --stage).
    const NodeTemplate* loading = Templates::Load("Scenes/Loading");
    if (loading == nullptr)
    {
        std::fprintf(stderr, "tumbleshot: the start-up screen cannot be loaded\n");
        return 2;
    }
    scene.Instantiate(*loading);
    bool started = false;
    int settledFrames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    long long frame = 0;
    while (!app.QuitRequested() && (options.frames < 0 || frame < options.frames))
    {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        const double target = 1.0 / std::max(1, Time::TargetFrameRate());
        if (elapsed < target)
        {
            // vsync usually holds us; this keeps 60 where it does not.
            SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
            continue;
        }
        last = now;
        scene.Frame(static_cast<float>(elapsed));
        ++frame;
        // The main scene opens on the theme map; --stage goes straight into a stage, one frame after
        // the main scene comes in, so its parts have started and registered.
        if (!started && options.theme >= 0 && GameProcess::m_lGameProcess != nullptr &&
            scene.FindRoot("Loading") == nullptr && ++settledFrames > 1)
        {
            started = true;
            if (!GameBoot::StartStage(theme, stage, error))
            {
                std::fprintf(stderr, "tumbleshot: %s\n", error.c_str());
                return 2;
            }
        }
    }
    scene.SetHooks(nullptr);
    return 0;
}
