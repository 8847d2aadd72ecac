// One catalogue entry: a chapter's asset reference plus what the menus show without loading it.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "flow/Chapter.h"

class AssetReference_Chapter {
public:
    std::string AssetReferenceChapter; // asset key of the Chapter
    std::string ChapterNameKey;        // entry of the chapter's name in "LevelWords"
    std::int32_t LevelCount = 0;       // equals the chapter's number of boards
    std::string ChapterIcon;           // asset key of the chapter's icon picture

    engine::Task<std::shared_ptr<::Chapter>> mAsyncOperationHandle;
    std::shared_ptr<::Chapter> chapter;
    // The levels found unplayable by the latest load (boards that could not be read or that the
    // chapter lacks; all of them when the chapter itself could not be read). Kept when the chapter
    // is released, so the level select can show them without reading anything.
    std::vector<int> UnavailableLevels;

    const std::shared_ptr<::Chapter>& Chapter() const { return chapter; }

    // Requests the chapter and waits for it. On failure the reference is released and chapter
    // stays absent; the task itself always completes normally. Each level whose board could not
    // be read is logged with the reader's message, once per run. The entry must outlive the task
    // (it lives in the catalogue for the whole run).
    engine::Task<void> Load();
    void Release();
    // The key the menus look the name up by: the chapter file's key when the entry has no
    // name key, so it still shows something that says which chapter it is.
    std::string ShownNameKey() const;

private:
    // A chapter whose music is missing plays without it, with one warning naming the file.
    void CheckMusic();

    std::set<std::string> mReported; // messages already logged, kept across releases
};
