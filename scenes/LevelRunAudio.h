// Plays a level run's sound requests on the audio manager for as long as the run lives.
// SPDX-License-Identifier: MIT
#pragma once

#include "core/HookList.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class LevelRunManager;

// Sits on the run's own object, so it goes when the run goes. The audio manager is looked up
// at each request: a run without one (or after it is gone) sounds nothing.
class LevelRunAudio : public engine::Component {
public:
    // Adds the component to the run's object and listens to the run's sound hook.
    static LevelRunAudio& Attach(LevelRunManager& rRun);

protected:
    // Stops listening, if the run is still there.
    void OnDestroy() override;

private:
    engine::Ref<LevelRunManager> mRun;
    Tovrin::Core::HookToken mToken;
};
