// No window, no sound device, no clock: every frame is a fixed step, run as fast as possible.
#pragma once

#include "engine/IBackend.h"

namespace engine {

class HeadlessBackend : public IBackend {
public:
    explicit HeadlessBackend(double step = 1.0 / 60.0) : mStep(step) {}

    double NowSeconds() override { return mNow; }
    double FrameDelta(double) override {
        mNow += mStep; // simulated real time advances with the frames
        return mStep;
    }
    bool PollEvents(Input&) override { return true; }
    void Present(Engine&) override {}
    void Pace(double, int) override {}
    bool IsHeadless() const override { return true; }

    double Step() const { return mStep; }

private:
    double mStep;
    double mNow = 0.0;
};

} // namespace engine
