// Time accessors reading the running engine.
// SPDX-License-Identifier: MIT
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

// Forwards each call to whatever Engine::Current() returns at that moment; no value is cached
// here, so two reads can differ if the engine has moved on between them.
double Time::deltaTime() { return Engine::Current().DeltaTime(); }
double Time::time() { return Engine::Current().Time(); }
double Time::realtimeSinceStartup() { return Engine::Current().RealTime(); }
std::uint64_t Time::frameCount() { return Engine::Current().FrameCount(); }
int Time::targetFrameRate() { return Engine::Current().TargetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }

} // namespace engine
