// The undo stack of a level: the recorded jumps, last in first out.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "board/Command.h"

class OperateCommandMgr {
public:
    // Pushes the command; it is taken back by the next Undo.
    void AddCommand(std::shared_ptr<Command> command);
    // Pops the most recent command and takes it back; an empty stack does nothing.
    void Undo();
    void ClearAllCommand();

    std::size_t ValidOperateCount() const { return mCommandStack.size(); }
    // The most recent command, or nullptr on an empty stack.
    Command* Top() const { return mCommandStack.empty() ? nullptr : mCommandStack.back().get(); }

private:
    // Shared so that a cell playing a jump's effect can keep the jump alive after it is popped.
    std::vector<std::shared_ptr<Command>> mCommandStack;
};
