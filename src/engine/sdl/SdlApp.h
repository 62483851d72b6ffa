#pragma once
// The window side of the engine on SDL2: the window and its renderer, the event pump feeding
// Input, drawing sprites through the main camera, sound through SDL_mixer, and screenshots.
// Headless screenshots use SDL's dummy video driver with the software renderer.

#include "engine/Scene.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextRenderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
class SpriteRenderer;

struct AppOptions
{
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool offscreen = false; // no display: dummy video driver, software renderer
    bool audio = true;
    bool vsync = true;           // wait for the display's refresh (benchmarks turn it off)
    bool redrawOnChange = false; // skip pictures identical to the last one shown (the game's window)
    bool software = false;       // SDL's software renderer even when a display could do better
};

class SdlApp : public IFrameHooks
{
  public:
    SdlApp();
    ~SdlApp() override;

    // False with a log line when no window could be made.
    bool Open(const AppOptions& options);
    void Close();

    void ReadInput() override;
    // Events stamped after this SDL tick (ms) stay queued for a later game frame; 0 reads all.
    void SetReadUpTo(uint64_t ticks) { m_readUpTo = ticks; }
    void Draw(Scene& scene) override;

    bool QuitRequested() const { return m_quit; }
    bool Paused() const { return m_paused; }
    void ToggleFullscreen();
    // Writes what the renderer shows now to a PNG file.
    bool SaveScreenshot(const std::filesystem::path& file);
    // The colour of one drawn pixel (bottom-left origin), for tests and tools.
    Color PixelAt(int x, int y) const;

    SDL_Renderer* Renderer() const { return m_renderer; }
    // The SDL renderer in use ("software", "opengl", ...) and whether it is a hardware one.
    std::string RendererName() const;
    bool Accelerated() const;
    int DrawnSprites() const { return m_drawn; }
    // Of the last picture's sprites and images, those copied from a kept scaled copy (software
    // renderer only, see SpriteCache::PreScaled).
    int PreScaledDraws() const { return m_preScaledDrawn; }

    // A picture is drawn only when what it would show differs from the last one (sprites, camera,
    // UI, text, screen size) or a window event asked for it; otherwise the window keeps its picture
    // and no time goes to drawing. Off, every Draw draws.
    void SetRedrawOnChange(bool on) { m_redrawOnChange = on; }
    void RequestRedraw() { m_forceRedraw = true; }
    // Pictures drawn and presented, and Draw calls left out because nothing had changed.
    long long PresentedFrames() const { return m_presented; }
    long long SkippedFrames() const { return m_skipped; }
    // The pictures-per-second read-out in the top left corner (F3 in the window).
    void SetFrameRateShown(bool on);
    bool FrameRateShown() const { return m_showFrameRate; }
    // False when the renderer cannot change it.
    bool SetVSync(bool on);
    // Every UI text drawn this much larger (an accessibility choice); 1 is as authored.
    void SetTextScale(float scale);
    float TextScale() const { return m_textScale; }
    void SetFullscreen(bool on);
    // Hazards drawn from their "-marked" art (shapes and patterns, for players who cannot tell
    // them apart by colour).
    void SetHazardShapes(bool on);
    bool Fullscreen() const { return m_fullscreen; }
    // The window's size in window coordinates, as the player left it (not while full screen).
    void WindowSize(int& w, int& h) const;
    // Sleeps until an event comes or the time is up (for a window without focus).
    void WaitForEvent(double seconds);
    // A first picture at once in the start-up screen's colours, so a new window never shows black
    // while the start-up screen's art is being made.
    void ShowSplash();

  private:
    void Collect(Node& node);
    void SetTint(struct SDL_Texture* tex, Color c);
    void DrawUI(Node& node, float scale);
    void DrawImage(const class UIImage& image, const struct CanvasRect& screenRect);
    void DrawText(const class UIText& text, const struct CanvasRect& screenRect, float scale);
    void DrawSprite(const SpriteRenderer& sprite, float pixelsPerUnit, float camX, float camY);
    Vector2 ToBottomLeft(float x, float y) const;
    void UpdateScreenSize();
    void OnPadPlugged(bool added, int which);
    void DrawFocusRing();
    uint64_t Signature(Scene& scene);
    void HashUI(Node& node, struct FrameHash& h) const;
    void DrawFrameRate();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SpriteCache> m_sprites;
    std::unique_ptr<TextRenderer> m_text;
    SdlAudio m_audio;
    std::vector<const SpriteRenderer*> m_drawList;
    bool m_quit = false;
    bool m_paused = false;
    bool m_fullscreen = false;
    bool m_audioOpen = false;
    int m_drawn = 0;
    int m_preScaledDrawn = 0;
    uint64_t m_readUpTo = 0;
    float m_pixelScale = 1.0f; // drawable pixels per window coordinate (high DPI)
    float m_savedTimeScale = 1.0f;
    std::vector<_SDL_GameController*> m_pads;
    bool m_padsOpen = false;
    bool m_redrawOnChange = false;
    bool m_forceRedraw = true;
    bool m_haveSignature = false;
    uint64_t m_lastSignature = 0;
    long long m_presented = 0;
    long long m_skipped = 0;
    bool m_showFrameRate = false;
    std::string m_frameRateText;
    uint64_t m_rateStart = 0; // SDL ticks when the current second of counting began
    int m_rateCount = 0;
    float m_textScale = 1.0f;
};
