// Tumbleshot entry point: reads the command line, then runs one mode.
//
// Sections: [options] the flags and their readers, [modes] one function per mode, [main].

#include "app/AutomationRunner.h"
#include "app/StageSolver.h"
#include "data/MapData.h"
#include "data/PlayerSaveStore.h"
#include "editor/EditorBoot.h"
#include "editor/ShotMap.h"
#include "engine/Debug.h"
#include "engine/FramePacer.h"
#include "engine/PlayerSettings.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlClock.h"
#include "game/AutomationScript.h"
#include "game/GameBoot.h"
#include "game/Replay.h"
#include "services/GPGSManager.h"
#include "services/ServicesClient.h"
#include "world/StageContext.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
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
    std::string replay;
    int theme = -1;
    int stage = -1;
    int frames = -1;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false; // --size: else the window opens at the size the player left it
    bool fullscreen = false;
    bool solve = false;
    bool stageReport = false;
    unsigned long long seed = 1;
    bool headless = false;
    bool verbose = false;
    bool editor = false;
    std::string shotMap;
    std::string language;
    std::string servicesUrl;
};

void Usage(std::FILE* to)
{
    std::fprintf(to, "usage: tumbleshot [--headless] [--fullscreen] [--size WxH] [--frames N] [--seed N]\n"
                     "                  [--screenshot FILE.png] [--data-dir DIR] [--content-dir DIR]\n"
                     "                  [--stage T-S] [--script FILE] [--language en|ko|th|vi]\n"
                     "                  [--replay-out FILE] [--replay FILE] [--solve] [--stage-report]\n"
                     "                  [--verbose] [--editor] [--shot-map FILE]\n"
                     "                  [--services-url URL]\n");
}

// Digits only, within [lo, hi]: no sign, no spaces, no overflow ("4294967296-0" is not stage 0-0).
bool ReadWhole(std::string_view text, unsigned long long lo, unsigned long long hi, unsigned long long& out)
{
    if (text.empty())
    {
        return false;
    }
    unsigned long long v = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        const unsigned d = static_cast<unsigned>(c - '0');
        if (v > (hi - d) / 10)
        {
            return false;
        }
        v = v * 10 + d;
    }
    if (v < lo)
    {
        return false;
    }
    out = v;
    return true;
}

// Two whole numbers joined by `sep`, each within its range.
bool ReadPair(std::string_view text, char sep, unsigned long long lo, unsigned long long hiA,
              unsigned long long hiB, unsigned long long& a, unsigned long long& b)
{
    const size_t at = text.find(sep);
    return at != std::string_view::npos && ReadWhole(text.substr(0, at), lo, hiA, a) &&
           ReadWhole(text.substr(at + 1), lo, hiB, b);
}

constexpr unsigned long long kMaxTheme = 99;
constexpr unsigned long long kMaxStage = 999;

bool ReadFrames(Options& o, const char* v)
{
    unsigned long long n = 0;
    if (!ReadWhole(v, 0, 100000000, n))
    {
        return false;
    }
    o.frames = static_cast<int>(n);
    return true;
}

bool ReadStage(Options& o, const char* v)
{
    unsigned long long t = 0;
    unsigned long long st = 0;
    if (!ReadPair(v, '-', 0, kMaxTheme, kMaxStage, t, st))
    {
        return false;
    }
    o.theme = static_cast<int>(t);
    o.stage = static_cast<int>(st);
    return true;
}

bool ReadSize(Options& o, const char* v)
{
    unsigned long long w = 0;
    unsigned long long h = 0;
    if (!ReadPair(v, 'x', 64, 8192, 8192, w, h))
    {
        return false;
    }
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    o.sizeGiven = true;
    return true;
}

bool ReadSeed(Options& o, const char* v)
{
    return ReadWhole(v, 0, INT64_MAX, o.seed);
}

// en, ko, th or vi: the texts' language, whatever the device says.
bool ReadLanguage(Options& o, const char* v)
{
    const std::string_view code = v;
    if (code != "en" && code != "ko" && code != "th" && code != "vi")
    {
        return false;
    }
    o.language = v;
    return true;
}

bool ReadServicesUrl(Options& o, const char* v)
{
    std::string why;
    if (!ServicesClient::CheckUrl(v, why))
    {
        std::fprintf(stderr, "tumbleshot: --services-url %s: %s\n", Storage::Printable(v, 120).c_str(),
                     why.c_str());
        return false;
    }
    o.servicesUrl = v;
    return true;
}

bool ShowHelp(Options&, const char*)
{
    Usage(stdout);
    std::fputs("\n"
               "Without options the game opens its menus in a window and keeps the progress in\n"
               "$XDG_DATA_HOME/tumbleshot (else ~/.local/share/tumbleshot).\n"
               "\n"
               "  --fullscreen          open full screen (F11 switches while playing)\n"
               "  --size WxH            window size in pixels, 64 to 8192 each (default 1280x720)\n"
               "  --stage T-S           start on theme T, stage S, for example 0-3\n"
               "  --language CODE       texts in en, ko, th or vi instead of the desktop's language\n"
               "  --data-dir DIR        keep progress and replays in DIR\n"
               "  --content-dir DIR     read stages, sprites and sounds from DIR\n"
               "  --headless            no window and no sound, frame by frame (tests, automation)\n"
               "  --script FILE         with --headless, play the shots in FILE and print a JSON report\n"
               "  --solve               search for shots that clear --stage\n"
               "  --replay-out FILE     write a replay of the run to FILE\n"
               "  --replay FILE         play back a replay from --replay-out and print its report\n"
               "  --stage-report        measure every stage (or --stage) and print one line each\n"
               "  --frames N            stop after N frames\n"
               "  --seed N              seed of the random numbers (default 1), for exact repeats\n"
               "  --screenshot FILE     save the last frame as a PNG picture\n"
               "  --verbose             show every log line (info and debug too)\n"
               "  --editor              open the stage editor instead of the game (docs/editor.md);\n"
               "                        with --stage T-S it opens that stage\n"
               "  --shot-map FILE       with --stage T-S: one shot per angle and power over stage text\n"
               "                        FILE, a line each: where the ball ended and whether it cleared\n"
               "  --services-url URL    the games server for sign-in, cloud saves and the leaderboard\n"
               "                        (https://..., or http:// to this machine; see docs/games-server.md)\n"
               "  -h, --help            show this help\n"
               "\n"
               "Example: play stage 0-0 from a kept script, headless, with a throw-away data folder:\n"
               "  tumbleshot --headless --data-dir /tmp/ts --stage 0-0 \\\n"
               "      --script /usr/share/tumbleshot/content/Data/Stage0Scripts/StageData0-0.txt\n",
               stdout);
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

// A path: anything but empty (an empty one would quietly mean "none").
Flag Text(std::string_view name, std::string Options::*field, const char* hint)
{
    return {name, true,
            [field](Options& o, const char* v)
            {
                o.*field = v;
                return v[0] != '\0';
            },
            hint};
}

const std::vector<Flag>& Flags()
{
    static const std::vector<Flag> flags = {
        Switch("--headless", &Options::headless),
        Switch("--solve", &Options::solve),
        Switch("--stage-report", &Options::stageReport),
        Switch("--fullscreen", &Options::fullscreen),
        Switch("--verbose", &Options::verbose),
        Switch("--editor", &Options::editor),
        {"--help", false, ShowHelp, nullptr},
        {"-h", false, ShowHelp, nullptr},
        Text("--data-dir", &Options::dataDir, "--data-dir takes a folder"),
        Text("--content-dir", &Options::contentDir, "--content-dir takes a folder"),
        Text("--script", &Options::script, "--script takes a script file"),
        Text("--replay-out", &Options::replayOut, "--replay-out takes a file to write"),
        Text("--replay", &Options::replay, "--replay takes a replay file to play back"),
        Text("--screenshot", &Options::screenshot, "--screenshot takes a PNG file to write"),
        Text("--shot-map", &Options::shotMap, "--shot-map takes a stage text file"),
        {"--frames", true, ReadFrames, "--frames takes a whole number of frames (digits, at most 100000000)"},
        {"--stage", true, ReadStage,
         "--stage takes THEME-STAGE in digits, for example 0-3 (themes 0 to 99, stages 0 to 999)"},
        {"--size", true, ReadSize,
         "--size takes WIDTHxHEIGHT in digits, for example 1920x1080 (64 to 8192 each)"},
        {"--seed", true, ReadSeed, "--seed takes a whole number (digits, at most 9223372036854775807)"},
        {"--language", true, ReadLanguage, "--language takes en, ko, th or vi"},
        {"--services-url", true, ReadServicesUrl,
         "--services-url takes https://HOST[:PORT], or http://127.0.0.1:PORT for a server on this machine"},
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
            std::fprintf(stderr, "tumbleshot: unknown argument %s\n", Storage::Printable(a).c_str());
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

// The shot map of a stage text (the editor's layout, played in a process of its own): one line per
// shot of the grid, as soon as it is played. See docs/editor.md.
int RunShotMap(const Options& options)
{
    if (options.theme < 0)
    {
        std::fprintf(stderr, "tumbleshot: --shot-map needs --stage THEME-STAGE (the theme's pieces)\n");
        return 2;
    }
    std::string error;
    auto text = Storage::ReadFile(options.shotMap, MapData::kMaxTextBytes, error);
    if (!text || MapData::FromJsonText(*text, error) == nullptr)
    {
        std::fprintf(stderr, "tumbleshot: stage text %s: %s\n", Storage::Printable(options.shotMap).c_str(),
                     error.c_str());
        return 2;
    }
    Debug::SetEcho(false);
    ShotMap::Run(options.theme, options.stage, *text, ShotMap::Grid{},
                 [](const ShotMap::Cell& cell)
                 {
                     std::printf("%s\n", ShotMap::ToLine(cell).c_str());
                     std::fflush(stdout);
                 });
    return 0;
}

// The stage report: one line per stage (the --stage one, else every stage of every theme) of what it
// gives and asks. See docs/stages.md.
int RunStageReport(const Options& options)
{
    Debug::SetEcho(false);
    std::printf("# stage balls fewest kept window single\n");
    for (int theme = options.theme < 0 ? 0 : options.theme; theme <= (options.theme < 0 ? 99 : options.theme);
         ++theme)
    {
        for (int stage = options.theme < 0 ? 0 : options.stage;; ++stage)
        {
            const std::string t = std::to_string(theme);
            const std::string s = std::to_string(stage);
            if (!Resources::LoadText("Data/Stage" + t + "/StageData" + t + "-" + s))
            {
                break;
            }
            const auto kept = Resources::LoadText("Data/Stage" + t + "Scripts/StageData" + t + "-" + s);
            const StageSolver::StageMeasure m = StageSolver::Measure(theme, stage, kept.value_or(""));
            std::printf("%d-%d %d %d %d%s %.2f %.3f\n", theme, stage, m.ballsGiven, m.fewestBalls,
                        m.keptShots, m.keptClears ? "" : "!", m.window, m.singleShare);
            std::fflush(stdout);
            if (options.theme >= 0)
            {
                return 0;
            }
        }
    }
    return 0;
}

// Watching a replay in the window: the replay's touches drive the game, so the pointer and the window
// feed it nothing. Space pauses, D plays at double speed, Escape or closing the window skips to the end.
class WatchHooks : public IFrameHooks
{
  public:
    explicit WatchHooks(SdlApp& app) : m_app(app), m_last(SDL_GetPerformanceCounter()) {}

    void Draw(Scene& scene) override
    {
        if (m_skip)
        {
            return;
        }
        // The display shows at most its own rate (vsync): at double speed every second frame is drawn.
        if (!m_double || (++m_frame % 2) == 0)
        {
            m_app.Draw(scene);
        }
        do
        {
            Poll();
            if (m_paused && !m_skip)
            {
                SDL_Delay(16);
            }
        } while (m_paused && !m_skip);
        // Held to 60 frames a second, or 120 at double speed.
        const double frame = m_double ? 1.0 / 120.0 : 1.0 / 60.0;
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        for (;;)
        {
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - m_last) / frequency;
            if (elapsed >= frame)
            {
                break;
            }
            SDL_Delay(static_cast<Uint32>(std::max(1.0, (frame - elapsed) * 1000.0)));
        }
        m_last = SDL_GetPerformanceCounter();
    }

  private:
    void Poll()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e) == 1)
        {
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE))
            {
                m_skip = true;
            }
            else if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_SPACE)
            {
                m_paused = !m_paused;
            }
            else if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_d)
            {
                m_double = !m_double;
            }
        }
    }

    SdlApp& m_app;
    Uint64 m_last;
    bool m_paused = false;
    bool m_double = false;
    bool m_skip = false;
    unsigned m_frame = 0;
};

// Plays a script, from a stage or (without --stage) from the theme map, and prints the report; with
// --screenshot, draws where it ends.
int RunScript(Options options)
{
    SdlApp shotApp;
    std::string error;
    auto text = Storage::ReadFile(options.script, AutomationScript::kMaxScriptBytes, error);
    if (!text)
    {
        std::fprintf(stderr, "tumbleshot: cannot read script %s: %s\n",
                     Storage::Printable(options.script).c_str(), error.c_str());
        return 2;
    }
    if (options.script == options.replay)
    {
        // A replay plays where, with what seed, it was recorded, and only on what it was recorded on.
        auto header = Replay::Read(*text, error);
        const std::string mismatch = header ? Replay::Mismatch(*header) : "";
        if (!header || !mismatch.empty())
        {
            std::fprintf(stderr, "tumbleshot: replay %s cannot be played: %s\n",
                         Storage::Printable(options.replay).c_str(),
                         header ? mismatch.c_str() : error.c_str());
            return 2;
        }
        options.theme = header->theme;
        options.stage = header->stage;
        options.seed = header->seed;
    }
    auto commands = AutomationScript::Parse(*text, error);
    if (!commands)
    {
        std::fprintf(stderr, "tumbleshot: script %s: %s\n", Storage::Printable(options.script).c_str(),
                     error.c_str());
        return 2;
    }
    if (!options.replayOut.empty())
    {
        // Written at the end: a slip in its folder is better told before the run than after it.
        const std::filesystem::path out = std::filesystem::absolute(options.replayOut);
        std::error_code ec;
        if (!std::filesystem::is_directory(out.parent_path(), ec) || std::filesystem::is_directory(out, ec))
        {
            std::fprintf(
                stderr, "tumbleshot: --replay-out %s: %s\n", Storage::Printable(options.replayOut).c_str(),
                std::filesystem::is_directory(out, ec) ? "is a folder" : "its folder does not exist");
            return 2;
        }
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
    std::optional<WatchHooks> watch;
    if (!options.replay.empty() && !options.headless && options.screenshot.empty())
    {
        // Watch mode: the replay's touches are pixels of the 1280 x 720 screen it was made on.
        AppOptions window;
        if (!shotApp.Open(window))
        {
            std::fprintf(stderr,
                         "tumbleshot: no window could be opened (is a display available?); try --headless\n");
            return 1;
        }
        watch.emplace(shotApp);
        run.hooks = &*watch;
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
    // The report is there, but a progress or replay file that was not written is a failed run.
    const std::vector<std::string> failures = Storage::WriteFailures();
    for (const std::string& failure : failures)
    {
        std::fprintf(stderr, "tumbleshot: not saved: %s\n", failure.c_str());
    }
    return failures.empty() ? 0 : 1;
}

void LogFolders()
{
    Debug::LogInfo("Tumbleshot: data folder " + Storage::DataDir().string() + ", content " +
                   Resources::Root().string());
}

// Steps an empty scene for a number of frames: a smoke run of the engine without a window.
int RunHeadless(const Options& options)
{
    Scene scene;
    LogFolders();
    const int frames = options.frames < 0 ? 180 : options.frames;
    scene.StepFrames(frames);
    Debug::LogInfo("Tumbleshot: ran " + std::to_string(frames) + " headless frames");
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
    bool resolved = false;
    int settledFrames = 0;
    SdlClock clock;
    FramePacer pacer(clock);
    // The player's choices, applied at start and again whenever the options change them; F11 and
    // F3 change the window directly and are remembered the same way.
    // (Full screen and vsync were chosen when the window opened; --fullscreen is not remembered.)
    auto applyLook = [&]
    {
        pacer.SetFrameCap(PlayerSettings::FrameCap());
        app.SetFrameRateShown(PlayerSettings::ShowFrameRate());
        app.SetTextScale(PlayerSettings::TextScale());
        app.SetHazardShapes(PlayerSettings::HazardShapes());
    };
    applyLook();
    Time::SetPlaySpeed(PlayerSettings::PlaySpeed());
    Time::SetTimeScale(Time::PlaySpeed());
    unsigned seenRevision = PlayerSettings::Revision();
    bool fullscreenSetting = PlayerSettings::Fullscreen();
    bool shownFullscreen = app.Fullscreen();
    bool shownFrameRate = app.FrameRateShown();
    auto applySettings = [&]
    {
        if (app.Fullscreen() != shownFullscreen)
        {
            PlayerSettings::SetFullscreen(app.Fullscreen());
        }
        if (app.FrameRateShown() != shownFrameRate)
        {
            PlayerSettings::SetShowFrameRate(app.FrameRateShown());
        }
        if (PlayerSettings::Revision() == seenRevision)
        {
            return;
        }
        seenRevision = PlayerSettings::Revision();
        applyLook();
        Time::SetPlaySpeed(PlayerSettings::PlaySpeed());
        if (Time::TimeScale() > 0.0f && !app.Paused())
        {
            Time::SetTimeScale(Time::PlaySpeed()); // a paused game takes it when it goes on
        }
        app.SetVSync(PlayerSettings::VSync());
        if (PlayerSettings::Fullscreen() != fullscreenSetting)
        {
            // Only a change of this choice: another one must not undo --fullscreen.
            fullscreenSetting = PlayerSettings::Fullscreen();
            app.SetFullscreen(fullscreenSetting);
        }
        shownFullscreen = app.Fullscreen();
        shownFrameRate = app.FrameRateShown();
    };
    // Event stamps are SDL ticks: the moment each game frame ends, on that scale.
    pacer.SetBeforeFrame(
        [&](double moment)
        {
            const uint64_t ticks = SDL_GetTicks64();
            const auto ago = static_cast<uint64_t>(std::max(0.0, clock.Now() - moment) * 1000.0);
            app.SetReadUpTo(ticks > ago ? ticks - ago : 1);
        });
    while (!app.QuitRequested() && (options.frames < 0 || pacer.Frames() < options.frames))
    {
        applySettings();
        if (app.Paused())
        {
            // No focus: nothing to show and nobody to play, so sleep until the window hears
            // something; the game goes on from where it was, not a burst of catching up.
            app.WaitForEvent(0.25);
            pacer.Resync();
        }
        if (!pacer.Tick(scene))
        {
            continue;
        }
        // One frame after the main scene comes in, its parts have started and registered: the stage
        // context is filled then. The main scene opens on the theme map; --stage goes straight into
        // a stage.
        if (!resolved && StageContext::Process() != nullptr && scene.FindRoot("Loading") == nullptr &&
            ++settledFrames > 1)
        {
            resolved = true;
            if (!GameBoot::ResolveMainScene(GameBoot::kMainScene, error) ||
                (options.theme >= 0 && !GameBoot::StartStage(theme, stage, error)))
            {
                std::fprintf(stderr, "tumbleshot: %s\n", error.c_str());
                return 2;
            }
        }
    }
    if (!app.Fullscreen())
    {
        int w = 0;
        int h = 0;
        app.WindowSize(w, h);
        PlayerSettings::SetWindowSize(w, h);
    }
    applySettings();
    return 0;
}

// A second window on a data folder in use: the player may have started it from a menu, not a
// terminal, so the window says it (for a few seconds, or until closed) instead of vanishing.
int ShowAlreadyRunning(const Options& options)
{
    SdlApp app;
    AppOptions appOptions;
    appOptions.width = options.width;
    appOptions.height = options.height;
    appOptions.offscreen = !options.screenshot.empty();
    appOptions.redrawOnChange = options.screenshot.empty();
    const NodeTemplate* message = Templates::Load("Scenes/AlreadyRunning");
    if (message == nullptr || !app.Open(appOptions))
    {
        return 1; // standard error has said it already
    }
    Scene scene;
    scene.SetHooks(&app);
    scene.Instantiate(*message);
    if (!options.screenshot.empty())
    {
        scene.StepFrames(2);
        app.SaveScreenshot(options.screenshot);
    }
    else
    {
        const int frames = options.frames < 0 ? 6 * 60 : options.frames;
        for (int frame = 0; frame < frames && !app.QuitRequested(); ++frame)
        {
            scene.Frame(1.0f / 60.0f);
            SDL_Delay(16);
        }
    }
    scene.SetHooks(nullptr);
    return 1;
}

// The window build: a real window, or an offscreen one for --screenshot without a script.
int RunWindow(const Options& options)
{
    const bool playing = options.screenshot.empty();
    if (playing && options.language.empty() && !PlayerSettings::Language().empty())
    {
        // The language chosen in the options, unless the command line names one.
        setenv("TUMBLESHOT_LANGUAGE", PlayerSettings::Language().c_str(), 1);
    }
    Scene scene;
    LogFolders();
    SdlApp app;
    AppOptions appOptions;
    appOptions.width = options.width;
    appOptions.height = options.height;
    appOptions.fullscreen = options.fullscreen;
    appOptions.offscreen = !playing;
    if (playing)
    {
        int w = 0;
        int h = 0;
        if (!options.sizeGiven && PlayerSettings::WindowSize(w, h))
        {
            appOptions.width = w;
            appOptions.height = h;
        }
        appOptions.fullscreen = options.fullscreen || PlayerSettings::Fullscreen();
        appOptions.vsync = PlayerSettings::VSync();
        appOptions.redrawOnChange = true;
    }
    if (!app.Open(appOptions))
    {
        std::fprintf(stderr,
                     "tumbleshot: no window could be opened (is a display available?); try --headless\n");
        return 1;
    }
    // A picture shows what the player would see: with their hazard shapes and text size (their
    // settings are read only with --data-dir; a scratch folder has none).
    app.SetHazardShapes(PlayerSettings::HazardShapes());
    app.SetTextScale(PlayerSettings::TextScale());
    if (playing)
    {
        app.ShowSplash();
    }
    scene.SetHooks(&app);
    const int theme = options.theme < 0 ? 0 : options.theme;
    const int stage = options.stage < 0 ? 0 : options.stage;
    const int status = options.screenshot.empty() ? PlayInWindow(options, scene, app, theme, stage)
                                                  : DrawStill(options, scene, app, theme, stage);
    scene.SetHooks(nullptr);
    return status;
}
// The stage editor in a window, or (with --screenshot) drawn offscreen after --frames frames. It
// reads stages from the content and keeps nothing of the player's.
int RunEditor(const Options& options)
{
    SdlApp app;
    AppOptions appOptions;
    appOptions.width = options.width;
    appOptions.height = options.height;
    appOptions.fullscreen = options.fullscreen;
    appOptions.offscreen = !options.screenshot.empty();
    if (!app.Open(appOptions))
    {
        std::fprintf(
            stderr,
            "tumbleshot: no window could be opened (is a display available?); the editor needs one\n");
        return 1;
    }
    Scene scene;
    scene.SetHooks(&app);
    std::string error;
    int status = 0;
    if (EditorBoot::LoadEditorScene(scene, error) == nullptr ||
        (options.theme >= 0 && !EditorBoot::OpenStage(scene, options.theme, options.stage, error)))
    {
        std::fprintf(stderr, "tumbleshot: %s\n", error.c_str());
        status = 2;
    }
    else if (!options.screenshot.empty())
    {
        scene.StepFrames(std::max(1, options.frames < 0 ? 1 : options.frames));
        status = app.SaveScreenshot(options.screenshot) ? 0 : 1;
    }
    else
    {
        SdlClock clock;
        FramePacer pacer(clock);
        while (!app.QuitRequested() && (options.frames < 0 || pacer.Frames() < options.frames))
        {
            pacer.Tick(scene);
        }
    }
    scene.SetHooks(nullptr);
    return status;
}

// Automation, pictures, the solver and replays never touch the player's own progress: without
// --data-dir they run in a fresh folder of their own, removed when the run ends.
bool UsesScratchData(const Options& o)
{
    return o.headless || !o.script.empty() || !o.screenshot.empty() || o.solve || o.stageReport ||
           !o.replay.empty() || !o.shotMap.empty();
}

class ScratchDataDir
{
  public:
    ScratchDataDir() = default;
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    ~ScratchDataDir()
    {
        if (!m_path.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(m_path, ec);
        }
    }

    bool Make(std::string& error)
    {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
        {
            base = "/tmp";
        }
        std::string pattern = (base / "tumbleshot-run-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            error = "cannot make a scratch data folder in " + base.string() + ": " + std::strerror(errno);
            return false;
        }
        m_path = pattern;
        return true;
    }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};
} // namespace

// [main] ------------------------------------------------------------------------------------------

int main(int argc, char** argv)
{
    PlayerSaveStore::s_bWriteBehind = true; // saves never hold up a frame
    Options options;
    if (!Parse(argc, argv, options))
    {
        return 2;
    }
    Debug::SetVerbose(options.verbose);
    ScratchDataDir scratch; // declared before the lock below, so it goes after the lock is let go
    if (options.dataDir.empty() && UsesScratchData(options))
    {
        std::string why;
        if (!scratch.Make(why))
        {
            std::fprintf(stderr, "tumbleshot: %s; start with --data-dir DIR to choose a folder\n",
                         why.c_str());
            return 2;
        }
        options.dataDir = scratch.Path();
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
    GPGSManager::s_ServicesUrlOverride = options.servicesUrl;
    if (!options.language.empty())
    {
        // The device language is read from here by the texts and the fonts alike.
        setenv("TUMBLESHOT_LANGUAGE", options.language.c_str(), 1);
    }

    if (options.editor)
    {
        // The editor keeps no progress: it needs neither the data folder nor its lock.
        return RunEditor(options);
    }
    std::string error;
    if (!Storage::EnsureDataDir(error))
    {
        std::fprintf(stderr, "tumbleshot: %s%s\n", error.c_str(),
                     options.dataDir.empty() ? "; start with --data-dir DIR to choose a folder" : "");
        return 2;
    }
    // One running game per data folder: two would overwrite each other's progress.
    Storage::DataDirLock lock;
    switch (lock.Take(Storage::DataDir(), error))
    {
    case Storage::DataDirLock::Result::Taken:
        break;
    case Storage::DataDirLock::Result::Busy:
        std::fprintf(stderr, "tumbleshot: the game is already running: %s\n", error.c_str());
        if (options.script.empty() && !options.headless && !options.solve && !options.stageReport)
        {
            return ShowAlreadyRunning(options);
        }
        return 2;
    case Storage::DataDirLock::Result::Failed:
        std::fprintf(stderr, "tumbleshot: %s\n", error.c_str());
        return 2;
    }

    if (options.solve)
    {
        return RunSolve(options);
    }
    if (options.stageReport)
    {
        return RunStageReport(options);
    }
    if (!options.shotMap.empty())
    {
        return RunShotMap(options);
    }
    if (!options.replay.empty())
    {
        if (!options.script.empty() || options.theme >= 0)
        {
            std::fprintf(stderr,
                         "tumbleshot: --replay plays its own stage and touches: no --script or --stage\n");
            return 2;
        }
        Options replay = options;
        replay.script = options.replay;
        return RunScript(replay);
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
