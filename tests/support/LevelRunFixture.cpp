// The level-run test fixture: text boards, presses through input, hook recordings.
#include "LevelRunFixture.h"

#include <algorithm>
#include <stdexcept>

#include "board/GridNodeGO.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "engine/GameObject.h"
#include "scenes/CellTemplate.h"

using Tovrin::Core::EventManager;
using Tovrin::Core::GameEvent;
using Tovrin::Core::Listener;

GridGraph BoardFromText(std::initializer_list<std::string> rows) {
    GridGraph graph;
    graph.Row = static_cast<std::int32_t>(rows.size());
    graph.Column = 0;
    int y = graph.Row - 1;
    for (const std::string& row : rows) {
        graph.Column = std::max(graph.Column, static_cast<std::int32_t>(row.size()));
        for (std::size_t x = 0; x < row.size(); ++x) {
            const char c = row[x];
            if (c == ' ') continue;
            GridNode node;
            node.Position = {static_cast<std::int32_t>(x), y};
            node.Health = 1;
            if (c == '.') {
                node.Status = GridStatus::Empty;
            } else if (c == 'o') {
                node.Status = GridStatus::Busy;
            } else if (c >= '2' && c <= '9') {
                node.Status = GridStatus::Busy;
                node.Health = c - '0';
            } else if (c == '#') {
                node.Status = GridStatus::Obstacle;
            } else if (c == '-') {
                node.Status = GridStatus::Hide;
            } else {
                throw std::invalid_argument(std::string("unknown board character ") + c);
            }
            graph.gridNodes.push_back(node);
        }
        --y;
    }
    return graph;
}

std::string BoardText(const LevelRunManager& run) {
    const GridGraph* graph = run.GetGridGraph();
    if (graph == nullptr) return {};
    std::string text;
    for (int y = graph->Row - 1; y >= 0; --y) {
        for (int x = 0; x < graph->Column; ++x) {
            const auto it = run.GridNodeDict().find({x, y});
            if (it == run.GridNodeDict().end()) {
                text += ' ';
                continue;
            }
            const GridNode& n = *it->second;
            switch (n.Status) {
            case GridStatus::Empty: text += n.Health == 0 ? '.' : '?'; break;
            case GridStatus::Busy: text += n.Health == 1 ? 'o' : static_cast<char>('0' + n.Health); break;
            case GridStatus::Obstacle: text += '#'; break;
            default: text += '-'; break;
            }
        }
        text += '\n';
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
        busyAtWin.push_back(run->Busy);
    });
    EventManager::Instance().Binding(GameEvent::kEventGamePlayMask, Listener(this, &LevelRunFixture::OnMask));
}

void LevelRunFixture::TearDown() {
    // Objects still waiting for their end-of-frame destruction go now, while the engine runs.
    engine.Step();
    EventManager::Instance().Unbinding(GameEvent::kEventGamePlayMask, Listener(this, &LevelRunFixture::OnMask));
}

void LevelRunFixture::OnMask(const Tovrin::Core::EventArg& rEventArg) { masks.push_back(rEventArg.Get<bool>(0)); }

void LevelRunFixture::Load(std::initializer_list<std::string> rows) { Load(BoardFromText(rows)); }

void LevelRunFixture::Load(const GridGraph& graph) {
    run->LoadGridGraph(graph);
    engine.Step();
    sounds.clear();
    masks.clear();
}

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
