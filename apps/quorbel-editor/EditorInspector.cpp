// The inspector's widgets.
// SPDX-License-Identifier: MIT
#include "apps/quorbel-editor/EditorInspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <exception>
#include <filesystem>

#include "apps/quorbel-editor/EditorScript.h"
#include "apps/quorbel-editor/EditorTools.h"
#include "board/BoardLayout.h"
#include "board/GridNodeGO.h"
#include "board/LevelEditorManager.h"
#include "board/LevelEditorSession.h"
#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {
// Draws the panel anew each frame from the session's current state and turns changed widgets into
// calls on the session or the tools. Edits are not made while drawing: Later queues them, so no
// widget sees the board change halfway through a frame. Actions that would lose unsaved work pass
// through Guarded, which keeps them in mPending and sets mAsk until BuildQuestion has the author's
// answer. Queued actions capture this, so they must run while the inspector is alive.
const LevelEditorManager::ButtonInfo* const kButtons[] = {
    &LevelEditorManager::kReload,        &LevelEditorManager::kResetGridAssign, &LevelEditorManager::kCreateGirdNode,
    &LevelEditorManager::kSaveGridGraph, &LevelEditorManager::kLoadDyePlan,     &LevelEditorManager::kShowDyePlan,
    &LevelEditorManager::kHideDyePlan,   &LevelEditorManager::kSaveDyePlan,
};
// Used by position: 0 heads the layout, 1 and 2 label the plan keys under the buttons, 3 heads the
// words. Reordering them mislabels the panel.
const char* const kHeadings[] = {"布局参数", "配色方案", "提示方案", "话语模块"};
// BuildCell casts the combo index to GridStatus and back, so the names must stand in the enum's
// order. The same holds for the tip names with TipType and the plan names with DyePlan.
const char* const kStatusNames[] = {"Empty", "Busy", "Obstacle", "Hide"};
const char* const kTipNames[] = {"Tag", "Normal"};
const char* const kPlanNames[] = {"Default", "Plan1", "Plan2", "Plan3", "Plan4"};
const ImVec4 kWarning{1.0f, 0.8f, 0.3f, 1.0f};
} // namespace

EditorInspector::EditorInspector(engine::Engine& engine, LevelEditorSession& session, EditorTools& tools)
    : mEngine(engine), mSession(session), mTools(tools) {
    RefreshBoards();
}

std::string EditorInspector::Glyphs() {
    std::string text;
    for (const auto* b : kButtons) text += b->Label;
    for (const char* h : kHeadings) text += h;
    // A default-built asset supplies its own win word and question texts, so their characters get
    // into the font as well.
    const GridGraph defaults;
    text += defaults.WinWord + defaults.DyeSelectInfo.Question + defaults.DyeSelectInfo.No + defaults.DyeSelectInfo.Yes;
    return text;
}

void EditorInspector::RefreshBoards() {
    mBoards.clear();
    std::error_code ec;
    const auto root = engine::AssetPaths::Root();
    // The error_code forms do not throw: with no boards folder the list stays empty, and an error
    // on the way ends the scan with the boards found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root / "boards", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // The extension of "a.plan.json" is still ".json", so records and plans have to be told
        // from boards by their names.
        if (name.find(".record.") != std::string::npos || name.find(".plan.") != std::string::npos) continue;
        // Kept relative to the assets root with forward slashes on every platform, such as
        // "boards/a.json".
        mBoards.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the picker the same from one scan to
    // the next.
    std::sort(mBoards.begin(), mBoards.end());
}

void EditorInspector::Later(std::function<void()> action) {
    // The action runs after the calling function has returned, so callers capture widget values by
    // copy. The catch keeps a failed action from throwing into the queue.
    engine::MainThreadQueue::Post([this, action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            mSession.SetMessage(std::string("error: ") + e.what());
        }
    });
}

void EditorInspector::Guarded(std::function<void()> action) {
    if (mSession.HasEditsToLose()) {
        // There is room for one waiting action: a later request replaces an earlier one that was
        // not answered.
        mPending = std::move(action);
        // Only a flag, because ImGui popups must be opened while a frame is being built, and
        // AllowQuit may be asked at another time. BuildQuestion opens the popup and clears the
        // flag.
        mAsk = true;
    } else {
        Later(std::move(action));
    }
}

bool EditorInspector::AllowQuit() {
    if (!mSession.HasEditsToLose()) return true;
    // The close request is refused for now and the quit is parked: Save or Discard runs it later,
    // Cancel drops it.
    Guarded([this] { mEngine.Quit(); });
    return false;
}

void EditorInspector::Build() {
    // The marks go to the background draw list, so the panel covers them where they overlap.
    DrawBoardMarks();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Set in each frame, so the panel stays on the right edge when the window changes size.
    ImGui::SetNextWindowPos({width - kWidth, 0.0f});
    ImGui::SetNextWindowSize({kWidth, height});
    ImGui::Begin("Inspector", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
    BuildFile();
    ImGui::Separator();
    ImGui::TextWrapped("%s", mSession.Message().c_str());
    for (const std::string& w : mSession.Warnings()) ImGui::TextColored(kWarning, "warning: %s", w.c_str());
    ImGui::Separator();
    BuildLayout();
    BuildButtons();
    BuildCell();
    BuildWords();
    ImGui::End();
    // Built after End, so the modal is a window of its own and not part of the panel's contents.
    BuildQuestion();
}

void EditorInspector::BuildFile() {
    const std::string file = mSession.File().empty() ? std::string("(new board, no file)") : mSession.File().string();
    ImGui::TextWrapped("%s%s", file.c_str(), mSession.IsDirty() ? "  *unsaved*" : "");
    // With no boards found there is no entry 0 to show, so the preview must be blank.
    const char* preview = mBoards.empty() ? "" : mBoards[static_cast<std::size_t>(mBoardIndex)].c_str();
    ImGui::SetNextItemWidth(260.0f);
    if (ImGui::BeginCombo("##boards", preview)) {
        for (int i = 0; i < static_cast<int>(mBoards.size()); ++i)
            if (ImGui::Selectable(mBoards[static_cast<std::size_t>(i)].c_str(), i == mBoardIndex)) mBoardIndex = i;
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (ImGui::Button("Open") && !mBoards.empty()) {
        // Copied, because the action may wait for the author's answer, and a Save as in the
        // meantime rebuilds the list.
        const std::string key = mBoards[static_cast<std::size_t>(mBoardIndex)];
        Guarded([this, key] { mSession.Open(key); });
    }
    ImGui::SetNextItemWidth(80.0f);
    ImGui::InputInt("rows", &mNewRows);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80.0f);
    ImGui::InputInt("columns", &mNewColumns);
    ImGui::SameLine();
    if (ImGui::Button("new board")) {
        // Both sizes are held to 1 to 20 when the button is pressed: 0 makes 1 and 50 makes 20,
        // while the input fields keep what was typed.
        const int rows = std::clamp(mNewRows, 1, 20), columns = std::clamp(mNewColumns, 1, 20);
        Guarded([this, rows, columns] { mSession.New(rows, columns); });
    }
    // A board shared as a code: open one, or copy the edited board's own.
    ImGui::SetNextItemWidth(260.0f);
    ImGui::InputTextWithHint("##code", "board code (QB...)", &mCode);
    ImGui::SameLine();
    if (ImGui::Button("Open code") && !mCode.empty()) {
        const std::string code = mCode;
        Guarded([this, code] { mSession.OpenCode(code); });
    }
    ImGui::SameLine();
    // Not guarded, since copying the code does not replace the board.
    if (ImGui::Button("Copy code")) Later([this] { EditorScript::CopyCode(mEngine, mSession); });
    ImGui::SetNextItemWidth(260.0f);
    ImGui::InputTextWithHint("##saveas", "file to save as", &mSaveAs);
    ImGui::SameLine();
    if (ImGui::Button("Save as") && !mSaveAs.empty()) {
        const std::string path = mSaveAs;
        Later([this, path] {
            mSession.SaveBoardAs(path);
            // Rescanned after the save, so a new file under the boards folder can be picked at
            // once. If the save throws, the old list stays.
            RefreshBoards();
        });
    }
}

void EditorInspector::BuildLayout() {
    LevelEditorManager& m = mSession.Manager();
    ImGui::TextUnformatted(kHeadings[0]);
    auto intField = [&](const char* name, std::int32_t& field) {
        // The widget works on a local copy. The queued edit copies the new value but refers to the
        // manager's own field, so the manager must outlive the queue entry.
        int value = field;
        if (ImGui::InputInt(name, &value))
            Later([this, &field, value, name] { mSession.Edit(name, [&] { field = value; }); });
    };
    auto floatField = [&](const char* name, float& field) {
        float value = field;
        // A drag reports a change in each frame in which the value moves, and each of these queues
        // its own edit.
        if (ImGui::DragFloat(name, &value, 0.01f, 0.0f, 10.0f))
            Later([this, &field, value, name] { mSession.Edit(name, [&] { field = value; }); });
    };
    intField("ID", m.ID);
    intField("Row", m.Row);
    intField("Column", m.Column);
    floatField("UnitLength", m.UnitLength);
    floatField("Gap", m.Gap);
    floatField("Scale", m.Scale);
    const engine::Vec2 start = m.StartPos();
    ImGui::TextDisabled("StartPos (%.2f, %.2f)", start.x, start.y);
}

void EditorInspector::BuildButtons() {
    ImGui::Separator();
    for (const auto* b : kButtons) {
        if (ImGui::Button(b->Label, {150.0f, 0.0f})) {
            const std::string label = b->Label;
            Later([this, label] { mSession.Press(label); });
        }
        ImGui::SameLine();
        ImGui::TextDisabled("%s", b->English);
    }
    ImGui::TextDisabled("Space redraws every cell");
    ImGui::Separator();
    if (!mTools.Solving()) {
        if (ImGui::Button("Solve", {100.0f, 0.0f})) Later([this] { mTools.Solve(); });
    } else if (ImGui::Button("Cancel", {100.0f, 0.0f})) {
        // Called directly and not queued, so a running solve is told to stop within this frame.
        mTools.CancelSolve();
    }
    ImGui::SameLine();
    if (ImGui::Button("Play", {100.0f, 0.0f})) Later([this] { mTools.Play(); });
    ImGui::SameLine();
    if (ImGui::Button("Undo", {100.0f, 0.0f})) Later([this] { mSession.Undo(); });
    const std::string line = mTools.SolveLine();
    if (!line.empty()) ImGui::TextWrapped("%s", line.c_str());
    // The asset can be null, and its keys can be empty; both are shown as "(none)".
    const GridGraph* g = mSession.Manager().mGridGraph.get();
    ImGui::TextDisabled("%s %s   %s %s", kHeadings[1],
                        g && !g->DrawingBoardKey.empty() ? g->DrawingBoardKey.c_str() : "(none)", kHeadings[2],
                        g && !g->RecordChessPlanKey.empty() ? g->RecordChessPlanKey.c_str() : "(none)");
}

void EditorInspector::BuildCell() {
    ImGui::Separator();
    const auto selected = mSession.Selected();
    // No selection and a selection with no cell behind it both lead to the hint below.
    GridNodeGO* cell = selected ? mSession.Manager().CellAt(*selected) : nullptr;
    if (cell == nullptr) {
        ImGui::TextDisabled("click a cell; keys: 0 empty, 1-3 piece, O obstacle, H hidden, T tip, arrows, U undo");
        return;
    }
    const GridNode& node = *cell->NodeData;
    ImGui::Text("cell %s", node.Position.ToString().c_str());
    // ImGui writes to this local number; the node itself changes only when the queued call runs.
    int status = static_cast<int>(node.Status);
    if (ImGui::Combo("Status", &status, kStatusNames, 4))
        Later([this, status] { mSession.SetStatus(static_cast<GridStatus>(status)); });
    if (node.Status == GridStatus::Busy) {
        int health = node.Health;
        // A value below 1 is dropped without a message: stepping down from 1 gives 0, nothing is
        // queued, and the health stays 1.
        if (ImGui::InputInt("Health", &health) && health >= 1) Later([this, health] { mSession.SetHealth(health); });
    }
    int tip = static_cast<int>(node.Tip);
    if (ImGui::Combo("Tip", &tip, kTipNames, 2)) Later([this, tip] { mSession.SetTip(static_cast<TipType>(tip)); });
    if (const auto dye = cell->NodeDye()) {
        int plan = static_cast<int>(dye->DyePlanType);
        if (ImGui::Combo("colour group", &plan, kPlanNames, 5))
            Later([this, plan] { mSession.SetDye(static_cast<DyePlan>(plan)); });
    } else {
        ImGui::TextDisabled("colour group: load the colouring plan first");
    }
}

void EditorInspector::BuildWords() {
    // Held by the actions too: an open in the same frame must not free the fields they write.
    const std::shared_ptr<GridGraph> keep = mSession.Manager().mGridGraph;
    GridGraph* g = keep.get();
    if (g == nullptr) return;
    ImGui::Separator();
    ImGui::TextUnformatted(kHeadings[3]);
    // The words are the asset's own fields: each change is one undo step of the session.
    auto text = [&](const char* name, std::string& field) {
        // Read afresh from the asset in each frame, so an undo or a newly opened board shows here
        // without extra work.
        std::string value = field;
        if (ImGui::InputText(name, &value))
            Later([this, keep, &field, value, name] { mSession.Edit(name, [&] { field = value; }); });
    };
    auto flag = [&](const char* name, bool& field) {
        bool value = field;
        if (ImGui::Checkbox(name, &value))
            Later([this, keep, &field, value] { mSession.Edit("", [&] { field = value; }); });
    };
    flag("IsEnableStartWord", g->IsEnableStartWord);
    // The text is shown only while its flag is on; switching the flag off hides the field but does
    // not clear the stored words.
    if (g->IsEnableStartWord) text("StartWord", g->StartWord);
    flag("IsEnableDyeSelect", g->IsEnableDyeSelect);
    if (g->IsEnableDyeSelect) {
        text("Question", g->DyeSelectInfo.Question);
        text("No", g->DyeSelectInfo.No);
        text("Yes", g->DyeSelectInfo.Yes);
    }
    // The list is edited as one text with a word on each line, then split again when it changes.
    std::string random;
    for (const std::string& w : g->RandomWords) random += (random.empty() ? "" : "\n") + w;
    if (ImGui::InputTextMultiline("RandomWords", &random, {0.0f, 50.0f})) {
        std::vector<std::string> words;
        std::size_t start = 0;
        while (start <= random.size()) {
            // find returns npos on the last line, and min turns that into the text's length. For
            // "ab\n\ncd" the ends are 2, 3 and 6: "ab" is kept, the empty line is skipped, "cd" is
            // kept, and start becomes 7, past the length 6, which ends the loop.
            const std::size_t end = std::min(random.find('\n', start), random.size());
            if (end > start) words.push_back(random.substr(start, end - start));
            start = end + 1;
        }
        // g is a plain pointer; keep, captured beside it, holds the asset alive until the edit has
        // run.
        Later([this, keep, g, words] { mSession.Edit("RandomWords", [&] { g->RandomWords = words; }); });
    }
    text("WinWord", g->WinWord);
}

void EditorInspector::BuildQuestion() {
    // OpenPopup and BeginPopupModal must see the same name in the same ID scope, so both are
    // called here.
    if (mAsk) {
        ImGui::OpenPopup("Unsaved changes");
        mAsk = false;
    }
    if (!ImGui::BeginPopupModal("Unsaved changes", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    ImGui::TextUnformatted("The board has unsaved changes.");
    // A board without a file has nowhere to be saved, so the author gets only Discard and Cancel,
    // and can cancel to use Save as.
    const bool canSave = !mSession.File().empty();
    if (canSave && ImGui::Button("Save")) {
        auto pending = std::move(mPending);
        // Saving and the waiting action share one queued call in this order: if a save throws,
        // Later shows the error and the action that would replace the board does not run.
        Later([this, pending] {
            mSession.SaveBoard();
            // SaveBoard may leave the session dirty; what is still unsaved is then written with
            // the plan.
            if (mSession.IsDirty()) mSession.SavePlan();
            if (pending) pending();
        });
        ImGui::CloseCurrentPopup();
    }
    if (canSave) ImGui::SameLine();
    if (ImGui::Button("Discard")) {
        auto pending = std::move(mPending);
        if (pending) Later(pending);
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) {
        mPending = nullptr;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void EditorInspector::DrawBoardMarks() {
    // Hidden cells are not drawn by the cells themselves: the editor outlines them, and the
    // selected cell, so the author can find and pick them.
    engine::Camera* camera = engine::Camera::Main();
    const LevelEditorManager& m = mSession.Manager();
    if (camera == nullptr) return;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float half = m.UnitLength * 0.5f;
    const BoardLayout layout(m.Row, m.Column, m.UnitLength, m.Gap, m.Scale);
    for (const GridNode& node : m.mGridNodes) {
        const bool selected = mSession.Selected() && *mSession.Selected() == node.Position;
        // Selection is tested as well as status, so a cell that is both hidden and selected gets
        // the selection's thicker outline.
        if (node.Status != GridStatus::Hide && !selected) continue;
        const engine::Vec3 c = layout.CellLocalPosition(node.Position);
        // Two opposite corners are enough for AddRect. With UnitLength 1 and a centre of (2, 3),
        // they are (1.5, 3.5) and (2.5, 2.5) before the change to screen coordinates.
        const engine::Vec2 a = camera->WorldToScreen({c.x - half, c.y + half});
        const engine::Vec2 b = camera->WorldToScreen({c.x + half, c.y - half});
        const ImU32 colour = selected ? IM_COL32(80, 200, 255, 255) : IM_COL32(150, 150, 150, 160);
        draw->AddRect({a.x, a.y}, {b.x, b.y}, colour, 4.0f, 0, selected ? 3.0f : 1.0f);
    }
}
