// The undo stack: push, pop-and-take-back, clear.
// SPDX-License-Identifier: MIT
#include "board/OperateCommandMgr.h"

#include <utility>

void OperateCommandMgr::AddCommand(std::shared_ptr<Command> command) {
    if (command) mCommandStack.push_back(std::move(command));
}

void OperateCommandMgr::Undo() {
    if (mCommandStack.empty()) return;
    // Popped before it runs, so a command that touches the stack sees it without itself.
    std::shared_ptr<Command> command = std::move(mCommandStack.back());
    mCommandStack.pop_back();
    command->UnExecute();
}

void OperateCommandMgr::ClearAllCommand() { mCommandStack.clear(); }
