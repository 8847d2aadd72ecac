// An inspector overlay drawn with the immediate-mode GUI library on the window's renderer: it
// feeds the library the window's events and calls a builder for the widgets each frame.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "engine/sdl/IOverlay.h"

namespace engine {

class ImGuiOverlay : public IOverlay {
public:
    struct Options {
        // Font family (fontconfig name) and pixel size; the family must cover the texts shown.
        std::string fontFamily = "WenQuanYi Micro Hei";
        float fontSize = 16.0f;
        // Characters beyond the common ranges that the widgets show (labels in other scripts).
        std::string extraGlyphs;
    };
    using Builder = std::function<void()>;
    using QuitQuestion = std::function<bool()>;

    ImGuiOverlay(Options options, Builder builder);
    ~ImGuiOverlay() override;
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // Asked when the window is closed; without one the window closes.
    void SetQuitQuestion(QuitQuestion question) { mQuitQuestion = std::move(question); }

    void Attach(SDL_Window* window, SDL_Renderer* renderer) override;
    void Detach() override;
    // Pointer events go to the widgets when the pointer is over one, keys while a text field
    // has the focus; the rest reaches the game.
    bool HandleEvent(const SDL_Event& event) override;
    void Draw(SDL_Renderer* renderer) override;
    bool AllowQuit() override { return mQuitQuestion ? mQuitQuestion() : true; }

private:
    Options mOptions;
    Builder mBuilder;
    QuitQuestion mQuitQuestion;
    bool mAttached = false;
};

} // namespace engine
