// The replay board: step pictures built on demand and the tip camera moved onto them.
// SPDX-License-Identifier: MIT
#include "hints/GraphTipManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "board/BoardAssetReader.h"
#include "core/IAsyncHelper.h"
#include "engine/Background.h"
#include "engine/ErrorText.h"
#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/Routine.h"
#include "engine/RoutineWaits.h"
#include "engine/TaskCompletionSource.h"
#include "engine/render/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "hints/TipNodeGO.h"

namespace {

// Completes its source at the end of the frame; a routine stopped first (its host went away)
// completes it on the way out, so nothing waits forever.
struct CompleteOnExit {
    std::shared_ptr<engine::TaskCompletionSource<void>> done;
    // Runs both when the routine finishes and when its frame is destroyed early. The IsDone check
    // keeps the source from being completed twice.
    ~CompleteOnExit() {
        if (!done->IsDone()) done->SetResult();
    }
};

engine::Routine SignalAtEndOfFrame(std::shared_ptr<engine::TaskCompletionSource<void>> done) {
    // The guard lives in the routine's frame, so leaving the frame by either way completes the
    // source; no line after the wait is needed.
    CompleteOnExit guard{std::move(done)};
    co_await engine::EndOfFrame{};
}

} // namespace

void GraphTipManager::RefreshGridGraph(const GridGraph& rGridGraph) {
    // A board with neither a solution nor a key for one is ignored: the held board, its pictures
    // and the current step stay as they are.
    if (!rGridGraph.RecordChessPlan && rGridGraph.RecordChessPlanKey.empty()) return;
    // Pictures are thrown away when no board is held yet or when either key differs. For the same
    // level they stay and are reused.
    const bool discard = !mGridGraph || mGridGraph->AssetKey != rGridGraph.AssetKey ||
                         mGridGraph->RecordChessPlanKey != rGridGraph.RecordChessPlanKey;
    // The same level again, handed over without its solution: the one already read stays.
    std::shared_ptr<::RecordChess> kept = discard || rGridGraph.RecordChessPlan ? nullptr : mGridGraph->RecordChessPlan;
    if (discard) {
        // The flags are sized here only if the solution came with the board. Otherwise the list
        // stays empty, so IsBuilt answers false, until ReadRecordChess knows the number of steps.
        ClearAll();
        if (rGridGraph.RecordChessPlan)
            RecordLoadStatusList.assign(rGridGraph.RecordChessPlan->recordPoints.size(), false);
    }
    // This assignment also overwrites the held solution, which is why a kept one was taken out
    // before and is put back after.
    mGridGraph = rGridGraph;
    if (kept) mGridGraph->RecordChessPlan = std::move(kept);
    // Reset for the same level too, so the hints start from the first step again.
    CurrentIndex = 0;
}

// There are three outcomes: a completed task when there is nothing to read, the running task when
// the same key is already being read, or a new read.
engine::Task<void> GraphTipManager::LoadRecordChess() {
    if (!mGridGraph || mGridGraph->RecordChessPlan || mGridGraph->RecordChessPlanKey.empty())
        return engine::Task<void>::Completed();
    const std::string& key = mGridGraph->RecordChessPlanKey;
    // Callers that ask during a read share its task, so the file is not read twice at once.
    if (mRecordRead.IsValid() && !mRecordRead.IsDone() && mRecordReadKey == key) return mRecordRead;
    mRecordReadKey = key;
    // A board loaded by key names itself so in errors, as a whole load of it would.
    mRecordRead = ReadRecordChess(mGridGraph->AssetKey, key);
    return mRecordRead;
}

// The names are taken by value because the coroutine goes on after its caller has returned, and
// the held board they came from may be replaced by then.
engine::Task<void> GraphTipManager::ReadRecordChess(std::string boardName, std::string recordKey) {
    engine::Ref<GraphTipManager> self(this);
    // The background work uses only its own copies of the two names and touches no member. The
    // result is stored after the wait below.
    engine::Task<std::shared_ptr<::RecordChess>> read = engine::RunInBackground(
        [boardName, recordKey] { return BoardAssetReader::LoadRecordChessOf(boardName, recordKey); });
    co_await read.WhenDone();
    // A failed read is logged and the task ends normally, so those awaiting it see no exception;
    // the board simply stays without a solution.
    if (read.IsFaulted()) {
        engine::PlatformLog::Error("recorded solution \"" + recordKey +
                                   "\" failed to load, the level has no hints: " + engine::ErrorText(read.Error()));
        co_return;
    }
    // The scene went, or another board came meanwhile: the solution is not this board's.
    if (!self || !mGridGraph || mGridGraph->RecordChessPlan || mGridGraph->RecordChessPlanKey != recordKey ||
        mGridGraph->AssetKey != boardName)
        co_return;
    mGridGraph->RecordChessPlan = read.Result();
    // The number of steps is known only now, so this is where a board loaded by key gets its
    // flags, all of them unbuilt.
    RecordLoadStatusList.assign(mGridGraph->RecordChessPlan->recordPoints.size(), false);
}

std::int32_t GraphTipManager::GetTipCount() const {
    const ::RecordChess* record = RecordChess();
    return record ? static_cast<std::int32_t>(record->recordPoints.size()) : 0;
}

// An index outside the list, negative ones included, counts as not built, so callers may ask
// before checking the range.
bool GraphTipManager::IsBuilt(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < RecordLoadStatusList.size() &&
           RecordLoadStatusList[static_cast<std::size_t>(index)];
}

engine::Task<void> GraphTipManager::GoPointAsync(std::int32_t nIndex) {
    // The index is taken as given, without the clamping of the two methods below. With a solution
    // held, one outside it makes the returned task fail with out_of_range.
    CurrentIndex = nIndex;
    return ShowCurrent();
}

engine::Task<void> GraphTipManager::GoPreviousPoint() {
    // The inner max keeps the upper bound at 0 when there are no steps; clamp needs a lower bound
    // that is not above the upper one.
    CurrentIndex = std::clamp(CurrentIndex - 1, 0, std::max(0, GetTipCount() - 1));
    return ShowCurrent();
}

engine::Task<void> GraphTipManager::GoNextPoint() {
    // With 5 steps, going on from index 4 gives 5, which is clamped back to 4. The unlocked count
    // is not looked at here; HasNextPoint does that.
    CurrentIndex = std::clamp(CurrentIndex + 1, 0, std::max(0, GetTipCount() - 1));
    return ShowCurrent();
}

engine::Task<void> GraphTipManager::ShowCurrent() {
    engine::Ref<GraphTipManager> self(this);
    // The index is remembered because CurrentIndex can change while the picture is being built.
    const std::int32_t index = CurrentIndex;
    if (!IsBuilt(index)) {
        engine::Task<void> build = GenerateRedPoint_ByIndex(index);
        co_await build;
        // After each wait the component may be gone, so self is tested before any member is
        // touched.
        if (!self) co_return;
    }
    // A later request may have moved on while this one waited; the camera follows the newest.
    if (CurrentIndex == index) MoveCameraToIndex(index);
}

bool GraphTipManager::HasNextPoint() const {
    // Without a level reader the limit is -1, which lets no step from 0 on have a next one.
    const std::int32_t unlocked = ReadCurrentLevel ? ReadCurrentLevel().UnlockedNum() : -1;
    const GridGraph* board = ReadCurrentGridGraph ? ReadCurrentGridGraph() : nullptr;
    // The level's board is played without its solution; the one read for the hints is held here.
    const ::RecordChess* record = board ? board->RecordChessPlan.get() : nullptr;
    // The solution held here is borrowed only if both keys match; another level's step count would
    // give a wrong answer.
    if (record == nullptr && board != nullptr && mGridGraph && board->AssetKey == mGridGraph->AssetKey &&
        board->RecordChessPlanKey == mGridGraph->RecordChessPlanKey)
        record = RecordChess();
    const std::int32_t steps = record ? static_cast<std::int32_t>(record->recordPoints.size()) : 0;
    // With 2 unlocked and 5 steps the limit is min(2, 4) = 2: at index 1 there is a next step, at
    // index 2 there is not. With no solution the limit is at most -1.
    return CurrentIndex + 1 <= std::min(unlocked, steps - 1);
}

engine::Task<void> GraphTipManager::GenerateRedPoint_ByIndex(std::int32_t index) {
    const ::RecordChess* record = RecordChess();
    if (record == nullptr || IsBuilt(index)) co_return;
    // Thrown inside a coroutine, so the error reaches the caller when it awaits the task, not at
    // the call.
    if (index < 0 || static_cast<std::size_t>(index) >= record->recordPoints.size())
        throw std::out_of_range("GraphTipManager: no step " + std::to_string(index) + " in a solution of " +
                                std::to_string(record->recordPoints.size()));
    engine::Ref<GraphTipManager> self(this);
    // A copy: the held board may be replaced while the build waits.
    engine::Task<void> build = CreateRecordPoint(record->recordPoints[static_cast<std::size_t>(index)], index);
    co_await build;
    if (!self) co_return;
    if (static_cast<std::size_t>(index) < RecordLoadStatusList.size())
        RecordLoadStatusList[static_cast<std::size_t>(index)] = true;
}

// Builds one step's picture under Root: first the parent object at its place in the row, then the
// cells in batches spread over several frames, then the marks of the move. The step comes by value
// so that it outlives the board it was taken from.
engine::Task<void> GraphTipManager::CreateRecordPoint(RecordPoint recordPoint, std::int32_t index) {
    engine::Ref<GraphTipManager> self(this);
    engine::GameObject* picture = engine::GameObject::Create("RedPoint_" + std::to_string(index));
    picture->SetLayer(engine::Layers::Define(kLayerName));
    picture->SetParent(Root.Get());
    engine::Transform& transform = picture->GetTransform();
    transform.localScale = engine::Vec3::One();
    transform.localRotationZ = 0.0f;
    transform.localPosition = GetCreatePosition(index);
    // Lets the loop notice that the picture was destroyed during a wait; the raw pointer could not
    // tell.
    engine::Ref<engine::GameObject> pictureRef(picture);

    // Read now: the held board may be replaced while the build waits.
    const std::optional<TipStepMove> move = MoveOf(index);
    std::int32_t count = 0;
    for (const GridNode& node : recordPoint.gridNodes) {
        CreateGridNodeGO(node, pictureRef.Get());
        // Spreads a large board over frames. If CreateMaxCount were 10, a step of 33 cells would
        // wait after cells 10, 20 and 30 and finish the last 3 without another wait.
        if (++count >= CreateMaxCount) {
            count = 0;
            engine::Task<void> frameEnd = WaitEndOfFrame();
            co_await frameEnd;
            // The scene went, or the picture was cleared for another board: stop building.
            if (!self || !pictureRef || pictureRef->IsPendingDestroy()) co_return;
        }
    }
    if (move) CreateMoveMarks(*move, pictureRef.Get());
}

std::optional<TipStepMove> GraphTipManager::MoveOf(std::int32_t index) const {
    const ::RecordChess* record = RecordChess();
    if (record == nullptr || index < 0 || static_cast<std::size_t>(index) >= record->recordPoints.size())
        return std::nullopt;
    const auto at = static_cast<std::size_t>(index);
    // A step's move is the difference between two positions. Step 3 compares recordPoints[2] with
    // recordPoints[3]; step 0 has no recorded predecessor and compares with the board's own
    // starting cells.
    const std::vector<GridNode>& before = at == 0 ? mGridGraph->gridNodes : record->recordPoints[at - 1].gridNodes;
    return TipStepMove::Between(before, record->recordPoints[at].gridNodes);
}

void GraphTipManager::CreateMoveMarks(const TipStepMove& move, engine::GameObject* picture) {
    if (!MoveSprites || picture == nullptr || !mGridGraph) return;
    const int layer = engine::Layers::Define(kLayerName);
    const float cell = mGridGraph->Scale;
    // Makes one mark as a child of the picture. A missing sprite gives null and no object, so the
    // other marks are still drawn.
    const auto mark = [&](const char* name, const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 at, float scale,
                          int order) -> engine::SpriteRenderer* {
        if (!sprite) return nullptr;
        engine::GameObject* object = engine::GameObject::Create(name, picture);
        object->SetLayer(layer);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingOrder = order;
        engine::Transform& transform = object->GetTransform();
        transform.localPosition = {at.x, at.y, 0.0f};
        transform.localScale = {scale, scale, 1.0f};
        return renderer;
    };
    mark("MoveFrom", MoveSprites->MoveFromImg, CellPosition(move.From), cell, 8);
    mark("MoveOver", MoveSprites->MoveOverImg, CellPosition(move.Over), cell, 9);
    // The hop's ends lie 3/4 of its width apart, on a line 72/256 of its height under its
    // middle: it spans the two cells and arcs over the one jumped.
    const engine::Vec2 from = CellPosition(move.From);
    const engine::Vec2 to = CellPosition(move.To);
    // With cells 1 apart, a hop over one cell has length 2, so width is 2 / 0.75 = 2.667 and lift
    // is 2.667 * 0.5 * 0.28125 = 0.375. The factor 0.5 is the picture's height relative to its
    // width.
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const float width = length / 0.75f;
    const float lift = width * 0.5f * (72.0f / 256.0f);
    // Cells in the same column make a vertical hop, turned by 90 degrees upward or -90 downward. A
    // horizontal hop is not turned; its direction comes from mirroring.
    const bool vertical = move.From.X == move.To.X;
    const float angle = vertical ? (to.y > from.y ? 90.0f : -90.0f) : 0.0f;
    const float radians = angle * 3.14159265f / 180.0f;
    // The picture's own upward direction after the turn: (0, 1) at 0 degrees, (-1, 0) at 90 and
    // (1, 0) at -90. Moving the middle along it by lift puts the ends of the hop on the two cell
    // centres.
    const engine::Vec2 up{-std::sin(radians), std::cos(radians)};
    const engine::Vec2 middle{(from.x + to.x) * 0.5f + up.x * lift, (from.y + to.y) * 0.5f + up.y * lift};
    if (engine::SpriteRenderer* arrow = mark("MoveArrow", MoveSprites->MoveImg, middle, width, 10)) {
        arrow->gameObject().GetTransform().localRotationZ = angle;
        // Leftward: the same hop mirrored, still arcing above the row.
        arrow->flipX = !vertical && to.x < from.x;
    }
}

// Makes one cell from the template. A missing template or a template without TipNodeGO throws
// logic_error, as no cell could be drawn.
engine::GameObject* GraphTipManager::CreateGridNodeGO(const GridNode& item, engine::GameObject* parent) {
    if (!TipNodeTemplate) throw std::logic_error("GraphTipManager: no drawn-cell template is set");
    engine::GameObject* cell = TipNodeTemplate(nullptr);
    auto* tip = cell->GetComponent<TipNodeGO>();
    if (tip == nullptr) throw std::logic_error("GraphTipManager: the drawn-cell template carries no TipNodeGO");
    tip->NodeData = item;
    cell->SetParent(parent, true);
    cell->SetAsLastSibling();
    const float pitch = mGridGraph ? mGridGraph->UnitLength + mGridGraph->Gap : 0.0f;
    const float scale = mGridGraph ? mGridGraph->Scale : 1.0f;
    const engine::Vec2 start = GetStartPos();
    engine::Transform& transform = cell->GetTransform();
    // X and Y are replaced, while z stays as it was. The formula is the one in CellPosition;
    // change both together, or the move marks no longer lie on their cells.
    transform.localPosition = {start.x + pitch * static_cast<float>(item.Position.X),
                               start.y + pitch * static_cast<float>(item.Position.Y), transform.localPosition.z};
    transform.localScale = {scale, scale, scale};
    // Built by appending: g++ 12 warns falsely (-Wrestrict) about "literal" + std::string at -O3.
    std::string name;
    name.append("(").append(std::to_string(item.Position.X)).append(", ");
    name.append(std::to_string(item.Position.Y)).append(")");
    cell->SetName(name);
    // Comes last, when the cell's data, parent, place and name are all set.
    tip->Reload();
    return cell;
}

engine::Vec2 GraphTipManager::CellPosition(NodePosition position) const {
    const float pitch = mGridGraph ? mGridGraph->UnitLength + mGridGraph->Gap : 0.0f;
    const engine::Vec2 start = GetStartPos();
    return {start.x + pitch * static_cast<float>(position.X), start.y + pitch * static_cast<float>(position.Y)};
}

// Centre of cell (0, 0), chosen so that the board is centred on its picture's origin. With 7
// columns and a pitch of 1.1, x starts at (1 - 7) / 2 * 1.1 = -3.3 and column 6 lies at 3.3.
engine::Vec2 GraphTipManager::GetStartPos() const {
    if (!mGridGraph) return {};
    const float pitch = mGridGraph->UnitLength + mGridGraph->Gap;
    return {(1.0f - static_cast<float>(mGridGraph->Column)) / 2.0f * pitch,
            (1.0f - static_cast<float>(mGridGraph->Row)) / 2.0f * pitch};
}

// The step pictures stand in a row along x, IntervalUnit apart. MoveCameraToIndex uses the same
// spacing, so the camera shift from step to step matches the pictures.
engine::Vec3 GraphTipManager::GetCreatePosition(std::int32_t index) const {
    return OffsetPos + engine::Vec3(IntervalUnit * static_cast<float>(index), 0.0f, 0.0f);
}

void GraphTipManager::MoveCameraToIndex(std::int32_t index) {
    engine::Camera* camera = mTipCamera.Get();
    if (camera == nullptr) return;
    camera->gameObject().GetTransform().localPosition =
        OffsetCameraPos + engine::Vec3(IntervalUnit * static_cast<float>(index), 0.0f, 0.0f);
}

void GraphTipManager::ClearAll() {
    if (engine::GameObject* root = Root.Get()) {
        // Goes from the last child to the first, so a child that leaves the list does not shift
        // those still to be visited.
        for (std::size_t i = root->ChildCount(); i-- > 0;) engine::Object::Destroy(root->Child(i));
    }
    // The flags must go together with the pictures; a flag left true would make ShowCurrent move
    // the camera to an empty place.
    RecordLoadStatusList.clear();
}

// Builds every step in order with a frame's end between them. It sets no flags itself; ReloadAll
// does so once all the pictures stand.
engine::Task<void> GraphTipManager::GenerateAllRedPoints() {
    const ::RecordChess* record = RecordChess();
    if (record == nullptr) co_return;
    engine::Ref<GraphTipManager> self(this);
    // A copy of the steps: the held board may be replaced meanwhile.
    const std::vector<RecordPoint> steps = record->recordPoints;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::Task<void> build = CreateRecordPoint(steps[i], static_cast<std::int32_t>(i));
        co_await build;
        if (!self) co_return;
        engine::Task<void> frameEnd = WaitEndOfFrame();
        co_await frameEnd;
        if (!self) co_return;
    }
}

// Returns before the pictures are ready, since the rebuilding waits for the ends of frames.
void GraphTipManager::Reload() {
    ClearAll();
    Tovrin::Core::IAsyncHelper::Wrapper(ReloadAll());
}

engine::Task<void> GraphTipManager::ReloadAll() {
    engine::Ref<GraphTipManager> self(this);
    engine::Task<void> all = GenerateAllRedPoints();
    co_await all;
    // Every step now has its picture: the showing operations must not build them again.
    if (self) RecordLoadStatusList.assign(static_cast<std::size_t>(GetTipCount()), true);
}

engine::Task<void> GraphTipManager::WaitEndOfFrame() {
    auto done = std::make_shared<engine::TaskCompletionSource<void>>();
    // The task is taken before the source moves into the routine; afterwards done is empty. If
    // this component goes away, the stopped routine still completes the task, so callers test self
    // after waiting.
    engine::Task<void> task = done->GetTask();
    StartCoroutine(SignalAtEndOfFrame(std::move(done)));
    return task;
}

// Half the visible height needed to show the whole board. With 7 by 7 cells and a pitch of 1 both
// halves are 3.75: an aspect of 0.5 needs 3.75 / 0.5 = 7.5 for the width, while at 2 the height
// decides with 3.75.
float GraphTipManager::FitOrthographicSize(float aspect) const {
    if (!mGridGraph) return 5.0f;
    const float pitch = mGridGraph->UnitLength + mGridGraph->Gap;
    // Half a cell of margin around the board on every side.
    const float halfWidth = (static_cast<float>(mGridGraph->Column) + 0.5f) * pitch * 0.5f;
    const float halfHeight = (static_cast<float>(mGridGraph->Row) + 0.5f) * pitch * 0.5f;
    // The lower bound on aspect prevents a division by zero while a view has no width.
    const float size = std::max(halfHeight, halfWidth / std::max(aspect, 1e-3f));
    // A board whose sizes give nothing positive falls back to 5, the same value as with no board.
    return size > 0.0f ? size : 5.0f;
}
