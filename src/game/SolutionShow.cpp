/*
 * Plays a stage's kept shots by queuing touches for the ordinary launch input, at most one event a
 * frame. Begin collects the shots, restarts the stage and holds off the player's pointer; after
 * that Update watches for a skip and for the time limits, while LateUpdate lets Drive queue the
 * touches. OnJudged only raises m_bEnding, which stops Drive and leaves Update to count down to
 * End. m_iFrames serves both limits, so it goes back to 0 at each shot and at the judgement.
 */
#include "game/SolutionShow.h"

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "game/AutomationScript.h"
#include "game/GameProcess.h"
#include "game/GameUIHost.h"
#include "game/PlayerManager.h"
#include "launch/PlayerInputManager.h"
#include "world/ObjectLoadManager.h"
#include "world/StageContext.h"

#include <algorithm>
#include <cmath>

TS_REGISTER(SolutionShow, Behaviour,
            [](TypeBuilder<SolutionShow>& t) { t.Field("m_Banner", &SolutionShow::m_Banner); })

namespace
{
bool Same(StageStuct a, StageStuct b)
{
    return a.iThema == b.iThema && a.iStageInStage == b.iStageInStage;
}

StageStuct Playing()
{
    // Theme -1 stands for no stage, which Begin tests for.
    return StageContext::Process() != nullptr ? StageContext::Process()->StageInStage() : StageStuct{-1, -1};
}

// Every drag is measured from this point. On a 1920 by 1080 screen it is (1152, 540), which leaves
// 1152 pixels to the left for the power pull.
Vector2 Centre()
{
    return {static_cast<float>(::Screen::Width()) * 0.6f, static_cast<float>(::Screen::Height()) * 0.5f};
}

// The view is twice the orthographic size high: 1080 pixels at size 5 give 108 pixels per world
// unit.
float PixelsPerUnit()
{
    Camera* cam = Camera::Main();
    return cam != nullptr ? static_cast<float>(::Screen::Height()) / (2.0f * cam->OrthographicSize())
                          : 100.0f;
}
} // namespace

std::vector<SolutionShow::Shot> SolutionShow::KeptShots(int theme, int stage)
{
    std::vector<Shot> shots;
    const std::string t = std::to_string(theme);
    auto text = Resources::LoadText("Data/Stage" + t + "Scripts/StageData" + t + "-" + std::to_string(stage));
    if (!text)
    {
        return shots;
    }
    std::string error;
    auto commands = AutomationScript::Parse(*text, error);
    // A script that does not parse gives no shots at all, not the ones before the error.
    if (!commands)
    {
        Debug::LogWarning("solution of stage " + t + "-" + std::to_string(stage) + ": " + error);
        return shots;
    }
    for (const ScriptCommand& c : *commands)
    {
        if (c.kind == ScriptCommand::Kind::Shoot)
        {
            shots.push_back({c.angle, c.power});
        }
    }
    return shots;
}

void SolutionShow::OnStageFailed(StageStuct stage)
{
    // Only one stage is remembered. Two failures on 1-2 and then one on 1-3 give a count of 1, and
    // going back to 1-2 starts from 1 again.
    if (!Same(stage, m_FailStage))
    {
        m_FailStage = stage;
        m_iFails = 0;
    }
    ++m_iFails;
}

void SolutionShow::OnStageCleared()
{
    m_FailStage = {-1, -1};
    m_iFails = 0;
}

int SolutionShow::Fails(StageStuct stage) const
{
    return Same(stage, m_FailStage) ? m_iFails : 0;
}

bool SolutionShow::Offered() const
{
    const StageStuct stage = Playing();
    // The failure count is tested before KeptShots, so the script is loaded and parsed only once
    // there are enough failures.
    return !m_bRunning && Fails(stage) >= kFailsBeforeOffer &&
           !KeptShots(stage.iThema, stage.iStageInStage).empty();
}

void SolutionShow::RestartStage()
{
    GameProcess* process = StageContext::Process();
    if (process == nullptr || process->objectLoadManager() == nullptr)
    {
        return;
    }
    // What the pause window's restart cleans up (the banner, the items), without its advertisement.
    OnVoidDelegate* quit =
        GameUIHost::Current() != nullptr ? GameUIHost::Current()->PauseGameQuit().Get() : nullptr;
    if (quit != nullptr && quit->HasTargets())
    {
        quit->Invoke();
    }
    // A time scale changed by a pause would otherwise carry over into the restarted stage.
    Time::SetTimeScale(1.0f);
    const StageStuct stage = process->StageInStage();
    process->objectLoadManager()->OnLoadStageObject(stage.iThema, stage.iStageInStage);
}

bool SolutionShow::Begin()
{
    const StageStuct stage = Playing();
    if (m_bRunning || stage.iThema < 0)
    {
        return false;
    }
    m_Shots = KeptShots(stage.iThema, stage.iStageInStage);
    // Refused before anything is changed, so the current stage plays on.
    if (m_Shots.empty())
    {
        return false;
    }
    Debug::LogInfo("showing the solution of stage " + std::to_string(stage.iThema) + "-" +
                   std::to_string(stage.iStageInStage));
    // The launch input is the facade's own part; taken once, as the show drives it every frame.
    m_Input = StageContext::Player() != nullptr
                  ? dynamic_cast<PlayerInputManager*>(StageContext::Player()->lPlayerInputManager())
                  : nullptr;
    // Comes before m_bRunning is set, so an End reached from the quit listeners returns at once
    // and does not cancel the show.
    RestartStage();
    m_bRunning = true;
    m_bEnding = false;
    m_iFrames = 0;
    m_iShot = 0;
    m_Step = Step::WaitReady;
    SetEnabled(true);
    Input::HoldPointer(true);
    if (Node* banner = m_Banner.Get())
    {
        banner->SetActive(true);
    }
    return true;
}

void SolutionShow::OnJudged(bool cleared)
{
    // A second verdict is ignored, so it cannot start the countdown again.
    if (m_bRunning && !m_bEnding)
    {
        Debug::LogInfo(cleared ? "the solution cleared the stage; it restarts for the player"
                               : "the solution failed the stage; it restarts for the player");
        m_bEnding = true;
        m_iFrames = 0;
    }
}

void SolutionShow::End()
{
    if (!m_bRunning)
    {
        return;
    }
    // Lowered before the restart below, so a nested End returns at once and the stage is not
    // restarted twice.
    m_bRunning = false;
    m_bEnding = false;
    SetEnabled(false);
    Input::HoldPointer(false);
    if (Node* banner = m_Banner.Get())
    {
        banner->SetActive(false);
    }
    Input::QueueTouch(0, TouchPhase::Canceled, Centre()); // no half-made drag is left behind
    RestartStage();
}

void SolutionShow::OnDestroy()
{
    // The hold belongs to Input, not to this object, and would outlast it. The stage is not
    // restarted here, as End would do.
    if (m_bRunning)
    {
        Input::HoldPointer(false);
    }
}

void SolutionShow::Start()
{
    // Begin may have run before the first frame; switching off then would stop the show.
    if (!m_bRunning)
    {
        SetEnabled(false);
    }
}

void SolutionShow::Update()
{
    if (!m_bRunning)
    {
        return;
    }
    if (!Input::PointerHeld())
    {
        Input::HoldPointer(true); // a lost focus resets the input
    }
    bool skipped = Input::TakeHeldPress() || Input::GetKeyDown(KeyCode::Escape);
    for (int a = 0; a < static_cast<int>(NavAction::Count) && !skipped; ++a)
    {
        skipped = Input::GetNav(static_cast<NavAction>(a)); // keys and the pad would aim too
    }
    if (skipped)
    {
        End();
        return;
    }
    ++m_iFrames;
    if (m_bEnding)
    {
        // OnJudged set the count to 0, so the 90th update after it ends the show, about 1.5
        // seconds at 60 frames a second.
        if (m_iFrames >= kEndFrames)
        {
            End();
        }
        return;
    }
    // The limit is 3600 frames, a minute at 60 frames a second.
    if (m_iFrames > kPatienceFrames)
    {
        Debug::LogWarning("the solution did not finish the stage; it restarts");
        End();
    }
}

// At the end of the frame, as the automation runner feeds its touches between frames: the same
// script then plays the same game, to the frame.
void SolutionShow::LateUpdate()
{
    if (m_bRunning && !m_bEnding)
    {
        Drive();
    }
}

// The drags a person makes for each shot, one event a frame: press, drag to the angle, hold past
// the release guard, let go; press again, pull back for the power, let go.
void SolutionShow::Drive()
{
    PlayerInputManager* in = m_Input.Get();
    // Also keeps the index below in range. With no input nothing is queued, and the patience limit
    // in Update ends the show.
    if (in == nullptr || m_iShot >= m_Shots.size())
    {
        return;
    }
    const Shot& shot = m_Shots[m_iShot];
    const Vector2 centre = Centre();
    switch (m_Step)
    {
    case Step::WaitReady:
        if (in->IsReadingInput() && in->Phase() == InputType::AngleInput && Input::TouchCount() == 0)
        {
            Input::QueueTouch(0, TouchPhase::Began, centre);
            m_Step = Step::AimMove;
        }
        break;
    case Step::AimMove:
    {
        // Read once the press is taken: a press during the opening pan changes the view.
        float delta = (shot.angle - in->m_fDefalutAngle) * in->m_fMapHeight / 90.0f;
        // An angle at either end goes half a unit further: for 90 in the same example, 6 units
        // become 6.5.
        delta += shot.angle <= 0.0f ? -0.5f : (shot.angle >= 90.0f ? 0.5f : 0.0f);
        m_fAimDelta = delta * PixelsPerUnit();
        Input::QueueTouch(0, TouchPhase::Moved, {centre.x, centre.y + m_fAimDelta});
        m_Step = Step::AimGuard;
        break;
    }
    case Step::AimGuard:
        if (in->ClickTimer() > PlayerInputManager::kReleaseGuardSeconds + 0.02f)
        {
            // Let go at the very point of the last move, so the release does not shift the angle.
            Input::QueueTouch(0, TouchPhase::Ended, {centre.x, centre.y + m_fAimDelta});
            m_Step = Step::AimGap;
        }
        break;
    case Step::AimGap:
        // Leaves one frame without a touch event between the release and the next press.
        m_Step = Step::PowerBegin;
        break;
    case Step::PowerBegin:
        Input::QueueTouch(0, TouchPhase::Began, centre);
        m_Step = Step::PowerMove;
        break;
    case Step::PowerMove:
    {
        // The drag grows with the square root of the power: 0.25 gives half of fPowerDistance. A
        // negative power counts as 0, since its root would not be a number.
        const float distance = std::sqrt(std::max(0.0f, shot.power)) * in->fPowerDistance * PixelsPerUnit();
        Input::QueueTouch(0, TouchPhase::Moved, {centre.x - distance, centre.y});
        // The aim is finished, so the field now carries the pull's length to PowerEnd, which must
        // release at the same point.
        m_fAimDelta = distance;
        m_Step = Step::PowerEnd;
        break;
    }
    case Step::PowerEnd:
        Input::QueueTouch(0, TouchPhase::Ended, {centre.x - m_fAimDelta, centre.y});
        ++m_iShot;
        m_iFrames = 0; // the patience is for each shot and for the judgement after the last
        // After the last shot nothing more is queued; the show waits for OnJudged, a skip or the
        // patience limit.
        m_Step = m_iShot < m_Shots.size() ? Step::WaitReady : Step::Done;
        break;
    case Step::Done:
        break;
    }
}
