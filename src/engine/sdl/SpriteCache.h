#pragma once
// Sprite textures by resource name. SVG sprites are rasterised at the size they are drawn (in
// steps), so art stays crisp at every window size; PNG sprites load once.

#include "engine/Math.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

class SpriteCache
{
  public:
    explicit SpriteCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SpriteCache();

    // The sprite's authored size in pixels (100 pixels per world unit); (0, 0) when it is missing.
    Vector2 NativeSize(const std::string& sprite);
    // A texture for drawing at about `pixelWidth` x `pixelHeight`; null when missing.
    // `opaque` (if given) tells whether every pixel of the texture is fully opaque: such a texture
    // drawn untinted can be copied instead of blended.
    SDL_Texture* Texture(const std::string& sprite, int pixelWidth, int pixelHeight, bool* opaque = nullptr);
    void Clear();
    // For a software renderer, which scales a picture anew each time it is drawn (a screen-sized
    // background costs more than the rest of the frame): `texture` scaled once to exactly `width`
    // x `height`, the way the renderer would, to be copied without scaling. Null until it was
    // asked for at that size twice running (a zoom makes no copies), when there is nothing to
    // scale, or when turned off. The caller sets tint and blend mode on what it draws. A copy of
    // an `opaque` texture is kept in the target's format, so copying it converts nothing.
    SDL_Texture* PreScaled(SDL_Texture* texture, int width, int height, bool opaque);
    void SetPreScaling(bool on, uint32_t targetFormat);
    // Sprites with a variant of this suffix ("Thorn-marked" for "Thorn") draw the variant instead;
    // empty draws the plain art. Changing it drops every texture.
    void SetVariant(std::string suffix);

    // SVG text as the rasteriser needs it: gradients in the default bounding-box units with plain
    // numbers ("x2=\"1\"", "cx=\"0.38\"") are read by SDL_image's rasteriser as pixels, which
    // flattens them to one colour, so those numbers become percentages. Everything else is left.
    static std::string FixGradientUnits(std::string svg);

  private:
    struct Info
    {
        bool loaded = false;
        bool svg = false;
        bool missing = false;
        Vector2 size;
        std::string path;
        std::string svgText;
        SDL_Texture* fixed = nullptr; // PNG
    };
    Info& Load(const std::string& sprite);
    void ClearPreScaled();

    SDL_Renderer* m_renderer;
    bool m_preScaling = false;
    uint32_t m_targetFormat = 0;
    struct PreScale
    {
        int width = 0;
        int height = 0;
        bool askedBefore = false;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<SDL_Texture*, PreScale> m_preScaled;
    std::string m_variant;
    std::map<std::string, Info> m_info;
    struct Sized
    {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    // By name, then size; found through a name view, so drawing a frame copies no name.
    std::map<std::string, std::map<std::pair<int, int>, Sized>, std::less<>> m_sized;
};
