// The six sound effects of the game, each a short mono buffer.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace audiogen {

class SoundDesigns {
public:
    struct Effect {
        std::string name; // file name without extension, the kind in lower case
        std::vector<float> samples;
    };
    static std::vector<Effect> All();

private:
    static std::vector<float> Eliminate();
    static std::vector<float> Selected();
    static std::vector<float> Win();
    static std::vector<float> Ui();
    static std::vector<float> Tip();
    static std::vector<float> Fog();
};

} // namespace audiogen
