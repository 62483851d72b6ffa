/*
 * Brings up the editor scene, then a stage in it. LoadEditorScene has to run first: the frame it
 * steps lets the stage panel start, and OpenStage reaches that panel through
 * EditorStagePanel::Current(). Failure is told by the return value, with the reason in `error`.
 */
#include "editor/EditorBoot.h"

#include "editor/EditorStagePanel.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/WorldPointer.h"
#include "engine/ui/UIDropdown.h"

#include <filesystem>

namespace EditorBoot
{
Node* LoadEditorScene(Scene& scene, std::string& error)
{
    const NodeTemplate* tmpl = Templates::Load(kEditorScene);
    if (tmpl == nullptr)
    {
        error = std::string("the editor scene ") + kEditorScene +
                " cannot be loaded: " + Templates::RefusalReason(kEditorScene);
        return nullptr;
    }
    // Turning a copy asks where the pointer hovers, with no button of the first touch down.
    WorldPointer::TrackHover(true);
    Node* root = scene.Instantiate(*tmpl);
    scene.StepFrame();
    return root;
}

bool OpenStage(Scene& scene, int theme, int stage, std::string& error)
{
    EditorStagePanel* panel = EditorStagePanel::Current();
    if (panel == nullptr)
    {
        error = "the editor scene has no stage panel";
        return false;
    }
    // With an error code, a failed lookup counts as not saved instead of throwing. Theme 2, stage
    // 5 looks for StageData2-5.json.
    std::error_code ec;
    const bool saved =
        std::filesystem::exists(EditorStagePanel::SaveFolder() / ("StageData" + std::to_string(theme) + "-" +
                                                                  std::to_string(stage) + ".json"),
                                ec);
    // The menu is switched only after this succeeds, so a refused stage leaves the menu's choice
    // alone.
    if (!panel->OpenStage(theme, stage, saved, error))
    {
        return false;
    }
    // The menu list's second entry is the stage panel.
    for (size_t i = 0; i < scene.RootCount(); ++i)
    {
        if (Node* list = scene.Root(i)->Find("Canvas/Tools/MenuDropdown"))
        {
            if (auto* dropdown = list->GetComponent<UIDropdown>())
            {
                dropdown->SetValue(1);
            }
        }
    }
    scene.StepFrame();
    return true;
}
} // namespace EditorBoot
