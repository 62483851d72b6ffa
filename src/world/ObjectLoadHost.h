#pragma once
// What the stage loader needs from the UI above it: how many stages the open stage screen offers,
// the ball parts it hides when a stage is cleared, and the in-game display it shows once a stage
// is in. The stage context's body (app/) provides the one in use from the start, since bare test
// scenes load stages too; a test may put its own in place.

#include <string>

class ObjectLoadHost
{
  public:
    virtual ~ObjectLoadHost() = default;

    static ObjectLoadHost* Current() { return s_Current; }
    static void SetCurrent(ObjectLoadHost* host) { s_Current = host; }

    // The stage screen's StageIdxLength when it is built for this theme; -1 otherwise (no screen,
    // another theme, or never opened, as for a stage started from the command line).
    virtual int StageCount(int ThemaIdx) = 0;
    // Hides the angle arrow and the ball label, ends the power bar and hides it.
    virtual void OnBallUIUnAtive(const std::string& angleUI, const std::string& textUI,
                                 const std::string& powerUI) = 0;
    // The UI registry's OnInGameUIAtive.
    virtual void OnInGameUIAtive(bool bAtive) = 0;

  private:
    static inline ObjectLoadHost* s_Current = nullptr; // not owned; hosts live as long as the program
};
