// The executable's folder through SDL's base-path call (no SDL initialisation needed).
#include "engine/ProgramFolder.h"

#include <SDL.h>

namespace engine {

std::filesystem::path ProgramFolder::Path() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

} // namespace engine
