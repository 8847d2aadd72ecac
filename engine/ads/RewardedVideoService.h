// The local rewarded-video service: initialise with an app id, an app key and a listener; load
// and show a rewarded video for a placement; report loaded, load failed, play failed and closed.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ads/AdsSettings.h"
#include "engine/ads/RewardedVideoInitListener.h"

namespace engine {

class GameObject;
class VideoPlayer;

// Stands where an advertising kit would: a component stepped by frame time. Its behaviour
// (latency, fill, failures, the callback thread, the clip) comes from AdsSettings, read again at
// every Init, so a changed file takes effect at the next attempt. A file that cannot be used
// makes the attempt fail with the file's error, written once to the platform log.
//
// Showing covers the screen with the clip (looped) and a close button ("CloseBtn") that appears
// after closeButtonSeconds; pressing it ends the video, which counts as completion (closed).
//
// Callbacks run on the main thread, or with callbackThread "background" on a pool thread. A
// listener or handler removed (or the service destroyed) is never called afterwards: removal
// waits for a call on another thread to finish. The app key is never written anywhere.
class RewardedVideoService : public Component {
public:
    using PlacementHandler = std::function<void(const std::string& placementId)>;
    using MessageHandler = std::function<void(const std::string& placementId, const std::string& message)>;
    using HandlerId = std::uint64_t;

    static constexpr const char* kScreenName = "RewardedVideo";
    static constexpr const char* kCloseButtonName = "CloseBtn";

    RewardedVideoService();
    ~RewardedVideoService() override;

    // With the debug log on, each step is written to the platform log (the app key never).
    void SetDebugLog(bool enabled) { mDebugLog = enabled; }
    bool DebugLog() const { return mDebugLog; }

    // Starts an initialisation; the listener hears its outcome after the settings' initSeconds.
    // An empty app id or key fails it. The listener must be removed before it goes.
    void Init(std::string appId, std::string appKey, RewardedVideoInitListener* listener);
    void RemoveInitListener(RewardedVideoInitListener* listener);
    bool IsInitialised() const { return mInitialised; }

    // A load answers after the settings' loadSeconds: loaded, or load failed ("no fill", or not
    // initialised). A placement stays loaded until its video is closed.
    void LoadRewardedVideo(const std::string& placementId);
    bool IsLoaded(const std::string& placementId) const;
    // Shows the loaded video of the placement; play failed (and the video stays loaded) when
    // none is loaded, one is already showing, the clip cannot be read, or the settings say so.
    void ShowRewardedVideo(const std::string& placementId);
    bool IsShowing() const { return mScreen.Get() != nullptr; }
    // The close button's press (also what a script or test taps).
    void CloseVideo();

    HandlerId AddAdLoadHandler(PlacementHandler handler);
    HandlerId AddAdLoadFailHandler(MessageHandler handler);
    HandlerId AddAdVideoPlayFailHandler(MessageHandler handler);
    HandlerId AddAdVideoClosedHandler(PlacementHandler handler);
    void RemoveHandler(HandlerId id);

    // The settings of the last Init (defaults before).
    const AdsSettings& Settings() const { return mSettings; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Which calls may still be made; shared with calls queued on other threads.
    struct Gate {
        std::recursive_mutex mutex;
        bool open = true;
        std::vector<RewardedVideoInitListener*> initListeners;
        std::vector<HandlerId> handlers;
    };
    struct PendingInit {
        double remaining;
        RewardedVideoInitListener* listener;
        bool succeeds;
        std::string message;
    };
    struct PendingLoad {
        double remaining;
        std::string placementId;
    };
    template <class Handler>
    struct Entry {
        HandlerId id;
        Handler handler;
    };

    // Runs call on the callback thread, if the gate still admits what admitted() checks then.
    void Deliver(std::function<bool(const Gate&)> admitted, std::function<void()> call);
    void AnswerInit(const PendingInit& init);
    void AnswerLoad(const std::string& placementId);
    void RaiseLoaded(const std::string& placementId);
    void RaiseLoadFailed(const std::string& placementId, const std::string& message);
    void RaisePlayFailed(const std::string& placementId, const std::string& message);
    void RaiseClosed(const std::string& placementId);
    void Log(const std::string& line) const;
    HandlerId Register();
    static bool Takes(int failures, int attempt) { return failures < 0 || attempt <= failures; }

    std::shared_ptr<Gate> mGate = std::make_shared<Gate>();
    AdsSettings mSettings;
    std::string mAppId;
    std::string mLastSettingsError;
    bool mDebugLog = false;
    bool mInitialised = false;
    int mInitAttempts = 0;
    int mPlayAttempts = 0;
    std::mt19937 mFill;
    std::vector<PendingInit> mInits;
    std::vector<PendingLoad> mLoads;
    std::map<std::string, bool> mLoaded;
    HandlerId mNextHandler = 0;
    std::vector<Entry<PlacementHandler>> mLoadHandlers, mClosedHandlers;
    std::vector<Entry<MessageHandler>> mLoadFailHandlers, mPlayFailHandlers;

    Ref<GameObject> mScreen;
    Ref<GameObject> mCloseButton;
    std::string mShowingPlacement;
    double mShownSeconds = 0.0;
};

} // namespace engine
