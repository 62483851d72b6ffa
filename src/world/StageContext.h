#pragma once
// The composition root of a stage: the managers and the parts wired in the main scene, resolved at
// one known point, after the main scene is built (GameBoot::LoadMainScene) or let in by the start-up
// screen (Loading). A part that is missing is reported there, once, with the scene template and the
// field; code that runs after a good Fill takes its parts from here without checking them again.
//
// The managers' static fields (GameProcess::m_lGameProcess, ObjectPool::Instance, ...) stay, since
// content and tests know them by name. This class is the one place in the game that reads them; its
// manager accessors read them live, so a scene a test builds by hand (without a Fill) works as
// before. The header sits in the world layer, declaring what it hands out, so every layer from the
// world up can take its managers from here; what it hands out is only as usable as the headers the
// caller may include.

#include "data/GameEnums.h"
#include "engine/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace AdManager
{
class AdManagerClass;
}
class AimReadoutUI;
class AngleArrowUI;
class BallCountUI;
class CameraManager;
class GameProcess;
class GPGSManager;
class ItemObjectPool;
class lAimReadoutUI;
class lAngleArrowUI;
class lBallCountUI;
class lGameProcessData;
class lPlayerManager;
class lPowerArrowUI;
class lTouchBallStrenth;
class lTouchInputGate;
class lUseItemWindow;
class MapThemaManager;
class Node;
class ObjectCollsionManager;
class ObjectfindManager;
class ObjectLoadManager;
class ObjectPool;
class PauseWindowUI;
class PetManager;
class PlayerManager;
class PowerArrowUI;
class SolutionShow;
class SoundManager;
class StagePanelManager;
class SuccessManager;
class TouchBallStrenth;
class UIAtiveManager;
class UIFindManager;
class UIManager;
class UseItemWindow;

class StageContext
{
  public:
    // The context of the main scene being played (there is one at a time).
    static StageContext& Current();

    // Takes every part from the scene just built. Each missing part writes one log line,
    // "<scene>: <field> is missing", and makes the result false.
    bool Fill(std::string_view sceneName);
    void Clear();
    bool Filled() const { return m_bFilled; }
    // The fields the last Fill found missing, in the order it checked them.
    const std::vector<std::string>& Missing() const { return m_Missing; }

    // The managers, one per static field.
    static GameProcess* Process();
    // The process seen as its data, for the layers below the game.
    static lGameProcessData* ProcessData();
    static lPlayerManager* Player();
    static ObjectfindManager* Registry();
    static ObjectCollsionManager* Contacts();
    static ObjectPool* Pool();
    static ItemObjectPool* ItemPool();
    static UIFindManager* UIRegistry();
    static UIAtiveManager* UIActive();
    static AdManager::AdManagerClass* Ads();
    static SoundManager* Sound();
    static PetManager* Pets();
    static GPGSManager* Games();
    static CameraManager* Camera();
    static SolutionShow* Solution();

    // The stage process's scene wiring.
    static ObjectLoadManager* Loader();
    static SuccessManager* Success();

    // A UI part by group and name through the registry; null when there is none.
    static UIManager* UI(UIType group, std::string_view name);
    // The UI registry as the launch input asks it whether a touch is its own.
    static lTouchInputGate* TouchGate();

    // The launch layer's UI parts, found once (the input's by the names authored on it), as the
    // launch layer sees them.
    lAngleArrowUI* AngleArrow() const;
    lPowerArrowUI* PowerArrow() const;
    lTouchBallStrenth* TouchCenter() const;
    lBallCountUI* BallCount() const;
    lAimReadoutUI* AimReadout() const;
    lUseItemWindow* ItemWindow() const;

    // The pause window and the menu screens a stage returns to (the theme map "ThemaButton", the
    // stage screen "StagePanel" and its pages "StageMask"), found once by their names.
    PauseWindowUI* PauseWindow() const;
    MapThemaManager* ThemaMap() const;
    UIManager* StagePanel() const;
    StagePanelManager* StageMask() const;

  private:
    template <class T> void Need(T* part, const char* field);
    template <class T> Handle<T> NeedUI(UIType group, const std::string& name, const char* field);

    std::string m_SceneName;
    std::vector<std::string> m_Missing;
    bool m_bFilled = false;
    Handle<AngleArrowUI> m_AngleArrow;
    Handle<PowerArrowUI> m_PowerArrow;
    Handle<TouchBallStrenth> m_TouchCenter;
    Handle<BallCountUI> m_BallCount;
    Handle<AimReadoutUI> m_AimReadout;
    Handle<UseItemWindow> m_ItemWindow;
    Handle<PauseWindowUI> m_PauseWindow;
    Handle<MapThemaManager> m_ThemaMap;
    Handle<UIManager> m_StagePanel;
    Handle<StagePanelManager> m_StageMask;
};
