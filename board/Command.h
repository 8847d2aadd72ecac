// The interface of every player action on the board: do it, and take it back.
// SPDX-License-Identifier: MIT
#pragma once

class Command {
public:
    virtual ~Command();
    virtual void Execute() = 0;
    virtual void UnExecute() = 0;
};
