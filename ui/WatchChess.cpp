// The watch-board button: hides the interface while held.
// SPDX-License-Identifier: MIT
#include "ui/WatchChess.h"

#include "engine/GameObject.h"
#include "ui/UIManager.h"

// Nothing in this class reactivates the object, so showing the button is left to other code.
void WatchChess::Awake() { gameObject().SetActive(false); }

void WatchChess::OnPointerDown(const engine::PointerEventData&) {
    if (UIManager* ui = UIManager::Instance()) ui->WatchChessGraph();
}

// Pairs with the press handler; without a UIManager instance, either call does nothing.
void WatchChess::OnPointerUp(const engine::PointerEventData&) {
    if (UIManager* ui = UIManager::Instance()) ui->UnWatchChessGraph();
}
