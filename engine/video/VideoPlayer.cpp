// The video player component: reads its clip, steps the decoder by frame time, shows the picture.
// SPDX-License-Identifier: MIT
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "engine/PlatformLog.h"
#include "engine/Time.h"
#include "engine/video/TheoraDecoder.h"

namespace engine {
namespace {
// Frame time is summed from 1/60 s steps; a clip of whole seconds must end on its frame.
constexpr double kTimeSlack = 1e-6;
} // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::string key) {
    if (!key.empty() && !AssetPaths::IsValidKey(key)) throw std::invalid_argument("video clip key \"" + key + "\" is not an asset key");
    Stop();
    mClip.reset();
    mName = key.empty() ? std::string() : VideoClip::NameOf(key);
    mKey = std::move(key);
}

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
    Stop();
    mKey = clip ? clip->Key() : std::string();
    mName = clip ? clip->Name() : std::string();
    mClip = std::move(clip);
}

double VideoPlayer::ClipLength() const { return mClip ? mClip->Length() : 0.0; }

bool VideoPlayer::Prepare() {
    if (mClip) return true;
    if (mKey.empty()) return false;
    try {
        mClip = VideoClip::Load(mKey);
        return true;
    } catch (const std::exception& e) {
        PlatformLog::Error(e.what());
        return false;
    }
}

void VideoPlayer::Play() {
    if (!HasClip() || !IsActiveAndEnabled()) return;
    Stop();
    mFrameIndex = -1;
    mPlayFrame = engine::Time::frameCount();
    if (!Prepare()) {
        mFailedEndPending = true;
        return;
    }
    try {
        mDecoder = std::make_unique<TheoraDecoder>(mClip->Bytes());
        if (!mDecoder->DecodeNext()) throw std::runtime_error("the video stream has no frames");
    } catch (const std::exception& e) {
        PlatformLog::Error("video \"" + mKey + "\": " + e.what());
        mDecoder.reset();
        mFailedEndPending = true;
        return;
    }
    ShowCurrentFrame();
    mElapsed = 0.0;
    mPlaying = true;
    mStartPending = true;
}

void VideoPlayer::Stop() {
    mPlaying = false;
    mStartPending = false;
    mFailedEndPending = false;
    mDecoder.reset();
    mElapsed = 0.0;
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::ShowCurrentFrame() {
    if (!mPicture || mPicture->PixelWidth() != mDecoder->Width() || mPicture->PixelHeight() != mDecoder->Height())
        mPicture = Sprite::FromPixels(PixelBuffer(mDecoder->Width(), mDecoder->Height()), 0.0f, "video:" + mName);
    mDecoder->ConvertTo(mPicture->EditPixels());
    mFrameIndex = mDecoder->FramesDecoded() - 1;
    if (Engine* engine = Engine::TryCurrent()) engine->RequestRedraw(); // a new picture
    if (Image* image = targetImage.Get()) {
        image->sprite = mPicture;
        image->SetEnabled(true);
    }
}

void VideoPlayer::Update() {
    if (mFailedEndPending) {
        mFailedEndPending = false;
        finished.Invoke(*this);
        return;
    }
    if (!mPlaying) return;
    if (mStartPending) {
        mStartPending = false;
        started.Invoke(*this);
        if (!mPlaying) return; // a listener stopped it
    }
    // The frame Play ran in has already passed: the clip's clock starts with the next one.
    if (engine::Time::frameCount() == mPlayFrame) return;

    mElapsed += engine::Time::deltaTime();
    const double length = mClip->Length();
    if (mElapsed + kTimeSlack >= length) {
        ReachEnd();
        return;
    }
    const int due = std::min(mClip->FrameCount(), static_cast<int>(std::floor(mElapsed * mClip->FrameRate() + kTimeSlack)) + 1);
    // An idle window sleeps until it is woken: wake it for the next picture, or the end.
    const auto nextPicture = static_cast<double>(std::max(due, mDecoder->FramesDecoded())) / mClip->FrameRate();
    if (Engine* engine = Engine::TryCurrent())
        engine->WakeIn(std::min(nextPicture, length) - mElapsed - kTimeSlack * 0.5);
    if (mDecoder->FramesDecoded() >= due) return;
    try {
        while (mDecoder->FramesDecoded() < due && mDecoder->DecodeNext()) {
        }
    } catch (const std::exception& e) {
        PlatformLog::Error("video \"" + mKey + "\": " + e.what());
        Stop();
        finished.Invoke(*this);
        return;
    }
    ShowCurrentFrame();
}

// The last frame stays on the picture. Looping starts over from the first frame, with the time
// past the end carried into the next round.
void VideoPlayer::ReachEnd() {
    if (!loop) {
        // A long frame may have jumped past the last frames: the picture ends on the last one.
        try {
            if (mDecoder->FramesDecoded() < mClip->FrameCount()) {
                while (mDecoder->DecodeNext()) {
                }
                ShowCurrentFrame();
            }
        } catch (const std::exception& e) {
            PlatformLog::Error("video \"" + mKey + "\": " + e.what());
        }
        mPlaying = false;
        mDecoder.reset();
        mElapsed = mClip->Length();
        finished.Invoke(*this);
        return;
    }
    const double carried = std::max(0.0, mElapsed - mClip->Length());
    mDecoder = std::make_unique<TheoraDecoder>(mClip->Bytes());
    mDecoder->DecodeNext();
    ShowCurrentFrame();
    mElapsed = carried;
    finished.Invoke(*this);
}

} // namespace engine
