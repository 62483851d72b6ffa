#pragma once
// The success window's entrance: the panel slides in, the ribbon unrolls, the banner and the stars
// grow one after another with a sparkle each, the reward box and then the buttons fade in, and the
// glow pulses and the stars' shines sweep until the player leaves (OnSuccessWindowInit puts every
// piece back where it started). Distances are canvas units, so they hold on every screen shape.

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class UIImage;

class SucessWindowAni : public Behaviour
{
    TS_BEHAVIOUR(SucessWindowAni)
  public:
    static constexpr float m_fLength = 1094.0f;
    static constexpr float m_fRibbonBeltLength = 1143.0f;
    static constexpr float m_fRibbonEndLength = 279.0f;
    static constexpr float kStep = 0.375f;

    void OnInitSucessWindowValue();
    void OnSuccessWindowAniStart(int StarIdx);
    void OnSuccessWindowInit();
    // The buttons have faded in: the window can be left.
    bool ButtonsShown() const { return m_bButtonsShown; }

    // Parts of the success window's own tree.
    Node* SuccessWindow = nullptr;
    Node* m_RibbonBelt = nullptr;
    Node* RibbonObject = nullptr;
    Node* RibbonLastObject = nullptr;
    std::vector<std::string> m_ReboonSprite; // [0] folded, [1] open
    Node* m_ClearBar = nullptr;
    Node* m_StarCollectionObect = nullptr;
    std::vector<Node*> m_StarObject;
    std::vector<Node*> m_StarSparkle;
    Node* m_ScoreObject = nullptr;
    std::vector<UIImage*> m_SorceImg;
    std::vector<Node*> m_ButtonObject;
    UIImage* m_Light = nullptr;
    // Seconds the entrance waits, so the last target's break is seen before the window covers it.
    float m_fStartDelay = 1.0f;
    // The shines' path is drawn for a star 3.3 times ours; this brings it to our stars' size.
    float m_fShineScale = 0.3f;

    int m_StarIdx = 0;
    int m_StarSizeUpIdx = 0;
    float m_fRaito = 1.0f;
    Vector3 vDir;
    float fSpeed = 0.0f;

  private:
    void OnAniStart();
    void OnMovingReboon();
    void SizeUpAni();
    void OnStarSizeup();
    void ScoreBoxSizeUp();
    void GotoScoreAlpha();
    void GotoButtonAlpha();
    void WindowLightOn();
    Routine Startwikle(int i);
    Routine GotoStarShine();
    Routine StarShineMoving(int i);
    Vector3 ShineStart() const { return Vector3{-324.0f, 301.0f, 0.0f} * m_fShineScale; }
    void SetAlpha(const std::vector<UIImage*>& images, float alpha);
    std::vector<UIImage*> ButtonImages() const;

    Vector3 m_vWindowPos;
    Vector3 m_vBeltPos;
    Vector3 m_vRibbonPos;
    Vector3 m_vRibbonLastPos;
    // On the ribbon belt, in this window's tree.
    UIImage* m_RibbonmImg = nullptr;
    Vector2 m_vBeltSize;
    bool m_bButtonsShown = false;
    bool m_bInit = false;
};
