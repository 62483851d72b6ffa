/*
 * Keeps the list of enabled cameras, picks the main one from it and converts points between screen
 * pixels and world units. OnEnable and OnDisable edit the list and clear s_mainKnown, so the next
 * Main() call searches again through FindAndKeepMain. The conversions read the node's position and
 * the screen size at each call.
 */
#include "engine/Camera.h"

#include "engine/Node.h"

#include <algorithm>
#include <vector>

TS_REGISTER(Camera, Behaviour,
            [](TypeBuilder<Camera>& t)
            {
                t.Field("orthographicSize", &Camera::m_fOrthographicSize)
                    .Field("backgroundColor", &Camera::m_BackgroundColor);
            })

namespace
{
std::vector<Camera*> g_cameras;
} // namespace

namespace Screen
{
void SetSize(int width, int height)
{
    // At least 1, because the camera divides by the height.
    detail::width = std::max(1, width);
    detail::height = std::max(1, height);
}
} // namespace Screen

void Camera::OnEnable()
{
    g_cameras.push_back(this);
    s_mainKnown = false;
}
void Camera::OnDisable()
{
    std::erase(g_cameras, this);
    s_mainKnown = false;
}

Camera* Camera::FindAndKeepMain()
{
    // A null answer is kept too: Main() then searches again only once the list or a tag changes.
    s_main = FindMain();
    s_mainKnown = true;
    s_mainTagSerial = Node::TagSerial();
    return s_main;
}

Camera* Camera::FindMain()
{
    for (Camera* c : g_cameras)
    {
        if (c->GetNode()->CompareTag("MainCamera") && !c->IsDestroyed())
        {
            return c;
        }
    }
    for (Camera* c : g_cameras)
    {
        if (!c->IsDestroyed())
        {
            return c;
        }
    }
    return nullptr;
}

float Camera::HalfWidth() const
{
    return m_fOrthographicSize * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const
{
    const Vector3 p = GetNode()->Position();
    // At size 7.2 and height 720 this is 14.4 / 720 = 0.02 units a pixel, so x = 740 on a 1280
    // wide screen lies 2 units right of the node.
    const float unitsPerPixel = 2.0f * m_fOrthographicSize / static_cast<float>(Screen::Height());
    return {p.x + (screen.x - static_cast<float>(Screen::Width()) * 0.5f) * unitsPerPixel,
            p.y + (screen.y - static_cast<float>(Screen::Height()) * 0.5f) * unitsPerPixel};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const
{
    const Vector3 p = GetNode()->Position();
    const float pixelsPerUnit = static_cast<float>(Screen::Height()) / (2.0f * m_fOrthographicSize);
    return {(world.x - p.x) * pixelsPerUnit + static_cast<float>(Screen::Width()) * 0.5f,
            (world.y - p.y) * pixelsPerUnit + static_cast<float>(Screen::Height()) * 0.5f};
}
