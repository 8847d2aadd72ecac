// Plays animation clips on its object: named triggers, bool parameters, a default clip, events.
// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class AnimationPlayer : public Component {
public:
    using ClipSet = std::vector<std::shared_ptr<const AnimationClip>>;

    void AddClip(AnimationClip clip);
    // A clip shared by many players (every cell of a board plays the same few): kept, not copied.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // The clip played in place of the one of the same name while motion is reduced (a brief
    // fade for an effect that moves): same name, and the same events where they matter.
    void AddReducedClip(AnimationClip clip);
    void AddReducedClip(std::shared_ptr<const AnimationClip> clip);
    // Plays from sets of clips shared by many players (every cell of a board), kept, not copied,
    // in place of the clips and reduced clips it had; a clip added later goes into a copy of
    // its own. nullptr: no clips of that kind.
    void ShareClips(std::shared_ptr<const ClipSet> clips, std::shared_ptr<const ClipSet> reducedClips);
    bool HasClip(std::string_view name) const;

    // Reduced motion: a clip with a reduced stand-in plays that; any other holds whatever it
    // moves, scales or turns at its last key from the start and keeps only its fades, colours,
    // material values and events. Takes effect from the next clip played.
    bool reducedMotion = false;
    // Played each time the player becomes enabled, and by Play() without a name.
    void SetDefaultClip(std::string name) { Params().defaultClip = std::move(name); }
    // SetTrigger(trigger) plays clip.
    void MapTrigger(std::string trigger, std::string clip) { Params().triggers[std::move(trigger)] = std::move(clip); }
    // SetBool(param, true) plays whenTrue; SetBool(param, false) plays whenFalse (or stops).
    void MapBool(std::string param, std::string whenTrue, std::string whenFalse = {});

    // Starts a clip from its beginning; events at time 0 fire at once. Unknown names are errors.
    void Play(std::string_view clip);
    void Play();
    void Stop();
    void SetTrigger(std::string_view trigger);
    void SetBool(std::string_view param, bool value);
    bool GetBool(std::string_view param) const;

    bool IsPlaying() const { return mCurrent != nullptr; }
    const std::string& CurrentClip() const;
    float CurrentTime() const { return mTime; }

    // Called by the frame loop's animation phase: advances the enabled players that play a
    // clip (idle ones cost nothing); true when at least one advanced.
    static bool AdvanceAll(double delta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        float* target = nullptr;
        std::shared_ptr<bool> alive; // the life flag of whoever owns target
        const AnimationCurve* curve = nullptr;
        bool held = false; // a movement under reduced motion: sampled at the clip's end
    };

    void Advance(float delta);
    void ListAsPlaying();
    void Bind();
    void Apply(float t);
    void FireEvents(float from, float to, bool includeFrom);

    // Adds clip to set, or puts it in place of the one of its name (copying a shared set first).
    void AddTo(std::shared_ptr<const ClipSet>& set, std::shared_ptr<const AnimationClip> clip);
    static const AnimationClip* Named(const std::shared_ptr<const ClipSet>& set, std::string_view name);

    std::shared_ptr<const ClipSet> mClips;
    std::shared_ptr<const ClipSet> mReducedClips;
    // The default clip, triggers and bool parameters: made when the first is set (a board's
    // cells play their clips by name and have none).
    struct Parameters {
        std::string defaultClip;
        std::map<std::string, std::string, std::less<>> triggers;
        std::map<std::string, std::pair<std::string, std::string>, std::less<>> boolClips;
        std::map<std::string, bool, std::less<>> bools;
    };
    Parameters& Params() {
        if (!mParams) mParams = std::make_unique<Parameters>();
        return *mParams;
    }
    const std::string& DefaultClip() const;

    std::unique_ptr<Parameters> mParams;
    const AnimationClip* mCurrent = nullptr;
    float mTime = 0.0f;
    std::vector<Binding> mBindings;
    std::uint64_t mPlayId = 0; // tells whether an event handler started another clip
    bool mListedPlaying = false; // in the list of players the animation phase advances
};

} // namespace engine
