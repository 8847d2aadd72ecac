// Builds the tip scene and registers it.
#include "scenes/TipScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

void TipScene::Build(engine::Scene&) { engine::GameObject::Create("TipRoot"); }

void RegisterTipScene() { engine::SceneManager::Register(std::string(TipScene::kKey), &TipScene::Build); }
