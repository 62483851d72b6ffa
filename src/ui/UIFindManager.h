#pragma once
// The registry of UI parts by group and name, and the rules every window shares: the click sound,
// one window at a time, the windows that block the launch input and the switch between the menu
// display and the in-game display.

#include "data/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/StaticInstance.h"
#include "launch/lLaunchUI.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class AudioSource;
class Node;
class UIButton;
class UIManager;

class UIFindManager : public Behaviour, public lTouchInputGate
{
    TS_BEHAVIOUR(UIFindManager)
  public:
    static inline UIFindManager* instance = nullptr;

    static constexpr std::string_view BallCount = "BallCount";
    static constexpr std::string_view ItemButton = "ItemInventory";
    static constexpr std::string_view PauseButton = "PauseButton";
    static constexpr std::string_view strPlayerJewelry = "PlayerJewelry";
    static constexpr std::string_view strStageText = "ThemaStageText";

    // The first part to take a name in a group keeps it; parts outside the menu group start hidden.
    void OnInit(UIManager* FindObject, UIType _UIType, const std::string& ObjectType);
    // None when the group or the name is not registered; never creates anything.
    UIManager* OnFindUIObject(UIType _UIType, std::string_view ObjectType) const;
    void OnInGameUIAtive(bool bAtive);
    void OnActiveWindow(Node* ActiveWindow);
    // On the sound switches' change: the pause and option windows repaint their icons.
    void OnChangeAudioSprite();
    // False while any touch-blocking window is shown.
    bool OnPlayerIsEnalbeTouchInput() const override;
    // The last shown touch-blocking window, where the keyboard focus stays; null for none.
    static Node* FocusScope();

    AudioSource* ButtonClickSound() const;
    // Adds playing the click sound to a button's click handlers (nothing when the scene has none).
    void OnAddClickSound(UIButton* button) const;

    // Other parts of the scene: handles, so a window that goes leaves nothing dangling.
    std::vector<Handle<Node>> m_UIManagers;
    Handle<AudioSource> m_ButtonClickSound;
    Handle<Node> TutorialObject;
    Handle<Node> m_ActiveWindow;
    // What the last in-game switch asked for; the stage world's tests read it.
    bool m_bInGameUI = false;

    // The windows that stop the launch input while any of them is shown.
    const std::vector<Handle<Node>>& TouchInputStopUI() const { return m_TouchInputStopUI; }
    void SetTouchInputStopUI(std::vector<Handle<Node>> windows);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ShowPart(UIType group, std::string_view name, bool shown) const;

    std::map<UIType, std::map<std::string, Handle<UIManager>, std::less<>>> m_ObjectDictionary;
    std::vector<Handle<Node>> m_TouchInputStopUI;
    // The gate's last answer: asked twice a frame, it changes only when a node's own active flag
    // changes or a node goes (Node::ActiveSelfVersion), or the list does.
    struct GateAnswer
    {
        bool known = false;
        unsigned version = 0;
        const Handle<Node>* list = nullptr;
        size_t count = 0;
        bool open = true;
    };
    mutable GateAnswer m_gate;
    StaticInstance<UIFindManager> m_StaticInstance{instance, this};
};
