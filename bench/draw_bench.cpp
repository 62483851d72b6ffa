// Drawing a typical stage (0-0) at 2560 x 1440 with vsync off, frames per second of the whole
// frame (game and drawing):
// - SDL's software renderer: in a real window when there is a display (run it under Xvfb), else
//   offscreen through SDL's dummy video driver; offscreen is reported on its own as well.
// - the accelerated renderer in a real window, when there is a display; the figure says which SDL
//   renderer that was (under Xvfb it is Mesa's software OpenGL, not a GPU).

#include "Figures.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "game/GameBoot.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
enum class Mode
{
    SoftwareWindow,
    SoftwareOffscreen,
    AcceleratedWindow,
    Simulated,
};

struct Run
{
    bool ok = false;
    double seconds = 0.0;
    std::string renderer;
    bool accelerated = false;
};

Run RunFrames(Mode mode, int frames)
{
    Run run;
    std::unique_ptr<SdlApp> app;
    Scene scene;
    if (mode != Mode::Simulated)
    {
        app = std::make_unique<SdlApp>();
        AppOptions options;
        options.width = 2560;
        options.height = 1440;
        options.offscreen = mode == Mode::SoftwareOffscreen;
        options.software = mode != Mode::AcceleratedWindow;
        options.vsync = false;
        options.audio = false;
        if (!app->Open(options))
        {
            return run;
        }
        run.renderer = app->RendererName();
        run.accelerated = app->Accelerated();
        scene.SetHooks(app.get());
    }
    std::string error;
    GameBoot::LoadMainScene(scene, error);
    GameBoot::StartStage(0, 0, error);
    scene.StepFrames(30); // textures made, input ready
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        // Keep a finger moving in the aiming phase now and then, so the display changes too.
        if (i % 40 == 0)
        {
            Input::QueueTouch(0, TouchPhase::Began, {1500, 720});
        }
        else if (i % 40 == 20)
        {
            Input::QueueTouch(0, TouchPhase::Ended, {1400, 760});
        }
        scene.StepFrame();
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    scene.SetHooks(nullptr);
    run.ok = true;
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    Debug::SetEcho(false);
    const int frames = 240;
    const bool display = std::getenv("DISPLAY") != nullptr;
    // `draw_bench software|accel|offscreen` runs one of them alone, to profile it.
    if (argc > 1)
    {
        const std::string only = argv[1];
        const Mode mode = only == "accel"       ? Mode::AcceleratedWindow
                          : only == "offscreen" ? Mode::SoftwareOffscreen
                                                : Mode::SoftwareWindow;
        const Run run = RunFrames(mode, frames);
        if (!run.ok)
        {
            std::printf("%s: could not open\n", only.c_str());
            return 1;
        }
        std::printf("%s (%s): %.1f fps\n", only.c_str(), run.renderer.c_str(), frames / run.seconds);
        return 0;
    }

    // Windows first: the offscreen run switches SDL to its dummy video driver for the process.
    Run accel;
    Run software;
    if (display)
    {
        accel = RunFrames(Mode::AcceleratedWindow, frames);
        software = RunFrames(Mode::SoftwareWindow, frames);
    }
    const Run offscreen = RunFrames(Mode::SoftwareOffscreen, frames);
    if (!software.ok)
    {
        software = offscreen;
    }
    if (software.ok)
    {
        std::printf("software: SDL renderer %s, %s\n", software.renderer.c_str(),
                    software.seconds == offscreen.seconds ? "offscreen (no display)" : "in a window");
        Figures::Report("draw_fps_software_2560x1440", frames / software.seconds, "fps");
    }
    if (accel.ok)
    {
        std::printf("accelerated: SDL renderer %s%s\n", accel.renderer.c_str(),
                    accel.accelerated ? "" : " (no accelerated renderer: SDL fell back to this one)");
        Figures::Report("draw_fps_accel_2560x1440", frames / accel.seconds, "fps");
    }
    else
    {
        std::printf("accelerated: not measured, no window could be opened (run under Xvfb)\n");
    }
    if (offscreen.ok)
    {
        Figures::Report("draw_fps_software_offscreen_2560x1440", frames / offscreen.seconds, "fps");
    }
    const Run simulated = RunFrames(Mode::Simulated, frames);
    if (software.ok && simulated.ok)
    {
        Figures::Report("draw_to_sim_ratio", (software.seconds - simulated.seconds) / simulated.seconds, "x");
    }
    Figures::PrintAll();
    return 0;
}
