// The replay board: turns a level's recorded solution into step pictures, built when a step is
// first shown, laid out in a row far from the playing board, and moves the tip camera onto the
// step being shown.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/GridGraph.h"
#include "core/SingletonMono.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Template.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/render/Camera.h"
#include "hints/LevelTipGridSO.h"
#include "hints/TipRecord.h"
#include "hints/TipStepMove.h"

namespace engine {
class GameObject;
}

// Main thread only. Lives in the tip scene; starts with no board each time the scene loads.
class GraphTipManager : public Tovrin::Core::SingletonMono<GraphTipManager> {
public:
    static constexpr const char* kLayerName = "TipGraph";

    // Set with the scene.
    engine::Ref<engine::Camera> mTipCamera;
    engine::Template TipNodeTemplate; // one drawn cell; carries a TipNodeGO
    engine::Ref<engine::GameObject> Root;
    // The sprites of the move drawn over each step picture; without them a step shows only the
    // board after it.
    std::shared_ptr<const LevelTipGridSO> MoveSprites;
    // The game layer's answers: the level now played and its board (nullptr when none).
    std::function<TipRecord()> ReadCurrentLevel;
    std::function<const GridGraph*()> ReadCurrentGridGraph;

    engine::Vec3 OffsetPos{1000.0f, 1000.0f, 0.0f};
    engine::Vec3 OffsetCameraPos{1000.0f, 1000.0f, -10.0f};
    float IntervalUnit = 200.0f;
    std::int32_t CurrentIndex = -1;
    std::int32_t CreateMaxCount = 50;
    std::vector<bool> RecordLoadStatusList;

    // The held board (a copy: the level's own board may go with its chapter), or nullptr.
    const GridGraph* GetGridGraph() const { return mGridGraph ? &*mGridGraph : nullptr; }
    // The held board's recorded solution, or nullptr.
    const ::RecordChess* RecordChess() const { return mGridGraph ? mGridGraph->RecordChessPlan.get() : nullptr; }

    // The board-ready hook: takes over the level's board when it has a recorded solution (loaded
    // or as a key). The same board again keeps its solution and pictures.
    void RefreshGridGraph(const GridGraph& rGridGraph);
    // Reads the held board's recorded solution when it is still only a key, off the main thread,
    // and keeps it with the board; the hint list calls it when it opens. Completes at once when
    // there is nothing to read, and never fails: a solution that cannot be read is reported in
    // the platform log with the reader's error, leaves no hints, and is tried again next call.
    engine::Task<void> LoadRecordChess();
    // The steps of the held board's solution; 0 until it is read.
    std::int32_t GetTipCount() const;

    // Shows step nIndex (0 .. GetTipCount() - 1, the caller's promise): CurrentIndex at once,
    // the camera once the step's picture is complete.
    engine::Task<void> GoPointAsync(std::int32_t nIndex);
    engine::Task<void> GoPreviousPoint();
    engine::Task<void> GoNextPoint();
    bool HasPreviousPoint() const { return CurrentIndex - 1 >= 0; }
    // A next step exists and is unlocked in the save data for the level now played.
    bool HasNextPoint() const;

    engine::Task<void> GenerateRedPoint_ByIndex(std::int32_t index);
    // Builds one step picture, at most CreateMaxCount cells before each end-of-frame wait.
    engine::Task<void> CreateRecordPoint(RecordPoint recordPoint, std::int32_t index);
    engine::GameObject* CreateGridNodeGO(const GridNode& item, engine::GameObject* parent);
    // The move of step index, read from the board before it (the level's start for step 0) and
    // the step itself; nothing without a held solution or when the step shows no single jump.
    std::optional<TipStepMove> MoveOf(std::int32_t index) const;
    // Draws the move over a step picture: "MoveFrom", "MoveOver" and "MoveArrow" under it.
    void CreateMoveMarks(const TipStepMove& move, engine::GameObject* picture);
    engine::Vec2 GetStartPos() const;
    // The local position of cell (X, Y) in a step picture.
    engine::Vec2 CellPosition(NodePosition position) const;
    engine::Vec3 GetCreatePosition(std::int32_t index) const;
    void MoveCameraToIndex(std::int32_t index);
    // Destroys every step picture (at the end of the frame) and empties the status list.
    void ClearAll();

    // Developer actions: build every step at once. Reload marks them all built when done.
    engine::Task<void> GenerateAllRedPoints();
    void Reload();

    // The tip camera's view height that shows the held board whole in a picture of this
    // width-to-height ratio.
    float FitOrthographicSize(float aspect) const;

private:
    // Completes at the end of the current frame (or when this manager goes first).
    engine::Task<void> WaitEndOfFrame();
    engine::Task<void> ShowCurrent();
    engine::Task<void> ReloadAll();
    bool IsBuilt(std::int32_t index) const;
    // Reads one solution; the arguments are copies, as the held board may change meanwhile.
    engine::Task<void> ReadRecordChess(std::string boardName, std::string recordKey);

    std::optional<GridGraph> mGridGraph;
    // The read under way, and the solution it reads.
    engine::Task<void> mRecordRead;
    std::string mRecordReadKey;
};
