// Video asset loading: the file through the asset paths, the stream facts through the decoder.
// SPDX-License-Identifier: MIT
#include "engine/video/VideoClip.h"

#include <filesystem>
#include <stdexcept>

#include "engine/AssetPaths.h"
#include "engine/Files.h"
#include "engine/video/TheoraDecoder.h"

namespace engine {

// Only the last extension goes: "video/splash.ogv" gives "splash", "video/a.b.ogv" gives "a.b".
std::string VideoClip::NameOf(std::string_view key) {
    return std::filesystem::path(std::string(key)).stem().string();
}

std::shared_ptr<const VideoClip> VideoClip::Load(std::string_view key) {
    // Resolved outside the try blocks, so an exception for a bad key keeps its own type instead of
    // becoming a runtime_error.
    const std::filesystem::path file = AssetPaths::Resolve(key);
    const std::string where = "video \"" + std::string(key) + "\" (" + file.string() + "): ";
    std::error_code ec;
    // With an error_code, status reports failure in its result instead of throwing, so both checks
    // below can word the reason themselves.
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) throw std::runtime_error(where + "no such file");
    if (!std::filesystem::is_regular_file(status)) throw std::runtime_error(where + "not a regular file");
    std::string bytes;
    try {
        bytes = Files::ReadAllText(file);
    } catch (const std::exception& e) {
        throw std::runtime_error(where + e.what());
    }
    try {
        return FromBytes(std::string(key), std::move(bytes));
    } catch (const std::exception& e) {
        throw std::runtime_error(where + e.what());
    }
}

std::shared_ptr<const VideoClip> VideoClip::FromBytes(std::string key, std::string bytes) {
    // Probed first: bytes that are not a readable clip throw here, before any clip exists.
    const TheoraDecoder::Info info = TheoraDecoder::Probe(bytes);
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<VideoClip> clip(new VideoClip());
    // Must come before the next line, which moves key away.
    clip->mName = NameOf(key);
    clip->mKey = std::move(key);
    clip->mBytes = std::move(bytes);
    clip->mWidth = info.width;
    clip->mHeight = info.height;
    clip->mFrameRate = info.frameRate;
    clip->mFrameCount = info.frameCount;
    return clip;
}

} // namespace engine
