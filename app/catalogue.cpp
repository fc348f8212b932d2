#include "app/catalogue.h"

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/app_managers.h"
#include "framework/game_config.h"
#include "framework/game_manager.h"
#include "games/ball/pingpong/scene.h"

namespace app {

namespace {
// The first scene: the long-lived managers and a title until the start-up screens exist.
void BuildFirstScene() {
    framework::BuildAppManagers();
    engine::SceneMaker s;
    s.Camera(engine::Color::Hex("#1E2233"));
    engine::Ui canvas = s.Canvas("Canvas");
    s.Text(canvas, "Title", "duoplay", 140, engine::Color::Hex("#F0684B"))
        .Size(1000, 220)
        .Pos(0, 120);
    s.Text(canvas, "Subtitle", "<color=#F0684B>red</color> \u2022 <color=#6A70BD>blue</color>", 64)
        .Size(1000, 120)
        .Pos(0, -80);
}
}  // namespace

std::string RegisterScenes() {
    engine::SceneManager::Register("FirstScene", BuildFirstScene);
    games::RegisterPingPongScene();
    // Until the home screen exists, games return to a stand-in.
    framework::RegisterPlaceholderHomeScene();
    return "FirstScene";
}

void StartScene(const std::string& first, const std::string& scene) {
    if (scene == first) {
        engine::SceneManager::LoadScene(first);
        return;
    }
    framework::BuildAppManagers();
    if (scene == framework::GameConfig::HOME_SCENE)
        engine::SceneManager::LoadScene(scene);
    else
        framework::OpenGameFromHomeList(scene);
}

}  // namespace app
