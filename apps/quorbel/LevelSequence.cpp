// Level after level through the catalogue, with the keys a desktop player needs meanwhile.
#include "apps/quorbel/LevelSequence.h"

#include "board/BoardAssetReader.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/Time.h"
#include "flow/ChapterAssetReader.h"
#include "scenes/BoardCamera.h"
#include "scenes/BoardOpener.h"

std::vector<std::string> LevelSequence::CatalogueBoards(const std::string& catalogueKey) {
    std::vector<std::string> boards;
    GameLevelSettingSO catalogue = ChapterAssetReader::LoadCatalogue(catalogueKey);
    for (const AssetReference_Chapter& entry : catalogue.AssetReference_ChapterList) {
        Chapter chapter = ChapterAssetReader::LoadChapter(entry.AssetReferenceChapter);
        for (const GridGraph& board : chapter.GridGraphList) boards.push_back(board.AssetKey);
    }
    return boards;
}

LevelSequence* LevelSequence::Begin(engine::Engine& engine, std::vector<std::string> boards, std::size_t first) {
    if (boards.empty()) throw std::runtime_error("the catalogue lists no levels");
    first %= boards.size();
    BoardOpener::Open(engine, BoardAssetReader::LoadGridGraph(boards[first]));
    auto* sequence = engine::GameObject::Create("LevelSequence")->AddComponent<LevelSequence>();
    sequence->mBoards = std::move(boards);
    sequence->mIndex = first;
    LevelRunManager::WinHook = [sequence] {
        engine::PlatformLog::Info("level " + sequence->mBoards[sequence->mIndex] + " won");
        sequence->mNextIn = kNextLevelDelay;
    };
    engine::PlatformLog::Info("playing " + sequence->mBoards[first] + " (U undo, R restart, N/P next/previous level)");
    return sequence;
}

void LevelSequence::Show(std::size_t index) {
    mIndex = index % mBoards.size();
    mNextIn = -1.0;
    GridGraph graph = BoardAssetReader::LoadGridGraph(mBoards[mIndex]);
    BoardCamera::Fit(graph);
    if (LevelRunManager* run = LevelRunManager::Instance()) {
        run->CanPlay = true;
        run->LoadGridGraph(graph);
    }
    engine::PlatformLog::Info("playing " + mBoards[mIndex]);
}

void LevelSequence::Update() {
    if (mNextIn >= 0.0) {
        mNextIn -= engine::Time::deltaTime();
        if (mNextIn < 0.0) Show(mIndex + 1);
        return;
    }
    engine::Input& input = engine::Engine::Current().GetInput();
    LevelRunManager* run = LevelRunManager::Instance();
    if (!run) return;
    if (input.GetKeyDown(engine::KeyCode::U) && !run->Busy) run->GetOperateCommandMgr().Undo();
    if (input.GetKeyDown(engine::KeyCode::R) && !run->Busy) run->ReloadLevel();
    if (input.GetKeyDown(engine::KeyCode::N)) Show(mIndex + 1);
    if (input.GetKeyDown(engine::KeyCode::P)) Show(mIndex + mBoards.size() - 1);
}

void LevelSequence::OnDestroy() { LevelRunManager::WinHook = nullptr; }
