#pragma once
// The invitation to review the game, offered after a theme's last stage until the player has once
// opened the store page; that choice is kept in the setting "ClickReview".

#include "engine/Node.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class UIButton;

class ReviewWindow : public UIManager
{
    TS_BEHAVIOUR(ReviewWindow)
  public:
    static constexpr const char* kClickReview = "ClickReview";
    // A setting of this name replaces the authored store address.
    static constexpr const char* kAddressKey = "ReviewAddress";

    void OnAtiveReviewWindow();
    void OnClickReview();
    std::string Address() const;

    std::vector<UIButton*> m_ReviewButton; // [0] later, [1] review
    std::string m_GooglePlayAddress;
    bool m_bClickReview = false;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}

  private:
    void OnLater() { Show(false); }
};
