#include "app/catalogue.h"

#include "engine/camera.h"
#include "engine/scene.h"

namespace app {

namespace {
// The first scene until the start-up screens exist: a camera and nothing else.
void BuildFirstScene() {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
}
}  // namespace

std::string RegisterScenes() {
    engine::SceneManager::Register("FirstScene", BuildFirstScene);
    return "FirstScene";
}

}  // namespace app
