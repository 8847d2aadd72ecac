// A video asset read from the assets folder: its name, length, picture size, frame rate and bytes.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class VideoClip {
public:
    // Reads the file of an asset key ("video/splash.ogv", a regular file) and its stream headers,
    // and counts its frames. Throws std::invalid_argument for a bad key and std::runtime_error
    // naming the key, the file and the reason when it cannot be read.
    static std::shared_ptr<const VideoClip> Load(std::string_view key);
    // A clip from bytes in memory (a tool checking what it wrote), named by key. Throws
    // std::runtime_error saying why when they are not a readable clip.
    static std::shared_ptr<const VideoClip> FromBytes(std::string key, std::string bytes);

    const std::string& Key() const { return mKey; }
    // The file name without its folder and extension ("splash").
    const std::string& Name() const { return mName; }
    // Seconds: the frame count over the frame rate.
    double Length() const { return mFrameCount / mFrameRate; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    double FrameRate() const { return mFrameRate; }
    int FrameCount() const { return mFrameCount; }
    // The file's bytes, for a decoder.
    const std::string& Bytes() const { return mBytes; }

    // The name a key gives its clip, known without reading the file.
    static std::string NameOf(std::string_view key);

private:
    VideoClip() = default;
    std::string mKey, mName, mBytes;
    int mWidth = 0, mHeight = 0, mFrameCount = 0;
    double mFrameRate = 1.0;
};

} // namespace engine
