/*
 * Finds sprite art by name and turns it into SDL textures that the cache owns. Load fills one Info
 * per name, and both NativeSize and Texture start from it: a PNG has a single texture, while an
 * SVG keeps its text and is rasterised again for each stepped size. PreScaled adds exact-size
 * copies keyed by the source texture's pointer, so they depend on those textures staying alive.
 * Clear or a change of variant ends the life of every texture handed out.
 */
#include "engine/sdl/SpriteCache.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace
{
// Rasterise in steps of 1/8 of a doubling, so a slowly scaling sprite does not make a texture a frame.
int Bucket(int px)
{
    // Clamping first keeps zero and negative sizes away from log2.
    px = std::clamp(px, 1, 4096);
    // For 100 px, log2 is about 6.64, times 8 about 53.15, rounded up to 54; 2 to the power 54/8
    // is about 107.6, so the result is 108. Up to 4096 the step is never below the request.
    const double step = std::pow(2.0, std::ceil(std::log2(static_cast<double>(px)) * 8.0) / 8.0);
    return std::clamp(static_cast<int>(std::ceil(step)), 1, 4096);
}
} // namespace

SpriteCache::~SpriteCache()
{
    // The renderer must still exist here, because SDL destroys a renderer's textures along with
    // it.
    Clear();
}

void SpriteCache::ClearPreScaled()
{
    for (auto& [source, scaled] : m_preScaled)
    {
        // An entry exists from the first request on, before any copy is made, so its texture can
        // be null.
        if (scaled.texture != nullptr)
        {
            SDL_DestroyTexture(scaled.texture);
        }
    }
    m_preScaled.clear();
}

void SpriteCache::Clear()
{
    // The copies are keyed by source pointer. Left behind, an old key could match a new texture
    // created at the same address and show the wrong picture.
    ClearPreScaled();
    for (auto& [name, sizes] : m_sized)
    {
        for (auto& [size, sized] : sizes)
        {
            SDL_DestroyTexture(sized.texture);
        }
    }
    m_sized.clear();
    for (auto& [name, info] : m_info)
    {
        if (info.fixed != nullptr)
        {
            SDL_DestroyTexture(info.fixed);
        }
    }
    m_info.clear();
}

SpriteCache::Info& SpriteCache::Load(const std::string& sprite)
{
    Info& info = m_info[sprite];
    if (info.loaded)
    {
        return info;
    }
    // Set before the work starts, so a failed load is remembered too: the file is not tried again
    // and the warning is not repeated until Clear.
    info.loaded = true;
    std::optional<std::filesystem::path> path;
    if (!m_variant.empty())
    {
        path = Resources::FindSprite(sprite + m_variant);
    }
    // Also reached when a variant is set but this sprite has no art for it, which leaves the
    // sprite with its plain art.
    if (!path)
    {
        path = Resources::FindSprite(sprite);
    }
    if (!path)
    {
        info.missing = true;
        Debug::LogWarning("sprite " + sprite + ": not found");
        return info;
    }
    info.path = path->string();
    info.svg = path->extension() == ".svg";
    SDL_Surface* surface = nullptr;
    if (info.svg)
    {
        auto text = Storage::ReadFile(*path);
        info.svgText = FixGradientUnits(text.value_or(""));
        // The stream reads svgText in place without copying it. The text stays in the Info because
        // Texture rasterises later sizes from it.
        SDL_RWops* rw = SDL_RWFromConstMem(info.svgText.data(), static_cast<int>(info.svgText.size()));
        surface = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
    }
    else
    {
        surface = IMG_Load(info.path.c_str());
    }
    if (surface == nullptr)
    {
        info.missing = true;
        Debug::LogWarning("sprite " + sprite + ": cannot be read (" + IMG_GetError() + ")");
        return info;
    }
    info.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    // For an SVG this surface only supplied the authored size; its textures are made in Texture at
    // the drawn size.
    if (!info.svg)
    {
        info.fixed = SDL_CreateTextureFromSurface(m_renderer, surface);
    }
    SDL_FreeSurface(surface);
    return info;
}

Vector2 SpriteCache::NativeSize(const std::string& sprite)
{
    Info& info = Load(sprite);
    return info.missing ? Vector2{} : info.size;
}

namespace
{
// Whether every pixel has full alpha (a surface without alpha counts as opaque).
bool AllOpaque(SDL_Surface* surface)
{
    const Uint32 mask = surface->format->Amask;
    if (mask == 0)
    {
        return true;
    }
    // Pixels are read as 32-bit values below, so other layouts, or a surface that cannot be
    // locked, report not opaque; the picture is then simply blended as usual.
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0)
    {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y)
    {
        // Rows are stepped by pitch in bytes, since a row may be padded beyond its pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
        {
            if ((row[x] & mask) != mask)
            {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}
} // namespace

SDL_Texture* SpriteCache::Texture(const std::string& sprite, int pixelWidth, int pixelHeight, bool* opaque)
{
    // Cleared before the early returns, so a missing sprite and a PNG both report not opaque.
    if (opaque != nullptr)
    {
        *opaque = false;
    }
    Info& info = Load(sprite);
    if (info.missing)
    {
        return nullptr;
    }
    if (!info.svg)
    {
        return info.fixed;
    }
    // Each side is stepped on its own, so a 100 x 64 request gives a 108 x 64 texture whose
    // proportions differ slightly from the request.
    const int w = Bucket(pixelWidth);
    const int h = Bucket(pixelHeight);
    auto byName = m_sized.find(std::string_view(sprite));
    if (byName == m_sized.end())
    {
        byName = m_sized.emplace(sprite, std::map<std::pair<int, int>, Sized>{}).first;
    }
    auto it = byName->second.find({w, h});
    if (it == byName->second.end())
    {
        SDL_RWops* rw = SDL_RWFromConstMem(info.svgText.data(), static_cast<int>(info.svgText.size()));
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        Sized sized;
        if (surface != nullptr)
        {
            sized.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
            SDL_SetTextureBlendMode(sized.texture, SDL_BLENDMODE_BLEND);
            sized.opaque = AllOpaque(surface);
            SDL_FreeSurface(surface);
        }
        // A failed rasterisation is stored as well, with a null texture, so it is not attempted
        // again on every draw.
        it = byName->second.emplace(std::make_pair(w, h), sized).first;
    }
    if (opaque != nullptr)
    {
        *opaque = it->second.opaque;
    }
    return it->second.texture;
}

void SpriteCache::SetPreScaling(bool on, uint32_t targetFormat)
{
    // Existing copies may be in the old target format, so they are dropped and made anew on
    // demand.
    ClearPreScaled();
    m_preScaling = on;
    m_targetFormat = targetFormat;
}

SDL_Texture* SpriteCache::PreScaled(SDL_Texture* texture, int width, int height, bool opaque)
{
    // Under a clip (a scroll view) SDL scales only the visible part of the picture, which samples
    // it a little differently from scaling it whole: leave those draws as they are.
    if (!m_preScaling || texture == nullptr || width <= 0 || height <= 0 ||
        SDL_RenderIsClipEnabled(m_renderer))
    {
        return nullptr;
    }
    Uint32 format = 0;
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, &format, nullptr, &tw, &th);
    if (tw == width && th == height)
    {
        return nullptr;
    }
    PreScale& entry = m_preScaled[texture];
    // A new entry is 0 x 0, so the first request for 300 x 200 lands here, records the size and
    // returns null further down; the second builds the copy and the third gets the kept one.
    // Another size starts this over and destroys the old copy, so callers must not hold on to the
    // pointer.
    if (entry.width != width || entry.height != height)
    {
        if (entry.texture != nullptr)
        {
            SDL_DestroyTexture(entry.texture);
        }
        entry = {width, height, false, nullptr};
    }
    if (entry.texture != nullptr)
    {
        // Drawn in the source's blend mode unless the caller says otherwise.
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_BlendMode scaledBlend = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_GetTextureBlendMode(entry.texture, &scaledBlend);
        if (blend != scaledBlend)
        {
            SDL_RenderFlush(m_renderer); // queued draws read the mode when they run
            SDL_SetTextureBlendMode(entry.texture, blend);
        }
        return entry.texture;
    }
    if (!entry.askedBefore)
    {
        entry.askedBefore = true;
        return nullptr;
    }
    // Scale it as a draw does: the renderer stretches the whole picture untinted and unblended
    // into a picture of the drawn size, and only then tints and blends that onto the screen.
    if (opaque && m_targetFormat != 0)
    {
        format = m_targetFormat;
    }
    SDL_Texture* scaled = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    // Here and after a failed copy below, the entry keeps its size and askedBefore, so the next
    // request at that size tries again.
    if (scaled == nullptr)
    {
        return nullptr;
    }
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scaleMode);
    // Blend mode, tint and alpha belong to the texture, not to one draw. They are saved,
    // neutralised for this copy and put back afterwards; a tint baked into the copy would be
    // applied a second time when the caller tints it.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, scaled); // runs what is queued first
    // Without blending, the source's pixels and alpha replace the new target's undefined contents
    // instead of mixing with them.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // The flush makes the copy run while the neutral state and the new target are still set, and
    // lets its failure be seen here.
    const bool ok =
        SDL_RenderCopy(m_renderer, texture, nullptr, nullptr) == 0 && SDL_RenderFlush(m_renderer) == 0;
    SDL_SetRenderTarget(m_renderer, target);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!ok)
    {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    SDL_SetTextureScaleMode(scaled, scaleMode);
    SDL_SetTextureBlendMode(scaled, blend);
    entry.texture = scaled;
    return scaled;
}

void SpriteCache::SetVariant(std::string suffix)
{
    if (suffix != m_variant)
    {
        // Cache keys are plain names without the suffix, so art loaded under the old variant would
        // otherwise keep being returned.
        Clear();
        m_variant = std::move(suffix);
    }
}

std::string SpriteCache::FixGradientUnits(std::string svg)
{
    // The closing quote must follow the number directly, so a value already written as 50% does
    // not match. The word boundary keeps r from matching at the end of a longer name such as fr.
    static const std::regex kCoordinate(R"re(\b(x1|y1|x2|y2|cx|cy|fx|fy|r)="(-?[0-9]*\.?[0-9]+)")re");
    for (const char* open : {"<linearGradient", "<radialGradient"})
    {
        // Edits begin at the tag's own start, so searching on from at + 1 stays valid after the
        // text changes length.
        for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1))
        {
            const size_t end = svg.find('>', at);
            if (end == std::string::npos)
            {
                break;
            }
            std::string tag = svg.substr(at, end - at);
            // These coordinates really are in the drawing's own units, so turning them into
            // percentages would move the gradient.
            if (tag.find("userSpaceOnUse") != std::string::npos)
            {
                continue;
            }
            std::string fixed;
            auto from = tag.cbegin();
            for (std::sregex_iterator m(tag.cbegin(), tag.cend(), kCoordinate), last; m != last; ++m)
            {
                // Text between matches is copied as it stands; from marks where the last match
                // ended.
                fixed.append(from, (*m)[0].first);
                char percent[32];
                // 0.38 becomes 38%, 1 becomes 100% and -0.5 becomes -50%.
                std::snprintf(percent, sizeof percent, "%g%%",
                              std::strtod((*m)[2].str().c_str(), nullptr) * 100.0);
                fixed += (*m)[1].str() + "=\"" + percent + "\"";
                from = (*m)[0].second;
            }
            fixed.append(from, tag.cend());
            svg.replace(at, end - at, fixed);
        }
    }
    return svg;
}
