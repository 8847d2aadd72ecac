// A component that plays a video clip into a picture an image shows, stepped by frame time, and
// tells listeners when the clip starts and when it reaches its end.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoEvent.h"

namespace engine {

class TheoraDecoder;

// Timing: the clip's clock starts in the frame after Play and advances by the frame's delta in
// each Update, decoding the frames that are due; nothing reads a clock, so headless runs step it
// exactly. `started` is told in the first Update after Play; `finished` in the Update in which
// the clip's length of frame time has passed (with `loop`, at every loop point, and it plays on).
//
// A clip that cannot be read (missing, not a regular file, not a video) writes one error line
// to the platform log naming the file and the reason, and `finished` is told in the next Update
// (no `started`), so whoever waits for the end is never left waiting.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Names the clip by asset key; it is read at Play (or Prepare). Throws std::invalid_argument
    // for a malformed key. An empty key means no clip.
    void SetClip(std::string key);
    // A clip read already.
    void SetClip(std::shared_ptr<const VideoClip> clip);
    bool HasClip() const { return !mKey.empty(); }
    const std::string& ClipKey() const { return mKey; }
    // The clip's name ("splash"), known without reading it; empty with no clip.
    const std::string& ClipName() const { return mName; }
    // The clip's length in seconds once read; 0 before and for a clip that cannot be read.
    double ClipLength() const;
    // The clip once read, else nullptr.
    const VideoClip* Clip() const { return mClip.get(); }

    // The image that shows the picture: Play gives it the picture sprite and enables it.
    Ref<Image> targetImage;
    bool loop = false;

    // Reads the clip now if it is not read yet; false (with the error line) when it cannot be.
    bool Prepare();
    // Starts the clip from its first frame, cutting off what played before (without a
    // notification). Without a clip, or on a player not active and enabled, nothing happens.
    void Play();
    // Stops playing; the picture keeps the last frame shown and nobody is told.
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    // Seconds of the clip played so far.
    double PlayedSeconds() const { return mElapsed; }
    // The index of the frame the picture shows (Play shows frame 0); -1 before any.
    int FrameIndex() const { return mFrameIndex; }

    // The picture of the current frame (nullptr before the first Play of a readable clip).
    const std::shared_ptr<Sprite>& Picture() const { return mPicture; }

    VideoEvent started;
    VideoEvent finished;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ShowCurrentFrame();
    void ReachEnd();

    std::string mKey, mName;
    std::shared_ptr<const VideoClip> mClip;
    std::unique_ptr<TheoraDecoder> mDecoder;
    std::shared_ptr<Sprite> mPicture;
    double mElapsed = 0.0;
    int mFrameIndex = -1;
    std::uint64_t mPlayFrame = 0;
    bool mPlaying = false;
    bool mStartPending = false;
    bool mFailedEndPending = false;
};

} // namespace engine
