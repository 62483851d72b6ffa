#pragma once
// The two advertising providers the game is written against, played here by local stand-ins: no
// network, the advertisement is a showcase the game draws itself (see AdPresenter). What they offer
// is what the wrappers rely on: initialise, a ready check, show with a finished / skipped / failed
// result (the second provider); load, a loaded check, show, rewarded and closed events (the first).
//
// Settings steer them, so a player's machine, a test or a script can make them behave like a real
// network on a bad day:
//   "AdReelProvider", "AdMobProvider": "local" (default) or "none" (never ready / never loaded).
//   "AdReadySeconds": seconds after start, and after each advertisement, before the next one is ready
//                     (default 2).
//   "AdForcedResult": "" (default: the player watches or skips), "finished", "skipped" or "failed":
//                     the next results come out so without showing anything.
// Results and events always arrive on a later frame (Pump), never inside the call that showed.

#include "data/NestedEnums.h"
#include "engine/Delegate.h"

#include <functional>
#include <optional>
#include <string>

namespace LocalAds
{
enum class ShowResult
{
    Finished,
    Skipped,
    Failed,
};

const char* ToName(ShowResult result);

// Draws an advertisement and reports how it ended. The game's showcase window is the one.
class AdPresenter
{
  public:
    virtual ~AdPresenter() = default;
    static AdPresenter* Current() { return s_Current; }
    static void SetCurrent(AdPresenter* presenter) { s_Current = presenter; }
    static void ClearCurrent(AdPresenter* presenter)
    {
        if (s_Current == presenter)
        {
            s_Current = nullptr;
        }
    }
    // False when it cannot show now; otherwise `done` runs once when the advertisement ends.
    virtual bool Present(Advertising::AdType kind, std::function<void(ShowResult)> done) = 0;

  private:
    static inline AdPresenter* s_Current = nullptr;
};

// The second provider's stand-in: placements that are ready after a while, shown with a result.
class RewardedVideoSdk
{
  public:
    void Initialize(const std::string& gameId);
    bool IsInitialized() const { return m_bInitialized; }
    bool IsReady(const std::string& placement) const;
    void Show(const std::string& placement, std::function<void(ShowResult)> onResult);
    // Delivers a result that came in since the last frame.
    void Pump();

  private:
    void Finish(ShowResult result);

    bool m_bInitialized = false;
    bool m_bShowing = false;
    double m_fReadyAt = 0.0;
    std::function<void(ShowResult)> m_OnResult;
    std::optional<ShowResult> m_Pending;
};

// The first provider's stand-in: an ad loaded for a request, shown, then rewarded and closed.
class RewardBasedVideoSdk
{
  public:
    struct AdRequest
    {
        std::vector<std::string> testDevices;
    };

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    void Show();
    void Pump();

    Delegate<double, const std::string&> OnAdRewarded; // amount, type
    Delegate<> OnAdClosed;

  private:
    bool m_bRequested = false;
    bool m_bShowing = false;
    double m_fReadyAt = 0.0;
    std::optional<ShowResult> m_Pending;
};

double ReadySeconds();
} // namespace LocalAds
