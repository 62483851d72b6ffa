#pragma once
// Frame time, read by game code. The scene's frame loop writes it.

class Time
{
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    // Scaled frame time; inside a fixed step (or a routine resumed after one) the fixed step.
    static float DeltaTime() { return s_inFixedStep ? kFixedDeltaTime : s_deltaTime; }
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    // Scaled time since the scene started (at the start of this frame).
    static double TimeSinceStart() { return s_time; }
    static double UnscaledTime() { return s_unscaledTime; }
    static double FixedTime() { return s_fixedTime; }
    static long long FrameCount() { return s_frameCount; }

    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    // The time scale play goes on at after a pause: 1, or the player's slow motion in the window
    // (headless runs never set it, so scripts and replays play at the speed they were made at).
    static float PlaySpeed() { return s_playSpeed; }
    static void SetPlaySpeed(float speed) { s_playSpeed = speed > 0.0f ? speed : 1.0f; }

    static int TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

    static bool InFixedStep() { return s_inFixedStep; }

  private:
    friend class Scene;
    static void Reset();

    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_fixedTime = 0.0;
    static inline long long s_frameCount = 0;
    static inline float s_timeScale = 1.0f;
    static inline float s_playSpeed = 1.0f;
    static inline int s_targetFrameRate = 60;
    static inline bool s_inFixedStep = false;
};
