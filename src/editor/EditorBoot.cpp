#include "editor/EditorBoot.h"

#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/WorldPointer.h"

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
} // namespace EditorBoot
