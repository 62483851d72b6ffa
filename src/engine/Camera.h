#pragma once
// The orthographic camera: it shows a band `orthographicSize` world units above and below its
// node's x, y. The main camera maps screen pixels (bottom-left origin) to world points and back.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Node.h"

class Camera : public Behaviour
{
    TS_BEHAVIOUR(Camera)
    TS_ENGINE_SLOT(Camera)
  public:
    // The first active camera on a node tagged "MainCamera", else the first active camera. The
    // answer is kept until a camera is enabled or disabled or any tag changes (a destroyed answer
    // is looked up again): the game asks for it several times a frame.
    static Camera* Main()
    {
        if (s_mainKnown && s_mainTagSerial == Node::TagSerial() &&
            (s_main == nullptr || !s_main->IsDestroyed()))
        {
            return s_main;
        }
        return FindAndKeepMain();
    }

    float OrthographicSize() const { return m_fOrthographicSize; }
    void SetOrthographicSize(float size) { m_fOrthographicSize = size; }

    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    // World width shown at the current screen shape.
    float HalfWidth() const;

    float m_fOrthographicSize = 7.2f;
    Color m_BackgroundColor{0.1f, 0.12f, 0.16f, 1.0f};

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static Camera* FindMain();
    static Camera* FindAndKeepMain();

    static inline Camera* s_main = nullptr;
    static inline bool s_mainKnown = false;
    static inline unsigned s_mainTagSerial = 0;
};

// The screen (or window) size in pixels; headless it is whatever was last set (1280 x 720 at start).
namespace Screen
{
namespace detail
{
inline int width = 1280;
inline int height = 720;
} // namespace detail
inline int Width()
{
    return detail::width;
}
inline int Height()
{
    return detail::height;
}
void SetSize(int width, int height);
} // namespace Screen
