// SVG checking, measuring and rasterising through SDL_image.
// SPDX-License-Identifier: MIT
#include "engine/render/SvgPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/sdl/SdlRuntime.h"

namespace engine {
namespace {
constexpr float kDpi = 96.0f;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of attribute `name` inside the tag text, or npos-like empty view when absent.
bool Attribute(std::string_view tag, std::string_view name, std::string_view& value) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
        const std::size_t start = i;
        while (i < tag.size() && tag[i] != '=' && !IsSpace(tag[i])) ++i;
        const std::string_view attr = tag.substr(start, i - start);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') {
            if (i == start) ++i; // a stray character: step over it
            continue;
        }
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return false;
        const char quote = tag[i++];
        const std::size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return false;
        if (attr == name) {
            value = tag.substr(i, end - i);
            return true;
        }
        i = end + 1;
    }
    return false;
}

// A length in pixels: a number with an optional absolute unit. 0 for relative units
// (percentages, em, ex), which the rasteriser resolves from the view box or the shapes.
float Length(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str()) return 0.0f;
    std::string_view unit(end);
    while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
    double k = 0.0;
    if (unit.empty() || unit == "px")
        k = 1.0;
    else if (unit == "pt")
        k = kDpi / 72.0;
    else if (unit == "pc")
        k = kDpi / 6.0;
    else if (unit == "mm")
        k = kDpi / 25.4;
    else if (unit == "cm")
        k = kDpi / 2.54;
    else if (unit == "in")
        k = kDpi;
    return static_cast<float>(v * k);
}

// The width and height of a view box "minx miny width height" (commas or spaces between).
bool ViewBox(std::string_view text, float& w, float& h) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = ' ';
    float v[4];
    const char* p = s.c_str();
    for (float& x : v) {
        char* end = nullptr;
        x = std::strtof(p, &end);
        if (end == p) return false;
        p = end;
    }
    w = v[2];
    h = v[3];
    return w > 0.0f && h > 0.0f;
}

SDL_Surface* Load(const std::string& text, int width, int height) {
    SdlRuntime::EnsureCore();
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) throw std::runtime_error(SDL_GetError());
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!s) throw std::runtime_error(IMG_GetError());
    return s;
}
} // namespace

SvgPicture SvgPicture::Parse(std::string text) {
    SvgPicture picture;
    picture.mText = std::move(text);
    const std::string_view all(picture.mText);
    std::size_t at = 0;
    while ((at = all.find("<svg", at)) != std::string_view::npos) {
        const char next = at + 4 < all.size() ? all[at + 4] : '\0';
        if (IsSpace(next) || next == '>' || next == '/') break;
        at += 4;
    }
    const std::size_t close = at == std::string_view::npos ? at : all.find('>', at);
    if (close == std::string_view::npos) throw std::runtime_error("not an SVG picture: no <svg> element");
    const std::string_view tag = all.substr(at + 4, close - at - 4);
    std::string_view value;
    float w = Attribute(tag, "width", value) ? Length(value) : 0.0f;
    float h = Attribute(tag, "height", value) ? Length(value) : 0.0f;
    float vw = 0.0f, vh = 0.0f;
    if (Attribute(tag, "viewBox", value)) ViewBox(value, vw, vh);
    // Like the rasteriser: a missing or relative width or height falls back to the view box's.
    if (w <= 0.0f) w = vw;
    if (h <= 0.0f) h = vh;
    if (w > 0.0f && h > 0.0f) {
        picture.mWidth = w;
        picture.mHeight = h;
    } else {
        // The size would come from the shapes' bounds; without any there is none. Said here,
        // because the rasteriser loses memory when it refuses a picture for want of a size.
        bool shapes = false;
        for (const char* shape : {"<path", "<rect", "<circle", "<ellipse", "<line", "<polyline", "<polygon"})
            shapes = shapes || all.find(shape) != std::string_view::npos;
        if (!shapes)
            throw std::runtime_error("the SVG picture has no size: no width and height, no view box, no shapes");
    }
    // One pixel both ways: the whole text is parsed by the rasteriser's own parser, almost
    // nothing is drawn.
    SDL_FreeSurface(Load(picture.mText, 1, 1));
    return picture;
}

// The same arithmetic as the rasteriser's, so the numbers agree to the pixel.
int SvgPicture::WidthAt(int width) const {
    const float scale = static_cast<float>(width) / mWidth;
    return static_cast<int>(std::ceil(mWidth * scale));
}

int SvgPicture::HeightAt(int width) const {
    const float scale = static_cast<float>(width) / mWidth;
    return static_cast<int>(std::ceil(mHeight * scale));
}

PixelBuffer SvgPicture::Rasterise(int width) const {
    SDL_Surface* loaded = Load(mText, width, 0);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) throw std::runtime_error(SDL_GetError());
    PixelBuffer out(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * s->w * 4],
                    static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

} // namespace engine
