#pragma once
// Showing the solution. After a player has failed the same stage three times, the pause window
// offers to show how it is done: the stage restarts and plays its kept three-star script by itself
// (the shots a person would make, fed as touches), with the player's pointer held off. When the
// stage is judged, or the player presses anything (a click, a touch, Escape, a navigation key or pad
// button), the stage restarts for the
// player. Showing it costs nothing and gives nothing: no window, no stars, no gold, no advertisement.
// Failures are counted per stage for this run of the game only; a clear or another stage starts
// the count again.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/StaticInstance.h"
#include "world/StageStuct.h"

#include <string>
#include <vector>

class Node;
class PlayerInputManager;

class SolutionShow : public Behaviour
{
    TS_BEHAVIOUR(SolutionShow)
  public:
    static inline SolutionShow* Instance = nullptr;
    static constexpr int kFailsBeforeOffer = 3;
    // How long the judged stage stays in view before it restarts, and how long each shot (and the
    // judgement after the last) may take.
    static constexpr int kEndFrames = 90;
    static constexpr int kPatienceFrames = 60 * 60;

    void OnStageFailed(StageStuct stage);
    void OnStageCleared();
    int Fails(StageStuct stage) const;
    // Three failures and a kept script with shots for the stage being played.
    bool Offered() const;
    // Restarts the stage and starts the show; false when there is nothing to show.
    bool Begin();
    bool Running() const { return m_bRunning; }
    // The stage was judged while the show ran: it restarts a moment later.
    void OnJudged(bool cleared);
    // Ends the show at once (skipped, judged or stuck) and restarts the stage for the player.
    void End();

    // The kept script's shots (angle, power) of a stage; empty when none is kept.
    struct Shot
    {
        float angle = 0.0f;
        float power = 0.0f;
    };
    static std::vector<Shot> KeptShots(int theme, int stage);

    // The line over the stage that says a solution is playing and a press gives the stage back.
    Handle<Node> m_Banner;

  protected:
    // Switched off while no show runs, so the frame does not call it for nothing.
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    enum class Step
    {
        WaitReady,
        AimMove,
        AimGuard,
        AimGap,
        PowerBegin,
        PowerMove,
        PowerEnd,
        Done,
    };
    void Drive();
    static void RestartStage();

    StageStuct m_FailStage{-1, -1};
    int m_iFails = 0;
    bool m_bRunning = false;
    bool m_bEnding = false;
    int m_iFrames = 0;
    std::vector<Shot> m_Shots;
    size_t m_iShot = 0;
    Step m_Step = Step::WaitReady;
    float m_fAimDelta = 0.0f;
    Handle<PlayerInputManager> m_Input;

    StaticInstance<SolutionShow> m_StaticInstance{Instance, this};
};
