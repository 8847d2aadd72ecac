// Oscillators, envelopes and filters of the audio generator.
// SPDX-License-Identifier: MIT
#include "tools/audiogen/Synth.h"

#include <algorithm>
#include <cmath>

namespace audiogen {

namespace {

// Renders sound into mono float buffers at kSampleRate. The voices (Bell, Pad, Pluck, Glide) add
// their samples to what the buffer already holds, so they can be layered in any order. LowPass,
// Echo, Normalise and FadeEdges rework the whole buffer, so they affect only what was added before
// them. No function here grows the buffer: the caller sizes it first, and Put decides what happens
// to samples past its end.
constexpr double kTau = 6.283185307179586;

// With wrap a tail past the end lands at the start: in a buffer of 10, index 12 adds to sample 2.
// Without it the sample is dropped. A wrapped buffer must not be empty, as the modulo would divide
// by zero.
void Put(std::vector<float>& out, std::size_t i, float v, bool wrap) {
    if (wrap) out[i % out.size()] += v;
    else if (i < out.size()) out[i] += v;
}

} // namespace

// A xorshift step. A state of zero would stay zero for good, which is why the constructor turns
// seed 0 into 1.
float Noise::Next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return static_cast<float>(mState) / 2147483648.0f - 1.0f;
}

// Takes the raw state that Next leaves behind, so both draw from one sequence and a call to either
// shifts what the other returns. n must be above zero.
int Noise::Below(int n) {
    Next();
    return static_cast<int>(mState % static_cast<std::uint32_t>(n));
}

double Synth::MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void Synth::Bell(std::vector<float>& out, std::size_t start, double hz, double seconds, float gain, double ratio,
                 double index, bool wrap) {
    const auto n = static_cast<std::size_t>(seconds * kSampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A 4 ms rise avoids a click at the onset; the decay is scaled to the length, so the bell
        // is down to about 1% (e^-4.5) when the loop stops.
        const double env = std::min(1.0, t / 0.004) * std::exp(-t * 4.5 / seconds);
        // The modulation dies faster than the loudness (6 against 4.5), so the tail tends to a
        // plain sine.
        const double mod = index * std::exp(-t * 6.0 / seconds) * std::sin(kTau * hz * ratio * t);
        Put(out, start + i, static_cast<float>(gain * env * std::sin(kTau * hz * t + mod)), wrap);
    }
}

void Synth::Pad(std::vector<float>& out, std::size_t start, double hz, double seconds, float gain, double attack,
                double release, bool wrap) {
    const auto n = static_cast<std::size_t>((seconds + release) * kSampleRate);
    const double detune[3] = {1.0, 1.0035, 0.9965};
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = std::min(1.0, t / attack);
        // Multiplying into the attack, not replacing it, keeps the level continuous when the
        // release begins before the attack is complete.
        if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
        env = env * env * (3.0 - 2.0 * env); // smooth edges
        double v = 0.0;
        for (double d : detune) v += std::sin(kTau * hz * d * t) + 0.18 * std::sin(kTau * 2.0 * hz * d * t);
        Put(out, start + i, static_cast<float>(gain * env * v / 3.0), wrap);
    }
}

void Synth::Pluck(std::vector<float>& out, std::size_t start, double hz, double seconds, float gain, bool wrap) {
    const auto n = static_cast<std::size_t>(seconds * kSampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The exponential alone would stop at 5% (e^-3) with a click; the last factor takes it
        // down to zero.
        const double env = std::min(1.0, t / 0.01) * std::exp(-t * 3.0 / seconds) * (1.0 - static_cast<double>(i) / n);
        const double v = std::sin(kTau * hz * t) + 0.15 * std::sin(kTau * 3.0 * hz * t) * std::exp(-t * 8.0);
        Put(out, start + i, static_cast<float>(gain * env * v), wrap);
    }
}

void Synth::Glide(std::vector<float>& out, std::size_t start, double hz0, double hz1, double seconds, float gain,
                  double decay) {
    const auto n = static_cast<std::size_t>(seconds * kSampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Equal times give equal pitch ratios: 520 to 150 Hz passes about 279 Hz halfway. Both
        // ends must be above zero.
        const double hz = hz0 * std::pow(hz1 / hz0, t / seconds);
        // The phase is summed step by step because sin(kTau * hz * t) with a moving hz would bend
        // the pitch away from hz.
        phase += kTau * hz / kSampleRate;
        const double env = std::min(1.0, t / 0.003) * std::exp(-t * decay);
        Put(out, start + i, static_cast<float>(gain * env * std::sin(phase)), false);
    }
}

void Synth::LowPass(std::vector<float>& buf, double cutoffHz, bool circular) {
    const double a = 1.0 - std::exp(-kTau * cutoffHz / kSampleRate);
    double y = 0.0;
    const int passes = circular ? 2 : 1;
    // The input stays untouched until the end because a second pass reads it again. y carries over
    // between passes, so the second starts from the settled end of the loop and overwrites the
    // first's output.
    std::vector<float> result(buf.size());
    for (int p = 0; p < passes; ++p)
        for (std::size_t i = 0; i < buf.size(); ++i) {
            y += a * (buf[i] - y);
            result[i] = static_cast<float>(y);
        }
    buf = std::move(result);
}

void Synth::Echo(std::vector<float>& buf, double delaySeconds, float feedback, float mix, bool circular) {
    const auto d = static_cast<std::size_t>(delaySeconds * kSampleRate);
    // A delay under one sample or as long as the buffer leaves the sound as it is; zero would also
    // break the modulo below.
    if (d == 0 || d >= buf.size()) return;
    std::vector<float> line(d, 0.0f);
    std::vector<float> result(buf.size());
    const int passes = circular ? 3 : 1; // enough turns for the feedback to settle
    std::size_t pos = 0;
    for (int p = 0; p < passes; ++p)
        for (std::size_t i = 0; i < buf.size(); ++i) {
            const float delayed = line[pos];
            // The slot was written d samples ago and is read before being replaced. With mix and
            // feedback both 0.3 the repeats come at 0.3, then 0.09.
            line[pos] = buf[i] + delayed * feedback;
            pos = (pos + 1) % d;
            result[i] = buf[i] + mix * delayed;
        }
    buf = std::move(result);
}

void Synth::Normalise(std::vector<float>& buf, float peak) {
    float m = 0.0f;
    for (float v : buf) m = std::max(m, std::abs(v));
    // Silence and an empty buffer have no peak to divide by.
    if (m <= 0.0f) return;
    for (float& v : buf) v *= peak / m;
}

void Synth::FadeEdges(std::vector<float>& buf, double inSeconds, double outSeconds) {
    const auto in = std::min(buf.size(), static_cast<std::size_t>(inSeconds * kSampleRate));
    const auto out = std::min(buf.size(), static_cast<std::size_t>(outSeconds * kSampleRate));
    // The outermost samples become exactly zero. Fades longer than the buffer are cut to its
    // length, and where both overlap their factors multiply.
    for (std::size_t i = 0; i < in; ++i) buf[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / out;
}

} // namespace audiogen
