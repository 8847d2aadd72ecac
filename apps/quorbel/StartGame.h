// How the game begins without --board: the first scene is loaded here.
#pragma once

namespace engine {
class Engine;
}

// Queues the game scene's load (it happens at the end of the next frame); the game manager
// starts the game before its first frame there. Between frames only.
void StartGame(engine::Engine& engine);
