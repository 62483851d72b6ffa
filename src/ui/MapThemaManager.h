#pragma once
// The theme map: a strip of theme buttons, one per child of the content rectangle, each showing
// its theme's star total. Registered as "ThemaButton".

#include "engine/Node.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class StagePanelManager;
class ThemaButtonManager;
class UIRect;

class MapThemaManager : public UIManager
{
    TS_BEHAVIOUR(MapThemaManager)
  public:
    static constexpr const char* kName = "ThemaButton";

    // Every theme button asks again whether its theme is open and recounts its stars.
    void OnRenewThemaButton();
    ThemaButtonManager* Thema(int idx) const;
    int ThemaCount() const { return static_cast<int>(m_ThemaButtonManager.size()); }

    UIRect* m_ThemaTransform = nullptr;
    UIRect* m_ThemaMask = nullptr;
    StagePanelManager* m_StageInStageObject = nullptr;
    std::vector<ThemaButtonManager*> m_ThemaButtonManager;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override;

  private:
    void CentreRow(float rowWidth);
};
