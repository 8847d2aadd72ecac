// Clip playback: binding tracks to floats, sampling them, firing events as time passes them.
// SPDX-License-Identifier: MIT
#include "engine/AnimationPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/PlatformLog.h"

namespace engine {
namespace {
// Players that started a clip, in the order they started; weak, as a player can go while
// listed. Dropped from the list once their clip has ended.
std::vector<Ref<AnimationPlayer>>& Playing() {
    // One list serves all players: ListAsPlaying adds to it, AdvanceAll prunes and walks it.
    static std::vector<Ref<AnimationPlayer>> players;
    return players;
}

// Gives the field's address, so Apply can write it without comparing names on every step. The
// nullptr for other names makes Bind ask the components.
float* TransformFloat(Transform& t, std::string_view p) {
    if (p == "localPosition.x") return &t.localPosition.x;
    if (p == "localPosition.y") return &t.localPosition.y;
    if (p == "localPosition.z") return &t.localPosition.z;
    if (p == "localScale.x") return &t.localScale.x;
    if (p == "localScale.y") return &t.localScale.y;
    if (p == "localScale.z") return &t.localScale.z;
    if (p == "localRotationZ") return &t.localRotationZ;
    return nullptr;
}
} // namespace

void AnimationPlayer::AddClip(AnimationClip clip) { AddClip(std::make_shared<const AnimationClip>(std::move(clip))); }

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) { AddTo(mClips, std::move(clip)); }

void AnimationPlayer::AddReducedClip(AnimationClip clip) {
    AddReducedClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

void AnimationPlayer::AddReducedClip(std::shared_ptr<const AnimationClip> clip) {
    AddTo(mReducedClips, std::move(clip));
}

// Copies the set before changing it, since other players may hold the same one. Only the pointers
// are copied, so the clips themselves stay shared. A clip of a known name takes the old one's
// place in the order.
void AnimationPlayer::AddTo(std::shared_ptr<const ClipSet>& set, std::shared_ptr<const AnimationClip> clip) {
    if (!clip) throw std::invalid_argument("no clip given to \"" + gameObject().Path() + "\"");
    // mCurrent is a bare pointer to a clip that the sets keep alive, so replacing that clip during
    // play could leave it dangling.
    if (mCurrent) throw std::logic_error("clips cannot be added while one plays");
    auto mine = set ? std::make_shared<ClipSet>(*set) : std::make_shared<ClipSet>();
    auto same = std::find_if(mine->begin(), mine->end(), [&](auto& c) { return c->name == clip->name; });
    if (same != mine->end())
        *same = std::move(clip);
    else
        mine->push_back(std::move(clip));
    set = std::move(mine);
}

void AnimationPlayer::ShareClips(std::shared_ptr<const ClipSet> clips, std::shared_ptr<const ClipSet> reducedClips) {
    if (mCurrent) throw std::logic_error("clips cannot be replaced while one plays");
    mClips = std::move(clips);
    mReducedClips = std::move(reducedClips);
}

const AnimationClip* AnimationPlayer::Named(const std::shared_ptr<const ClipSet>& set, std::string_view name) {
    if (!set) return nullptr;
    auto it = std::find_if(set->begin(), set->end(), [&](auto& c) { return c->name == name; });
    return it != set->end() ? it->get() : nullptr;
}

bool AnimationPlayer::HasClip(std::string_view name) const { return Named(mClips, name) != nullptr; }

void AnimationPlayer::MapBool(std::string param, std::string whenTrue, std::string whenFalse) {
    Parameters& params = Params();
    // The value starts as false, so a first SetBool(param, false) changes nothing and does not
    // play whenFalse. Here param is copied; the next line moves it away.
    params.bools[param] = false;
    params.boolClips[std::move(param)] = {std::move(whenTrue), std::move(whenFalse)};
}

const std::string& AnimationPlayer::DefaultClip() const {
    static const std::string none;
    return mParams ? mParams->defaultClip : none;
}

const std::string& AnimationPlayer::CurrentClip() const {
    static const std::string none;
    return mCurrent ? mCurrent->name : none;
}

// The name must be among the normal clips; a reduced clip is only looked up to replace one found
// there. The first pose is written here rather than at the next step, and events come last because
// a handler may itself call Play or Stop.
void AnimationPlayer::Play(std::string_view name) {
    const AnimationClip* clip = Named(mClips, name);
    if (!clip) throw std::invalid_argument("no clip \"" + std::string(name) + "\" on \"" + gameObject().Path() + "\"");
    mCurrent = clip;
    if (reducedMotion)
        if (const AnimationClip* reduced = Named(mReducedClips, name)) mCurrent = reduced;
    mTime = 0.0f;
    // A new number per start shows FireEvents and Advance that a handler started a clip, even when
    // it restarted the same one and mCurrent looks unchanged.
    ++mPlayId;
    ListAsPlaying();
    Bind();
    Apply(0.0f);
    FireEvents(0.0f, 0.0f, true);
}

void AnimationPlayer::Play() {
    if (!DefaultClip().empty()) Play(DefaultClip());
}

// The driven floats keep the values last written. The player stays listed until the next
// AdvanceAll drops it.
void AnimationPlayer::Stop() {
    mCurrent = nullptr;
    mBindings.clear();
}

void AnimationPlayer::SetTrigger(std::string_view trigger) {
    // Without parameters this is a blank iterator; the test below checks mParams first, so it is
    // never compared.
    const auto it = mParams ? mParams->triggers.find(trigger) : decltype(mParams->triggers)::iterator{};
    if (!mParams || it == mParams->triggers.end())
        throw std::invalid_argument("no trigger \"" + std::string(trigger) + "\" on \"" + gameObject().Path() + "\"");
    Play(it->second);
}

void AnimationPlayer::SetBool(std::string_view param, bool value) {
    const auto it = mParams ? mParams->boolClips.find(param) : decltype(mParams->boolClips)::iterator{};
    if (!mParams || it == mParams->boolClips.end())
        throw std::invalid_argument("no bool \"" + std::string(param) + "\" on \"" + gameObject().Path() + "\"");
    bool& current = mParams->bools[std::string(param)];
    // Repeating the present value does not restart its clip.
    if (current == value) return;
    // Stored before Play, so a handler of an event at time 0 already reads the new value through
    // GetBool.
    current = value;
    const std::string& clip = value ? it->second.first : it->second.second;
    // An empty clip for true leaves whatever plays running; an empty one for false stops it,
    // whichever call started it.
    if (!clip.empty())
        Play(clip);
    else if (!value)
        Stop();
}

bool AnimationPlayer::GetBool(std::string_view param) const {
    if (!mParams) return false;
    auto it = mParams->bools.find(param);
    return it != mParams->bools.end() && it->second;
}

// Looks up each track's float once per start, so objects or components added later are not driven
// until the next Play. Transform names come first; otherwise the first component offering the
// property wins.
void AnimationPlayer::Bind() {
    mBindings.clear();
    for (const AnimationTrack& track : mCurrent->tracks) {
        GameObject* target = gameObject().Find(track.path);
        if (!target) continue; // a missing child leaves the track idle, as authored objects may be optional
        Binding b;
        b.curve = &track.curve;
        if (float* f = TransformFloat(target->GetTransform(), track.property)) {
            b.target = f;
            b.alive = target->LifeFlag();
            // Only Transform tracks are held; floats offered by components keep following their
            // curves.
            b.held = reducedMotion;
        } else {
            for (auto& c : target->Components())
                if (float* f2 = c->AnimatableFloat(track.property)) {
                    b.target = f2;
                    b.alive = c->LifeFlag();
                    break;
                }
        }
        if (b.target) mBindings.push_back(b);
    }
}

void AnimationPlayer::Apply(float t) {
    for (const Binding& b : mBindings)
        if (*b.alive) *b.target = b.curve->Evaluate(b.held ? mCurrent->length : t);
}

void AnimationPlayer::FireEvents(float from, float to, bool includeFrom) {
    const AnimationClip* clip = mCurrent;
    const std::uint64_t playId = mPlayId;
    Ref<AnimationPlayer> self(this);
    for (const AnimationEvent& e : clip->events) {
        bool hit = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!hit) continue;
        bool handled = false;
        std::vector<Component*> comps;
        // A handler may change the object's component list, so the calls walk a separate list of
        // pointers.
        for (auto& c : gameObject().Components()) comps.push_back(c.get());
        for (Component* c : comps)
            if (!c->IsDestroyed() && c->InvokeAnimationEvent(e.function)) handled = true;
        if (!handled)
            PlatformLog::Warning("animation event \"" + e.function + "\" of clip \"" + clip->name + "\" on \"" +
                                 gameObject().Path() + "\" has no receiver");
        // A handler may have started another clip, stopped this one or destroyed the object.
        if (!self || mPlayId != playId || !mCurrent) return;
    }
}

void AnimationPlayer::Advance(float delta) {
    if (!mCurrent) return;
    float from = mTime;
    float to = mTime + delta;
    const AnimationClip* clip = mCurrent;
    if (clip->loop && clip->length > 0.0f) {
        // With length 1, a step from 0.9 to 1.2 fires the events after 0.9 up to 1, then those at
        // 0, then goes on from 0 to 0.2. A step longer than the clip goes round several times,
        // firing the events of each pass.
        while (to >= clip->length) {
            Apply(clip->length);
            std::uint64_t id = mPlayId;
            FireEvents(from, clip->length, false);
            if (mPlayId != id || !mCurrent) return;
            to -= clip->length;
            from = 0.0f;
            FireEvents(0.0f, 0.0f, true);
            if (mPlayId != id || !mCurrent) return;
        }
        mTime = to;
        Apply(to);
        FireEvents(from, to, false);
        return;
    }
    if (to >= clip->length) {
        // Cut to the length, so the last pose does not depend on the step size; an event placed
        // past the length is not reached.
        mTime = clip->length;
        Apply(clip->length);
        std::uint64_t id = mPlayId;
        FireEvents(from, clip->length, false);
        if (mPlayId == id && mCurrent == clip) mCurrent = nullptr; // holds its last pose
        return;
    }
    mTime = to;
    Apply(to);
    FireEvents(from, to, false);
}

// Starts the default clip from time 0; a clip cut off by OnDisable is not resumed.
void AnimationPlayer::OnEnable() {
    if (!DefaultClip().empty()) Play(DefaultClip());
}

void AnimationPlayer::OnDisable() {
    mCurrent = nullptr;
    mBindings.clear();
}

void AnimationPlayer::ListAsPlaying() {
    // Keeps a player that is restarted while listed from getting a second entry and advancing
    // twice per call.
    if (mListedPlaying) return;
    mListedPlaying = true;
    Playing().emplace_back(this);
}

bool AnimationPlayer::AdvanceAll(double delta) {
    auto& list = Playing();
    std::erase_if(list, [](const Ref<AnimationPlayer>& ref) {
        AnimationPlayer* p = ref.Get();
        if (p && p->mCurrent) return false;
        // Without this, the next Play would not list the player again.
        if (p) p->mListedPlaying = false;
        return true;
    });
    if (list.empty()) return false;
    // Event handlers can start, stop, enable, disable or destroy players: walk a copy.
    const std::vector<Ref<AnimationPlayer>> players = list;
    bool advanced = false;
    // A player first listed during this walk is not in the copy and waits for the next call.
    // mCurrent is tested again because an earlier player's handler may have stopped this one.
    for (auto& p : players)
        if (AnimationPlayer* player = p.Get(); player && player->mCurrent && player->IsActiveAndEnabled()) {
            player->Advance(static_cast<float>(delta));
            advanced = true;
        }
    return advanced;
}

} // namespace engine
