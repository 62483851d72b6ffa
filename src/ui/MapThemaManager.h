#pragma once
// The theme map: a strip of theme buttons, one per child of the content rectangle, each showing
// its theme's star total. Registered as "ThemaButton".

#include "engine/Node.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class StagePanelManager;
class ThemaButtonManager;
class UIButton;
class UIRect;

class MapThemaManager : public UIManager
{
    TS_BEHAVIOUR(MapThemaManager)
  public:
    static constexpr const char* kName = "ThemaButton";

    // Every theme button asks again whether its theme is open and recounts its stars.
    void OnRenewThemaButton();
    ThemaButtonManager* Thema(int idx) const;
    // Opens a web address in the system's browser (https only).
    void OnGotoSiteButtonClick(const std::string& SiteAddress);
    // The link button's address: the setting "SiteAddress" when there is one, else the authored one.
    std::string SiteAddress() const;
    static constexpr const char* kSiteAddressKey = "SiteAddress";
    int ThemaCount() const { return static_cast<int>(m_ThemaButtonManager.size()); }

    // Parts of the theme map's own tree, but the stage panel, another part of the menu.
    UIRect* m_ThemaTransform = nullptr;
    UIRect* m_ThemaMask = nullptr;
    Handle<StagePanelManager> m_StageInStageObject;
    std::vector<ThemaButtonManager*> m_ThemaButtonManager;
    UIButton* m_SiteButton = nullptr;
    std::string m_strSiteAddress;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override;

  private:
    void CentreRow(float rowWidth);
    void OnSiteButton() { OnGotoSiteButtonClick(SiteAddress()); }
};
