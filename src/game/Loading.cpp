/*
 * Shows the start-up screen while the main scene waits in a held state. Start fits the canvas and
 * instantiates the scene; Update then counts the time, fills the bar and finally swaps the two.
 */
#include "game/Loading.h"

#include "camera/ResolutionManager.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"

TS_REGISTER(Loading, Behaviour,
            [](TypeBuilder<Loading>& t)
            {
                t.Field("m_CanvasScaler", &Loading::m_CanvasScaler)
                    .Field("m_strSceneName", &Loading::m_strSceneName)
                    .Field("m_ProgressBar", &Loading::m_ProgressBar);
            })

void Loading::Start()
{
    m_vResolutionSize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // A screen shape that Classify does not recognise leaves the canvas at its own reference
    // resolution.
    if (auto type = ResolutionManager::Classify(m_vResolutionSize.x, m_vResolutionSize.y);
        type && m_CanvasScaler != nullptr)
    {
        m_CanvasScaler->SetReferenceResolution(ResolutionManager::ReferenceFor(*type));
    }
    const NodeTemplate* scene = Templates::Load(m_strSceneName);
    if (scene == nullptr)
    {
        Debug::LogError("the start-up screen cannot load " + m_strSceneName);
        return;
    }
    m_Loaded = Handle<Node>(GetScene()->InstantiateHeld(*scene));
}

void Loading::Update()
{
    if (m_bActivated)
    {
        return;
    }
    fTime += Time::DeltaTime();
    if (m_ProgressBar != nullptr)
    {
        // The filled share of the show time: 2.5 of 5 seconds gives 0.5.
        m_ProgressBar->SetFillAmount(fTime / kShowSeconds);
    }
    Node* loaded = m_Loaded.Get();
    // Both are needed: after a failed load the handle stays empty, so this screen remains up.
    if (fTime >= kShowSeconds && loaded != nullptr)
    {
        // Set before the swap so that a later Update cannot activate the scene a second time.
        m_bActivated = true;
        GetScene()->ActivateHeld(loaded);
        // The start-up screen has done its job.
        GetScene()->Destroy(GetNode());
    }
}
