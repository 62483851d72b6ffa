// Drawing a typical stage (0-0) at 2560 x 1440, against simulating the same frames. With a display
// (for example `xvfb-run`) it draws into a real window, in software where there is no GPU; without
// one it draws offscreen through SDL's dummy video driver and the software renderer.

#include "Figures.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "game/GameBoot.h"

#include <chrono>
#include <cstdlib>
#include <memory>

namespace
{
double RunFrames(bool draw, int frames)
{
    std::unique_ptr<SdlApp> app;
    Scene scene;
    if (draw)
    {
        app = std::make_unique<SdlApp>();
        AppOptions options;
        options.width = 2560;
        options.height = 1440;
        // A real window when there is a display (run it under Xvfb for software drawing), else offscreen.
        options.offscreen = std::getenv("DISPLAY") == nullptr;
        options.audio = false;
        app->Open(options);
        scene.SetHooks(app.get());
    }
    std::string error;
    GameBoot::LoadMainScene(scene, error);
    GameBoot::StartStage(0, 0, error);
    scene.StepFrames(30); // textures made, input ready
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        // Keep a finger moving in the power phase now and then, so the display changes too.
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
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    scene.SetHooks(nullptr);
    return seconds;
}
} // namespace

int main()
{
    Debug::SetEcho(false);
    const int frames = 240;
    const double drawn = RunFrames(true, frames);
    const double simulated = RunFrames(false, frames);
    Figures::Report("draw_fps_2560x1440", frames / drawn, "fps");
    Figures::Report("draw_to_sim_ratio", (drawn - simulated) / simulated, "x");
    Figures::PrintAll();
    return 0;
}
