// Plays the shipped levels one after another until the menus exist: a won level opens the next.
#pragma once

#include <string>
#include <vector>

#include "core/HookList.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class LevelRunManager;

namespace engine {
class Engine;
}

// Keys while playing: U undoes the last jump, R restarts the level, N and P go to the next and
// previous level.
class LevelSequence : public engine::Component {
public:
    // Seconds between the win and the next level, so the last effect can be seen.
    static constexpr double kNextLevelDelay = 1.5;

    struct Level {
        std::string board; // asset key of the board
        std::string music; // asset key of its chapter's music (empty: none)
    };

    // Every level of the catalogue, in play order.
    static std::vector<Level> CatalogueLevels(const std::string& catalogueKey);
    // Opens the play scene on levels[first] and follows on from there. Music plays when an
    // audio manager exists.
    static LevelSequence* Begin(engine::Engine& engine, std::vector<Level> levels, std::size_t first = 0);

    std::size_t CurrentIndex() const { return mIndex; }

protected:
    void Update() override;
    // Stops listening to the level run's win, if the run is still there.
    void OnDestroy() override;

private:
    void Show(std::size_t index);
    void PlayMusic();
    void Won();

    std::vector<Level> mLevels;
    std::string mMusic; // what plays now
    std::size_t mIndex = 0;
    double mNextIn = -1.0; // counting down after a win
    engine::Ref<LevelRunManager> mRun; // the play scene's run, whose win it listens to
    Tovrin::Core::HookToken mWinToken;
};
