// Scripted input for end-to-end checks, one command a line:
//   tap <object path> | tap X Y      press and release (two frames)
//   press <object path> | press X Y  pointer down (one frame)
//   release <object path> | release X Y
//   key <name>                       press and release a key ("F2", "U"; two frames)
//   wait <frames>                    run that many frames
//   screenshot <file>                write what the screen shows as a PNG
//   quit                             stop the game
// Blank lines and lines starting with '#' are skipped. Object paths are "Root/Child/..." in
// any open scene; X Y are screen pixels from the top left.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

class ScriptRunner {
public:
    struct Command {
        enum class Kind { Tap, Press, Release, Key, Wait, Screenshot, Quit } kind;
        std::string path;      // object path, or empty for a point
        float x = 0, y = 0;    // the point, when path is empty
        int frames = 0;        // wait
        std::string file;      // screenshot
        int key = 0;           // key (an engine::KeyCode)
        int line = 0;
    };
    using Screenshot = std::function<void(const std::string& file)>;

    // Throws std::invalid_argument "script line N: ..." naming the line of the first bad one.
    static std::vector<Command> Parse(std::string_view text);
    static std::vector<Command> Load(const std::filesystem::path& file);

    // Runs the commands, stepping the engine's frames. Throws std::runtime_error naming the line
    // when an object is not found. Returns true when the script asked to quit.
    static bool Run(engine::Engine& engine, const std::vector<Command>& commands, const Screenshot& screenshot);

    // The object at a path in any open scene, or nullptr.
    static engine::GameObject* FindObject(engine::Engine& engine, std::string_view path);
};
