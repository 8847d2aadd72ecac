// Text rasterising with SDL_ttf and a per-family, per-size font cache.
// SPDX-License-Identifier: MIT
#include "engine/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/PlatformLog.h"
#include "engine/render/Fonts.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine {
namespace {
// Draws UTF-8 text into white RGBA pixels, or measures it, through SDL_ttf. The public calls lock
// gLock and let PickFamily settle on one family for the whole text; FamilyFor returns that name,
// while the other two fetch its font from the shared cache and use it. gLock guards the cache and
// also the fonts themselves, whose style and alignment change during a call. Helpers that open or
// query fonts rely on their caller holding it.
std::mutex gLock;

// Allocated once and never deleted, so the map still exists when the exit handler walks it,
// whatever the order of static destruction.
std::map<std::pair<std::string, int>, TTF_Font*>& FontCache() {
    static auto* fonts = new std::map<std::pair<std::string, int>, TTF_Font*>();
    return *fonts;
}

// Fonts live for the process; at exit they are closed and the text library is shut down, so
// leak checks see nothing left behind.
void CloseAllFonts() {
    std::lock_guard guard(gLock);
    for (auto& [key, font] : FontCache())
        if (font) TTF_CloseFont(font);
    FontCache().clear();
    // Must follow the closing loop: fonts have to be closed while SDL_ttf is still up.
    TTF_Quit();
}

// The game's own fallback fonts go by their family behind this prefix, apart from the system's.
constexpr std::string_view kBundledPrefix = "bundled:";

// Returns an empty path for a prefixed name that matches no bundled font; OpenFont takes an empty
// path as "no font".
std::string FileOf(const std::string& family) {
    if (!family.starts_with(kBundledPrefix)) return Fonts::FindFile(family);
    const std::string_view name = std::string_view(family).substr(kBundledPrefix.size());
    for (const Fonts::Bundled& b : Fonts::BundledFallbacks())
        if (b.family == name) return b.file;
    return {};
}

// Returns null when the family has no file or the file does not open. The cache keeps ownership,
// so callers must not close the result.
TTF_Font* OpenFont(const std::string& family, int px) {
    static const bool closesAtExit = [] {
        std::atexit(CloseAllFonts);
        return true;
    }();
    (void)closesAtExit;
    auto& fonts = FontCache();
    auto key = std::make_pair(family, px);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::string file = FileOf(family);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
    // Failures are cached as null too, so a missing family is looked up once per size and not
    // again in this process.
    fonts[key] = font;
    return font;
}

// Decodes UTF-8; malformed bytes count as U+FFFD.
bool NextCodepoint(std::string_view s, std::size_t& i, Uint32& cp) {
    if (i >= s.size()) return false;
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, which keeps the reads below in
    // bounds. Only one byte is skipped, so E4 B8 at the end yields U+FFFD twice.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        cp = 0xFFFD;
        return true;
    }
    // The mask keeps the lead byte's payload bits, and each further byte adds six. For C3 A9: C3 &
    // 1F = 3, then (3 << 6) | 29 = E9.
    cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

// The first character of text the font lacks, or 0 when it has them all.
Uint32 FirstMissing(TTF_Font* font, std::string_view text) {
    std::size_t i = 0;
    Uint32 cp = 0;
    // Spaces and control characters need no glyph, so 0 is free to mean "none missing". A U+FFFD
    // from malformed input is checked like any other character.
    while (NextCodepoint(text, i, cp))
        if (cp > 0x20 && cp != '\n' && !TTF_GlyphIsProvided32(font, cp)) return cp;
    return 0;
}

bool HasAllGlyphs(TTF_Font* font, std::string_view text) { return FirstMissing(font, text) == 0; }

std::string Hex(Uint32 cp) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // Four digits up to U+FFFF, six above: 0x4E2D gives U+4E2D, 0x1F600 gives U+01F600.
    for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += kDigits[(cp >> shift) & 0xF];
    return "U+" + out;
}

// Tries the asked family, the fallbacks, then the bundled fonts for one that has every character.
// A non-empty result names a font already open at px, so callers use OpenFont's answer for it
// without a null check.
std::string PickFamily(std::string_view text, const std::string& family, int px) {
    const std::string& asked = family.empty() ? Fonts::DefaultFamily() : family;
    TTF_Font* first = OpenFont(asked, px);
    if (first && HasAllGlyphs(first, text)) return asked;
    for (const std::string& f : Fonts::FallbackFamilies())
        if (TTF_Font* font = OpenFont(f, px); font && HasAllGlyphs(font, text)) return f;
    // No font of the system has every character (a desktop without the CJK font): the game's
    // own copy draws it rather than empty boxes, and the log says so once.
    for (const Fonts::Bundled& b : Fonts::BundledFallbacks()) {
        const std::string bundled = std::string(kBundledPrefix) + b.family;
        TTF_Font* font = OpenFont(bundled, px);
        if (font == nullptr || !HasAllGlyphs(font, text)) continue;
        static bool told = false;
        if (!told) {
            told = true;
            // Stays 0 when the asked family did not open; the message then names no character.
            const Uint32 lacking = first ? FirstMissing(first, text) : 0;
            PlatformLog::Warning("text: no font of this system draws every character" +
                                 (lacking ? " (" + Hex(lacking) + " first)" : std::string()) + " of the families " +
                                 asked + " and the fallbacks; drawing with the game's own " + b.family + " (" + b.file +
                                 ")");
        }
        return bundled;
    }
    // No font covers the whole text: settle for one that at least opens, the asked family first.
    if (first) return asked;
    for (const std::string& f : Fonts::FallbackFamilies())
        if (OpenFont(f, px)) return f;
    return {};
}
} // namespace

std::string TextRaster::FamilyFor(std::string_view text, const std::string& family) {
    SdlRuntime::EnsureText();
    std::lock_guard guard(gLock);
    // No size is given here, so the glyph check uses fonts opened at 32 px. The name returned may
    // carry the bundled prefix, which FileOf understands when it is passed back in.
    return PickFamily(text, family, 32);
}

int TextRaster::LineWidth(std::string_view text, const std::string& family, int pixelSize, bool bold) {
    if (text.empty() || pixelSize <= 0) return 0;
    SdlRuntime::EnsureText();
    std::lock_guard guard(gLock);
    std::string chosen = PickFamily(text, family, pixelSize);
    if (chosen.empty()) return 0;
    TTF_Font* font = OpenFont(chosen, pixelSize);
    // Set before measuring because bold can change the width, and reset below because the cached
    // font is shared.
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    // A string_view need not end in a null byte, which SDL_ttf's C strings require.
    std::string owned(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, owned.c_str(), &w, &h) != 0) w = 0;
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return w;
}

PixelBuffer TextRaster::Render(std::string_view text, const std::string& family, int pixelSize, int wrapWidth,
                               TextAlign align, bool bold) {
    if (text.empty() || pixelSize <= 0) return {};
    SdlRuntime::EnsureText();
    std::lock_guard guard(gLock);
    std::string chosen = PickFamily(text, family, pixelSize);
    if (chosen.empty()) return {};
    TTF_Font* font = OpenFont(chosen, pixelSize);
    // Not reset afterwards: each Render sets it anew, and LineWidth measures a single line.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Start ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::End ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
    // Fonts are shared per family and size: the style is set for this text only.
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    std::string owned(text);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), white, static_cast<Uint32>(wrapWidth))
                                   : TTF_RenderUTF8_Blended(font, owned.c_str(), white);
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    if (!s) return {};
    // Fixes the byte order in memory as R, G, B, A on any endianness, as the copy below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    PixelBuffer out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may be larger than the width * 4 bytes of a
    // packed row in the buffer.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * rgba->w * 4], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace engine
