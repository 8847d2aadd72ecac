// The inspector overlay: context, fonts, event feeding and drawing through the SDL backends.
// SPDX-License-Identifier: MIT
#include "engine/imgui/ImGuiOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include "engine/PlatformLog.h"
#include "engine/render/Fonts.h"

namespace engine {

// Runs the widget library on the window's SDL renderer: window events go in through HandleEvent,
// and Draw builds and renders one frame from the builder's widgets. Attach creates the library's
// context, font and two backends, and Detach takes them down again. Both switch mAttached, which
// the other calls check first, so events and frames outside that span do nothing.
ImGuiOverlay::ImGuiOverlay(Options options, Builder builder)
    : mOptions(std::move(options)), mBuilder(std::move(builder)) {}

ImGuiOverlay::~ImGuiOverlay() { Detach(); }

void ImGuiOverlay::Attach(SDL_Window* window, SDL_Renderer* renderer) {
    if (mAttached) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no layout file left in the working folder
    ImGui::StyleColorsDark();
    const std::string file = Fonts::FindFile(mOptions.fontFamily);
    if (!file.empty()) {
        ImFontGlyphRangesBuilder ranges;
        ranges.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        ranges.AddText(mOptions.extraGlyphs.c_str());
        static ImVector<ImWchar> built; // the atlas keeps a pointer to the ranges
        // BuildRanges appends and ends the list with a zero, so after an earlier Attach the old
        // zero would hide the new ranges.
        built.clear();
        ranges.BuildRanges(&built);
        if (io.Fonts->AddFontFromFileTTF(file.c_str(), mOptions.fontSize, nullptr, built.Data) == nullptr)
            PlatformLog::Warning("inspector: cannot load the font " + file);
    } else {
        // With no font added the atlas uses the library's built-in one, so attaching goes on.
        PlatformLog::Warning("inspector: no font of the family " + mOptions.fontFamily +
                             "; texts in other scripts show as boxes");
    }
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
    mAttached = true;
}

void ImGuiOverlay::Detach() {
    if (!mAttached) return;
    // Both backends keep their data in the context, so they must shut down before it is destroyed.
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    mAttached = false;
}

bool ImGuiOverlay::HandleEvent(const SDL_Event& event) {
    if (!mAttached) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    // The capture flags are worked out in NewFrame, so they describe the last frame drawn, not
    // this event.
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
    }
}

void ImGuiOverlay::Draw(SDL_Renderer* renderer) {
    if (!mAttached) return;
    // The backends go first: they supply the display size, time and input that ImGui::NewFrame
    // reads.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (mBuilder) mBuilder();
    ImGui::Render();
    SDL_RenderSetViewport(renderer, nullptr);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
