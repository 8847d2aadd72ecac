// Parsing and running input scripts.
#include "apps/quorbel/ScriptRunner.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/KeyNames.h"
#include "engine/Scene.h"

namespace {
std::string Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

bool ParseFloat(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}
} // namespace

std::vector<ScriptRunner::Command> ScriptRunner::Parse(std::string_view text) {
    std::vector<Command> out;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            return std::invalid_argument("script line " + std::to_string(lineNo) + ": " + why + " (\"" + line + "\")");
        };
        std::size_t sp = line.find_first_of(" \t");
        std::string word = line.substr(0, sp);
        std::string rest = sp == std::string::npos ? std::string() : Trim(std::string_view(line).substr(sp));
        Command c{Command::Kind::Quit, {}, 0, 0, 0, {}, 0, lineNo};
        if (word == "tap" || word == "press" || word == "release") {
            c.kind = word == "tap" ? Command::Kind::Tap : word == "press" ? Command::Kind::Press : Command::Kind::Release;
            if (rest.empty()) throw fail(word + " needs an object path or a point X Y");
            std::size_t mid = rest.find_first_of(" \t");
            float x = 0, y = 0;
            if (mid != std::string::npos && ParseFloat(rest.substr(0, mid), x) && ParseFloat(Trim(rest.substr(mid)), y)) {
                c.x = x;
                c.y = y;
            } else {
                c.path = rest;
            }
        } else if (word == "key") {
            engine::KeyCode key = engine::KeyNames::FromName(rest);
            if (key == engine::KeyCode::None) throw fail("key needs a key name such as F2 or U");
            c.kind = Command::Kind::Key;
            c.key = static_cast<int>(key);
        } else if (word == "wait") {
            int n = 0;
            auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
            if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || n < 0)
                throw fail("wait needs a whole number of frames");
            c.kind = Command::Kind::Wait;
            c.frames = n;
        } else if (word == "screenshot") {
            if (rest.empty()) throw fail("screenshot needs a file name");
            c.kind = Command::Kind::Screenshot;
            c.file = rest;
        } else if (word == "quit") {
            if (!rest.empty()) throw fail("quit takes nothing");
            c.kind = Command::Kind::Quit;
        } else {
            throw fail("unknown command \"" + word + "\"");
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ScriptRunner::Command> ScriptRunner::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = engine::Files::ReadAllText(file);
    } catch (const std::exception& e) {
        throw std::invalid_argument("cannot read script " + file.string() + ": " + e.what());
    }
    try {
        return Parse(text);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(file.string() + ": " + e.what());
    }
}

engine::GameObject* ScriptRunner::FindObject(engine::Engine& engine, std::string_view path) {
    for (engine::Scene* s : engine.Scenes().OpenScenes())
        if (engine::GameObject* g = s->Find(path)) return g;
    return nullptr;
}

bool ScriptRunner::Run(engine::Engine& engine, const std::vector<Command>& commands, const Screenshot& screenshot) {
    engine::Input& input = engine.GetInput();
    for (const Command& c : commands) {
        engine::GameObject* target = nullptr;
        if (!c.path.empty()) {
            target = FindObject(engine, c.path);
            if (!target) throw std::runtime_error("script line " + std::to_string(c.line) + ": no object \"" + c.path + "\"");
        }
        switch (c.kind) {
        case Command::Kind::Tap:
            if (target) {
                input.QueueTapObject(target);
            } else {
                input.QueuePointer({c.x, c.y}, true);
                input.QueuePointer({c.x, c.y}, false);
            }
            engine.RunFrames(2);
            break;
        case Command::Kind::Press:
            if (target) input.QueuePressObject(target);
            else input.QueuePointer({c.x, c.y}, true);
            engine.RunFrames(1);
            break;
        case Command::Kind::Release:
            if (target) input.QueueReleaseObject(target);
            else input.QueuePointer({c.x, c.y}, false);
            engine.RunFrames(1);
            break;
        case Command::Kind::Key:
            input.QueueKey(static_cast<engine::KeyCode>(c.key), true);
            engine.RunFrames(1);
            input.QueueKey(static_cast<engine::KeyCode>(c.key), false);
            engine.RunFrames(1);
            break;
        case Command::Kind::Wait: engine.RunFrames(c.frames); break;
        case Command::Kind::Screenshot:
            if (screenshot) screenshot(c.file);
            break;
        case Command::Kind::Quit: engine.Quit(); return true;
        }
        if (engine.QuitRequested()) return true;
    }
    return false;
}
