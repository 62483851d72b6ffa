#pragma once
// The window's frame loop. The game always advances in frames of exactly 1/60 s, as it does
// headless, whatever the display's rate: each display frame runs as many game frames as the real
// time since the last one holds (the rest carries over; at most 1/3 s of them, beyond that the game
// slows down) and draws once after the last. So tweens, delayed calls and the fixed steps line up
// the same way at 30, 60 or 144 Hz, and the same touches play the same game. Between display frames
// it waits out the rest of the target frame time. Before each game frame the input source is told
// the moment that frame ends, so it hands over only the events made until then: a touch counts in
// the game frame it was made in, not in whichever display frame read it. The clock is an interface
// so a test can play the loop at any display rate with simulated time.
// The frame cap (the player's setting) limits display frames a second. Pictures only come from
// game frames, so above 60 (120, 144, unlimited) the loop still sleeps until the next game frame is
// due rather than spin: the cap then only matters for displays that hold it back (vsync).

#include <functional>

class Scene;

class IFrameClock
{
  public:
    virtual ~IFrameClock() = default;
    // Seconds since some fixed moment.
    virtual double Now() = 0;
    // Gives the time back to the system for about this long (may return earlier).
    virtual void Wait(double seconds) = 0;
};

class FramePacer
{
  public:
    explicit FramePacer(IFrameClock& clock);
    // Called before each game frame with the clock's moment that frame ends at.
    void SetBeforeFrame(std::function<void(double moment)> fn) { m_beforeFrame = std::move(fn); }
    // One turn of the loop: true when game frames ran (and one was drawn), false when it waited.
    bool Tick(Scene& scene);
    // Display frames a second at most; 0 is unlimited; below 0 (the start) follows
    // Time::TargetFrameRate, the game's own request.
    void SetFrameCap(int fps) { m_cap = fps; }
    int FrameCap() const { return m_cap; }
    // Forgets the time since the last turn, but for one game frame that is then due at once: after
    // a long sleep the game goes on where it was instead of catching up.
    void Resync();
    // Game frames run so far.
    long long Frames() const { return m_frames; }

  private:
    IFrameClock& m_clock;
    double m_last;
    double m_owed = 0.0; // real time not yet played
    long long m_frames = 0;
    int m_cap = -1;
    std::function<void(double)> m_beforeFrame;
};
