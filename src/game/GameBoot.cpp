/*
 * Brings the game up in two steps: the main scene first, then a stage inside it. LoadMainScene
 * copies the template in and runs one frame before ResolveMainScene fills the stage context, which
 * also joins the games services to the player's progress. StartStage turns the numbers into a
 * resource name and hands the text to StartStageText, which works on the process, pool and loader
 * found through that context. So the scene has to be resolved before a stage is started. Failures
 * come back as null or false with the reason in `error`.
 */
#include "game/GameBoot.h"

#include "data/PlayerSaveData.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "game/PlayerResource.h"
#include "game/TutorialManager.h"
#include "services/GPGSManager.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectPool.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"

namespace GameBoot
{
Node* LoadMainScene(Scene& scene, std::string& error)
{
    const NodeTemplate* main = Templates::Load(kMainScene);
    if (main == nullptr)
    {
        // The reason is the latest captured debug message, or "?" when none was captured.
        error = "the main scene cannot be loaded: " +
                (Debug::Captured().empty() ? std::string("?") : Debug::Captured().back());
        return nullptr;
    }
    return LoadMainScene(scene, *main, error);
}

Node* LoadMainScene(Scene& scene, const NodeTemplate& main, std::string& error)
{
    Node* root = scene.Instantiate(main);
    scene.StepFrame(); // every part starts and registers
    if (!ResolveMainScene(main.ResourceName(), error))
    {
        return nullptr;
    }
    return root;
}

namespace
{
// The games-services account reaches the progress through these, and hears of each new total score.
void ConnectServices()
{
    // Without services or a player there is nothing to join. This is no failure: ResolveMainScene
    // still returns true.
    if (StageContext::Games() == nullptr || StageContext::Player() == nullptr)
    {
        return;
    }
    lPlayerLoadManager* progress = StageContext::Player()->lPlayerLoadManager();
    if (progress != nullptr)
    {
        GPGSManager::ProgressPort port;
        // These callbacks keep the plain `progress` pointer, so the progress manager has to stay
        // alive for as long as the port may be called.
        port.cloudCopy = [progress] { return progress->OnGetPlayerJsondata(); };
        port.load = [progress](std::string_view text) { return progress->OnLoadPlayerData(text); };
        port.save = [progress] { progress->OnFileSave(); };
        port.starsAndGold = [progress]
        {
            const JsonDataType::PlayerSaveData& record = progress->SaveData();
            // Summed over the themes at each call, so the answer follows the record as it stands
            // then and not as it was at start-up.
            int stars = 0;
            for (int t = 0; t < static_cast<int>(record.ThemaList().size()); ++t)
            {
                stars += record.OnGetThemaSumStar(t, 1 << 20);
            }
            return std::pair{stars, record.PlayerGold()};
        };
        StageContext::Games()->SetProgress(std::move(port));
    }
    if (auto* resource = dynamic_cast<PlayerResource*>(StageContext::Player()->lPlayerResource()))
    {
        // Removing first keeps a single registration when the main scene is resolved again;
        // otherwise one new score would be reported twice.
        resource->ScoreReport().Remove(StageContext::Games(), &GPGSManager::OnScoreReport);
        resource->ScoreReport().Add(StageContext::Games(), &GPGSManager::OnScoreReport);
    }
}
} // namespace

bool ResolveMainScene(std::string_view sceneName, std::string& error)
{
    StageContext& context = StageContext::Current();
    if (context.Fill(sceneName))
    {
        ConnectServices();
        return true;
    }
    error = std::string(sceneName) + " is missing";
    for (const std::string& field : context.Missing())
    {
        // The first field is told apart by its address, giving "X is missing A, B": a space before
        // A, a comma before B.
        error += (&field == &context.Missing().front() ? " " : ", ") + field;
    }
    return false;
}

bool StartStage(int theme, int stage, std::string& error)
{
    // Theme 2, stage 5 gives "Data/Stage2/StageData2-5".
    const std::string name = "Data/Stage" + std::to_string(theme) + "/StageData" + std::to_string(theme) +
                             "-" + std::to_string(stage);
    auto text = Resources::LoadText(name);
    if (!text)
    {
        error = "unknown stage " + std::to_string(theme) + "-" + std::to_string(stage) + " (no " + name + ")";
        return false;
    }
    return StartStageText(theme, stage, *text, name, error);
}

bool StartStageText(int theme, int stage, const std::string& text, const std::string& name,
                    std::string& error)
{
    // Checked before anything changes, so a call made too early leaves the menu and the current
    // stage as they were.
    if (StageContext::Process() == nullptr || StageContext::Pool() == nullptr ||
        StageContext::Process()->objectLoadManager() == nullptr)
    {
        error = "the main scene is not loaded";
        return false;
    }
    // Straight into a stage, as a stage button does: the menus go. A stage reached this way is played,
    // not learnt: its tutorial is left for a player who comes through the menus.
    if (TutorialManager* tutorial = StageContext::Process()->Tutorial())
    {
        tutorial->SkipTutorials();
    }
    if (Node* menu = StageContext::Process()->m_GameStartMenu.Get())
    {
        menu->SetActive(false);
    }
    // The stage numbers and the theme's pools are set before the text is loaded into them. When
    // the text is refused these steps stay done, and the menu stays hidden.
    StageContext::Process()->SetStageInStage({theme, stage});
    StageContext::Pool()->OnStageObjectPool(theme);
    if (!StageContext::Process()->objectLoadManager()->OnLoadStageObject(text, name, true))
    {
        error = "stage " + name + " was refused: " +
                (Debug::Captured().empty() ? std::string("unreadable") : Debug::Captured().back());
        return false;
    }
    return true;
}
} // namespace GameBoot
