// Frame drawing with an SDL renderer: cameras and their world renderers, view canvases, toast.
// Textures are made once per sprite, render texture and text (until the text changes) and the
// per-frame lists are reused, so a steady frame allocates nothing.
// SPDX-License-Identifier: MIT
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HierarchyRevision.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/Layers.h"
#include "engine/render/PointSprites.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SceneWalker.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Toast.h"
#include "engine/render/WorldText.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine {
namespace {
// The toast's key in `texts`, a map it shares with world texts and labels, which use their
// instance ids.
constexpr std::uint64_t kToastKey = ~0ull;
constexpr float kPi = 3.14159265358979323846f;

// Adding 0.5 before the cut rounds to the nearest step: 0.5 becomes 128. Values outside 0 to 1 are
// clamped first, so the cast cannot overflow.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A stable pseudo-random value in [0, 1) per shard.
float ShardNoise(int x, int y) {
    // The arithmetic is unsigned, so large products wrap and negative coordinates are valid input.
    // The low 24 bits fit a float exactly, which keeps the largest result, 16777215 / 16777216,
    // below 1.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// An enabled canvas waiting for its turn. `seq` is its index in DrawLists::views: it breaks ties
// between equal orders and leads back to the canvas's graphics.
struct CanvasItem {
    int order;
    std::uint32_t seq;
    Canvas* canvas;
};

// The active scene objects a frame draws, found by walking the trees once and kept until the
// trees change (HierarchyRevision), so a frame that moves, tints or animates things walks
// nothing and looks at no component it does not draw. Enabled flags, layers, sorting orders and
// depths are read each frame; so are the places, once per object, each from its parent's.
struct DrawLists {
    // One renderer and the object it sits on. The pointers are borrowed from the scene and hold
    // only until the trees change, when Refresh collects them anew.
    struct World {
        std::uint32_t node; // the object, in `nodes`
        Renderer* renderer;
        SpriteRenderer* sprite; // what kind it is, found once
        WorldText* text;
    };
    // A canvas with what it draws; `graphics` and `masked` are filled together and share their
    // indices.
    struct View {
        Canvas* canvas;
        std::vector<Graphic*> graphics; // tree order, nested canvases left to their own turn
        std::vector<bool> masked;       // per graphic: a clipping mask lies on it or above it
    };
    std::uint64_t revision = 0;
    std::vector<Camera*> cameras; // tree order
    std::vector<World> world;     // renderers outside views, tree order
    std::vector<View> views;      // tree order
    // The objects outside views in tree order (parents first), each with its parent's place.
    std::vector<GameObject*> nodes;
    std::vector<std::int32_t> nodeParent; // -1: a root
    // This frame's world matrix and summed depth of each node.
    std::vector<Matrix2D> matrices;
    std::vector<float> depths;
    // The world renderers in drawing order (sorting order, then farther first, then tree order).
    // Kept across frames: a frame in which no order or depth changed checks it and sorts nothing.
    std::vector<std::uint32_t> sorted;
    // The keys `sorted` was last compared by, indexed like `world`.
    std::vector<int> keyOrder;
    std::vector<float> keyDepth;

    // Rebuilds the lists after a change to the trees, in three walks: cameras, objects outside
    // views, then views. With an unchanged revision it returns at once, so calling it more than
    // once in a frame costs next to nothing.
    void Refresh() {
        if (revision == HierarchyRevision::Current()) return;
        revision = HierarchyRevision::Current();
        cameras.clear();
        world.clear();
        views.clear();
        nodes.clear();
        nodeParent.clear();
        // Cameras get a walk of their own because the next one stops at canvases and would miss a
        // camera below one.
        SceneWalker::ForEachActive([&](GameObject& g) {
            for (auto& c : g.Components())
                if (auto* cam = dynamic_cast<Camera*>(c.get())) cameras.push_back(cam);
            return true;
        });
        // For a root A with children B and C, visiting B leaves the path A, B; at C, whose parent
        // is A, B is popped and A becomes the parent.
        std::vector<std::uint32_t> path; // nodes from the root down to the last one visited
        SceneWalker::ForEachActive([&](GameObject& g) {
            if (g.GetComponent<Canvas>()) return false; // views draw on their own
            while (!path.empty() && nodes[path.back()] != g.Parent()) path.pop_back();
            // Taken before the push, so it is the index the object is about to get.
            const auto node = static_cast<std::uint32_t>(nodes.size());
            nodes.push_back(&g);
            nodeParent.push_back(path.empty() ? -1 : static_cast<std::int32_t>(path.back()));
            path.push_back(node);
            // An object with several renderers gets an entry for each, and they share one node and
            // so one matrix.
            for (auto& c : g.Components())
                if (auto* r = dynamic_cast<Renderer*>(c.get()))
                    world.push_back({node, r, dynamic_cast<SpriteRenderer*>(r), dynamic_cast<WorldText*>(r)});
            return true;
        });
        // The old indices mean nothing for the new `world`, so the order starts again as tree
        // order. The zero keys are only placeholders: Sort fills them before it compares.
        sorted.resize(world.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = static_cast<std::uint32_t>(i);
        keyOrder.assign(world.size(), 0);
        keyDepth.assign(world.size(), 0.0f);
        matrices.resize(nodes.size());
        depths.resize(nodes.size());
        SceneWalker::ForEachActive([&](GameObject& g) {
            if (auto* c = g.GetComponent<Canvas>()) {
                View view{c, {}, {}};
                // The walk starts at the canvas's own object, which has a Canvas too; comparing
                // the addresses lets it through and stops only at canvases below it.
                auto visit = [&](GameObject& inner) {
                    if (&inner != &g && inner.GetComponent<Canvas>())
                        return false; // a nested canvas draws in its own turn
                    for (auto& comp : inner.Components())
                        if (auto* gr = dynamic_cast<Graphic*>(comp.get())) {
                            view.graphics.push_back(gr);
                            view.masked.push_back(RectMask::Above(inner) != nullptr);
                        }
                    return true;
                };
                SceneWalker::Visit(g, visit);
                views.push_back(std::move(view));
            }
            return true;
        });
    }

    // Each object's place from its parent's: one matrix product per object, not per ancestor.
    void Place() {
        // Refresh lists parents before their children, so the parent's matrix and depth are
        // already this frame's when a child reads them.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Transform& t = nodes[i]->GetTransform();
            const Matrix2D local = t.LocalMatrix();
            const std::int32_t p = nodeParent[i];
            matrices[i] = p < 0 ? local : matrices[static_cast<std::size_t>(p)] * local;
            // Depth is the plain sum of local z values up to the root; scale and rotation on the
            // way do not change it.
            depths[i] = (p < 0 ? 0.0f : depths[static_cast<std::size_t>(p)]) + t.localPosition.z;
        }
    }

    // Reads this frame's sorting orders and depths; sorts only when they are out of order.
    void Sort() {
        for (std::size_t i = 0; i < world.size(); ++i) {
            keyOrder[i] = world[i].renderer->sortingOrder;
            keyDepth[i] = depths[world[i].node];
        }
        // The index as last key makes this a total order: no two entries are equal, so std::sort
        // gives the same result each time although it is not stable.
        auto before = [&](std::uint32_t a, std::uint32_t b) {
            if (keyOrder[a] != keyOrder[b]) return keyOrder[a] < keyOrder[b];
            if (keyDepth[a] != keyDepth[b]) return keyDepth[a] > keyDepth[b]; // farther first
            return a < b;
        };
        // `sorted` still holds the last frame's order, so the usual case is one linear check.
        if (!std::is_sorted(sorted.begin(), sorted.end(), before)) std::sort(sorted.begin(), sorted.end(), before);
    }
};

// How a camera maps the world onto its target.
struct View {
    // Camera centre in world units, pixels per world unit, and half the target's size in pixels.
    float cx, cy, ppu, halfW, halfH;
    // World y grows upwards and pixel y downwards, hence the subtraction from halfH. With cy 0,
    // ppu 54 and halfH 540, world y 10 lands on pixel row 0.
    Vec2 ToPixel(Vec2 w) const { return {(w.x - cx) * ppu + halfW, halfH - (w.y - cy) * ppu}; }
};
} // namespace

// The SDL objects and caches behind RenderSystem. Cache entries carry the frame they were last
// used in, and the eviction at the end of DrawFrame goes by it.
struct RenderSystem::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Texture* screenTarget = nullptr; // offscreen picture of the accelerated device
    // False for a renderer handed in from outside, which the destructor then leaves alone.
    bool ownsRenderer = true;
    bool software = false;
    // Size of the offscreen picture. It stays 0 for a native renderer, where Draw asks SDL for the
    // output size each time.
    int width = 0, height = 0;

    // A rasterised text with the inputs it was made from; TextTexture compares those to decide
    // whether the texture still fits.
    struct TextEntry {
        std::string text, family;
        int px = 0, wrap = 0;
        TextAlign align = TextAlign::Center;
        bool bold = false;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t used = 0;
    };
    struct TargetEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // A sprite's textures, one per raster width it was drawn at lately (an SVG drawn at two
    // sizes, or zooming across a bucket, keeps both); the least recently used is replaced.
    struct SpriteSlot {
        SDL_Texture* texture = nullptr;
        int rasterWidth = 0; // 0: unused
        // The sprite's revision at the last upload; a different one means its pixels were edited
        // since.
        std::uint64_t revision = 0;
        std::uint64_t used = 0;
        int w = 0, h = 0;
    };
    struct SpriteEntry {
        std::array<SpriteSlot, Sprite::kKeptRasters> slots;
        std::uint64_t used = 0;
    };
    // An unordered_map keeps its elements in place when it grows, and the references and pointers
    // taken into these maps rely on that. Erasing ends them, so eviction waits until drawing is
    // done.
    std::unordered_map<std::uint64_t, SpriteEntry> sprites;
    std::unordered_map<std::uint64_t, TextEntry> texts;
    std::unordered_map<std::uint64_t, TargetEntry> targets;
    // A blur's pictures: the shrunk screen (a target, where the device can shrink it) and the
    // blurred copy shown (streaming), with the working rows of the box blur.
    struct BlurEntry {
        SDL_Texture* shrink = nullptr;
        SDL_Texture* shown = nullptr;
        int w = 0, h = 0;
        std::vector<std::uint8_t> pixels, scratch, full;
        std::uint64_t used = 0;
        std::uint64_t built = 0; // the frame the shown copy was made in
    };
    std::unordered_map<std::uint64_t, BlurEntry> blurs;
    // Targets for blurred images whose material names no "_RenderTex", keyed by image. DrawBlur
    // uses their id and size.
    std::unordered_map<std::uint64_t, std::shared_ptr<RenderTexture>> defaultBlurTargets;
    int screenW = 0, screenH = 0;

    DrawLists lists;
    std::vector<Camera*> cameras;
    std::vector<CanvasItem> canvases;
    // Borrowed from the caller of RecordWorldQuads; null while nothing is recorded.
    std::vector<RenderSystem::DrawnQuad>* recorded = nullptr;
    // Notes a drawn quad with its texture's address and size, the part of the texture used (0 to
    // 1) and its rectangle in target pixels. Without a list it returns before asking SDL anything.
    void Record(SDL_Texture* tex, float u0, float v0, float u1, float v1, const SDL_FRect& dst) {
        if (!recorded) return;
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        recorded->push_back(
            {reinterpret_cast<std::uintptr_t>(tex), tw, th, u0, v0, u1, v1, dst.x, dst.y, dst.w, dst.h});
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::uint64_t frame = 0;

    // Order matters: textures belong to the renderer and must go before it, and the renderer draws
    // into the window or surface, which therefore go last.
    ~Impl() {
        for (auto& [id, e] : sprites) DestroySprite(e);
        for (auto& [id, e] : texts)
            if (e.texture) SDL_DestroyTexture(e.texture);
        for (auto& [id, e] : targets) SDL_DestroyTexture(e.texture);
        for (auto& [id, e] : blurs) DestroyBlur(e);
        if (screenTarget) SDL_DestroyTexture(screenTarget);
        if (ownsRenderer && renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
    }

    // Uploads a picture as a new texture with alpha blending on, or returns nullptr when SDL
    // cannot make one. The caller owns the texture.
    SDL_Texture* FromPixels(const PixelBuffer& p, int access = SDL_TEXTUREACCESS_STATIC) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, p.width, p.height);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    static void DestroySprite(SpriteEntry& e) {
        for (SpriteSlot& slot : e.slots)
            if (slot.texture) SDL_DestroyTexture(slot.texture);
    }

    // The sprite's texture for a drawing of drawnW x drawnH pixels on the target: an SVG's at
    // the raster width of that size (rasterised on the first draw at it), pixels as they are.
    // An edited sprite (a video picture) is uploaded again into its texture of the same size.
    SDL_Texture* SpriteTexture(const Sprite& s, float drawnW, float drawnH) {
        // Picks the slot in one pass: the one with the wanted raster width if there is one, and
        // otherwise the one to give up.
        const int rasterWidth = s.RasterWidthFor(drawnW, drawnH);
        SpriteEntry& e = sprites[s.Id()];
        e.used = frame;
        SpriteSlot* slot = nullptr;
        SpriteSlot* oldest = &e.slots[0];
        for (SpriteSlot& candidate : e.slots) {
            if (candidate.rasterWidth == rasterWidth) slot = &candidate;
            // An unused slot beats a used one; among used slots the one drawn longest ago goes.
            // Once `oldest` is an unused slot, only another unused slot can take its place.
            if (candidate.rasterWidth == 0 || (oldest->rasterWidth != 0 && candidate.used < oldest->used))
                oldest = &candidate;
        }
        if (slot && slot->revision == s.Revision()) {
            slot->used = frame;
            return slot->texture;
        }
        // The width is new to this sprite. The slot may still hold another width's texture, which
        // the size test below either reuses or destroys.
        if (!slot) {
            slot = oldest;
            slot->rasterWidth = rasterWidth;
        }
        std::shared_ptr<const PixelBuffer> raster = s.RasterAt(rasterWidth);
        const PixelBuffer& p = *raster;
        // A texture of the right size is overwritten in place, which spares a destroy and create
        // for each picture of a video.
        if (slot->texture && slot->w == p.width && slot->h == p.height) {
            SDL_UpdateTexture(slot->texture, nullptr, p.rgba.data(), p.width * 4);
        } else {
            if (slot->texture) SDL_DestroyTexture(slot->texture);
            // An empty raster leaves the slot without a texture. The revision is stored all the
            // same, so later draws return nullptr without rasterising again.
            slot->texture = p.Empty() ? nullptr : FromPixels(p);
            slot->w = p.width;
            slot->h = p.height;
        }
        slot->revision = s.Revision();
        slot->used = frame;
        return slot->texture;
    }

    // Textures of sprites not drawn for a while (gone, or off screen) are given back.
    void EvictSprites() {
        // The map is searched only at each 600th frame. An entry last used at frame 700 stays at
        // 1200, since 1300 is not below 1200, and goes at 1800.
        if (frame % 600 != 0) return;
        for (auto it = sprites.begin(); it != sprites.end();) {
            if (it->second.used + 600 < frame) {
                DestroySprite(it->second);
                it = sprites.erase(it);
            } else {
                ++it;
            }
        }
    }

    SDL_Texture* TargetTexture(const RenderTexture& rt) {
        auto& e = targets[rt.Id()];
        // A render texture whose size changed gets a new SDL texture, because SDL textures cannot
        // be resized. The old picture is lost, so it has to be drawn again.
        if (!e.texture || e.w != rt.Width() || e.h != rt.Height()) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, rt.Width(), rt.Height());
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            e.w = rt.Width();
            e.h = rt.Height();
        }
        return e.texture;
    }

    // Returns the cached raster for this key, or renders it again when any input differs. The
    // entry stays owned by `texts`; nullptr means there is nothing to draw.
    const TextEntry* TextTexture(std::uint64_t key, const std::string& text, const std::string& family, int px,
                                 int wrap, TextAlign align, bool bold = false) {
        TextEntry& e = texts[key];
        e.used = frame;
        if (e.texture && e.text == text && e.family == family && e.px == px && e.wrap == wrap && e.align == align &&
            e.bold == bold)
            return &e;
        // The old texture is destroyed and its pointer cleared before rendering, so an early
        // return below cannot leave a dangling one in the entry.
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        e.text = text;
        e.family = family;
        e.px = px;
        e.wrap = wrap;
        e.align = align;
        e.bold = bold;
        PixelBuffer pixels = TextRaster::Render(text, family, px, wrap, align, bold);
        if (pixels.Empty()) return nullptr;
        e.texture = FromPixels(pixels);
        e.w = pixels.width;
        e.h = pixels.height;
        return e.texture ? &e : nullptr;
    }

    // Text of components that are gone is dropped after a while.
    void EvictTexts() {
        if (frame % 600 != 0) return;
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.used + 600 < frame) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
        // Fitted sizes age by the same rule as the texts, in the same frames.
        std::erase_if(fits, [this](const auto& entry) { return entry.second.used + 600 < frame; });
    }

    // SDL keeps these factors on the texture, and one texture may serve several objects, so each
    // draw sets them anew before it copies.
    static void Tint(SDL_Texture* t, const Color& c, float alpha) {
        SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        SDL_SetTextureAlphaMod(t, ToByte(alpha));
    }

    static void DestroyBlur(BlurEntry& e) {
        if (e.shrink) SDL_DestroyTexture(e.shrink);
        if (e.shown) SDL_DestroyTexture(e.shown);
        e.shrink = e.shown = nullptr;
    }

    bool GrabShrunk(BlurEntry& e);
    void BlurShrunk(BlurEntry& e, const Material& mat);
    void ShowBlur(BlurEntry& e, Image& img, const SDL_FRect& dst, float alpha);
    void StretchIntoSurface(const BlurEntry& e, const Color& tint, float alpha, const SDL_FRect& dst);
    // Working rows of StretchIntoSurface, kept here so that their memory is reused from frame to
    // frame.
    std::vector<int> scratchX, scratchRow;
    void DrawBlur(Image& img, const Material& mat, const SDL_FRect& dst, float alpha);
    void DrawPoints(PointSprites& ps, const SDL_FRect& dst, float scale, float alpha);
    void DrawFrame(Engine& engine, int w, int h);
    void DrawCamera(Camera& cam, int w, int h);
    void DrawSprite(SpriteRenderer& sr, const Matrix2D& m, const View& v);
    void DrawDissolve(SpriteRenderer& sr, SDL_Texture* tex, const Matrix2D& m, const View& v, const Material& mat);
    void DrawWorldText(WorldText& wt, const Matrix2D& m, const View& v);
    void DrawCanvases(int w, int h);
    void DrawGraphic(Graphic& g, float scale, float textScale, int h);

    // A label drawn larger than its own size (the player's text size) keeps inside its element:
    // the size is lowered until the text fits its width (one line) or its height (wrapped), but
    // never below its own size. Worked out again only when something it depends on changes.
    struct TextFit {
        std::string text, family;
        int wanted = 0, own = 0, wrap = 0, room = 0, height = 0;
        bool bold = false;
        int px = 0;
        std::uint64_t used = 0;
    };
    std::unordered_map<std::uint64_t, TextFit> fits;
    // Measuring and rendering text is costly, so the result is kept with all its inputs and
    // returned while they stay the same. `wanted` is the size with the player's text scale, `own`
    // the size without it.
    int FittedTextPixels(const TextLabel& label, int wanted, int own, int wrap, int room, int height) {
        TextFit& f = fits[label.InstanceId()];
        f.used = frame;
        if (f.px > 0 && f.text == label.Text() && f.family == label.fontFamily && f.wanted == wanted && f.own == own &&
            f.wrap == wrap && f.room == room && f.height == height && f.bold == label.bold)
            return f.px;
        // Members are set in their order of declaration, with px starting as `wanted`; a member
        // added to TextFit in between would shift the values.
        f = {label.Text(), label.fontFamily, wanted, own, wrap, room, height, label.bold, wanted, frame};
        int px = wanted;
        if (wrap == 0) {
            const int width = TextRaster::LineWidth(label.Text(), label.fontFamily, px, label.bold);
            // Line width grows about in step with the size, so one proportional step is enough: 50
            // pixels with width 500 in a room of 400 gives 40. The test for room also skips
            // elements without width.
            if (width > room && room > 0) px = std::max(own, px * room / width);
        } else {
            // Wrapped height does not follow the size evenly, because lines break elsewhere, so
            // each size is tried by rendering it.
            while (px > own) {
                const PixelBuffer pixels =
                    TextRaster::Render(label.Text(), label.fontFamily, px, wrap, label.horizontal, label.bold);
                if (pixels.height <= height && pixels.width <= room) break;
                // Takes off about 6 percent each time: 50, 47, 44. The integer division rounds
                // down, so px falls by at least 1 and the loop ends, at `own` at the latest,
                // whether the text fits there or not.
                px = std::max(own, px * 94 / 100);
            }
        }
        f.px = px;
        return px;
    }
    void DrawToast(int w, int h);
};

// Draws one whole frame: clear, camera pictures, screen cameras, canvases, toast, then eviction.
// Later steps draw over earlier ones, and a blur in a canvas reads what was drawn before it.
void RenderSystem::Impl::DrawFrame(Engine&, int w, int h) {
    // Counted before anything is drawn, so every `used` stamp of this frame carries the same
    // number.
    ++frame;
    screenW = w;
    screenH = h;
    // With a null screenTarget SDL draws to the renderer's default target, which is the surface or
    // the window.
    SDL_SetRenderTarget(renderer, screenTarget);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    // The order is fixed: Place needs the current node list, and Sort needs the depths that Place
    // works out.
    lists.Refresh();
    lists.Place();
    lists.Sort();
    cameras.clear();
    for (Camera* cam : lists.cameras)
        if (cam->Enabled()) cameras.push_back(cam);
    // Cameras with a lower depth draw first and so lie underneath; the stable sort keeps tree
    // order among equal depths.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // Texture cameras first, so views showing their pictures show this frame's.
    for (Camera* cam : cameras) {
        if (!cam->targetTexture) continue;
        SDL_Texture* t = TargetTexture(*cam->targetTexture);
        if (!t) continue;
        SDL_SetRenderTarget(renderer, t);
        DrawCamera(*cam, cam->targetTexture->Width(), cam->targetTexture->Height());
    }
    // The loop above may have left a camera's texture as the target.
    SDL_SetRenderTarget(renderer, screenTarget);
    for (Camera* cam : cameras)
        if (!cam->targetTexture) DrawCamera(*cam, w, h);

    DrawCanvases(w, h);
    DrawToast(w, h);
    // Safe for this frame's entries wherever it runs after drawing: their stamp equals `frame`, so
    // the age test keeps them.
    EvictTexts();
    EvictSprites();
    // Blurs no image asked for lately give their textures back.
    if (frame % 600 == 0)
        for (auto it = blurs.begin(); it != blurs.end();) {
            if (it->second.used + 600 < frame) {
                DestroyBlur(it->second);
                it = blurs.erase(it);
            } else {
                ++it;
            }
        }
}

namespace {
// One box-blur pass along rows (step 4) or columns (step 4 * w) of an RGBA picture, by a
// running sum, so its cost does not grow with the radius. Edges repeat their last pixel.
void BoxPass(const std::uint8_t* in, std::uint8_t* out, int count, int lines, int step, int lineStep, int radius) {
    // `in` and `out` must be different buffers: the running sum still reads source pixels behind
    // the one just written. For radius 1 the values 10, 20, 60 give sums 40, 90, 140 and, divided
    // by 3, results 13, 30, 46.
    const int span = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const std::uint8_t* src = in + static_cast<std::ptrdiff_t>(line) * lineStep;
        std::uint8_t* dst = out + static_cast<std::ptrdiff_t>(line) * lineStep;
        for (int ch = 0; ch < 3; ++ch) {
            // Reads a channel of pixel i, with i clamped to the line, so the window may hang over
            // both ends.
            auto at = [&](int i) { return static_cast<int>(src[static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * step + ch]); };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < count; ++i) {
                dst[static_cast<std::ptrdiff_t>(i) * step + ch] = static_cast<std::uint8_t>(sum / span);
                // Slides the window by one: the pixel entering on the right is added and the one
                // leaving on the left is taken off.
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
        // Alpha is not averaged but set opaque, as the picture stands for a finished part of the
        // screen.
        for (int i = 0; i < count; ++i) dst[static_cast<std::ptrdiff_t>(i) * step + 3] = 255;
    }
}
} // namespace

// What has been drawn so far this frame, shrunk into e.pixels (e.w x e.h). The accelerated
// device shrinks on the card and reads back only the small picture; the software device and
// a window read the frame and average it down on the CPU.
bool RenderSystem::Impl::GrabShrunk(BlurEntry& e) {
    const int W = screenW, H = screenH;
    if (W <= 0 || H <= 0) return false;
    e.pixels.resize(static_cast<std::size_t>(e.w) * e.h * 4);
    if (screenTarget) {
        if (!e.shrink) e.shrink = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, e.w, e.h);
        if (!e.shrink) return false;
        // With blending off the picture is copied as it is, not mixed with what the small target
        // held before.
        SDL_SetTextureBlendMode(screenTarget, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, e.shrink);
        SDL_RenderCopy(renderer, screenTarget, nullptr, nullptr);
        const int rc = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, e.pixels.data(), e.w * 4);
        // Put back before the result is checked, so that drawing goes on to the screen even when
        // the read failed.
        SDL_SetRenderTarget(renderer, screenTarget);
        return rc == 0;
    }
    const std::uint8_t* src = nullptr;
    int pitch = W * 4;
    if (surface) {
        // SDL queues draw calls; without the flush the surface would lack the latest ones.
        SDL_RenderFlush(renderer);
        src = static_cast<const std::uint8_t*>(surface->pixels);
        pitch = surface->pitch;
    } else {
        e.full.resize(static_cast<std::size_t>(W) * H * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, e.full.data(), pitch) != 0) return false;
        src = e.full.data();
    }
    // Each small pixel is the mean of its block of screen pixels.
    for (int y = 0; y < e.h; ++y) {
        // Rows y * H / e.h up to the next block's start: for H 1080 and e.h 270, row 1 covers 4 to
        // 7. The max keeps at least one row when the small picture is taller than the screen, so n
        // below is never 0.
        const int y0 = y * H / e.h, y1 = std::max(y0 + 1, (y + 1) * H / e.h);
        for (int x = 0; x < e.w; ++x) {
            const int x0 = x * W / e.w, x1 = std::max(x0 + 1, (x + 1) * W / e.w);
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int yy = y0; yy < y1; ++yy) {
                const std::uint8_t* row = src + static_cast<std::ptrdiff_t>(yy) * pitch;
                for (int xx = x0; xx < x1; ++xx) {
                    r += row[xx * 4];
                    g += row[xx * 4 + 1];
                    b += row[xx * 4 + 2];
                    ++n;
                }
            }
            std::uint8_t* out = &e.pixels[(static_cast<std::size_t>(y) * e.w + x) * 4];
            out[0] = static_cast<std::uint8_t>(r / n);
            out[1] = static_cast<std::uint8_t>(g / n);
            out[2] = static_cast<std::uint8_t>(b / n);
            out[3] = 255;
        }
    }
    return true;
}

// Gets or refreshes the blurred copy of what lies behind the image, then draws it. The render
// texture gives the cache key and the size; images whose materials name the same one share a
// single BlurEntry.
void RenderSystem::Impl::DrawBlur(Image& img, const Material& mat, const SDL_FRect& dst, float alpha) {
    std::shared_ptr<RenderTexture> rt = mat.GetTexture("_RenderTex");
    if (!rt) {
        auto& fallback = defaultBlurTargets[img.InstanceId()];
        // A quarter of the screen per side, so 1080 by 1920 blurs as 270 by 480. After a resize
        // the new render texture is a new object, and its entry is looked up by its own id.
        const int fw = std::max(1, screenW / 4), fh = std::max(1, screenH / 4);
        if (!fallback || fallback->Width() != fw || fallback->Height() != fh) fallback = std::make_shared<RenderTexture>(fw, fh);
        rt = fallback;
    }
    BlurEntry& e = blurs[rt->Id()];
    // Made again every few frames ("_Interval", default 4) while it stays on screen: what lies
    // behind a popup changes slowly, and softened it changes less. A backdrop that was not
    // drawn in the frame before is made at once.
    const auto interval = static_cast<std::uint64_t>(std::clamp(mat.GetFloat("_Interval", 4.0f), 1.0f, 60.0f));
    // Must be worked out before `used` is set to this frame. With interval 4, a copy built at
    // frame 100 is made again at 104; an image last drawn at 98 and back at 100 gets a new copy at
    // once, as 99 < 100.
    bool rebuild = e.shown == nullptr || e.used + 1 < frame || frame - e.built >= interval;
    e.used = frame;
    if (e.w != rt->Width() || e.h != rt->Height()) {
        // Both textures have the old size, so they go together and are made again on demand.
        DestroyBlur(e);
        e.w = rt->Width();
        e.h = rt->Height();
        rebuild = true;
    }
    if (rebuild) {
        // On failure nothing is drawn this time. `built` keeps its old value, so the next frame
        // that draws the image tries again.
        if (!GrabShrunk(e)) return;
        BlurShrunk(e, mat);
        e.built = frame;
    }
    if (!e.shown) return;
    ShowBlur(e, img, dst, alpha);
}

void RenderSystem::Impl::BlurShrunk(BlurEntry& e, const Material& mat) {
    // Radius and passes are rounded and clamped, which bounds the work whatever the material says.
    // With either at 0 the shrunk picture is shown without further softening.
    const int radius = std::clamp(static_cast<int>(std::lround(mat.GetFloat("_Radius", 3.0f))), 0, 64);
    const int passes = std::clamp(static_cast<int>(std::lround(mat.GetFloat("_Passes", 2.0f))), 0, 8);
    e.scratch.resize(e.pixels.size());
    for (int p = 0; p < passes && radius > 0; ++p) {
        // Rows go from pixels to scratch and columns back from scratch to pixels, so the result is
        // always in `pixels`. For columns, step and line step change places.
        BoxPass(e.pixels.data(), e.scratch.data(), e.w, e.h, 4, e.w * 4, radius);
        BoxPass(e.scratch.data(), e.pixels.data(), e.h, e.w, e.w * 4, 4, radius);
    }
    if (!e.shown) {
        e.shown = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, e.w, e.h);
        if (!e.shown) return;
        SDL_SetTextureBlendMode(e.shown, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.shown, SDL_ScaleModeLinear);
    }
    // `pixels` keeps its contents after the upload, because StretchIntoSurface samples it directly
    // in frames that reuse the blur.
    SDL_UpdateTexture(e.shown, nullptr, e.pixels.data(), e.w * 4);
}

// The software device's stretch of the small picture, written straight into the frame: a
// bilinear sample per pixel in fixed point, tinted, blended only when it is not opaque. SDL's
// general scaled copy costs several times as much here.
void RenderSystem::Impl::StretchIntoSurface(const BlurEntry& e, const Color& tint, float alpha, const SDL_FRect& dst) {
    // Queued draw calls must reach the surface first; run later, they would cover the pixels
    // written here.
    SDL_RenderFlush(renderer);
    // The rectangle is rounded outward and cut to the screen, so the loops below write only inside
    // the surface.
    const int x0 = std::max(0, static_cast<int>(std::floor(dst.x))), y0 = std::max(0, static_cast<int>(std::floor(dst.y)));
    const int x1 = std::min(screenW, static_cast<int>(std::ceil(dst.x + dst.w)));
    const int y1 = std::min(screenH, static_cast<int>(std::ceil(dst.y + dst.h)));
    if (x0 >= x1 || y0 >= y1) return;
    const int tint8[3] = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b)};
    const int ta = ToByte(alpha);
    const float kx = static_cast<float>(e.w) / static_cast<float>(screenW), ky = static_cast<float>(e.h) / static_cast<float>(screenH);
    // Per screen column: the left texel and its weight (of 256).
    scratchX.resize(static_cast<std::size_t>(x1 - x0) * 2);
    for (int x = x0; x < x1; ++x) {
        // Pixel centres are matched, in steps of 1/256 texel. For a scale of 0.25, x = 10 gives
        // (10.5 * 0.25 - 0.5) * 256 = 544: texel 2 and weight 32. Near the left edge the value is
        // negative and clamped to 0.
        const int sx = std::clamp(static_cast<int>(((x + 0.5f) * kx - 0.5f) * 256.0f), 0, (e.w - 1) * 256);
        scratchX[static_cast<std::size_t>(x - x0) * 2] = sx >> 8;
        scratchX[static_cast<std::size_t>(x - x0) * 2 + 1] = sx & 255;
    }
    // One tinted source row, blended between its two texel rows, per screen row.
    scratchRow.resize(static_cast<std::size_t>(e.w + 1) * 3);
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = y0; y < y1; ++y) {
        const int sy = std::clamp(static_cast<int>(((y + 0.5f) * ky - 0.5f) * 256.0f), 0, (e.h - 1) * 256);
        // At the last row r1 stays on r0, so no row past the end is read.
        const int r0 = sy >> 8, r1 = std::min(r0 + 1, e.h - 1), fy = sy & 255;
        const std::uint8_t* row0 = &e.pixels[static_cast<std::size_t>(r0) * e.w * 4];
        const std::uint8_t* row1 = &e.pixels[static_cast<std::size_t>(r1) * e.w * 4];
        for (int i = 0; i < e.w; ++i)
            for (int ch = 0; ch < 3; ++ch)
                scratchRow[static_cast<std::size_t>(i) * 3 + ch] =
                    ((row0[i * 4 + ch] * (256 - fy) + row1[i * 4 + ch] * fy) >> 8) * tint8[ch] / 255;
        // The last texel is repeated once more, because the sampling below reads the right
        // neighbour even at the last column. This is why the row has room for e.w + 1 texels.
        for (int ch = 0; ch < 3; ++ch) scratchRow[static_cast<std::size_t>(e.w) * 3 + ch] = scratchRow[static_cast<std::size_t>(e.w - 1) * 3 + ch];
        // Rows are stepped by the surface's pitch, which may be larger than the width times 4.
        std::uint8_t* out = base + static_cast<std::ptrdiff_t>(y) * surface->pitch + x0 * 4;
        const int* col = scratchX.data();
        const int* src = scratchRow.data();
        for (int x = x0; x < x1; ++x, out += 4, col += 2) {
            // p[0] to p[2] are the left texel's channels and p[3] to p[5] the right one's; fx of
            // 256 is the share of the right.
            const int* p = src + col[0] * 3;
            const int fx = col[1];
            const int r = (p[0] * (256 - fx) + p[3] * fx) >> 8, g = (p[1] * (256 - fx) + p[4] * fx) >> 8,
                      b = (p[2] * (256 - fx) + p[5] * fx) >> 8;
            // Opaque pixels are stored without reading the frame. The other branch mixes with what
            // is there and leaves the frame's alpha byte alone.
            if (ta >= 255) {
                out[0] = static_cast<std::uint8_t>(r);
                out[1] = static_cast<std::uint8_t>(g);
                out[2] = static_cast<std::uint8_t>(b);
                out[3] = 255;
            } else {
                out[0] = static_cast<std::uint8_t>((r * ta + out[0] * (255 - ta)) >> 8);
                out[1] = static_cast<std::uint8_t>((g * ta + out[1] * (255 - ta)) >> 8);
                out[2] = static_cast<std::uint8_t>((b * ta + out[2] * (255 - ta)) >> 8);
            }
        }
    }
}

// Chooses between writing into the surface directly and drawing the `shown` texture through SDL.
void RenderSystem::Impl::ShowBlur(BlurEntry& e, Image& img, const SDL_FRect& dst, float alpha) {
    // The part of the small picture under the image's rectangle.
    const float kx = static_cast<float>(e.w) / static_cast<float>(screenW), ky = static_cast<float>(e.h) / static_cast<float>(screenH);
    SDL_Rect src{static_cast<int>(std::floor(dst.x * kx)), static_cast<int>(std::floor(dst.y * ky)),
                 static_cast<int>(std::ceil(dst.w * kx)), static_cast<int>(std::ceil(dst.h * ky))};
    SDL_Rect whole{0, 0, e.w, e.h};
    SDL_Rect clipped{};
    // Without any overlap there is nothing of the blur to show.
    if (!SDL_IntersectRect(&src, &whole, &clipped)) return;
    // The direct way writes red, green, blue and alpha bytes in that order, so it is taken only
    // when the surface has exactly this layout.
    if (surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        StretchIntoSurface(e, img.color, alpha, dst);
        return;
    }
    Tint(e.shown, img.color, alpha);
    // Fully opaque it replaces what is under it: copying without blending is much cheaper.
    SDL_SetTextureBlendMode(e.shown, alpha >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer, e.shown, &clipped, &dst);
}

// Collects all visible points in one vertex list and draws them with a single call, so the cost in
// draw calls does not grow with their number.
void RenderSystem::Impl::DrawPoints(PointSprites& ps, const SDL_FRect& dst, float scale, float alpha) {
    vertices.clear();
    indices.clear();
    // One raster serves the batch: the one for its largest point.
    float largest = 0.0f;
    for (const PointSprites::Point& p : ps.points) largest = std::max(largest, p.size * scale);
    SDL_Texture* tex = ps.sprite ? SpriteTexture(*ps.sprite, largest, largest) : nullptr;
    // Colour and alpha come from the vertices here; factors left on the texture by an earlier Tint
    // would multiply in as well.
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    for (const PointSprites::Point& p : ps.points) {
        const float a = p.color.a * alpha;
        // 0.004 is about one step of 255, so such a point would hardly show.
        if (a <= 0.004f || p.size <= 0.0f) continue;
        const float half = p.size * scale * 0.5f;
        // p.at is a fraction of the rectangle with y upwards: 0, 0 is the lower-left corner, hence
        // the 1 - y.
        const float cx = dst.x + p.at.x * dst.w, cy = dst.y + (1.0f - p.at.y) * dst.h;
        SDL_Color col{ToByte(p.color.r * ps.color.r), ToByte(p.color.g * ps.color.g), ToByte(p.color.b * ps.color.b), ToByte(a)};
        // Index of the quad's first corner. Its two triangles, 0 1 2 and 0 2 3, share the
        // diagonal.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{cx - half, cy - half}, col, {0.0f, 0.0f}});
        vertices.push_back({{cx + half, cy - half}, col, {1.0f, 0.0f}});
        vertices.push_back({{cx + half, cy + half}, col, {1.0f, 1.0f}});
        vertices.push_back({{cx - half, cy + half}, col, {0.0f, 1.0f}});
        for (int idx : {0, 1, 2, 0, 2, 3}) indices.push_back(base + idx);
    }
    if (indices.empty()) return;
    // Without a texture SDL fills the quads with the vertex colours and uses the renderer's blend
    // mode, so it is set here; a texture brings its own.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Draws the world renderers in sorted order onto the current target, which DrawFrame has set to
// match w and h. Cameras that do not clear with a colour draw over what is already there.
void RenderSystem::Impl::DrawCamera(Camera& cam, int w, int h) {
    if (cam.clearFlags == Camera::Clear::SolidColor) {
        const Color& c = cam.backgroundColor;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderClear(renderer);
    }
    Vec3 pos = cam.gameObject().GetTransform().Position();
    // orthographicSize is half the visible height in world units: size 10 on 1080 pixels gives 54
    // pixels per unit. A size of 0 or less would divide badly, so it falls back to 1.
    float ppu = cam.orthographicSize > 0 ? h / (2.0f * cam.orthographicSize) : 1.0f;
    View v{pos.x, pos.y, ppu, w * 0.5f, h * 0.5f};

    for (std::uint32_t index : lists.sorted) {
        const DrawLists::World& entry = lists.world[index];
        // Enabled flags and layers are read for each camera and frame, since the lists keep
        // disabled renderers too.
        if (!entry.renderer->Enabled() || !(cam.cullingMask & Layers::Mask(lists.nodes[entry.node]->Layer()))) continue;
        const Matrix2D& m = lists.matrices[entry.node];
        // Renderers that are neither sprite nor text have no drawing here and are passed over.
        if (entry.sprite)
            DrawSprite(*entry.sprite, m, v);
        else if (entry.text)
            DrawWorldText(*entry.text, m, v);
    }
}

void RenderSystem::Impl::DrawSprite(SpriteRenderer& sr, const Matrix2D& m, const View& v) {
    Sprite* sp = sr.sprite.get();
    if (!sp || sr.color.a <= 0.0f) return;
    // The size on the target picks the raster: rotation and mirroring do not change it.
    Vec2 size = sp->Size();
    // The lengths of the matrix's two axes are the scales along x and y. A sprite 2 units wide at
    // scale 1.5 and 54 pixels per unit is 162 pixels wide.
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    float pw = size.x * sx * v.ppu, ph = size.y * sy * v.ppu;
    if (pw < 0.01f || ph < 0.01f) return;
    bool dissolving = false;
    if (sr.material && sr.material->Shader() == Material::kDissolveShader) {
        // At 0 or below nothing is left to draw, and from 0.999 on the sprite is whole and takes
        // the cheaper way; only between the two is it cut into shards.
        float fade = sr.material->GetFloat("_Fade", 1.0f);
        if (fade <= 0.0f) return;
        dissolving = fade < 0.999f;
    }
    SDL_Texture* tex = SpriteTexture(*sp, pw, ph);
    if (!tex) return;
    if (dissolving) {
        DrawDissolve(sr, tex, m, v, *sr.material);
        return;
    }

    bool mirrored = (m.a * m.d - m.b * m.c) < 0.0f;
    float angle = std::atan2(m.b, m.a) * 180.0f / kPi;
    Vec2 p = v.ToPixel({m.tx, m.ty});
    // The pivot is measured from the bottom and dst from the top, hence 1 - pivot.y. With pivot.y
    // 0 the rectangle ends exactly at the object's point.
    SDL_FRect dst{p.x - sp->pivot.x * pw, p.y - (1.0f - sp->pivot.y) * ph, pw, ph};
    Tint(tex, sr.color, sr.color.a);
    int flip = SDL_FLIP_NONE;
    if (sr.flipX != mirrored) flip |= SDL_FLIP_HORIZONTAL;
    if (sr.flipY) flip |= SDL_FLIP_VERTICAL;
    Record(tex, 0, 0, 1, 1, dst);
    // Upright and unflipped sprites take the plain copy, which needs no rotation.
    if (std::fabs(angle) < 0.01f && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer, tex, nullptr, &dst);
    } else {
        // SDL wants the turning point relative to dst's upper-left corner. Its angles run
        // clockwise while the matrix's run counter-clockwise, hence the minus sign below.
        SDL_FPoint centre{sp->pivot.x * pw, (1.0f - sp->pivot.y) * ph};
        SDL_RenderCopyExF(renderer, tex, nullptr, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
    }
}

// The picture cut into a grid of shards; each shard has a noise value, and as "_Fade" falls below
// it the shard fades, shrinks and drifts outwards. "_RandomUV" picks the cell's own noise.
void RenderSystem::Impl::DrawDissolve(SpriteRenderer& sr, SDL_Texture* tex, const Matrix2D& m, const View& v, const Material& mat) {
    const Sprite& sp = *sr.sprite;
    // Shards per side, so at most 32 * 32 = 1024 quads; a count of 0 would divide by zero further
    // down.
    int n = std::clamp(static_cast<int>(mat.GetFloat("_ShardCount", 6.0f)), 1, 32);
    float spread = mat.GetFloat("_Spread", 0.35f);
    float fade = mat.GetFloat("_Fade", 1.0f);
    Vec4 uv = mat.GetVector("_RandomUV");
    // Shifts the noise grid by whole cells, so sprites with different "_RandomUV" values break up
    // in different patterns.
    int ox = static_cast<int>(std::floor(uv.x * 97.0f)), oy = static_cast<int>(std::floor(uv.y * 97.0f));
    Vec2 size = sp.Size();
    // The lower-left corner in the sprite's own units, with the pivot at the origin as the
    // object's matrix expects.
    float x0 = -sp.pivot.x * size.x, y0 = -sp.pivot.y * size.y;
    Vec2 centre{x0 + size.x * 0.5f, y0 + size.y * 0.5f};

    vertices.clear();
    indices.clear();
    // The tint is carried by the vertices, so the texture's own factors are reset.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float noise = ShardNoise(i + ox, j + oy);
            // Each shard fades over a span of 0.2, and its noise says where. Noise 0.5 is solid
            // down to fade 0.6 and gone at 0.4. With noise below 1, all shards are solid at fade 1
            // and gone at 0.
            float alpha = std::clamp((fade - noise * 0.8f) / 0.2f, 0.0f, 1.0f);
            if (alpha <= 0.0f) continue;
            float gone = 1.0f - alpha;
            float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
            float v0 = static_cast<float>(j) / n, v1 = static_cast<float>(j + 1) / n; // from the bottom
            Vec2 lo{x0 + u0 * size.x, y0 + v0 * size.y}, hi{x0 + u1 * size.x, y0 + v1 * size.y};
            Vec2 mid = (lo + hi) * 0.5f;
            // Shards move away from the sprite's centre, further the further out they lie. Half
            // gone with spread 0.35, a shard has drifted by 0.35 of its distance and, with the
            // line below, shrunk to 0.75.
            Vec2 drift = (mid - centre) * (spread * gone * 2.0f);
            float shrink = 1.0f - 0.5f * gone;
            SDL_Color col{ToByte(sr.color.r), ToByte(sr.color.g), ToByte(sr.color.b), ToByte(sr.color.a * alpha)};
            // Corners run from the upper left around to the lower left. Texture v counts from the
            // top, so the values below are 1 - v.
            const Vec2 corners[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
            const float tu[4] = {u0, u1, u1, u0};
            const float tv[4] = {1.0f - v1, 1.0f - v1, 1.0f - v0, 1.0f - v0};
            int base = static_cast<int>(vertices.size());
            for (int k = 0; k < 4; ++k) {
                // Shrinking works around the shard's own middle, then the drift is added. This
                // happens in local space, so the object's rotation and scale apply to it as well.
                Vec2 local = mid + (corners[k] - mid) * shrink + drift;
                Vec2 px = v.ToPixel(m.Apply(local));
                vertices.push_back({{px.x, px.y}, col, {tu[k], tv[k]}});
            }
            if (recorded) {
                // Corners 0 and 2 lie opposite each other. The minimum and the absolute values
                // give a positive size even when the object is mirrored.
                const SDL_FPoint a = vertices[static_cast<std::size_t>(base)].position;
                const SDL_FPoint c = vertices[static_cast<std::size_t>(base) + 2].position;
                Record(tex, u0, 1.0f - v1, u1, 1.0f - v0,
                       {std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)});
            }
            for (int idx : {0, 1, 2, 0, 2, 3}) indices.push_back(base + idx);
        }
    if (!indices.empty())
        SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
}

// Rasterises the text at its size on the target and draws it pixel for pixel, so a camera that
// zooms makes a new raster whenever the rounded pixel size changes.
void RenderSystem::Impl::DrawWorldText(WorldText& wt, const Matrix2D& m, const View& v) {
    if (wt.Text().empty() || wt.color.a <= 0.0f) return;
    float sy = std::hypot(m.c, m.d);
    // At least 1 pixel, and at most 512, which keeps a close zoom from asking for huge textures.
    int px = std::clamp(static_cast<int>(std::lround(wt.fontSize * sy * v.ppu)), 1, 512);
    const TextEntry* e = TextTexture(wt.InstanceId(), wt.Text(), wt.fontFamily, px, 0, wt.horizontal);
    if (!e) return;
    Vec2 p = v.ToPixel({m.tx, m.ty});
    // Start puts the text's left edge on the object's point, End its right edge, otherwise its
    // middle. Below, vertical End puts the top edge on the point and Start the bottom edge.
    float x = wt.horizontal == TextAlign::Start ? p.x : wt.horizontal == TextAlign::End ? p.x - e->w : p.x - e->w * 0.5f;
    float y = wt.vertical == TextAlign::End ? p.y : wt.vertical == TextAlign::Start ? p.y - e->h : p.y - e->h * 0.5f;
    SDL_FRect dst{x, y, static_cast<float>(e->w), static_cast<float>(e->h)};
    Tint(e->texture, wt.color, wt.color.a);
    Record(e->texture, 0, 0, 1, 1, dst);
    SDL_RenderCopyF(renderer, e->texture, nullptr, &dst);
}

void RenderSystem::Impl::DrawCanvases(int w, int h) {
    canvases.clear();
    // Returns at once unless the trees changed since DrawFrame refreshed the lists.
    lists.Refresh();
    // The index into the lists is the tree order that breaks ties.
    for (std::size_t i = 0; i < lists.views.size(); ++i)
        if (Canvas* c = lists.views[i].canvas; c->Enabled())
            canvases.push_back({c->sortingOrder, static_cast<std::uint32_t>(i), c});
    // `seq` differs for each canvas, so the result is fully determined although std::sort is not
    // stable.
    std::sort(canvases.begin(), canvases.end(), [](const CanvasItem& a, const CanvasItem& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    (void)w;
    for (const CanvasItem& ci : canvases) {
        float scale = ci.canvas->ScaleFactor();
        const DrawLists::View& view = lists.views[ci.seq];
        for (std::size_t k = 0; k < view.graphics.size(); ++k) {
            Graphic* gr = view.graphics[k];
            // The lists hold disabled graphics too, so the flag is checked in each frame.
            if (!gr->Enabled() || !gr->DrawsGeometry()) continue;
            // The precomputed flag spares unmasked graphics the climb through their parents.
            const std::optional<Rect> clip = view.masked[k] ? RectMask::ClipAt(gr->gameObject()) : std::nullopt;
            if (!clip) {
                DrawGraphic(*gr, scale, ci.canvas->textScale, h);
                continue;
            }
            // Canvas units (y up) to screen pixels (y down), rounded outward.
            const int x0 = static_cast<int>(std::floor(clip->x * scale));
            const int x1 = static_cast<int>(std::ceil(clip->XMax() * scale));
            // The top edge on screen comes from the clip's upper bound. With h 1080 and scale 1, a
            // clip from y 100 to 300 covers rows 780 to 980.
            const int y0 = static_cast<int>(std::floor(h - clip->YMax() * scale));
            const int y1 = static_cast<int>(std::ceil(h - clip->y * scale));
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer, &area);
            DrawGraphic(*gr, scale, ci.canvas->textScale, h);
            // The clip rectangle stays on the renderer until changed and would cut the next
            // graphic too.
            SDL_RenderSetClipRect(renderer, nullptr);
        }
    }
}

// Works out the element's place on screen, then draws by kind: points, image or label. `dst` is
// handed to the points and the blur as it is, while images may still fit their picture into it.
void RenderSystem::Impl::DrawGraphic(Graphic& g, float scale, float textScale, int h) {
    RectTransform* rt = g.Rect();
    if (!rt) return;
    float alpha = g.EffectiveAlpha();
    // Below about 0.00196 ToByte rounds alpha to 0, so nothing visible is lost.
    if (alpha <= 0.002f) return;
    Matrix2D m = rt->CanvasMatrix();
    Rect local = rt->LocalRect();
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    float angle = std::atan2(m.b, m.a) * 180.0f / kPi;
    // The rectangle without its rotation, in screen pixels (y down).
    Vec2 centreCanvas = m.Apply({local.x + local.width * 0.5f, local.y + local.height * 0.5f});
    float pw = local.width * sx * scale, ph = local.height * sy * scale;
    Vec2 c{centreCanvas.x * scale, h - centreCanvas.y * scale};
    SDL_FRect dst{c.x - pw * 0.5f, c.y - ph * 0.5f, pw, ph};

    if (auto* points = dynamic_cast<PointSprites*>(&g)) {
        DrawPoints(*points, dst, scale, alpha);
        return;
    }
    if (auto* img = dynamic_cast<Image*>(&g)) {
        // Only an image without a picture of its own is widened to the whole screen.
        if (img->fillsScreen && !img->sprite && !img->renderTexture)
            dst = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(h)};
        if (img->material && img->material->Shader() == Material::kBlurShader) {
            DrawBlur(*img, *img->material, dst, alpha);
            return;
        }
        SDL_Texture* tex = nullptr;
        float texW = 0, texH = 0;
        if (img->renderTexture) {
            tex = TargetTexture(*img->renderTexture);
            texW = static_cast<float>(img->renderTexture->Width());
            texH = static_cast<float>(img->renderTexture->Height());
        } else if (img->sprite) {
            // Laid out by the sprite's layout size; the raster follows the size drawn.
            texW = static_cast<float>(img->sprite->PixelWidth());
            texH = static_cast<float>(img->sprite->PixelHeight());
            if (img->preserveAspect && texW > 0 && texH > 0) {
                // The smaller ratio fits the whole picture inside: 50 by 50 in 200 by 100 gives k
                // = 2 and 100 by 100, centred. This comes before SpriteTexture, since dst's size
                // picks the raster.
                float k = std::min(pw / texW, ph / texH);
                dst = {c.x - texW * k * 0.5f, c.y - texH * k * 0.5f, texW * k, texH * k};
            }
            tex = SpriteTexture(*img->sprite, dst.w, dst.h);
        }
        // An image without a picture, or whose texture could not be made, becomes a rectangle in
        // its colour.
        if (!tex) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, ToByte(g.color.r), ToByte(g.color.g), ToByte(g.color.b), ToByte(alpha));
            SDL_RenderFillRectF(renderer, &dst);
            return;
        }
        if (img->renderTexture && img->preserveAspect && texW > 0 && texH > 0) {
            float k = std::min(pw / texW, ph / texH);
            dst = {c.x - texW * k * 0.5f, c.y - texH * k * 0.5f, texW * k, texH * k};
        }
        Tint(tex, g.color, alpha);
        if (std::fabs(angle) < 0.01f)
            SDL_RenderCopyF(renderer, tex, nullptr, &dst);
        else
            SDL_RenderCopyExF(renderer, tex, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
        return;
    }
    if (auto* label = dynamic_cast<TextLabel*>(&g)) {
        if (label->Text().empty()) return;
        // Rasterised at the canvas scale only: a zooming button scales the picture, not the glyphs.
        const int ownPx = std::clamp(static_cast<int>(std::lround(label->fontSize * scale)), 1, 512);
        // The player's text scale counts here but not in ownPx: size 30 at scale 1.5 is 45 pixels,
        // and with a text scale of 1.2 it is 54.
        int px = std::clamp(static_cast<int>(std::lround(label->fontSize * scale * textScale)), 1, 512);
        // 0 stands for one line, so a wrapped label gets at least 1 even when its element has no
        // width.
        int wrap = label->wrap ? std::max(1, static_cast<int>(local.width * scale)) : 0;
        const int room = static_cast<int>(local.width * scale);
        if (!label->wrap && label->shrinkToFit) {
            const int width = TextRaster::LineWidth(label->Text(), label->fontFamily, px, label->bold);
            // Shrinks in proportion, but not below half the label's own size: 54 pixels with width
            // 600 in a room of 400 gives 36, while an ownPx of 45 sets the floor at 22.
            if (width > room && room > 0) px = std::max(std::max(1, ownPx / 2), px * room / width);
        } else if (px > ownPx) {
            // Only text enlarged by the player's setting gets here; at its own size a label is
            // left as it was designed.
            px = FittedTextPixels(*label, px, ownPx, wrap, room, static_cast<int>(local.height * scale));
        }
        const TextEntry* e = TextTexture(label->InstanceId(), label->Text(), label->fontFamily, px, wrap,
                                         label->horizontal, label->bold);
        if (!e) return;
        // The raster does not contain the element's own scale, so it is applied to the drawn size.
        float tw = e->w * sx, th = e->h * sy;
        float x = label->horizontal == TextAlign::Start ? dst.x : label->horizontal == TextAlign::End ? dst.x + dst.w - tw
                                                                                                      : c.x - tw * 0.5f;
        // End lines up with the top of the element and Start with its bottom, as y grows upwards
        // in the layout while dst.y is the top edge.
        float y = label->vertical == TextAlign::End ? dst.y : label->vertical == TextAlign::Start ? dst.y + dst.h - th
                                                                                                  : c.y - th * 0.5f;
        SDL_FRect td{x, y, tw, th};
        Tint(e->texture, g.color, alpha);
        SDL_RenderCopyF(renderer, e->texture, nullptr, &td);
    }
}

// Drawn after all canvases, so it lies above them. It is placed directly in screen pixels and
// needs no canvas of its own.
void RenderSystem::Impl::DrawToast(int w, int h) {
    if (!Toast::IsShowing()) return;
    float scale = Canvas::DefaultScaleFor({static_cast<float>(w), static_cast<float>(h)});
    int px = std::max(1, static_cast<int>(std::lround(40.0f * scale * Toast::TextScale())));
    // Wraps at 80 percent of the screen's width, so 864 pixels on a screen 1080 wide.
    const TextEntry* e = TextTexture(kToastKey, Toast::Text(), {}, px, static_cast<int>(w * 0.8f), TextAlign::Center);
    if (!e) return;
    float pad = 28.0f * scale;
    // The text's middle sits at 82 percent of the height. With h 1000, text 100 high and pad 28,
    // the box starts at 820 - 50 - 28 = 742 and is 156 high.
    SDL_FRect box{(w - e->w) * 0.5f - pad, h * 0.82f - e->h * 0.5f - pad, e->w + 2 * pad, e->h + 2 * pad};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 24, 26, 36, 225);
    SDL_RenderFillRectF(renderer, &box);
    SDL_FRect td{box.x + pad, box.y + pad, static_cast<float>(e->w), static_cast<float>(e->h)};
    Tint(e->texture, Color::White(), 1.0f);
    SDL_RenderCopyF(renderer, e->texture, nullptr, &td);
}

RenderSystem::RenderSystem(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the full definition of Impl.
RenderSystem::~RenderSystem() = default;

// Tries the accelerated device when asked for, and falls back to the software one if any step
// fails. When it throws, `impl` frees what was made so far.
std::unique_ptr<RenderSystem> RenderSystem::CreateOffscreen(int width, int height, Device device) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("an offscreen picture needs a positive size");
    SdlRuntime::EnsureCore();
    // Linear filtering for scaled copies. SDL reads the hint when a texture is created, so it has
    // to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    auto impl = std::make_unique<Impl>();
    impl->width = width;
    impl->height = height;
    if (device == Device::Accelerated && SdlRuntime::EnsureVideo()) {
        // The hidden window only gives the renderer something to attach to; the picture goes to
        // screenTarget, so the window's size does not matter.
        impl->window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        if (impl->window) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (impl->renderer) {
            impl->screenTarget = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
            if (!impl->screenTarget) {
                // A renderer without a target of the full size is of no use here. Clearing the
                // pointer leads to the software branch below, after the window is gone too.
                SDL_DestroyRenderer(impl->renderer);
                impl->renderer = nullptr;
            }
        }
        if (!impl->renderer && impl->window) {
            SDL_DestroyWindow(impl->window);
            impl->window = nullptr;
        }
    }
    if (!impl->renderer) { // the software device, and the fallback where there is no hardware one
        impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!impl->surface) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
        // This renderer draws straight into the surface's memory, which GrabShrunk and
        // StretchIntoSurface use directly.
        impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
        if (!impl->renderer) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || impl->surface != nullptr;
    return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(impl)));
}

// Draws with a renderer owned by the caller. It must outlive this object, because the destructor
// still destroys the textures made with it.
std::unique_ptr<RenderSystem> RenderSystem::ForNativeRenderer(void* nativeRenderer) {
    auto impl = std::make_unique<Impl>();
    impl->renderer = static_cast<SDL_Renderer*>(nativeRenderer);
    impl->ownsRenderer = false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(impl)));
}

void RenderSystem::Draw(Engine& engine) {
    int w = mImpl->width, h = mImpl->height;
    // A native renderer's output can change size between frames, so it is asked each time.
    if (!mImpl->screenTarget && !mImpl->surface) SDL_GetRendererOutputSize(mImpl->renderer, &w, &h);
    mImpl->DrawFrame(engine, w, h);
}

// Reads back the last drawn frame as tightly packed RGBA rows. On a window, call it before
// PresentToWindow, since SDL does not keep the back buffer's contents after presenting.
PixelBuffer RenderSystem::ReadPixels() const {
    int w = mImpl->width, h = mImpl->height;
    if (!mImpl->screenTarget && !mImpl->surface) SDL_GetRendererOutputSize(mImpl->renderer, &w, &h);
    PixelBuffer out(w, h);
    SDL_SetRenderTarget(mImpl->renderer, mImpl->screenTarget);
    if (SDL_RenderReadPixels(mImpl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0)
        throw std::runtime_error(std::string("reading the frame failed: ") + SDL_GetError());
    return out;
}

void RenderSystem::SavePng(const std::filesystem::path& file) const {
    PixelBuffer p = ReadPixels();
    // The surface uses p's memory without copying it, so `p` has to live until the surface is
    // freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.width, p.height, 32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("screenshot " + file.string() + ": " + SDL_GetError());
    int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("screenshot " + file.string() + ": " + IMG_GetError());
}

// The back buffer counts as undefined afterwards, which is fine because DrawFrame starts by
// clearing.
void RenderSystem::PresentToWindow() { SDL_RenderPresent(mImpl->renderer); }

// The list must stay alive until this is called again with nullptr or another list. Quads are
// appended and not cleared between frames; world sprites, shards and world texts are recorded,
// canvases and the toast are not.
void RenderSystem::RecordWorldQuads(std::vector<DrawnQuad>* out) { mImpl->recorded = out; }

std::string RenderSystem::RendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(mImpl->renderer, &info);
    return info.name ? info.name : "unknown";
}

bool RenderSystem::IsSoftware() const { return mImpl->software; }

} // namespace engine
