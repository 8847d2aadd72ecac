// The announcer's wiring in the game scene: which screen says what, and the hooks it listens to.
// SPDX-License-Identifier: MIT
#include "scenes/GameAnnouncer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "board/LevelRunManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Toast.h"
#include "flow/Announcer.h"
#include "flow/GameManager.h"
#include "media/LocalizationManager.h"
#include "scenes/BoardCursor.h"
#include "scenes/CoachGuide.h"
#include "scenes/NoWinWatch.h"
#include "ui/CoachMark.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

// Every text the view shows now, top to bottom as the view is built (title, body, buttons).
std::vector<std::string> ShownTexts(const engine::Ref<engine::GameObject>& view) {
    std::vector<std::string> lines;
    const engine::GameObject* root = view.Get();
    if (root == nullptr) return lines;
    std::vector<engine::TextLabel*> labels;
    root->GetComponentsInChildren(labels);
    for (const engine::TextLabel* label : labels)
        if (label->Enabled() && !label->Text().empty()) lines.push_back(label->Text());
    return lines;
}

engine::Ref<engine::GameObject> RootOf(UIBase& view) {
    return engine::Ref<engine::GameObject>(view.Root ? view.Root.Get() : &view.gameObject());
}

// What a view of the UI manager says when it opens: a page its title, a popup all it shows. The
// gameplay page says nothing itself: each level start says the level. The story banner's words
// come and go while playing and are left out.
Announcer::ScreenLines LinesOf(UIBase& view, LocalizationManager& texts) {
    const engine::Ref<LocalizationManager> table(&texts);
    auto title = [table](const char* key) -> Announcer::ScreenLines {
        return [table, key] {
            const LocalizationManager* t = table.Get();
            return std::vector<std::string>{t ? t->GetLocalizedString_SystemTx(key) : std::string()};
        };
    };
    if (view.Type == UIType::Page) {
        switch (view.PageType) {
        case UIPage::MainMenu: return title("announce_mainmenu");
        case UIPage::LevelSelect: return title("levelselect_title");
        case UIPage::Setting: return title("settings_title");
        case UIPage::GamePlay:
        case UIPage::None: return {};
        }
        return {};
    }
    switch (view.PopupType) {
    case UIPopup::RandomWords: return {};
    // The hint list is long and fills in over seconds: its title, then the focus tells the entries.
    case UIPopup::TipOverview: return title("tipoverview_title");
    default: return [root = RootOf(view)] { return ShownTexts(root); };
    }
}

// The level label the gameplay page shows: "1-1", or a single board's file name.
std::string LevelLabel(const GameManager& game) {
    if (game.IsSingleBoard()) return std::filesystem::path(game.CurrentGridGraph().AssetKey).stem().string();
    return GameManager::LevelLabel(game.CurrentChapterIndex, game.CurrentLevelIndex);
}

void AnnounceLevel(const engine::Ref<Announcer>& announcer, const engine::Ref<GameManager>& game) {
    Announcer* a = announcer.Get();
    const GameManager* g = game.Get();
    const LevelRunManager* run = g ? g->LevelRun() : nullptr;
    if (a == nullptr || run == nullptr || run->GetGridGraph() == nullptr) return;
    a->AnnounceLevel(LevelLabel(*g), run->RemainingCount());
}

} // namespace

Announcer& GameAnnouncer::Build(GameManager& game, UIManager* ui, LocalizationManager& texts, BoardCursor* cursor,
                                CoachGuide* coach, const std::vector<UIBase*>& popups) {
    auto* announcer = engine::GameObject::Create("Announcer")->AddComponent<Announcer>();
    const engine::Ref<Announcer> self(announcer);
    const engine::Ref<GameManager> gameRef(&game);
    const engine::Ref<LocalizationManager> table(&texts);

    announcer->Sink = engine::Engine::Current().Announcements();
    announcer->Text = [table](const std::string& key) {
        const LocalizationManager* t = table.Get();
        return t ? t->GetLocalizedString_SystemTx(key) : std::string();
    };
    announcer->ReadRun = [gameRef]() -> const LevelRunManager* {
        const GameManager* g = gameRef.Get();
        return g ? g->LevelRun() : nullptr;
    };
    announcer->ReadCursor = [cursorRef = engine::Ref<BoardCursor>(cursor)]() -> std::optional<NodePosition> {
        const BoardCursor* c = cursorRef.Get();
        return c ? c->Cell() : std::nullopt;
    };
    auto text = announcer->Text;
    // The gameplay page's "no win from here" line.
    announcer->WatchLine([gameRef, text] {
        const GameManager* g = gameRef.Get();
        const LevelRunManager* run = g ? g->LevelRun() : nullptr;
        const NoWinWatch* watch = run ? run->gameObject().GetComponent<NoWinWatch>() : nullptr;
        return watch != nullptr && watch->CueShown() ? text(Announcer::kDeadEndKey) : std::string();
    });
    // A toast (a save that failed, a hint not yet open, a level that cannot be read).
    announcer->WatchLine([] { return engine::Toast::Text(); });
    // A coach mark's words, each time it shows or moves on to the next.
    announcer->WatchLine([guide = engine::Ref<CoachGuide>(coach), text] {
        const CoachGuide* g = guide.Get();
        const CoachMark* mark = g ? g->Mark.Get() : nullptr;
        return mark != nullptr && mark->IsShown() ? text(mark->Key()) : std::string();
    });

    for (UIBase* popup : popups)
        if (popup != nullptr)
            announcer->WatchScreen(RootOf(*popup), [root = RootOf(*popup)] { return ShownTexts(root); });
    if (ui != nullptr) {
        ui->ViewCreatedHook.Add([self, table](UIBase& view) {
            Announcer* a = self.Get();
            LocalizationManager* t = table.Get();
            if (a == nullptr || t == nullptr) return;
            if (Announcer::ScreenLines lines = LinesOf(view, *t)) a->WatchScreen(RootOf(view), std::move(lines));
        });
        // Back on the board from the settings: which level it is, again.
        ui->BackToGamePlayHook.Add([self, gameRef] { AnnounceLevel(self, gameRef); });
    }

    // The player's level run: a play scene loaded afresh brings a new one, heard from its first board.
    auto heard = std::make_shared<engine::Ref<LevelRunManager>>();
    game.BoardReadyHook.Add([self, gameRef, heard](const GridGraph&) {
        GameManager* g = gameRef.Get();
        LevelRunManager* run = g ? g->LevelRun() : nullptr;
        if (run == nullptr || heard->Get() == run) return;
        *heard = engine::Ref<LevelRunManager>(run);
        run->MoveHook.Add([self](const LevelRunMove& move) {
            if (Announcer* a = self.Get()) a->AnnounceMove(move);
        });
        run->WinHook.Add([self] {
            if (Announcer* a = self.Get()) a->AnnounceWin();
        });
    });
    // The end of each level start: the board is built and playable.
    game.RandomWordsHook.Add([self, gameRef](const GridGraph&) { AnnounceLevel(self, gameRef); });
    return *announcer;
}
