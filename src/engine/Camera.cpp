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
// Camera::Main's last answer, kept until a camera is enabled or disabled or any tag changes (a
// destroyed answer is looked up again). The game asks for it several times a frame.
Camera* g_main = nullptr;
bool g_mainKnown = false;
unsigned g_mainTagSerial = 0;
int g_width = 1280;
int g_height = 720;
} // namespace

namespace Screen
{
int Width()
{
    return g_width;
}
int Height()
{
    return g_height;
}
void SetSize(int width, int height)
{
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}
} // namespace Screen

void Camera::OnEnable()
{
    g_cameras.push_back(this);
    g_mainKnown = false;
}
void Camera::OnDisable()
{
    std::erase(g_cameras, this);
    g_mainKnown = false;
}

Camera* Camera::Main()
{
    if (g_mainKnown && g_mainTagSerial == Node::TagSerial() && (g_main == nullptr || !g_main->IsDestroyed()))
    {
        return g_main;
    }
    g_main = FindMain();
    g_mainKnown = true;
    g_mainTagSerial = Node::TagSerial();
    return g_main;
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
