// Encodes a mono buffer as an Ogg Vorbis file.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace audiogen {

class OggVorbisWriter {
public:
    // quality: Vorbis VBR quality, -0.1..1. The stream serial is fixed so runs are repeatable.
    // Throws std::runtime_error naming the file when it cannot be encoded or written.
    static void Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                      float quality, std::uint32_t serial);
};

} // namespace audiogen
