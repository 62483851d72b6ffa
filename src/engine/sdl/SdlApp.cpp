/*
 * Runs the game's window on SDL: turns SDL events into Input calls, draws the scene and its UI,
 * and brings up audio and game controllers. Open makes the window, the renderer and the two
 * texture caches; Close takes them down in reverse. ReadInput feeds Input and stops game time
 * while the window is in the background. Draw gathers sprites into m_drawList and, with redraw on
 * change enabled, skips the repaint when a hash of what would be shown equals the last one.
 * Methods that change the picture in ways the hash misses set m_forceRedraw. Input and UI count y
 * upwards, SDL downwards, so positions are flipped on the way through.
 */
#include "engine/sdl/SdlApp.h"

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{
// Drawing order of sorting layers; layers not named here draw with "Default".
constexpr const char* kLayers[] = {"Background", "Default", "Floor",  "Object",
                                   "Ball",       "Player",  "Effect", "Foreground"};

// The fallback 1 is the position of "Default" in kLayers, so putting a layer in front of it means
// changing this number too.
int LayerIndex(const std::string& layer)
{
    for (int i = 0; i < static_cast<int>(std::size(kLayers)); ++i)
    {
        if (layer == kLayers[i])
        {
            return i;
        }
    }
    return 1;
}

// Both Shift keys become one KeyCode, as do Return and the keypad's Enter. A key without a match
// gives nullopt, which ReadInput ignores.
std::optional<KeyCode> KeyFrom(SDL_Keycode k)
{
    switch (k)
    {
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KeyCode::Shift;
    default:
        return std::nullopt;
    }
}

std::optional<PadButton> PadButtonFrom(Uint8 b)
{
    switch (b)
    {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DPadRight;
    default:
        return std::nullopt;
    }
}

std::optional<PadAxis> PadAxisFrom(Uint8 a)
{
    switch (a)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return PadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return PadAxis::TriggerRight;
    default:
        return std::nullopt;
    }
}

// Controllers SDL cannot identify fall into the default and get letters.
PadStyle StyleOf(SDL_GameController* pad)
{
    switch (SDL_GameControllerGetType(pad))
    {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return PadStyle::Shapes;
    default:
        return PadStyle::Letters;
    }
}
} // namespace

void SdlApp::SetTint(SDL_Texture* tex, Color c)
{
    const Uint8 r = static_cast<Uint8>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
    const Uint8 g = static_cast<Uint8>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
    const Uint8 b = static_cast<Uint8>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
    const Uint8 a = static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f);
    Uint8 cr = 0;
    Uint8 cg = 0;
    Uint8 cb = 0;
    Uint8 ca = 0;
    // Comparing with the tint already on the texture avoids a flush for runs of equally tinted
    // draws, which SDL can then send in one batch.
    SDL_GetTextureColorMod(tex, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(tex, &ca);
    if (cr != r || cg != g || cb != b || ca != a)
    {
        // Queued draws read a texture's tint when they run: finish them before changing it.
        SDL_RenderFlush(m_renderer);
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
    }
}

SdlApp::SdlApp() = default;
SdlApp::~SdlApp()
{
    Close();
}

std::string SdlApp::RendererName() const
{
    SDL_RendererInfo info{};
    if (m_renderer == nullptr || SDL_GetRendererInfo(m_renderer, &info) != 0 || info.name == nullptr)
    {
        return "none";
    }
    return info.name;
}

// False without a renderer as well. Open uses the answer to decide whether the sprite cache should
// keep pre-scaled copies.
bool SdlApp::Accelerated() const
{
    SDL_RendererInfo info{};
    return m_renderer != nullptr && SDL_GetRendererInfo(m_renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

// Video, a window and a renderer are required, and lacking one of them gives false. Controllers
// and audio are optional: their failure is remembered in m_padsOpen and m_audioOpen, so that Close
// undoes just what was started. When the renderer cannot be made the window stays in m_window, and
// Close destroys it.
bool SdlApp::Open(const AppOptions& options)
{
    if (options.offscreen)
    {
        // SDL reads this hint when the video subsystem starts, so it has to come before
        // SDL_InitSubSystem.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    // Otherwise SDL would also report mouse clicks as finger events, and one click would arrive
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Linear filtering. SDL looks at this hint when a texture is created, so it is set before the
    // caches exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        Debug::LogError(std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    if (!options.offscreen)
    {
        // With no display SDL falls back to drivers that draw nowhere: say so instead of running unseen.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr &&
            (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen" ||
             std::string_view(driver) == "evdev"))
        {
            Debug::LogError(std::string("no display to open a window on (video driver ") + driver + ")");
            // Close shuts the video subsystem down only when there is a window, and none has been
            // made yet, so it is done here.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen)
    {
        // This replaces the flags instead of adding to them: a hidden window needs neither
        // resizing nor high-DPI output.
        flags = SDL_WINDOW_HIDDEN;
    }
    m_window = SDL_CreateWindow("Tumbleshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (m_window == nullptr)
    {
        Debug::LogError(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    // Offscreen and software runs skip this and leave m_renderer null, which leads them into the
    // software branch below together with a failed accelerated attempt.
    if (!options.offscreen && !options.software)
    {
        m_renderer = SDL_CreateRenderer(
            m_window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    }
    if (m_renderer == nullptr)
    {
        // No GPU (or headless): draw in software, straight into the window's surface. Left alone,
        // SDL backs that surface with an OpenGL texture on X11 (on Mesa that is a second software
        // renderer): each frame is uploaded, drawn again and swapped. Shared memory with the X
        // server hands the picture over in one copy. Other drivers may have no surface of their
        // own (Wayland), so they keep SDL's choice.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr && std::string_view(driver) == "x11")
        {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_renderer == nullptr)
    {
        Debug::LogError(std::string("cannot draw: ") + SDL_GetError());
        return false;
    }
    // Filled rectangles use the renderer's own blend mode, not a texture's. Without this the panel
    // behind the frame rate and half-transparent UI panels would come out solid.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_redrawOnChange = options.redrawOnChange;
    m_sprites = std::make_unique<SpriteCache>(m_renderer);
    if (!Accelerated())
    {
        // The software renderer scales pictures on the CPU, so scaled copies are worth keeping.
        // The cache is told the window surface's pixel format; 0 is SDL's unknown format, passed
        // when there is no surface.
        SDL_Surface* target = SDL_GetWindowSurface(m_window);
        m_sprites->SetPreScaling(true, target != nullptr ? target->format->format : 0);
    }
    m_text = std::make_unique<TextRenderer>(m_renderer);
    if (options.fullscreen)
    {
        ToggleFullscreen();
    }
    // Pads come and go as SDL_CONTROLLERDEVICEADDED/REMOVED events, those present at start too.
    m_padsOpen = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Screen needs its size before the first input or draw, since both use Screen::Height() to
    // flip y.
    UpdateScreenSize();
    if (options.audio && !options.offscreen)
    {
        m_audioOpen = m_audio.Open();
        if (m_audioOpen)
        {
            // AudioSource now points at a member of this object, which is why Close has to detach
            // it again.
            AudioSource::SetBackend(&m_audio);
        }
    }
    return true;
}

// Each step checks whether there is anything to undo, so a second call, such as the destructor's
// after an explicit Close, does nothing more. The order matters: the caches were built on the
// renderer and go before it, the renderer goes before its window, and controllers are closed
// before their subsystem.
void SdlApp::Close()
{
    // Detached only while it is still ours, so a backend set by someone else is left in place.
    if (AudioSource::Backend() == &m_audio)
    {
        AudioSource::SetBackend(nullptr);
    }
    if (m_audioOpen)
    {
        m_audio.Close();
        m_audioOpen = false;
    }
    for (SDL_GameController* pad : m_pads)
    {
        SDL_GameControllerClose(pad);
    }
    m_pads.clear();
    if (m_padsOpen)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        m_padsOpen = false;
        Input::SetPadConnected(false);
    }
    m_text.reset();
    m_sprites.reset();
    if (m_renderer != nullptr)
    {
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
    if (m_window != nullptr)
    {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// Measures the output in pixels and the window in window units, which differ on high-DPI displays.
// An output 2560 wide in a window 1280 wide gives a scale of 2. A window of width 0 falls back to
// 1 instead of dividing by zero. The picture is repainted because its pixel layout may have
// changed.
void SdlApp::UpdateScreenSize()
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    m_pixelScale = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    Screen::SetSize(w, h);
    m_forceRedraw = true;
}

// The desktop kind of fullscreen keeps the display's resolution and stretches the window over it.
// The size is measured at once, so code that runs before the resize event already sees the new
// one.
void SdlApp::ToggleFullscreen()
{
    m_fullscreen = !m_fullscreen;
    SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateScreenSize();
}

// From window units with y down to pixels with y up. With a scale of 2 and a screen 1440 pixels
// high, (100, 50) becomes (200, 1340).
Vector2 SdlApp::ToBottomLeft(float x, float y) const
{
    return {x * m_pixelScale, static_cast<float>(Screen::Height()) - y * m_pixelScale};
}

// Empties SDL's queue up to the time m_readUpTo and hands the events to Input. An event is first
// peeked at and then taken, so one that is too late stays at the front for the next call and the
// order is kept. A limit of 0 means no limit; with 500, an event stamped 500 is taken and one
// stamped 501 waits.
void SdlApp::ReadInput()
{
    SDL_Event e;
    // SDL_PeepEvents does not collect from the system by itself, so the queue is filled once
    // before the loop.
    SDL_PumpEvents();
    while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
    {
        if (m_readUpTo != 0 && e.common.timestamp > m_readUpTo)
        {
            break; // made after the game frame about to run: the next one takes it
        }
        SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        switch (e.type)
        {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            m_forceRedraw = true; // shown, exposed, resized: the window's picture may be gone
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            {
                UpdateScreenSize();
            }
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                     e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            {
                // Minimizing can bring both a minimized and a focus-lost event. Without this check
                // the second would store the time scale 0 set by the first, and the game would
                // stay frozen after coming back.
                if (!m_paused)
                {
                    // A press in progress is cancelled, never released into a launch.
                    for (const Touch& t : Input::Touches())
                    {
                        Input::QueueTouch(t.fingerId, TouchPhase::Canceled, t.position);
                    }
                    Input::ReleaseHeld();
                    m_paused = true;
                    m_savedTimeScale = Time::TimeScale();
                    Time::SetTimeScale(0.0f);
                }
            }
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     e.window.event == SDL_WINDOWEVENT_RESTORED)
            {
                // Focus-gained and restored may also come as a pair. The scale is put back on the
                // first, so the second cannot overwrite a change made in between.
                if (m_paused)
                {
                    m_paused = false;
                    Time::SetTimeScale(m_savedTimeScale);
                }
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are left out here, or holding F11 or F3 would switch back and forth. A
            // repeated F11 or F3 drops through to KeyFrom, which does not know it.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0)
            {
                ToggleFullscreen();
            }
            else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && e.key.repeat == 0)
            {
                SetFrameRateShown(!m_showFrameRate);
            }
            else if (auto key = KeyFrom(e.key.keysym.sym))
            {
                // The Shift state recorded in the key event is used, as it was when that key went
                // down. Input hears of it before the key itself.
                if (e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_SHIFT) != 0 && *key != KeyCode::Shift)
                {
                    Input::ShiftWithPress();
                }
                // Repeats from a held key take their own route, so SetKey hears of real presses
                // and releases only.
                if (e.type == SDL_KEYDOWN && e.key.repeat != 0)
                {
                    Input::RepeatKey(*key);
                }
                else
                {
                    Input::SetKey(*key, e.type == SDL_KEYDOWN);
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            // A purely sideways scroll has y 0 and is dropped. Flipped means the system has
            // reversed the direction, so the sign is turned back: a flipped 1 is queued as -1.
            if (e.wheel.which != SDL_TOUCH_MOUSEID && !m_paused && e.wheel.y != 0)
            {
                Input::QueueWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            OnPadPlugged(e.type == SDL_CONTROLLERDEVICEADDED, e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = PadButtonFrom(e.cbutton.button); button && !m_paused)
            {
                Input::SetPadButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (auto axis = PadAxisFrom(e.caxis.axis); axis && !m_paused)
            {
                // SDL's axis runs from -32768 to 32767, so one end gives exactly 1 and the other a
                // hair below -1.
                float v = static_cast<float>(e.caxis.value) / 32767.0f;
                if (*axis == PadAxis::LeftY || *axis == PadAxis::RightY)
                {
                    v = -v; // SDL's y grows downwards
                }
                Input::SetPadAxis(*axis, v);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || m_paused)
            {
                break; // made up from a touch: the touch itself is what counts
            }
            // The left button is queued as 0 and the right as 1; other buttons are ignored.
            if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
            {
                Input::QueueMouseButton(
                    e.button.button == SDL_BUTTON_LEFT ? 0 : 1, e.type == SDL_MOUSEBUTTONDOWN,
                    ToBottomLeft(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || m_paused)
            {
                break;
            }
            Input::QueueMouseMove(
                ToBottomLeft(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || m_paused)
            {
                break; // made up from the mouse
            }
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // Finger positions are fractions of the window, so they are multiplied by the pixel
            // size directly and need no m_pixelScale. On a screen 720 high, y 0.25 becomes 540.
            // The id below is kept small by a remainder plus one: 123456 becomes 457, the same for
            // every event of that finger.
            const Vector2 pos{e.tfinger.x * static_cast<float>(Screen::Width()),
                              (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
            // Finger ids are large numbers; keep them small and stable within a press.
            Input::QueueTouch(static_cast<int>(e.tfinger.fingerId % 1000) + 1, phase, pos);
            break;
        }
        default:
            break;
        }
    }
}

// Keeps m_pads in the order of connection and tells Input which button pictures to show. The
// latest controller sets the style; after one is unplugged, the last remaining one does.
void SdlApp::OnPadPlugged(bool added, int which)
{
    if (added)
    {
        // `which` is the device index here.
        if (SDL_GameController* pad = SDL_GameControllerOpen(which))
        {
            m_pads.push_back(pad);
            Input::SetPadConnected(true, StyleOf(pad));
            Debug::Log(std::string("game controller connected: ") + SDL_GameControllerName(pad));
        }
        return;
    }
    // ... and the instance id here.
    SDL_GameController* gone = SDL_GameControllerFromInstanceID(which);
    // If SDL no longer knows the instance id, gone is null. No entry in m_pads is null, so nothing
    // is removed then.
    std::erase_if(m_pads,
                  [&](SDL_GameController* pad)
                  {
                      if (pad != gone)
                      {
                          return false;
                      }
                      SDL_GameControllerClose(pad);
                      return true;
                  });
    if (m_pads.empty())
    {
        Input::SetPadConnected(false);
    }
    else
    {
        Input::SetPadConnected(true, StyleOf(m_pads.back()));
    }
}

// Walks the tree depth first, a parent before its children, and lists the sprites that may be
// drawn. An inactive or destroyed node hides its whole subtree. The list holds plain pointers, and
// Draw clears it before gathering again.
void SdlApp::Collect(Node& node)
{
    if (!node.ActiveInHierarchy() || node.IsDestroyed())
    {
        return;
    }
    for (size_t i = 0; i < node.BehaviourCount(); ++i)
    {
        if (auto* s = dynamic_cast<const SpriteRenderer*>(node.BehaviourAt(i));
            s != nullptr && s->Enabled() && !s->Sprite().empty())
        {
            m_drawList.push_back(s);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
    {
        Collect(*node.Child(i));
    }
}

// Turns the sprite's place in the world into a pixel rectangle and copies the texture there. A
// sprite with an unknown size, no texture, or less than half a pixel of width or height is skipped
// and not counted in m_drawn.
void SdlApp::DrawSprite(const SpriteRenderer& s, float pixelsPerUnit, float camX, float camY)
{
    const Vector2 native = m_sprites->NativeSize(s.Sprite());
    if (native.x <= 0.0f || native.y <= 0.0f)
    {
        return;
    }
    const Node* node = s.GetNode();
    const Vector3 scale = node->LossyScale();
    // One world unit is 100 picture pixels. A picture 200 wide at scale 1.5 is 3 units, which at
    // 72 pixels per unit makes 216 pixels. The sign of the scale is dropped here and comes back as
    // a flip below.
    const float worldW = native.x * 0.01f * std::fabs(scale.x);
    const float worldH = native.y * 0.01f * std::fabs(scale.y);
    const float pw = worldW * pixelsPerUnit;
    const float ph = worldH * pixelsPerUnit;
    if (pw < 0.5f || ph < 0.5f)
    {
        return;
    }
    const Vector3 p = node->Position();
    // The camera's position lands on the middle of the screen. World y grows upwards, so it is
    // subtracted: at 72 pixels per unit on a screen 720 high, a sprite one unit above the camera
    // has its centre at 360 - 72 = 288.
    const float cx = (p.x - camX) * pixelsPerUnit + static_cast<float>(Screen::Width()) * 0.5f;
    const float cy = static_cast<float>(Screen::Height()) * 0.5f - (p.y - camY) * pixelsPerUnit;
    bool opaque = false;
    SDL_Texture* tex = m_sprites->Texture(s.Sprite(), static_cast<int>(std::ceil(pw)),
                                          static_cast<int>(std::ceil(ph)), &opaque);
    if (tex == nullptr)
    {
        return;
    }
    const float fill = s.FillAmount();
    // A partial fill shortens the width while the left edge stays where the full sprite would have
    // it.
    SDL_FRect dst{cx - pw * 0.5f, cy - ph * 0.5f, pw * fill, ph};
    // For two bools, != is exclusive or: a mirrored sprite under a negative scale is mirrored
    // twice and shows the normal way round.
    const bool flipX = s.FlipX() != (scale.x < 0.0f);
    const bool flipY = s.FlipY() != (scale.y < 0.0f);
    // SDL turns clockwise for positive angles, the opposite of the scene.
    const float angle = -node->EulerAngles().z;
    if (angle == 0.0f && !flipX && !flipY && fill == 1.0f)
    {
        // Drawn at the pixel size SDL would scale it to (it truncates): a kept scaled copy.
        if (SDL_Texture* scaled =
                m_sprites->PreScaled(tex, static_cast<int>(dst.w), static_cast<int>(dst.h), opaque))
        {
            tex = scaled;
            ++m_preScaledDrawn;
            // The target must have exactly the copy's whole-pixel size, or SDL would scale it once
            // more and the saving would be lost.
            dst.w = std::trunc(dst.w);
            dst.h = std::trunc(dst.h);
        }
    }
    // Asked after the possible swap above, because the source rectangle must fit the texture
    // really used.
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const Color c = s.GetColor();
    SetTint(tex, c);
    // An opaque picture at full alpha blends to exactly itself: copying it is the same and much
    // cheaper in software (the stage backgrounds fill the screen).
    const SDL_BlendMode blend = opaque && c.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_BlendMode current = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &current);
    if (current != blend)
    {
        SDL_RenderFlush(m_renderer); // queued draws read the mode when they run
        SDL_SetTextureBlendMode(tex, blend);
    }

    // Filled images draw their left part only.
    SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::round(static_cast<float>(tw) * fill))), th};
    // The pivot is the centre of the full sprite, measured from the corner of dst. At a width of
    // 200 and a fill of 0.25, dst is 50 wide but the pivot stays at 100, so a partly filled sprite
    // turns as the whole one would.
    SDL_FPoint center{pw * 0.5f, ph * 0.5f};
    int flip = SDL_FLIP_NONE;
    if (flipX)
    {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (flipY)
    {
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_RenderCopyExF(m_renderer, tex, &src, &dst, angle, &center, static_cast<SDL_RendererFlip>(flip));
    ++m_drawn;
}

// Paints back to front: background, sorted sprites, canvases, focus ring, frame rate. Without a
// main camera the world is left out and a fixed colour fills the back, but the UI is still drawn.
// The list is sorted before the signature is taken, since the signature includes its order.
void SdlApp::Draw(Scene& scene)
{
    if (m_renderer == nullptr)
    {
        return;
    }
    Camera* cam = Camera::Main();
    m_drawList.clear();
    if (cam != nullptr)
    {
        for (size_t i = 0; i < scene.RootCount(); ++i)
        {
            Collect(*scene.Root(i));
        }
        // The stable sort keeps tree order for sprites with equal layer and order, so overlapping
        // ones do not swap places from frame to frame.
        std::stable_sort(m_drawList.begin(), m_drawList.end(),
                         [](const SpriteRenderer* a, const SpriteRenderer* b)
                         {
                             int la = LayerIndex(a->SortingLayer());
                             int lb = LayerIndex(b->SortingLayer());
                             return la != lb ? la < lb : a->Order() < b->Order();
                         });
    }
    if (m_showFrameRate)
    {
        // Counts presented frames, not calls: m_rateCount grows after SDL_RenderPresent, so
        // skipped frames do not count. The text is renewed about once a second, before the
        // signature is taken, so that a new number causes a repaint.
        const uint64_t now = SDL_GetTicks64();
        if (now - m_rateStart >= 1000)
        {
            m_frameRateText = std::to_string(m_rateCount) + " fps";
            m_rateCount = 0;
            m_rateStart = now;
        }
    }
    if (m_redrawOnChange)
    {
        const uint64_t signature = Signature(scene);
        // All three conditions are needed: nobody asked for a repaint, an earlier signature
        // exists, and it matches.
        if (!m_forceRedraw && m_haveSignature && signature == m_lastSignature)
        {
            ++m_skipped;
            return; // the window still shows this very picture
        }
        m_lastSignature = signature;
        m_haveSignature = true;
    }
    m_forceRedraw = false;
    const Color bg = cam != nullptr ? cam->m_BackgroundColor : Color{0.1f, 0.12f, 0.16f, 1.0f};
    SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderClear(m_renderer);
    // Reset after the early return above, so a skipped frame leaves the counts of the last painted
    // one.
    m_drawn = 0;
    m_preScaledDrawn = 0;
    if (cam != nullptr)
    {
        // The orthographic size is half the visible height in units. A size of 5 on a screen 720
        // high gives 720 / 10 = 72 pixels per unit.
        const float ppu = static_cast<float>(Screen::Height()) / (2.0f * cam->OrthographicSize());
        const Vector3 cp = cam->GetNode()->Position();
        for (const SpriteRenderer* s : m_drawList)
        {
            DrawSprite(*s, ppu, cp.x, cp.y);
        }
    }
    // UI over the world, canvas by canvas.
    std::vector<Canvas*> canvases = Canvas::All();
    for (Canvas* c : canvases)
    {
        if (c->IsActiveAndEnabled())
        {
            DrawUI(*c->GetNode(), c->ScaleFactor());
        }
    }
    DrawFocusRing();
    if (m_showFrameRate)
    {
        DrawFrameRate();
    }
    SDL_RenderPresent(m_renderer);
    ++m_presented;
    ++m_rateCount;
}

// [redraw on change] --------------------------------------------------------------------------------

// FNV-1a over the values a picture is made of.
struct FrameHash
{
    uint64_t value = 1469598103934665603ull;
    // Each byte is mixed in before the multiplication, so the order of the Add calls matters as
    // well as the values.
    void Bytes(const void* data, size_t n)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
        {
            value = (value ^ p[i]) * 1099511628211ull;
        }
    }
    // Hashes the bits, not the number: 0.0 and -0.0 count as different, which costs at worst a
    // needless repaint.
    void Add(float f) { Bytes(&f, sizeof f); }
    void Add(int i) { Bytes(&i, sizeof i); }
    // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
    // differs from "a" then "bc".
    void Add(const std::string& s)
    {
        Add(static_cast<int>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Add(const Color& c)
    {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const CanvasRect& r)
    {
        Add(r.min.x);
        Add(r.min.y);
        Add(r.max.x);
        Add(r.max.y);
    }
};

// Reduces what Draw would show to one number. It reads m_drawList, so it must run after the list
// is gathered and sorted. Anything new that affects the picture has to be added here or set
// m_forceRedraw; otherwise a change to it stays invisible until something else causes a repaint.
uint64_t SdlApp::Signature(Scene&)
{
    FrameHash h;
    h.Add(Screen::Width());
    h.Add(Screen::Height());
    h.Add(m_textScale);
    // While the rate is hidden an empty text is hashed, so its updates cause no repaints.
    h.Add(m_showFrameRate ? m_frameRateText : std::string());
    if (Camera* cam = Camera::Main())
    {
        h.Add(cam->m_BackgroundColor);
        h.Add(cam->OrthographicSize());
        const Vector3 cp = cam->GetNode()->Position();
        h.Add(cp.x);
        h.Add(cp.y);
    }
    // The draw list is already sorted: its order is part of the picture.
    for (const SpriteRenderer* s : m_drawList)
    {
        const Node* node = s->GetNode();
        const Vector3 p = node->Position();
        const Vector3 scale = node->LossyScale();
        h.Add(s->Sprite());
        h.Add(p.x);
        h.Add(p.y);
        h.Add(node->EulerAngles().z);
        h.Add(scale.x);
        h.Add(scale.y);
        h.Add(s->GetColor());
        h.Add(s->FillAmount());
        // One bit for each flip: 0 for none, 1 for x, 2 for y, 3 for both.
        h.Add((s->FlipX() ? 1 : 0) | (s->FlipY() ? 2 : 0));
    }
    for (Canvas* c : Canvas::All())
    {
        if (c->IsActiveAndEnabled())
        {
            h.Add(c->ScaleFactor());
            HashUI(*c->GetNode(), h);
        }
    }
    // The keyboard focus ring.
    if (UIButton* focus = UIFocus::Focused())
    {
        if (const UIRect* r = focus->GetNode()->GetComponent<UIRect>())
        {
            h.Add(r->ScreenRect());
        }
    }
    return h.value;
}

// Mirrors DrawUI: everything it reads from a node goes into the hash.
void SdlApp::HashUI(Node& node, FrameHash& h) const
{
    // The same test as in DrawUI, so changes inside a hidden subtree do not cause repaints.
    if (!node.ActiveInHierarchy() || node.IsDestroyed())
    {
        return;
    }
    if (const UIRect* rect = node.GetComponent<UIRect>())
    {
        h.Add(rect->ScreenRect());
        // The local angle is enough, since a turned parent adds its own when it is visited.
        h.Add(node.LocalEulerAngles().z);
        h.Add(rect->m_vPivot.x);
        h.Add(rect->m_vPivot.y);
        if (const UIImage* img = node.GetComponent<UIImage>(); img != nullptr && img->Enabled())
        {
            // The numbers 1, 2 and 3 mark whether an image, a text or a clipping scroll view
            // follows, so that switching one off changes the hash even if the remaining values
            // look alike.
            h.Add(1);
            h.Add(img->Sprite());
            h.Add(img->GetColor());
            // An image not marked as filled is drawn whole, so a change in its unused fill amount
            // must not count.
            h.Add(img->m_bFilled ? img->FillAmount() : 1.0f);
            h.Add(static_cast<int>(img->m_eFillMethod) * 2 + (img->m_bPreserveAspect ? 1 : 0));
        }
        if (const UIText* txt = node.GetComponent<UIText>(); txt != nullptr && txt->Enabled())
        {
            h.Add(2);
            h.Add(txt->Text());
            h.Add(txt->GetColor());
            h.Add(txt->m_fFontSize);
            h.Add(txt->m_fShadow);
            // Bold takes bit 0, wrap bit 1, and the alignment starts at 4, so no two combinations
            // give the same number.
            h.Add(static_cast<int>(txt->m_eAlign) * 4 + (txt->m_bBold ? 1 : 0) + (txt->m_bWrap ? 2 : 0));
        }
        if (const UIScrollView* sv = node.GetComponent<UIScrollView>(); sv != nullptr && sv->m_bClip)
        {
            h.Add(3);
        }
    }
    // Puts the shape of the tree into the hash, not just the row of values from its nodes.
    h.Add(static_cast<int>(node.ChildCount()));
    for (size_t i = 0; i < node.ChildCount(); ++i)
    {
        HashUI(*node.Child(i), h);
    }
}

void SdlApp::DrawFrameRate()
{
    if (m_text == nullptr || m_frameRateText.empty())
    {
        return;
    }
    TextStyle style;
    // A fortieth of the screen height, at least 12: 18 pixels on a screen 720 high.
    style.pixelSize = std::max(12, Screen::Height() / 40);
    style.bold = true;
    style.color = {1.0f, 1.0f, 1.0f, 1.0f};
    int w = 0;
    int h = 0;
    SDL_Texture* tex = m_text->Render(m_frameRateText, style, &w, &h);
    if (tex == nullptr)
    {
        return;
    }
    // With 18-pixel text the padding is 7.2, so the panel is 14.4 wider and 7.2 higher than the
    // text, which sits in the middle of it.
    const float pad = static_cast<float>(style.pixelSize) * 0.4f;
    SDL_FRect back{0.0f, 0.0f, static_cast<float>(w) + 2.0f * pad, static_cast<float>(h) + pad};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 150);
    SDL_RenderFillRectF(m_renderer, &back);
    SDL_FRect dst{pad, pad * 0.5f, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(m_renderer, tex, nullptr, &dst);
}

// Starts a fresh one-second count, with a placeholder until the first result. No forced repaint is
// needed, since the shown text is part of the signature.
void SdlApp::SetFrameRateShown(bool on)
{
    m_showFrameRate = on;
    m_frameRateText = "-- fps";
    m_rateCount = 0;
    m_rateStart = SDL_GetTicks64();
}

// False without a renderer, and also when the renderer cannot change the setting.
bool SdlApp::SetVSync(bool on)
{
    return m_renderer != nullptr && SDL_RenderSetVSync(m_renderer, on ? 1 : 0) == 0;
}

// Limits the scale to between half and double size, so 3 becomes 2. The signature includes it, so
// the next Draw notices the change.
void SdlApp::SetTextScale(float scale)
{
    m_textScale = std::clamp(scale, 0.5f, 2.0f);
}

void SdlApp::SetFullscreen(bool on)
{
    if (on != m_fullscreen)
    {
        ToggleFullscreen();
    }
}

// The variant changes which pictures are used while the sprite names in the signature stay the
// same, so a repaint must be forced. Before Open there is no cache and the call has no effect.
void SdlApp::SetHazardShapes(bool on)
{
    if (m_sprites != nullptr)
    {
        m_sprites->SetVariant(on ? "-marked" : "");
        m_forceRedraw = true;
    }
}

// In window units, not pixels, and 0 by 0 when no window is open.
void SdlApp::WindowSize(int& w, int& h) const
{
    w = 0;
    h = 0;
    if (m_window != nullptr)
    {
        SDL_GetWindowSize(m_window, &w, &h);
    }
}

// Paints and presents at once, without a scene or a loaded picture, so it can fill the window
// right after Open.
void SdlApp::ShowSplash()
{
    if (m_renderer == nullptr)
    {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // Sky, far hills, near hills and ground, top to bottom, as the start-up picture has them.
    struct Band
    {
        float top;
        Uint8 r, g, b;
    };
    constexpr Band kBands[] = {{0.0f, 0x74, 0xc6, 0xef},
                               {0.58f, 0xa6, 0xdb, 0x74},
                               {0.72f, 0x5f, 0xb4, 0x3e},
                               {0.88f, 0x8a, 0x5a, 0x34}};
    for (size_t i = 0; i < std::size(kBands); ++i)
    {
        // A band reaches down to the start of the next one, and the last to the bottom edge. The
        // extra pixel of height covers gaps where edges fall between pixels: at height 720 the
        // first band ends at 417.6 plus 1, and the second paints over the surplus.
        const float bottom = i + 1 < std::size(kBands) ? kBands[i + 1].top : 1.0f;
        SDL_FRect band{0.0f, kBands[i].top * static_cast<float>(h), static_cast<float>(w),
                       (bottom - kBands[i].top) * static_cast<float>(h) + 1.0f};
        SDL_SetRenderDrawColor(m_renderer, kBands[i].r, kBands[i].g, kBands[i].b, 255);
        SDL_RenderFillRectF(m_renderer, &band);
    }
    SDL_RenderPresent(m_renderer);
    // The window now shows the splash, so a matching signature would wrongly keep it there.
    m_forceRedraw = true;
}

// Sleeps until an event arrives or the time is up. Passing null leaves the event in the queue for
// ReadInput. Whole milliseconds count: 0.016 waits 16, while anything under 0.001 returns at once.
void SdlApp::WaitForEvent(double seconds)
{
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

// Nothing is drawn without a focused button, without a UIRect on its node, or while that node is
// inactive.
void SdlApp::DrawFocusRing()
{
    UIButton* focus = UIFocus::Focused();
    const UIRect* rect = focus != nullptr ? focus->GetNode()->GetComponent<UIRect>() : nullptr;
    if (rect == nullptr || !focus->GetNode()->ActiveInHierarchy())
    {
        return;
    }
    // A dark band outside a light one, so the ring shows on light and dark art alike.
    const float unit = std::max(2.0f, static_cast<float>(Screen::Height()) / 360.0f);
    const CanvasRect r = rect->ScreenRect();
    // Draws a hollow frame around the rectangle: grow is the gap to it, width the thickness. The
    // four strips overlap at the corners, which does not show because the colour is opaque.
    auto band = [&](float grow, float width, Uint8 red, Uint8 green, Uint8 blue)
    {
        SDL_SetRenderDrawColor(m_renderer, red, green, blue, 255);
        const float x0 = r.min.x - grow - width;
        const float x1 = r.max.x + grow + width;
        const float y0 = static_cast<float>(Screen::Height()) - r.max.y - grow - width;
        const float y1 = static_cast<float>(Screen::Height()) - r.min.y + grow + width;
        const SDL_FRect sides[] = {{x0, y0, x1 - x0, width},
                                   {x0, y1 - width, x1 - x0, width},
                                   {x0, y0, width, y1 - y0},
                                   {x1 - width, y0, width, y1 - y0}};
        SDL_RenderFillRectsF(m_renderer, sides, 4);
    };
    // On a screen 720 high the unit is 2: the light band covers 2 to 6 pixels outside the button
    // and the dark one 6 to 8, so they meet without a gap.
    band(unit, 2.0f * unit, 255, 214, 64);
    band(3.0f * unit, unit, 30, 24, 16);
}

// Copies the renderer's pixels into a surface of the screen's size and writes it as PNG. Saving is
// tried only after the pixels were read, and the surface is freed whether or not that worked.
bool SdlApp::SaveScreenshot(const std::filesystem::path& file)
{
    int w = Screen::Width();
    int h = Screen::Height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr)
    {
        return false;
    }
    bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok)
    {
        Debug::LogError("cannot write screenshot " + file.string() + ": " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

// Takes coordinates from the bottom left, so on a screen 720 high y 0 reads SDL's row 719. A
// failed read gives transparent black.
Color SdlApp::PixelAt(int x, int y) const
{
    Uint32 pixel = 0;
    SDL_Rect r{x, Screen::Height() - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_ABGR8888, &pixel, 4) != 0)
    {
        return {0, 0, 0, 0};
    }
    // In ABGR8888 red is the lowest byte and alpha the highest, hence the shifts 0, 8, 16 and 24.
    auto ch = [&](int shift) { return static_cast<float>((pixel >> shift) & 0xff) / 255.0f; };
    return {ch(0), ch(8), ch(16), ch(24)};
}

namespace
{
// The upper edge, max.y, becomes SDL's y. On a screen 720 high, min (10, 20) and max (110, 70)
// give x 10, y 650, width 100 and height 50.
SDL_FRect ToSdl(const CanvasRect& r)
{
    // Screen rectangles have the bottom-left origin; SDL's has the top-left.
    return {r.min.x, static_cast<float>(Screen::Height()) - r.max.y, r.max.x - r.min.x, r.max.y - r.min.y};
}
} // namespace

// Draws a node's image, then its text, then its children, so children cover their parent and later
// siblings cover earlier ones. What this reads from a node must also be hashed in HashUI.
void SdlApp::DrawUI(Node& node, float scale)
{
    if (!node.ActiveInHierarchy() || node.IsDestroyed())
    {
        return;
    }
    const UIRect* rect = node.GetComponent<UIRect>();
    SDL_Rect savedClip{};
    bool clipped = false;
    if (rect != nullptr)
    {
        const CanvasRect sr = rect->ScreenRect();
        if (const UIImage* img = node.GetComponent<UIImage>(); img != nullptr && img->Enabled())
        {
            DrawImage(*img, sr);
        }
        if (const UIText* txt = node.GetComponent<UIText>();
            txt != nullptr && txt->Enabled() && !txt->Text().empty())
        {
            DrawText(*txt, sr, scale);
        }
        if (const UIScrollView* sv = node.GetComponent<UIScrollView>(); sv != nullptr && sv->m_bClip)
        {
            // Set after the node's own image and text, so the clip affects the children alone. The
            // previous clip is kept to be put back afterwards.
            SDL_RenderGetClipRect(m_renderer, &savedClip);
            SDL_FRect f = ToSdl(sr);
            SDL_Rect clip{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                          static_cast<int>(f.h)};
            SDL_RenderSetClipRect(m_renderer, &clip);
            clipped = true;
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
    {
        DrawUI(*node.Child(i), scale);
    }
    if (clipped)
    {
        // An empty saved rectangle means there was no clip before, and null switches clipping off
        // again.
        SDL_RenderSetClipRect(m_renderer, savedClip.w > 0 ? &savedClip : nullptr);
    }
}

namespace
{
// A UI node turned by itself or its parents: where its rectangle's centre lands on screen (each
// turned ancestor swings it about that ancestor's pivot) and its total angle in degrees.
Vector2 TurnedCentre(const Node& node, const CanvasRect& sr, float& angle)
{
    Vector2 c = sr.Center();
    angle = 0.0f;
    // Climbs from the node towards the root, so the nearest turn is applied first. Angles add up:
    // a node turned 30 degrees under a parent turned 90 is drawn at 120. The first node without a
    // UIRect ends the climb.
    for (const Node* n = &node; n != nullptr; n = n->Parent())
    {
        const float a = n->LocalEulerAngles().z;
        const UIRect* r = n->GetComponent<UIRect>();
        if (r == nullptr)
        {
            break;
        }
        if (a != 0.0f)
        {
            const CanvasRect nr = r->ScreenRect();
            const Vector2 pivot = nr.min + Vector2::Scale(nr.Size(), r->m_vPivot);
            c = pivot + Mathf::Rotate(c - pivot, a);
            angle += a;
        }
    }
    return c;
}
} // namespace

// Moves the rectangle to its turned centre while keeping its size, fits and fills the picture in
// it, and leaves the turning itself to SDL.
void SdlApp::DrawImage(const UIImage& image, const CanvasRect& unturned)
{
    float angle = 0.0f;
    const Vector2 centre = TurnedCentre(*image.GetNode(), unturned, angle);
    const Vector2 half = unturned.Size() * 0.5f;
    const CanvasRect sr{centre - half, centre + half};
    SDL_FRect dst = ToSdl(sr);
    if (dst.w < 0.5f || dst.h < 0.5f)
    {
        return;
    }
    const float fill = image.m_bFilled ? image.FillAmount() : 1.0f;
    // Needed before the source size is worked out, because that is at least one pixel and an empty
    // bar would still show a thin strip.
    if (fill <= 0.0f)
    {
        return;
    }
    const Color c = image.GetColor();
    const bool vertical = image.m_eFillMethod == UIImage::FillMethod::Vertical;
    if (image.Sprite().empty())
    {
        SDL_FRect part = dst;
        // Vertical fills grow from the bottom. With y 100, height 200 and a fill of 0.25, the part
        // is 50 high and starts at 250.
        if (vertical)
        {
            part.h = dst.h * fill;
            part.y = dst.y + dst.h - part.h;
        }
        else
        {
            part.w = dst.w * fill;
        }
        SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(Mathf::Clamp01(c.r) * 255),
                               static_cast<Uint8>(Mathf::Clamp01(c.g) * 255),
                               static_cast<Uint8>(Mathf::Clamp01(c.b) * 255),
                               static_cast<Uint8>(Mathf::Clamp01(c.a) * 255));
        SDL_RenderFillRectF(m_renderer, &part); // plain panels are not turned
        return;
    }
    if (image.m_bPreserveAspect)
    {
        const Vector2 native = m_sprites->NativeSize(image.Sprite());
        if (native.x > 0 && native.y > 0)
        {
            // The smaller ratio makes the whole picture fit, and the rest is split evenly on both
            // sides. A 200 by 200 picture in a 400 by 100 box gets k = 0.5, so it is drawn 100 by
            // 100, moved in by 150.
            const float k = std::min(dst.w / native.x, dst.h / native.y);
            const float w = native.x * k;
            const float h = native.y * k;
            dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
        }
    }
    SDL_Texture* tex = m_sprites->Texture(image.Sprite(), static_cast<int>(std::ceil(dst.w)),
                                          static_cast<int>(std::ceil(dst.h)));
    if (tex == nullptr)
    {
        return;
    }
    if (angle == 0.0f && fill == 1.0f)
    {
        if (SDL_Texture* scaled =
                m_sprites->PreScaled(tex, static_cast<int>(dst.w), static_cast<int>(dst.h), false))
        {
            tex = scaled;
            ++m_preScaledDrawn;
            dst.w = std::trunc(dst.w);
            dst.h = std::trunc(dst.h);
        }
    }
    SetTint(tex, c);
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect src{0, 0, tw, th};
    if (vertical)
    {
        // Takes the bottom rows of the texture to match the bottom part of the target, so the
        // picture is cut off rather than squeezed.
        src.h = std::max(1, static_cast<int>(std::round(static_cast<float>(th) * fill)));
        src.y = th - src.h;
        const float h = dst.h * fill;
        dst.y += dst.h - h;
        dst.h = h;
    }
    else
    {
        src.w = std::max(1, static_cast<int>(std::round(static_cast<float>(tw) * fill)));
        dst.w *= fill;
    }
    // Turn about the full rectangle's centre, so a partly filled bar stays on its track.
    const SDL_FRect full = ToSdl(sr);
    // SDL measures the pivot from the corner of dst, and it may lie outside dst. A bar 200 wide
    // filled to 0.25 is 50 wide with its pivot at 100.
    SDL_FPoint pivot{full.x + full.w * 0.5f - dst.x, full.y + full.h * 0.5f - dst.y};
    SDL_RenderCopyExF(m_renderer, tex, &src, &dst, -angle, &pivot, SDL_FLIP_NONE);
}

void SdlApp::DrawText(const UIText& text, const CanvasRect& sr, float scale)
{
    if (m_text == nullptr)
    {
        return;
    }
    const SDL_FRect box = ToSdl(sr);
    TextStyle style;
    // Combines the authored size, the canvas scale and the player's text scale: 24 at 1.5 and 1.25
    // gives 45 pixels. It never goes below 4.
    style.pixelSize = std::max(4, static_cast<int>(std::lround(text.m_fFontSize * scale * m_textScale)));
    style.bold = text.m_bBold;
    style.color = text.GetColor();
    style.wrapWidth = text.m_bWrap ? std::max(1, static_cast<int>(box.w)) : 0;
    style.align = text.m_eAlign == UIText::Align::Left    ? TextStyle::Align::Left
                  : text.m_eAlign == UIText::Align::Right ? TextStyle::Align::Right
                                                          : TextStyle::Align::Center;
    if (m_textScale > 1.0f)
    {
        // Larger where it fits: a label that would spill out of its box steps back towards its
        // authored size (never below it) rather than break words or cover its neighbours.
        const int authored = std::max(4, static_cast<int>(std::lround(text.m_fFontSize * scale)));
        // Renders to measure, and shrinks by a tenth until the text fits with one pixel to spare
        // or reaches the authored size. For size 22 at text scale 1.5 the steps are 33, 29, 26,
        // 23, 22. Cutting to a whole number makes every step smaller, so the loop ends.
        while (style.pixelSize > authored)
        {
            int w = 0;
            int h = 0;
            if (m_text->Render(text.Text(), style, &w, &h) == nullptr ||
                (static_cast<float>(h) <= box.h + 1.0f && static_cast<float>(w) <= box.w + 1.0f))
            {
                break;
            }
            style.pixelSize =
                std::max(authored, static_cast<int>(static_cast<float>(style.pixelSize) * 0.9f));
        }
    }
    // Renders the text in the given style and places it by its measured size, moved by dx and dy.
    // Text higher than its box sticks out equally above and below.
    auto draw = [&](const TextStyle& st, float dx, float dy)
    {
        int w = 0;
        int h = 0;
        SDL_Texture* tex = m_text->Render(text.Text(), st, &w, &h);
        if (tex == nullptr)
        {
            return;
        }
        float x = box.x;
        if (st.align == TextStyle::Align::Center)
        {
            x = box.x + (box.w - static_cast<float>(w)) * 0.5f;
        }
        else if (st.align == TextStyle::Align::Right)
        {
            x = box.x + box.w - static_cast<float>(w);
        }
        const float y = box.y + (box.h - static_cast<float>(h)) * 0.5f; // centred vertically
        SDL_FRect dst{x + dx, y + dy, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(m_renderer, tex, nullptr, &dst);
    };
    if (text.m_fShadow > 0.0f)
    {
        // The shadow is drawn first so that the text covers it, and its alpha follows the text's,
        // so both fade together. SDL's y grows downwards, so the offset leads to the lower right:
        // a shadow of 2 at scale 1.5 is moved 3 pixels each way.
        TextStyle shadow = style;
        shadow.color = {0.0f, 0.0f, 0.0f, 0.45f * style.color.a};
        const float d = text.m_fShadow * scale;
        draw(shadow, d, d);
    }
    draw(style, 0.0f, 0.0f);
}
