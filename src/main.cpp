// Tumbleshot entry point: reads the command line, then runs one mode.
//
// Sections: [options] the flags and their readers, [modes] one function per mode, [main].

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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// [options] ---------------------------------------------------------------------------------------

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

bool ReadFrames(Options& o, const char* v)
{
    long long n = 0;
    if (!ParseNumber(v, 0, 100000000, n))
    {
        return false;
    }
    o.frames = static_cast<int>(n);
    return true;
}

bool ReadStage(Options& o, const char* v)
{
    int t = -1;
    int st = -1;
    char tail = 0;
    if (std::sscanf(v, "%d-%d%c", &t, &st, &tail) != 2 || t < 0 || st < 0)
    {
        return false;
    }
    o.theme = t;
    o.stage = st;
    return true;
}

bool ReadSize(Options& o, const char* v)
{
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
    {
        return false;
    }
    o.width = w;
    o.height = h;
    return true;
}

bool ReadSeed(Options& o, const char* v)
{
    long long n = 0;
    if (!ParseNumber(v, 0, INT64_MAX, n))
    {
        return false;
    }
    o.seed = static_cast<unsigned long long>(n);
    return true;
}

bool ShowHelp(Options&, const char*)
{
    Usage(stdout);
    std::exit(0);
}

// One row per flag. A flag with a value gets the next argument; `hint` is printed when that value is
// missing or refused (flags whose value is free text have none).
struct Flag
{
    std::string_view name;
    bool takesValue;
    std::function<bool(Options& o, const char* value)> read;
    const char* hint;
};

Flag Switch(std::string_view name, bool Options::*field)
{
    return {name, false,
            [field](Options& o, const char*)
            {
                o.*field = true;
                return true;
            },
            nullptr};
}

Flag Text(std::string_view name, std::string Options::*field)
{
    return {name, true,
            [field](Options& o, const char* v)
            {
                o.*field = v;
                return true;
            },
            nullptr};
}

const std::vector<Flag>& Flags()
{
    static const std::vector<Flag> flags = {
        Switch("--headless", &Options::headless),
        Switch("--solve", &Options::solve),
        Switch("--fullscreen", &Options::fullscreen),
        {"--help", false, ShowHelp, nullptr},
        {"-h", false, ShowHelp, nullptr},
        Text("--data-dir", &Options::dataDir),
        Text("--content-dir", &Options::contentDir),
        Text("--script", &Options::script),
        Text("--replay-out", &Options::replayOut),
        Text("--screenshot", &Options::screenshot),
        {"--frames", true, ReadFrames, "--frames takes a whole number of frames"},
        {"--stage", true, ReadStage, "--stage takes THEME-STAGE, for example 0-3"},
        {"--size", true, ReadSize, "--size takes WIDTHxHEIGHT, for example 1920x1080"},
        {"--seed", true, ReadSeed, "--seed takes a whole number"},
    };
    return flags;
}

// Returns false with a message on standard error for a bad command line.
bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view a = argv[i];
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
        {
            if (f.name == a)
            {
                flag = &f;
                break;
            }
        }
        if (flag == nullptr)
        {
            std::fprintf(stderr, "tumbleshot: unknown argument %s\n", argv[i]);
            Usage(stderr);
            return false;
        }
        const char* value = nullptr;
        if (flag->takesValue)
        {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "tumbleshot: %s needs a value\n", argv[i]);
                if (flag->hint != nullptr)
                {
                    std::fprintf(stderr, "tumbleshot: %s\n", flag->hint);
                }
                return false;
            }
            value = argv[++i];
        }
        if (!flag->read(o, value))
        {
            std::fprintf(stderr, "tumbleshot: %s\n", flag->hint);
            return false;
        }
    }
    return true;
}

// [modes] -----------------------------------------------------------------------------------------

// A tool for stage authors: prints a script of shots that clears the stage.
int RunSolve(const Options& options)
{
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

// Plays a script, from a stage or (without --stage) from the theme map, and prints the report; with
// --screenshot, draws where it ends.
int RunScript(const Options& options)
{
    SdlApp shotApp;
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

void LogFolders()
{
    Debug::Log("Tumbleshot: data folder " + Storage::DataDir().string() + ", content " +
               Resources::Root().string());
}

// Steps an empty scene for a number of frames: a smoke run of the engine without a window.
int RunHeadless(const Options& options)
{
    Scene scene;
    LogFolders();
    const int frames = options.frames < 0 ? 180 : options.frames;
    scene.StepFrames(frames);
    Debug::Log("Tumbleshot: ran " + std::to_string(frames) + " headless frames");
    return 0;
}

// Headless drawing: exactly N frames of 1/60 s, then the picture; of the stage with --stage, else of
// the theme map, where the game starts.
int DrawStill(const Options& options, Scene& scene, SdlApp& app, int theme, int stage)
{
    std::string error;
    if (GameBoot::LoadMainScene(scene, error) == nullptr ||
        (options.theme >= 0 && !GameBoot::StartStage(theme, stage, error)))
    {
        std::fprintf(stderr, "tumbleshot: %s\n", error.c_str());
        return 2;
    }
    scene.StepFrames(std::max(1, options.frames < 0 ? 1 : options.frames));
    return app.SaveScreenshot(options.screenshot) ? 0 : 1;
}

// The start-up screen, then the theme map (or the stage of --stage), at the display's pace.
int PlayInWindow(const Options& options, Scene& scene, SdlApp& app, int theme, int stage)
{
    const NodeTemplate* loading = Templates::Load("Scenes/Loading");
    if (loading == nullptr)
    {
        std::fprintf(stderr, "tumbleshot: the start-up screen cannot be loaded\n");
        return 2;
    }
    scene.Instantiate(*loading);
    std::string error;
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
            if (!GameBoot::ResolveMainScene(GameBoot::kMainScene, error) ||
                !GameBoot::StartStage(theme, stage, error))
            {
                std::fprintf(stderr, "tumbleshot: %s\n", error.c_str());
                return 2;
            }
        }
    }
    return 0;
}

// The window build: a real window, or an offscreen one for --screenshot without a script.
int RunWindow(const Options& options)
{
    Scene scene;
    LogFolders();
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
    const int status = options.screenshot.empty() ? PlayInWindow(options, scene, app, theme, stage)
                                                  : DrawStill(options, scene, app, theme, stage);
    scene.SetHooks(nullptr);
    return status;
}
} // namespace

// [main] ------------------------------------------------------------------------------------------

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
        return RunSolve(options);
    }
    if (!options.script.empty() && (options.headless || !options.screenshot.empty()))
    {
        return RunScript(options);
    }
    if (options.headless)
    {
        return RunHeadless(options);
    }
    return RunWindow(options);
}
