// The seam below the engine: the clock, platform events and drawing of one frame.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

class Engine;
class Input;

class IBackend {
public:
    virtual ~IBackend() = default;

    // Called once when the engine starts and when it shuts down.
    virtual void Start(Engine&) {}
    virtual void Shutdown(Engine&) {}
    // Seconds of real time since start. The only clock the game reads.
    virtual double NowSeconds() = 0;
    // The time step of the coming frame, given the real time that passed.
    virtual double FrameDelta(double realDelta) = 0;
    // Moves platform events into the input queue; false when the user asked to quit.
    virtual bool PollEvents(Input& input) = 0;
    // Draws the frame (the headless backend draws only when a screenshot is asked for).
    virtual void Present(Engine& engine) = 0;
    // Waits out the rest of a frame to hold the target frame rate, longer when the frame
    // changed nothing (see Engine::IdleWaitSeconds); headless never waits.
    virtual void Pace(Engine& engine, double frameStartSeconds, int targetFrameRate) = 0;
    virtual bool IsHeadless() const = 0;
    // Runs frames until the engine is asked to quit. A platform that owns the frame loop (the
    // browser calls back once per display frame) takes it over here and never returns.
    virtual void RunLoop(Engine& engine);
    // Whether an asset's file is still on its way: the browser fetches the files the first
    // screens do not need (later chapters' music, the rewarded video) once the game runs. Such
    // a file is not missing, only not readable yet; who needs it waits. Elsewhere every file is
    // there from the start.
    virtual bool IsFileArriving(const std::string& /*assetKey*/) const { return false; }
    // The system clipboard's text (a board code the player shares or pastes). Here it is kept
    // in memory: the headless backend and test backends have no system to hand it to.
    virtual void SetClipboardText(const std::string& text) { mClipboard = text; }
    virtual std::string ClipboardText() { return mClipboard; }

protected:
    std::string mClipboard;
};

} // namespace engine
