// Splash clip decoding: one frame decoded, and decoded and converted to RGBA, per iteration.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/PixelBuffer.h"
#include "engine/video/TheoraDecoder.h"
#include "engine/video/VideoClip.h"

using namespace engine;

namespace {

void DecodeFrames(benchmark::State& state, bool convert) {
    auto clip = VideoClip::Load("video/splash.ogv");
    auto decoder = std::make_unique<TheoraDecoder>(clip->Bytes());
    PixelBuffer picture;
    for (auto _ : state) {
        if (!decoder->DecodeNext()) { // start over at the end, outside the timing
            state.PauseTiming();
            decoder = std::make_unique<TheoraDecoder>(clip->Bytes());
            decoder->DecodeNext();
            state.ResumeTiming();
        }
        if (convert) decoder->ConvertTo(picture);
        benchmark::DoNotOptimize(picture.rgba.data());
    }
    state.counters["pixels"] = clip->Width() * clip->Height();
}

void BM_SplashDecodeFrame(benchmark::State& state) { DecodeFrames(state, false); }
void BM_SplashDecodeAndConvertFrame(benchmark::State& state) { DecodeFrames(state, true); }
BENCHMARK(BM_SplashDecodeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplashDecodeAndConvertFrame)->Unit(benchmark::kMicrosecond);

} // namespace
