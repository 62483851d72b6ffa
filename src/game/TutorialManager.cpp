/*
 * Puts up a one-page tutorial picture for a stage and keeps track of which pictures have already
 * been closed. Start builds a table from stage number to act and fills in the seen flags from the
 * settings. OnShowTutorial looks the current stage up in that table and answers true when a
 * picture went up. OnExitTutorial marks the act as seen, hides the picture, writes the setting and
 * then calls the load manager. The table and the settings use the same stage number as key, so the
 * two have to change together.
 */
#include "game/TutorialManager.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "game/UITexts.h"
#include "world/StageContext.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"

#include <regex>

TS_REGISTER(TutorialManager, Behaviour,
            [](TypeBuilder<TutorialManager>& t)
            {
                t.Field("m_TutorialSprite", &TutorialManager::m_TutorialSprite)
                    .Field("m_TutorialTextKey", &TutorialManager::m_TutorialTextKey)
                    .Field("m_TutorialImg", &TutorialManager::m_TutorialImg)
                    .Field("m_TutorialText", &TutorialManager::m_TutorialText)
                    .Field("m_TutorialExitButton", &TutorialManager::m_TutorialExitButton)
                    .Operation("OnExitTutorial", &TutorialManager::OnExitTutorial);
            })

namespace
{
// The pixel size an SVG sprite is drawn at: its width and height attributes.
bool SpriteSize(const std::string& sprite, Vector2& size)
{
    // A missing sprite and an unreadable file both end in false, with size left as the caller set
    // it.
    auto file = Resources::FindSprite(sprite);
    auto text = file ? Storage::ReadFile(*file) : std::nullopt;
    if (!text)
    {
        return false;
    }
    // Width has to stand before height, and both must be bare numbers: a value such as "64px" does
    // not match.
    static const std::regex svgTag(R"re(<svg[^>]*\bwidth="([0-9.]+)"[^>]*\bheight="([0-9.]+)")re");
    std::smatch m;
    // Just the first 512 characters are searched, so the svg tag must have both attributes within
    // them.
    const std::string head = text->substr(0, 512);
    if (!std::regex_search(head, m, svgTag))
    {
        return false;
    }
    size = {std::stof(m[1].str()), std::stof(m[2].str())};
    return true;
}

// The picture drawn with the player's own launcher ("Sprites/Tutorial/KingLauncher/Input"); the plain
// one, which shows the launcher everyone starts with, when there is none for it.
std::string WithSelectedLauncher(const std::string& sprite)
{
    lPlayerManager* player = StageContext::Player();
    lPlayerInventoryManager* inventory = player != nullptr ? player->lPlayerInventoryManager() : nullptr;
    const size_t slash = sprite.rfind('/');
    if (inventory == nullptr || slash == std::string::npos)
    {
        return sprite;
    }
    // The launcher's name goes in before the last part of the path: "Sprites/Tutorial/Input"
    // becomes "Sprites/Tutorial/", the name, then "/Input". The slash is in both pieces, so none
    // has to be added.
    std::string own = sprite.substr(0, slash + 1);
    own += ToName(inventory->SelecetLauncher());
    own += sprite.substr(slash);
    return Resources::FindSprite(own) ? own : sprite;
}
} // namespace

void TutorialManager::Start()
{
    if (m_TutorialExitButton != nullptr)
    {
        m_TutorialExitButton->OnClick().Add(this, &TutorialManager::OnExitTutorial);
    }
    m_TutorialType.clear();
    for (int k = 0; k < static_cast<int>(TutorialType::TutorialTypeEnd); ++k)
    {
        // A sprite list shorter than the enum gives an empty path instead of a read past its end.
        const std::string sprite =
            k < static_cast<int>(m_TutorialSprite.size()) ? m_TutorialSprite[static_cast<size_t>(k)] : "";
        TutorialAct act(static_cast<TutorialType>(k), sprite);
        // The index array turns a tutorial kind into its stage: kind 1 belongs to stage 4, kind 5
        // to stage 2. It has six entries, so a new kind needs an entry here too.
        const std::string key = std::to_string(iTutorialIdx[static_cast<size_t>(k)]);
        if (Settings::HasKey(key))
        {
            act.SetOnceSeeTutorial(Settings::GetInt(key) == 1);
        }
        m_TutorialType[iTutorialIdx[static_cast<size_t>(k)]] = act;
    }
}

const TutorialAct* TutorialManager::Act(int iStage) const
{
    auto it = m_TutorialType.find(iStage);
    return it == m_TutorialType.end() ? nullptr : &it->second;
}

bool TutorialManager::Showing() const
{
    return m_TutorialImg != nullptr && m_TutorialImg->GetNode()->ActiveInHierarchy();
}

bool TutorialManager::OnShowTutorial()
{
    GameProcess* process = StageContext::Process();
    // The table holds stage numbers without a theme, so themes other than 0 must be turned away
    // before the lookup.
    if (m_bSkip || process == nullptr || process->StageInStage().iThema != 0 || m_TutorialImg == nullptr)
    {
        return false;
    }
    const int s = process->StageInStage().iStageInStage;
    auto it = m_TutorialType.find(s);
    if (it == m_TutorialType.end() || it->second.OnceSeeTutorial())
    {
        return false;
    }
    Node* picture = m_TutorialImg->GetNode();
    picture->SetActive(true);
    if (Node* parent = picture->Parent())
    {
        parent->SetActive(true); // the tutorial layer
    }
    const std::string sprite = WithSelectedLauncher(it->second.TutorialImg());
    // This size is used just when the file gives none and the picture has no rect; with a rect,
    // its present size is kept instead.
    Vector2 size{1400.0f, 900.0f};
    auto* rect = picture->GetComponent<UIRect>();
    if (!SpriteSize(sprite, size) && rect != nullptr)
    {
        size = rect->SizeDelta();
    }
    if (rect != nullptr)
    {
        rect->SetSizeDelta(size);
    }
    m_TutorialImg->SetSprite(sprite);
    if (m_TutorialText != nullptr)
    {
        // The text keys are ordered by tutorial kind, not by stage number; a kind without a key
        // shows an empty text.
        const auto kind = static_cast<size_t>(it->second.Type());
        m_TutorialText->SetText(kind < m_TutorialTextKey.size() ? UITexts::Get(m_TutorialTextKey[kind]) : "");
    }
    if (m_TutorialExitButton != nullptr)
    {
        // Half the picture's size from the origin: a 1400 by 900 picture puts the button at (700,
        // 450), so it follows the size found above.
        m_TutorialExitButton->GetNode()->SetLocalPosition({size.x * 0.5f, size.y * 0.5f, 0.0f});
    }
    return true;
}

void TutorialManager::OnExitTutorial()
{
    GameProcess* process = StageContext::Process();
    if (process == nullptr)
    {
        return;
    }
    const int s = process->StageInStage().iStageInStage;
    if (auto it = m_TutorialType.find(s); it != m_TutorialType.end())
    {
        it->second.SetOnceSeeTutorial(true);
    }
    if (m_TutorialImg != nullptr)
    {
        m_TutorialImg->GetNode()->SetActive(false);
        if (Node* layer = m_TutorialImg->GetNode()->Parent())
        {
            layer->SetActive(false);
        }
    }
    Settings::SetInt(std::to_string(s), 1);
    if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerLoadManager() != nullptr)
    {
        // Last, because the act is marked as seen by now: if this call leads back to
        // OnShowTutorial, it returns false for this stage and the picture does not come up again.
        StageContext::Player()->lPlayerLoadManager()->OnObjectInitComplete();
    }
}
