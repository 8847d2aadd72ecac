// Frame-loop costs: many idle components, many routines waiting on game time.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

using namespace engine;

namespace {

// Times one Engine::Step() under four loads: ten thousand components with an empty Update, as many
// with none, ten thousand waiting routines, and an empty engine. The loaded benchmarks take one
// step before timing, so first-frame work stays out of the result.
class Idle : public Component {
protected:
    void Update() override {}
};

void BM_FrameWith10000IdleComponents(benchmark::State& state) {
    Engine engine;
    // 100 groups of 100 children give the 10000 reported below; that number is written by hand, so
    // change both together.
    for (int i = 0; i < 100; ++i) {
        auto* parent = GameObject::Create("group");
        for (int k = 0; k < 100; ++k) GameObject::Create("idle", parent)->AddComponent<Idle>();
    }
    engine.Step(); // Start them all
    for (auto _ : state) engine.Step();
    state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameWith10000IdleComponents);

// A billion seconds is over 31 years of game time, so no routine finishes and the load stays
// constant.
Routine WaitLong() { co_await WaitForSeconds{1.0e9}; }

// Components with no per-frame code at all (most of a scene: markers, renderers' owners).
class Plain : public Component {};

void BM_FrameWith10000PlainComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 100; ++i) {
        auto* parent = GameObject::Create("group");
        for (int k = 0; k < 100; ++k) GameObject::Create("plain", parent)->AddComponent<Plain>();
    }
    engine.Step();
    for (auto _ : state) engine.Step();
    state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameWith10000PlainComponents);

void BM_FrameWith10000RoutinesWaitingOnSeconds(benchmark::State& state) {
    Engine engine;
    auto* host = GameObject::Create("host")->AddComponent<Idle>();
    for (int i = 0; i < 10000; ++i) host->StartCoroutine(WaitLong());
    // This untimed step keeps the routines' first frame out of the measurement.
    engine.Step();
    for (auto _ : state) engine.Step();
    state.counters["routines"] = 10000;
}
BENCHMARK(BM_FrameWith10000RoutinesWaitingOnSeconds);

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame);

} // namespace
