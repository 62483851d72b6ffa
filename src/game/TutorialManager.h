#pragma once
// The one-page tutorials of six stages of the first theme. When such a stage is ready and this
// device has not seen its tutorial, the picture shows and the launch cycle waits; closing it
// remembers that in the settings (the stage number as the key, 1 as the value) and lets the stage
// start. Stages started directly (--stage, the tools and tests) go straight to play.

#include "data/NestedEnums.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/StaticInstance.h"
#include "game/TutorialAct.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class UIButton;
class UIImage;
class UIRect;
class UIText;

class TutorialManager : public Behaviour
{
    TS_BEHAVIOUR(TutorialManager)
  public:
    using TutorialType = TutorialManagerEnums::TutorialType;

    bool OnShowTutorial();
    void OnExitTutorial();
    bool OnisTutorialStage(int iStage) const { return m_TutorialType.count(iStage) > 0; }
    bool Showing() const;
    // The stage being started was reached without the menus: no tutorial for the rest of this scene.
    void SkipTutorials() { m_bSkip = true; }
    const TutorialAct* Act(int iStage) const;

    std::map<int, TutorialAct> m_TutorialType;
    std::vector<std::string> m_TutorialSprite;
    // What each picture says, from the texts catalogue in the player's language.
    std::vector<std::string> m_TutorialTextKey;
    // The picture's parts, in the in-game display: handles.
    Handle<UIImage> m_TutorialImg;
    Handle<UIText> m_TutorialText;
    Handle<UIButton> m_TutorialExitButton;
    std::array<int, 6> iTutorialIdx{0, 4, 8, 16, 24, 2};

  protected:
    void Start() override;

  private:
    bool m_bSkip = false;
};
