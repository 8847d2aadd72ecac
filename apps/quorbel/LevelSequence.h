// Plays the shipped levels one after another until the menus exist: a won level opens the next.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Engine;
}

// Keys while playing: U undoes the last jump, R restarts the level, N and P go to the next and
// previous level.
class LevelSequence : public engine::Component {
public:
    // Seconds between the win and the next level, so the last effect can be seen.
    static constexpr double kNextLevelDelay = 1.5;

    // Every board key of the catalogue, in play order.
    static std::vector<std::string> CatalogueBoards(const std::string& catalogueKey);
    // Opens the play scene on boards[first] and follows on from there.
    static LevelSequence* Begin(engine::Engine& engine, std::vector<std::string> boards, std::size_t first = 0);

    std::size_t CurrentIndex() const { return mIndex; }

protected:
    void Update() override;
    // Leaves the level run's win hook empty again.
    void OnDestroy() override;

private:
    void Show(std::size_t index);

    std::vector<std::string> mBoards;
    std::size_t mIndex = 0;
    double mNextIn = -1.0; // counting down after a win
};
