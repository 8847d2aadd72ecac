// Level after level through the catalogue, with the keys a desktop player needs meanwhile.
#include "apps/quorbel/LevelSequence.h"

#include "board/BoardAssetReader.h"
#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlatformLog.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "flow/ChapterAssetReader.h"
#include "media/AudioManager.h"
#include "scenes/BoardCamera.h"
#include "scenes/BoardOpener.h"

// Flattens the catalogue's chapters into one list of levels and plays through it in a ring. A win
// starts a countdown, and Update opens the next level when it runs out; the keys call the same
// Show directly. The level run is created once by Begin and then reloaded with each new board, so
// the win hook is added a single time and removed on destruction.
std::vector<LevelSequence::Level> LevelSequence::CatalogueLevels(const std::string& catalogueKey) {
    std::vector<Level> levels;
    GameLevelSettingSO catalogue = ChapterAssetReader::LoadCatalogue(catalogueKey);
    for (const AssetReference_Chapter& entry : catalogue.AssetReference_ChapterList) {
        Chapter chapter = ChapterAssetReader::LoadChapter(entry.AssetReferenceChapter);
        for (const GridGraph& board : chapter.GridGraphList) levels.push_back({board.AssetKey, chapter.BGM});
    }
    return levels;
}

LevelSequence* LevelSequence::Begin(engine::Engine& engine, std::vector<Level> levels, std::size_t first) {
    // Must come before the modulo below, which would divide by zero on an empty list.
    if (levels.empty()) throw std::runtime_error("the catalogue lists no levels");
    first %= levels.size();
    // The board is loaded and opened before the sequence object is made, so a failed load leaves
    // no half-built sequence behind.
    LevelRunManager& run = BoardOpener::Open(engine, BoardAssetReader::LoadGridGraph(levels[first].board));
    auto* sequence = engine::GameObject::Create("LevelSequence")->AddComponent<LevelSequence>();
    sequence->mLevels = std::move(levels);
    sequence->mIndex = first;
    sequence->PlayMusic();
    sequence->mRun = &run;
    // The hook holds a bare pointer to the component, which is why OnDestroy has to remove it.
    sequence->mWinToken = run.WinHook.Add([sequence] { sequence->Won(); });
    engine::PlatformLog::Info("playing " + sequence->mLevels[first].board + " (U undo, R restart, N/P next/previous level)");
    return sequence;
}

void LevelSequence::Won() {
    engine::PlatformLog::Info("level " + mLevels[mIndex].board + " won");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(SEType::Win);
    mNextIn = kNextLevelDelay;
}

void LevelSequence::PlayMusic() {
    AudioManager* audio = AudioManager::Instance();
    const std::string& music = mLevels[mIndex].music;
    // Levels of one chapter share their music, so it plays on without a restart between them.
    if (!audio || music == mMusic) return;
    audio->StopBGM(); // a new chapter brings its own music
    mMusic = music;
    if (!music.empty()) audio->PlayBGM(engine::AudioClip(music));
}

void LevelSequence::Show(std::size_t index) {
    mIndex = index % mLevels.size();
    // Below zero means that no countdown is running.
    mNextIn = -1.0;
    GridGraph graph = BoardAssetReader::LoadGridGraph(mLevels[mIndex].board);
    BoardCamera::Fit(graph);
    if (LevelRunManager* run = mRun.Get()) {
        run->CanPlay = true;
        run->LoadGridGraph(graph);
    }
    PlayMusic();
    engine::PlatformLog::Info("playing " + mLevels[mIndex].board);
}

void LevelSequence::Update() {
    if (mNextIn >= 0.0) {
        mNextIn -= engine::Time::deltaTime();
        if (mNextIn < 0.0) Show(mIndex + 1);
        // Keys are ignored during the countdown, so a level cannot be skipped or undone after its
        // win.
        return;
    }
    engine::Input& input = engine::Engine::Current().GetInput();
    LevelRunManager* run = mRun.Get();
    if (!run) return;
    if (input.GetKeyDown(engine::KeyCode::U)) run->Undo();
    if (input.GetKeyDown(engine::KeyCode::R) && !run->Busy) run->ReloadLevel();
    if (input.GetKeyDown(engine::KeyCode::N)) Show(mIndex + 1);
    // Adding size - 1 steps back without going below zero in an unsigned type: with 10 levels,
    // index 0 gives 9.
    if (input.GetKeyDown(engine::KeyCode::P)) Show(mIndex + mLevels.size() - 1);
}

void LevelSequence::OnDestroy() {
    if (LevelRunManager* run = mRun.Get()) run->WinHook.Remove(mWinToken);
}
