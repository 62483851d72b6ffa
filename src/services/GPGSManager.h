#pragma once
// The games-services account: cloud copies of the progress. Grows with sign-in and the cloud: this
// build has no account service, so every save or load reports failure (after a moment, as a real
// request would) and the player's local progress stays as it is.

#include "data/GameDelegates.h"
#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"

#include <string>

class GPGSManager : public Behaviour
{
    TS_BEHAVIOUR(GPGSManager)
  public:
    static inline GPGSManager* instance = nullptr;
    // Seconds before a request without a service reports its failure.
    static constexpr float kAnswerSeconds = 0.5f;

    void SaveToCloud(const std::string& data);
    void LoadFromCloud();
    // Run with the outcome of each cloud save or load: true on success.
    OnBoolDelegate& ConnectResult() { return m_OnConnectResult; }
    bool Available() const { return false; }

    std::string Savedata;
    bool OnSaveing = false;
    bool onLoading = false;

  private:
    void OnNotAvailable();

    OnBoolDelegate m_OnConnectResult;
    StaticInstance<GPGSManager> m_StaticInstance{instance, this};
};
