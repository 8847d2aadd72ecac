// Encodes RGBA frames as a Theora stream in an Ogg file, repeatably: fixed quality, a fixed
// stream serial and no comments, so the same frames give the same bytes.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace splashgen {

class TheoraOggWriter {
public:
    // quality: 0..63. The coded frame is the picture rounded up to multiples of 16, with the
    // picture centred in it. Throws std::runtime_error when the codec refuses the settings.
    TheoraOggWriter(int width, int height, int framesPerSecond, int quality, std::uint32_t serial);
    ~TheoraOggWriter();
    TheoraOggWriter(const TheoraOggWriter&) = delete;
    TheoraOggWriter& operator=(const TheoraOggWriter&) = delete;

    // Frames must have the picture's size. The last one is held back until Finish, which marks
    // the end of the stream on it.
    void AddFrame(const engine::PixelBuffer& frame);
    // The whole file. At least one frame must have been added.
    std::string Finish();

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

} // namespace splashgen
