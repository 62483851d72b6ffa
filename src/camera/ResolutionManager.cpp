/*
 * Sorts the screen by width over height into a shape class and hands that class's reference size
 * to the listed canvases. It all runs in Awake; a screen of neither class leaves vResolutionSize
 * as it was, and that value is handed out instead.
 */
#include "camera/ResolutionManager.h"

#include "data/StaticData.h"
#include "engine/Camera.h"
#include "engine/ui/Canvas.h"

TS_REGISTER(ResolutionManager, Behaviour,
            [](TypeBuilder<ResolutionManager>& t)
            {
                t.Field("m_CanvasScaler", &ResolutionManager::m_CanvasScaler)
                    .Field("vResolutionSize", &ResolutionManager::vResolutionSize);
            })

std::optional<ResolutionRatioType> ResolutionManager::Classify(float width, float height)
{
    // Guards the division: without a positive height there is no ratio.
    if (height <= 0.0f)
    {
        return std::nullopt;
    }
    const float r = width / height;
    // 1920 x 1080 gives 1.777 and passes; 2960 x 1440 gives 2.055 and goes on to the next test.
    if (r > 1.77f && r < 1.78f)
    {
        return ResolutionRatioType::HDResolution;
    }
    if (r > 2.0f && r < 2.1f)
    {
        return ResolutionRatioType::Note8Resolution;
    }
    return std::nullopt;
}

Vector2 ResolutionManager::ReferenceFor(ResolutionRatioType type)
{
    return type == ResolutionRatioType::Note8Resolution ? Vector2{2960.0f, 1440.0f}
                                                        : Vector2{2560.0f, 1440.0f};
}

void ResolutionManager::Awake()
{
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    StaticData::Screen = screen;
    if (auto type = Classify(screen.x, screen.y))
    {
        vResolutionSize = ReferenceFor(*type);
    }
    for (const Handle<Canvas>& handle : m_CanvasScaler)
    {
        // An empty handle is skipped, and the remaining canvases still get the size.
        if (Canvas* canvas = handle.Get())
        {
            canvas->SetReferenceResolution(vResolutionSize);
        }
    }
}
