#pragma once
// Plays a stage without a window through the same input path a person uses: the main scene is
// built from content, the stage is loaded, and a script's touches are fed frame by frame. The
// report is one JSON object: result, stars, balls_left, gold, frames, stage and the debug log.

#include "game/AutomationScript.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct AutomationOptions
{
    int theme = 0;
    int stage = 0;
    // The stage's text when it is not the shipped one (the editor's layout); "" for the shipped one.
    std::string stageText;
    uint64_t seed = 1;
    std::vector<ScriptCommand> script;
    // Where to write the raw touches of the run as a replayable script ("" for none).
    std::string replayOut;
    // Frames to wait for the game to be ready for a command before giving up.
    int patienceFrames = 60 * 60;
    // Drawing (a window or an offscreen picture) while the script plays; none headless.
    class IFrameHooks* hooks = nullptr;
    // Let the stage settle after the script (a flight ends, the judgement comes).
    bool settle = true;
};

namespace AutomationRunner
{
// The report, or an empty object with `error` set for an unknown stage or a scene that cannot load.
nlohmann::json Run(const AutomationOptions& options, std::string& error);
} // namespace AutomationRunner
