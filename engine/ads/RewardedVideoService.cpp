// The local rewarded-video service: timed answers, seeded fill, the full-screen video and its
// close button.
// SPDX-License-Identifier: MIT
#include "engine/ads/RewardedVideoService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/ThreadPool.h"
#include "engine/Time.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLabel.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoScreen.h"

namespace engine {

namespace {

// Runs rewarded videos locally by counting time. Init and LoadRewardedVideo only queue an entry
// with its remaining seconds; Update counts entries down, takes out the due ones and passes them
// to AnswerInit and AnswerLoad. ShowRewardedVideo acts at once, and CloseVideo ends the video and
// uses up the load. Outcomes reach listeners and handlers through Deliver, which holds the gate's
// mutex during the call and checks registration just before it. Jobs share ownership of the gate,
// so one queued on the pool can outlast the service and still find the gate closed.
template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

constexpr float kCloseMargin = 32.0f;

// The safe area's insets at the screen's right and top edges, in design pixels of this scale.
Vec2 TopRightInset(float scale) {
    // On a screen 2400 pixels wide with a safe area ending at 2300 and a scale of 2, the right
    // inset is 100 / 2 = 50 design pixels. A safe area reaching past the screen gives 0, not a
    // negative inset that would push the button outwards.
    const Rect safe = Screen::SafeArea();
    const float s = scale > 0.0f ? scale : 1.0f;
    return {std::max(0.0f, static_cast<float>(Screen::Width()) - safe.XMax()) / s,
            std::max(0.0f, static_cast<float>(Screen::Height()) - safe.YMax()) / s};
}

// The close button in the screen's top-right corner, hidden until it may be pressed; a finger's
// size on a touch screen (the canvas keeps 120 design pixels one).
GameObject* MakeCloseButton(GameObject* screen) {
    GameObject* button = GameObject::Create(RewardedVideoService::kCloseButtonName, screen);
    auto* rect = button->AddComponent<RectTransform>();
    // Anchors and pivot all sit at the top-right corner, so negative positions move the button
    // inwards. Update relies on this when it adds the insets.
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->pivot = {1.0f, 1.0f};
    rect->anchoredPosition = {-kCloseMargin, -kCloseMargin};
    rect->sizeDelta = {Canvas::kDefaultSmallestTarget, Canvas::kDefaultSmallestTarget};
    button->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 0.75f);
    button->AddComponent<Button>();
    GameObject* cross = GameObject::Create("Label", button);
    cross->AddComponent<RectTransform>()->StretchToParent();
    auto* label = cross->AddComponent<TextLabel>();
    label->SetText("×");
    label->fontSize = 72.0f;
    label->color = Color::White();
    button->SetActive(false);
    return button;
}

} // namespace

RewardedVideoService::RewardedVideoService() = default;

RewardedVideoService::~RewardedVideoService() {
    // Closes the gate even when OnDestroy did not run. Taking the lock first waits for a call in
    // progress on another thread.
    std::lock_guard lock(mGate->mutex);
    mGate->open = false;
}

void RewardedVideoService::OnDestroy() {
    // Waits for a call under way on another thread; none starts afterwards.
    std::lock_guard lock(mGate->mutex);
    mGate->open = false;
    if (GameObject* screen = mScreen.Get()) Object::Destroy(screen);
}

void RewardedVideoService::Log(const std::string& line) const {
    if (mDebugLog) PlatformLog::Info("rewarded video: " + line);
}

void RewardedVideoService::Init(std::string appId, std::string appKey, RewardedVideoInitListener* listener) {
    PendingInit init{0.0, listener, true, {}};
    try {
        // When Load throws, the assignment is not reached, so the previous settings stay in force,
        // including the callback thread the failure is reported on.
        mSettings = AdsSettings::Load();
        // Forgetting the last error after a good load lets the same fault be logged again if it
        // returns later.
        mLastSettingsError.clear();
    } catch (const std::exception& e) {
        // Written once, not at every retry of the same broken file.
        if (mLastSettingsError != e.what()) PlatformLog::Error(std::string("rewarded video: ") + e.what());
        mLastSettingsError = e.what();
        init.succeeds = false;
        init.message = e.what();
    }
    // Each Init restarts the fill sequence, so the draws after it do not depend on loads answered
    // before it.
    mFill.seed(mSettings.seed);
    init.remaining = init.succeeds ? mSettings.initSeconds : 0.0; // a file's fault is known at once
    // Each check runs only while the attempt still succeeds, so the first cause found keeps its
    // message.
    if (init.succeeds && (appId.empty() || appKey.empty())) {
        init.succeeds = false;
        init.message = "an app id and an app key are needed";
    }
    // The short circuit counts only attempts that passed the checks above. With initFailures at 2,
    // counted attempts 1 and 2 are refused and the third succeeds; a negative value refuses each
    // one.
    if (init.succeeds && Takes(mSettings.initFailures, ++mInitAttempts)) {
        init.succeeds = false;
        init.message = "initialisation refused (initFailures in " + std::string(AdsSettings::kFileName) + ")";
    }
    mAppId = std::move(appId);
    appKey.clear(); // nothing here needs it past the check
    if (listener != nullptr) {
        std::lock_guard lock(mGate->mutex);
        // The list only says who may be called. The call itself comes from the pending entry, so
        // two Inits with one listener give two answers although it is listed once.
        if (!Contains(mGate->initListeners, listener)) mGate->initListeners.push_back(listener);
    }
    Log("initialising app " + mAppId);
    // Even an attempt already known to have failed is queued, so the listener is called from a
    // later Update and not from inside Init.
    mInits.push_back(std::move(init));
}

void RewardedVideoService::RemoveInitListener(RewardedVideoInitListener* listener) {
    std::lock_guard lock(mGate->mutex);
    // A pending initialisation stays queued and still sets mInitialised when it is due; only the
    // call to this listener is dropped.
    std::erase(mGate->initListeners, listener);
}

void RewardedVideoService::LoadRewardedVideo(const std::string& placementId) {
    Log("loading placement " + placementId);
    // The delay is fixed now, but whether the service is initialised is checked when the load is
    // answered, so a load may be requested while an Init is still pending.
    mLoads.push_back({mSettings.loadSeconds, placementId});
}

bool RewardedVideoService::IsLoaded(const std::string& placementId) const {
    // Uses find because operator[] would insert an entry. A closed placement keeps an entry
    // holding false, hence the check of the value too.
    auto it = mLoaded.find(placementId);
    return it != mLoaded.end() && it->second;
}

void RewardedVideoService::ShowRewardedVideo(const std::string& placementId) {
    if (!IsLoaded(placementId)) return RaisePlayFailed(placementId, "no video is loaded for placement " + placementId);
    if (IsShowing()) return RaisePlayFailed(placementId, "a video is showing already");
    // Counted only once a loaded video could really start: with playFailures at 1, the first such
    // attempt fails and the second goes on to the clip.
    if (Takes(mSettings.playFailures, ++mPlayAttempts))
        return RaisePlayFailed(placementId, "the video could not be played (playFailures in " +
                                                std::string(AdsSettings::kFileName) + ")");
    VideoPlayer* player = VideoScreen::Create(kScreenName);
    GameObject* screen = &player->gameObject();
    try {
        player->SetClip(mSettings.clip);
    } catch (const std::exception& e) {
        Object::Destroy(screen);
        return RaisePlayFailed(placementId, e.what());
    }
    // On failure the new screen is destroyed before the report. mScreen is still unset and mLoaded
    // untouched, so a handler sees nothing showing and the placement still loaded.
    if (!player->Prepare()) {
        Object::Destroy(screen);
        return RaisePlayFailed(placementId, "the clip " + mSettings.clip + " cannot be played");
    }
    player->loop = true;
    mScreen = screen;
    mCloseButton = MakeCloseButton(screen);
    // The listener captures this, so the button must not be pressed after the service has gone;
    // OnDestroy destroys the screen that holds it.
    if (auto* button = mCloseButton->GetComponent<Button>()) button->onClick.AddListener([this] { CloseVideo(); });
    mShowingPlacement = placementId;
    mShownSeconds = 0.0;
    player->Play();
    Log("showing placement " + placementId);
}

void RewardedVideoService::CloseVideo() {
    GameObject* screen = mScreen.Get();
    // With nothing showing this returns early, so a repeated press or call does not report the
    // same video closed twice.
    if (screen == nullptr) return;
    Object::Destroy(screen);
    mScreen.Reset();
    mCloseButton.Reset();
    // The showing state is cleared and the name kept in a local before handlers run, so a closed
    // handler can load or show again without its new state being overwritten.
    const std::string placementId = std::exchange(mShowingPlacement, {});
    // Closing uses up the load: the placement must be loaded again before its next showing.
    mLoaded[placementId] = false;
    Log("closed placement " + placementId);
    RaiseClosed(placementId);
}

void RewardedVideoService::Update() {
    const double dt = Time::deltaTime();
    if (mScreen.Get() != nullptr) {
        mShownSeconds += dt;
        GameObject* button = mCloseButton.Get();
        if (button != nullptr && !button->ActiveSelf() && mShownSeconds >= mSettings.closeButtonSeconds)
            button->SetActive(true);
        // Clear of a notch or bar in that corner, as the safe area is now (the video's screen
        // covers the whole screen, beside the game's views).
        if (auto* rect = button ? button->GetComponent<RectTransform>() : nullptr; rect && rect->GetCanvas()) {
            const Vec2 inset = TopRightInset(rect->GetCanvas()->ScaleFactor());
            // With an inset of 50 by 0 the position becomes -82, -32.
            rect->anchoredPosition = {-kCloseMargin - inset.x, -kCloseMargin - inset.y};
        }
    }
    // Answers are taken out first: a callback may start a new attempt.
    std::vector<PendingInit> inits;
    for (auto it = mInits.begin(); it != mInits.end();) {
        // An entry with 0.02 seconds left stays after a 0.016 step with 0.004, and is answered in
        // the next such step at -0.012.
        it->remaining -= dt;
        if (it->remaining <= 0.0) {
            inits.push_back(std::move(*it));
            it = mInits.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::string> loads;
    // The browser fetches the clip after start-up: a load is not done before its file is.
    Engine* current = Engine::TryCurrent();
    // Without a current engine the clip counts as present, so loads then depend on their delay
    // alone.
    const bool clipArriving = current != nullptr && current->Backend().IsFileArriving(mSettings.clip);
    for (auto it = mLoads.begin(); it != mLoads.end();) {
        it->remaining -= dt;
        // While the file is arriving the remaining time simply runs below zero, so the load is
        // answered in the first Update that finds the file there.
        if (it->remaining <= 0.0 && !clipArriving) {
            loads.push_back(std::move(it->placementId));
            it = mLoads.erase(it);
        } else {
            ++it;
        }
    }
    // Initialisations go first, so a load due in the same frame already sees their result in
    // mInitialised.
    for (const auto& init : inits) AnswerInit(init);
    for (const auto& placementId : loads) AnswerLoad(placementId);
    // An idle window sleeps until its next event: it must wake for the next answer and for the
    // close button.
    Engine& engine = Engine::Current();
    for (const PendingInit& init : mInits) engine.WakeIn(init.remaining);
    for (const PendingLoad& load : mLoads) engine.WakeIn(load.remaining);
    // The screen is looked up again because the callbacks above may have closed the video or shown
    // another.
    if (mScreen.Get() != nullptr && mShownSeconds < mSettings.closeButtonSeconds)
        engine.WakeIn(mSettings.closeButtonSeconds - mShownSeconds);
}

void RewardedVideoService::AnswerInit(const PendingInit& init) {
    // Set before the listener is told, so it can query the service. A failed later attempt also
    // turns an earlier success back to false.
    mInitialised = init.succeeds;
    Log(init.succeeds ? "initialised" : "initialisation failed: " + init.message);
    RewardedVideoInitListener* listener = init.listener;
    if (listener == nullptr) return;
    // Compares the pointer only; the listener is not dereferenced unless it is still listed.
    auto admitted = [listener](const Gate& gate) { return Contains(gate.initListeners, listener); };
    if (init.succeeds) {
        Deliver(admitted, [listener] { listener->OnInitSuccess(); });
    } else {
        // The message is copied because init lives only until Update returns, while a pool job may
        // run later.
        Deliver(admitted, [listener, message = init.message] { listener->OnInitFailed(message); });
    }
}

void RewardedVideoService::AnswerLoad(const std::string& placementId) {
    if (!mInitialised) return RaiseLoadFailed(placementId, "the service is not initialised");
    // A placement already loaded is reported loaded again without using up a draw.
    if (!IsLoaded(placementId)) {
        // One draw per answered load, so a seed gives the same fills in every run.
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        // Draws run from 0 up to but not including 1, so a rate of 1 fills each time and 0 never
        // does; at 0.7 a draw of 0.69 fills and 0.7 does not.
        const bool filled = draw(mFill) < mSettings.fillRate;
        if (!filled) return RaiseLoadFailed(placementId, "no fill");
        mLoaded[placementId] = true;
    }
    RaiseLoaded(placementId);
}

void RewardedVideoService::RaiseLoaded(const std::string& placementId) {
    Log("loaded placement " + placementId);
    const auto handlers = mLoadHandlers; // a handler may add or remove handlers
    // Walks the copy, but each id is checked again at its call: a handler removed by an earlier
    // one is skipped, and one added meanwhile waits for the next event.
    for (const auto& e : handlers)
        Deliver([id = e.id](const Gate& g) { return Contains(g.handlers, id); },
                [h = e.handler, placementId] { h(placementId); });
}

void RewardedVideoService::RaiseLoadFailed(const std::string& placementId, const std::string& message) {
    Log("load failed for placement " + placementId + ": " + message);
    const auto handlers = mLoadFailHandlers; // a handler may add or remove handlers
    for (const auto& e : handlers)
        Deliver([id = e.id](const Gate& g) { return Contains(g.handlers, id); },
                [h = e.handler, placementId, message] { h(placementId, message); });
}

void RewardedVideoService::RaisePlayFailed(const std::string& placementId, const std::string& message) {
    Log("play failed for placement " + placementId + ": " + message);
    const auto handlers = mPlayFailHandlers; // a handler may add or remove handlers
    for (const auto& e : handlers)
        Deliver([id = e.id](const Gate& g) { return Contains(g.handlers, id); },
                [h = e.handler, placementId, message] { h(placementId, message); });
}

void RewardedVideoService::RaiseClosed(const std::string& placementId) {
    const auto handlers = mClosedHandlers; // a handler may add or remove handlers
    for (const auto& e : handlers)
        Deliver([id = e.id](const Gate& g) { return Contains(g.handlers, id); },
                [h = e.handler, placementId] { h(placementId); });
}

void RewardedVideoService::Deliver(std::function<bool(const Gate&)> admitted, std::function<void()> call) {
    auto job = [gate = mGate, admitted = std::move(admitted), call = std::move(call)] {
        // Holding the mutex through the call is what makes removal wait for it. The mutex is
        // recursive, so a handler may remove itself or others from within its own call without
        // deadlock.
        std::lock_guard lock(gate->mutex);
        if (gate->open && admitted(*gate)) call();
    };
    if (mSettings.callbackThread == AdsSettings::Thread::Background) {
        ThreadPool::Shared().Submit(std::move(job));
    } else {
        // On the main thread the call happens before Deliver returns, so a play failure can reach
        // its handler inside ShowRewardedVideo.
        job();
    }
}

RewardedVideoService::HandlerId RewardedVideoService::Register() {
    std::lock_guard lock(mGate->mutex);
    // Ids start at 1 and are not reused, so a job queued for a removed handler cannot match a
    // newer one.
    mGate->handlers.push_back(++mNextHandler);
    return mNextHandler;
}

RewardedVideoService::HandlerId RewardedVideoService::AddAdLoadHandler(PlacementHandler handler) {
    const HandlerId id = Register();
    mLoadHandlers.push_back({id, std::move(handler)});
    return id;
}

RewardedVideoService::HandlerId RewardedVideoService::AddAdLoadFailHandler(MessageHandler handler) {
    const HandlerId id = Register();
    mLoadFailHandlers.push_back({id, std::move(handler)});
    return id;
}

RewardedVideoService::HandlerId RewardedVideoService::AddAdVideoPlayFailHandler(MessageHandler handler) {
    const HandlerId id = Register();
    mPlayFailHandlers.push_back({id, std::move(handler)});
    return id;
}

RewardedVideoService::HandlerId RewardedVideoService::AddAdVideoClosedHandler(PlacementHandler handler) {
    const HandlerId id = Register();
    mClosedHandlers.push_back({id, std::move(handler)});
    return id;
}

void RewardedVideoService::RemoveHandler(HandlerId id) {
    {
        // The gate comes first: queued jobs carry their own copy of the handler, so dropping the
        // list entries alone would not stop them.
        std::lock_guard lock(mGate->mutex);
        std::erase(mGate->handlers, id);
    }
    // An id does not tell its event, so all four lists are searched; an unknown id changes
    // nothing.
    auto drop = [id](auto& list) { std::erase_if(list, [id](const auto& e) { return e.id == id; }); };
    drop(mLoadHandlers);
    drop(mClosedHandlers);
    drop(mLoadFailHandlers);
    drop(mPlayFailHandlers);
}

} // namespace engine
