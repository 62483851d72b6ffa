#pragma once
// The unveiling of a launcher just bought: the launcher grows in under a turning light with a
// fanfare; after half a second any touch closes it.

#include "engine/Routine.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class Animator;
class AudioSource;
class Node;
class UIImage;
class UIText;

class PurchaseProductWindow : public UIManager
{
    TS_BEHAVIOUR(PurchaseProductWindow)
  public:
    static constexpr const char* kName = "Purchase";

    void OnAniInit(int Idx);
    void OnDisabledWindow();
    float Timer() const { return fTimer; }
    int ShownLauncher() const { return m_iShownLauncher; }

    // Parts of this window's own tree (the sound is on its node).
    Animator* m_ProductAni = nullptr;
    std::vector<std::string> m_ProductAniSets; // per launcher type from 1 on (type 0 is everyone's)
    AudioSource* m_UIObjectSource = nullptr;
    Node* m_RotEffect = nullptr;
    UIImage* m_ProductImg = nullptr;
    UIText* m_ProductName = nullptr;
    float fTimer = 0.0f;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}

  private:
    Routine RotRoutine();
    int m_iShownLauncher = -1;
};
