#include "engine/sdl/SpriteCache.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace
{
// Rasterise in steps of 1/8 of a doubling, so a slowly scaling sprite does not make a texture a frame.
int Bucket(int px)
{
    px = std::clamp(px, 1, 4096);
    const double step = std::pow(2.0, std::ceil(std::log2(static_cast<double>(px)) * 8.0) / 8.0);
    return std::clamp(static_cast<int>(std::ceil(step)), 1, 4096);
}
} // namespace

SpriteCache::~SpriteCache()
{
    Clear();
}

void SpriteCache::Clear()
{
    for (auto& [key, tex] : m_sized)
    {
        SDL_DestroyTexture(tex);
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
    info.loaded = true;
    auto path = Resources::FindSprite(sprite);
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
        info.svgText = text.value_or("");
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

SDL_Texture* SpriteCache::Texture(const std::string& sprite, int pixelWidth, int pixelHeight)
{
    Info& info = Load(sprite);
    if (info.missing)
    {
        return nullptr;
    }
    if (!info.svg)
    {
        return info.fixed;
    }
    const int w = Bucket(pixelWidth);
    const int h = Bucket(pixelHeight);
    auto key = std::make_tuple(sprite, w, h);
    auto it = m_sized.find(key);
    if (it != m_sized.end())
    {
        return it->second;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(info.svgText.data(), static_cast<int>(info.svgText.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    SDL_Texture* tex = nullptr;
    if (surface != nullptr)
    {
        tex = SDL_CreateTextureFromSurface(m_renderer, surface);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(surface);
    }
    m_sized[key] = tex;
    return tex;
}
