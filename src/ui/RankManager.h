#pragma once
// The leaderboard button: a press opens the leaderboard window, with the button click sound.

#include "engine/Behaviour.h"

class UIButton;

class RankManager : public Behaviour
{
    TS_BEHAVIOUR(RankManager)
  public:
    void OnShowScoreBoard();

    // On this node.
    UIButton* MyButton = nullptr;

  protected:
    void Start() override;
};
