// The debug component's restart key and level pass.
// SPDX-License-Identifier: MIT
#include "flow/GM.h"

#if defined(QUORBEL_DEV_LOGGING)

#include "engine/Engine.h"
#include "flow/GameManager.h"

// Restarts the current level when kReplayKey goes down and reports a win on request; both do
// nothing while there is no GameManager instance.
void GM::Update() {
    if (!engine::Engine::Current().GetInput().GetKeyDown(kReplayKey)) return;
    if (GameManager* game = GameManager::Instance()) game->ReplayThisLevel();
}

void GM::PassCurrentLevel() {
    if (GameManager* game = GameManager::Instance()) game->GameWin();
}

#endif
