// Visits the active objects of every open scene in tree order (parents before children, siblings
// in order): what the drawing and the hit tests walk each frame.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

class SceneWalker {
public:
    // fn(GameObject&) returns false to skip the object's children.
    template <class F>
    static void ForEachActive(F&& fn) {
        Engine* e = Engine::TryCurrent();
        if (!e) return;
        SceneManager& scenes = e->Scenes();
        for (std::size_t i = 0; i < scenes.OpenSceneCount(); ++i) {
            Scene& s = scenes.OpenScene(i);
            for (std::size_t r = 0; r < s.RootCount(); ++r) Visit(*s.Root(r), fn);
        }
    }

    template <class F>
    static void Visit(GameObject& g, F& fn) {
        if (!g.ActiveInHierarchy() || g.IsPendingDestroy()) return;
        if (!fn(g)) return;
        for (std::size_t i = 0; i < g.ChildCount(); ++i) Visit(*g.Child(i), fn);
    }
};

} // namespace engine
