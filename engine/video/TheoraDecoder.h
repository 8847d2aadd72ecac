// Decodes the Theora stream of an Ogg file held in memory, frame by frame, into RGBA pictures.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace engine {

class TheoraDecoder {
public:
    // Copies the bytes and reads the stream headers. Throws std::runtime_error saying why when the bytes hold no
    // readable Theora stream (not Ogg, no Theora stream, headers cut off or broken). Other
    // streams of the file (a sound track) are skipped.
    explicit TheoraDecoder(const std::string& bytes);
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    // The displayed picture: the coded frame (a multiple of 16 each way) cropped to its region.
    int Width() const;
    int Height() const;
    double FrameRate() const;

    // Decodes the next frame; false at the end of the stream. Throws std::runtime_error on a
    // packet the codec rejects.
    bool DecodeNext();
    // The frames decoded so far (a dropped frame, which repeats the one before, counts too).
    int FramesDecoded() const;
    // The last decoded frame as RGBA, opaque; out is resized when its size differs. Black before
    // the first frame.
    void ConvertTo(PixelBuffer& out) const;

    // Reads the headers and counts the frames (one packet each) without decoding them.
    struct Info {
        int width = 0, height = 0;
        double frameRate = 0.0;
        int frameCount = 0;
    };
    static Info Probe(const std::string& bytes);

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
