#include "ui/UIFindManager.h"

#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocus.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"
#include "world/StageContext.h"

TS_REGISTER(UIFindManager, Behaviour,
            [](TypeBuilder<UIFindManager>& t)
            {
                t.Field("m_UIManagers", &UIFindManager::m_UIManagers)
                    .Field("m_ButtonClickSound", &UIFindManager::m_ButtonClickSound)
                    .Field("TutorialObject", &UIFindManager::TutorialObject)
                    .Field("m_TouchInputStopUI", &UIFindManager::m_TouchInputStopUI);
            })

void UIFindManager::Awake()
{
    UIFocus::SetScopeProvider(&UIFindManager::FocusScope);
    // Escape and the pad's back button press these: the stage screen's way back, a window's close,
    // a question's no. The pause window answers them itself (PauseUI).
    UIFocus::SetBackButtonNames({"ThemaReturn", "Close", "Cancel", "Later", "decline"});
    // The focus comes in on what a player usually picks: play on, and never a purchase or a load.
    UIFocus::SetFirstButtonNames(
        {"Next", "Continue", "Restart", "Close", "Later", "decline", "Thema0", "Stage1"});
    // Parts authored switched off still have to run their start-up once to register.
    for (const Handle<Node>& handle : m_UIManagers)
    {
        if (Node* part = handle.Get())
        {
            part->SetActive(true);
        }
    }
}

void UIFindManager::Start()
{
    if (StageContext::Sound() != nullptr && m_ButtonClickSound != nullptr)
    {
        StageContext::Sound()->OnAddSoundList(m_ButtonClickSound.Get());
    }
    if (StageContext::Sound() != nullptr)
    {
        StageContext::Sound()->ChangeAudioSprite().Add(this, &UIFindManager::OnChangeAudioSprite);
    }
}

void UIFindManager::OnChangeAudioSprite()
{
    // The windows may not exist in every scene: nothing to show then.
    for (UIManager* part : {OnFindUIObject(UIType::InGameWindowUIType, "PauseWindow"),
                            OnFindUIObject(UIType::MenuUIType, "OptionWindow")})
    {
        if (part != nullptr)
        {
            part->OnChangeAudioSprite();
        }
    }
}

void UIFindManager::OnInit(UIManager* FindObject, UIType _UIType, const std::string& ObjectType)
{
    auto& group = m_ObjectDictionary[_UIType];
    group.try_emplace(ObjectType, FindObject);
    if (_UIType != UIType::MenuUIType)
    {
        FindObject->Show(false);
    }
}

UIManager* UIFindManager::OnFindUIObject(UIType _UIType, std::string_view ObjectType) const
{
    auto group = m_ObjectDictionary.find(_UIType);
    if (group == m_ObjectDictionary.end())
    {
        return nullptr;
    }
    auto it = group->second.find(ObjectType);
    return it == group->second.end() ? nullptr : it->second.Get();
}

void UIFindManager::ShowPart(UIType group, std::string_view name, bool shown) const
{
    // A scene without the part (the item window before it exists) simply has nothing to switch.
    if (UIManager* part = OnFindUIObject(group, name))
    {
        part->Show(shown);
    }
}

void UIFindManager::OnInGameUIAtive(bool bAtive)
{
    m_bInGameUI = bAtive;
    ShowPart(UIType::InGameWindowUIType, BallCount, bAtive);
    ShowPart(UIType::InGameWindowUIType, ItemButton, bAtive);
    ShowPart(UIType::InGameWindowUIType, PauseButton, bAtive);
    ShowPart(UIType::InGameWindowUIType, strStageText, bAtive);
    ShowPart(UIType::MenuUIType, strPlayerJewelry, !bAtive);
    if (Node* tutorial = TutorialObject.Get(); !bAtive && tutorial != nullptr)
    {
        tutorial->SetActive(false);
    }
}

void UIFindManager::OnActiveWindow(Node* ActiveWindow)
{
    Node* open = m_ActiveWindow.Get();
    if (ActiveWindow == open)
    {
        return;
    }
    if (open != nullptr)
    {
        open->SetActive(false);
    }
    m_ActiveWindow = Handle<Node>(ActiveWindow);
}

Node* UIFindManager::FocusScope()
{
    if (instance == nullptr)
    {
        return nullptr;
    }
    Node* top = nullptr;
    for (const Handle<Node>& handle : instance->m_TouchInputStopUI)
    {
        if (Node* window = handle.Get(); window != nullptr && window->ActiveInHierarchy())
        {
            top = window;
        }
    }
    return top;
}

void UIFindManager::SetTouchInputStopUI(std::vector<Handle<Node>> windows)
{
    m_TouchInputStopUI = std::move(windows);
    m_gate.known = false;
}

bool UIFindManager::OnPlayerIsEnalbeTouchInput() const
{
    // The list is compared too: a scene load writes the field directly.
    if (m_gate.known && m_gate.version == Node::ActiveSelfVersion() &&
        m_gate.list == m_TouchInputStopUI.data() && m_gate.count == m_TouchInputStopUI.size())
    {
        return m_gate.open;
    }
    bool open = true;
    for (const Handle<Node>& handle : m_TouchInputStopUI)
    {
        if (const Node* window = handle.Get(); window != nullptr && window->ActiveSelf())
        {
            open = false;
            break;
        }
    }
    m_gate = {true, Node::ActiveSelfVersion(), m_TouchInputStopUI.data(), m_TouchInputStopUI.size(), open};
    return open;
}

AudioSource* UIFindManager::ButtonClickSound() const
{
    return m_ButtonClickSound.Get();
}

void UIFindManager::OnAddClickSound(UIButton* button) const
{
    if (button != nullptr && m_ButtonClickSound != nullptr)
    {
        button->OnClick().Add(m_ButtonClickSound.Get(), &AudioSource::Play);
    }
}
