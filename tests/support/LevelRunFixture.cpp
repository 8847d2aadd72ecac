// The level-run test fixture: boards drawn as pictures, presses through input, hook recordings.
// SPDX-License-Identifier: MIT
#include "LevelRunFixture.h"

#include <algorithm>
#include <stdexcept>

#include "board/BoardPicture.h"
#include "board/GridNodeGO.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "engine/GameObject.h"
#include "scenes/CellTemplate.h"

using Tovrin::Core::EventManager;
using Tovrin::Core::GameEvent;
using Tovrin::Core::Listener;

// Drives a LevelRunManager for tests and records what it reports. Load takes rows of text or a
// graph, Press and Settle move the game on by whole frames, and the other helpers read the board
// back. Hooks and the mask event, connected in SetUp, fill sounds, wins, busyAtWin and masks.
// BoardFromText ends every row with a newline before parsing, the last one too.
GridGraph BoardFromText(const std::vector<std::string>& rows) {
    std::string picture;
    for (const std::string& row : rows) picture.append(row).append("\n");
    return BoardPicture::Parse(picture);
}

// Returns an empty string when no graph is loaded. An empty cell whose health is not 0 adds a line
// of its own below the picture, so leftover health breaks a comparison with the plain picture.
std::string BoardText(const LevelRunManager& run) {
    const GridGraph* graph = run.GetGridGraph();
    if (graph == nullptr) return {};
    std::string text = BoardPicture::Print(run.GridNodes(), graph->Column, graph->Row);
    for (const GridNode& node : run.GridNodes()) {
        if (node.Status == GridStatus::Empty && node.Health != 0) {
            text += "empty cell " + node.Position.ToString() + " kept health " + std::to_string(node.Health) + "\n";
        }
    }
    return text;
}

void LevelRunFixture::SetUp() {
    engine::GameObject* root = engine::GameObject::Create("LevelRunManager");
    engine::GameObject* parent = engine::GameObject::Create("GridParent", root);
    run = root->AddComponent<LevelRunManager>();
    run->GridParent = parent;
    run->CellTemplate = CellTemplate::Make(nullptr);
    run->SoundHook.Add([this](LevelRunSound sound) { sounds.push_back(sound); });
    run->WinHook.Add([this] {
        ++wins;
        // Busy is noted inside the hook because it may have changed by the time a test looks.
        busyAtWin.push_back(run->Busy);
    });
    EventManager::Instance().Binding(GameEvent::kEventGamePlayMask, Listener(this, &LevelRunFixture::OnMask));
}

void LevelRunFixture::TearDown() {
    // Objects still waiting for their end-of-frame destruction go now, while the engine runs.
    engine.Step();
    // The event manager outlives the fixture, so a listener left bound would call into a destroyed
    // object.
    EventManager::Instance().Unbinding(GameEvent::kEventGamePlayMask, Listener(this, &LevelRunFixture::OnMask));
}

void LevelRunFixture::OnMask(const Tovrin::Core::EventArg& rEventArg) { masks.push_back(rEventArg.Get<bool>(0)); }

void LevelRunFixture::Load(const std::vector<std::string>& rows) { Load(BoardFromText(rows)); }

void LevelRunFixture::Load(const GridGraph& graph) {
    run->LoadGridGraph(graph);
    // The frame runs before the clearing, so sounds and masks caused by loading are dropped; wins
    // and busyAtWin keep adding up across loads.
    engine.Step();
    sounds.clear();
    masks.clear();
}

// The reference is to the run's own node, so writing to it changes the board in play.
GridNode& LevelRunFixture::Node(int x, int y) const {
    const auto it = run->GridNodeDict().find({x, y});
    if (it == run->GridNodeDict().end()) throw std::out_of_range("no cell at " + NodePosition{x, y}.ToString());
    return *it->second;
}

RunNodeHandler::RunNodeBehaviour LevelRunFixture::State(int x, int y) const {
    const GridNode& node = Node(x, y);
    if (node.Handler == nullptr) throw std::logic_error("cell without a handler");
    return node.Handler->Behaviour();
}

void LevelRunFixture::Press(int x, int y) {
    GridNodeGO* cell = Node(x, y).GridNodeGO;
    // A failed assertion returns from Press only; the calling test goes on unless it checks for
    // fatal failures.
    ASSERT_NE(cell, nullptr);
    engine.GetInput().QueuePressObject(&cell->gameObject());
    engine.Step();
}

void LevelRunFixture::Settle() {
    ASSERT_TRUE(engine.RunUntil([this] { return !run->Busy; }, 120)) << "the jump never completed";
    // Let the leave and arrive effects finish as well.
    engine.RunFrames(20);
}

std::vector<NodePosition> LevelRunFixture::CanArrivePositions() const {
    std::vector<NodePosition> positions;
    for (const GridNode* node : run->CanArriveNodes()) positions.push_back(node->Position);
    return positions;
}

std::size_t LevelRunFixture::BusyCount() const {
    return static_cast<std::size_t>(std::count_if(run->GridNodes().begin(), run->GridNodes().end(),
                                                  [](const GridNode& n) { return n.Status == GridStatus::Busy; }));
}
