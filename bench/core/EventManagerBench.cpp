// Cost of raising an event on the bus, and the heap allocations it makes per raise
// (counter allocs_per_iter; expected 0 once the argument pool holds a unit).
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "core/EventManager.h"

namespace {

// Replaces the program's global operator new and delete so that allocations made through them
// raise one shared counter, then benchmarks raising events on the bus. Benchmarks with listeners
// bind them first, then hand the raise to TimeRaises, which reads the counter on both sides of the
// timed loop and reports the difference per iteration. They unbind at the end, because the bus is
// shared between benchmarks. The last benchmark allocates on purpose, to check the counter itself.
std::atomic<std::uint64_t> gAllocations{0};

void* CountedAlloc(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through the
    // counter.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory and throw, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc is given a multiple of the alignment: 100 bytes at alignment 64 become 163 /
    // 64 * 64 = 128. A size of 0 stays 0 here, so the call below asks for one whole alignment unit
    // instead.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded != 0 ? rounded : alignment)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
// free releases memory from both malloc and aligned_alloc, so the plain, sized and aligned forms
// can all share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using Tovrin::Core::EventArg;
using Tovrin::Core::EventManager;
using Tovrin::Core::Listener;

struct Cell {
    int id = 3;
};
enum class Behaviour { Idle, CanArrive };
struct Sprite {};

// A listener of the kind the game binds: a component's handler reading its arguments.
struct Receiver {
    std::int64_t sum = 0;
    void OnPress(const EventArg& rEventArg) {
        // The types read here match what the benchmark passes to Trigger, a Cell* and a Behaviour.
        // Each call adds 3 + 1 = 4 with the default cell and CanArrive.
        sum += rEventArg.Get<Cell*>(0)->id + static_cast<int>(rEventArg.Get<Behaviour>(1));
    }
    void OnLevelName(const EventArg& rEventArg) {
        // For "3-12" and a sprite this adds 4 + 1 = 5.
        sum += static_cast<std::int64_t>(rEventArg.Get<std::string_view>(0).size()) +
               (rEventArg.Get<const Sprite*>(1) != nullptr ? 1 : 0);
    }
};

// Runs raise() once to warm up, then times it, reporting the heap allocations per iteration.
template <class Raise>
void TimeRaises(benchmark::State& state, Raise raise) {
    // This raise comes before the first counter reading, so allocations made only once are not
    // charged to the loop.
    raise();
    const std::uint64_t before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        raise();
    }
    const std::uint64_t after = gAllocations.load(std::memory_order_relaxed);
    // The division is done here, after the loop, so the counter carries no averaging flag; adding
    // one would divide twice.
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
}

void BM_EventTriggerTwoArgsThreeListeners(benchmark::State& state) {
    constexpr std::int64_t kCode = 100001;
    EventManager& bus = EventManager::Instance();
    Receiver receivers[3];
    for (Receiver& r : receivers) {
        bus.Binding(kCode, Listener(&r, &Receiver::OnPress));
    }
    Cell cell;
    TimeRaises(state, [&] { bus.Trigger(kCode, &cell, Behaviour::CanArrive); });
    benchmark::DoNotOptimize(receivers[0].sum);
    // The receivers live on this stack frame, so they are unbound before it ends; otherwise the
    // bus could call into dead objects.
    for (Receiver& r : receivers) {
        bus.Unbinding(kCode, Listener(&r, &Receiver::OnPress));
    }
}
BENCHMARK(BM_EventTriggerTwoArgsThreeListeners);

// A short label (within the string's inline buffer) and a sprite, as the level-name event.
void BM_EventTriggerLabelAndSprite(benchmark::State& state) {
    constexpr std::int64_t kCode = 400001;
    EventManager& bus = EventManager::Instance();
    Receiver receiver;
    bus.Binding(kCode, Listener(&receiver, &Receiver::OnLevelName));
    const Sprite icon;
    const std::string label = "3-12";
    TimeRaises(state, [&] { bus.Trigger(kCode, label, &icon); });
    benchmark::DoNotOptimize(receiver.sum);
    bus.Unbinding(kCode, Listener(&receiver, &Receiver::OnLevelName));
}
BENCHMARK(BM_EventTriggerLabelAndSprite);

// Raising a number nobody bound.
void BM_EventTriggerUnbound(benchmark::State& state) {
    EventManager& bus = EventManager::Instance();
    TimeRaises(state, [&] { bus.Trigger(999'999, true); });
}
BENCHMARK(BM_EventTriggerUnbound);

// Proves the counter sees allocations: one per iteration.
void BM_AllocationCounterSelfCheck(benchmark::State& state) {
    TimeRaises(state, [] {
        // A hundred characters do not fit the inline buffer of the usual string implementations,
        // so each pass goes to the heap.
        std::string text(100, 'x');
        benchmark::DoNotOptimize(text.data());
    });
}
BENCHMARK(BM_AllocationCounterSelfCheck);

} // namespace
