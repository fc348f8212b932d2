#include "app/catalogue.h"

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"

namespace app {

namespace {
// The first scene until the start-up screens exist: a camera and a title.
void BuildFirstScene() {
    engine::SceneMaker s;
    s.Camera(engine::Color::Hex("#1E2233"));
    engine::Ui canvas = s.Canvas("Canvas");
    s.Text(canvas, "Title", "duoplay", 140, engine::Color::Hex("#F0684B")).Size(1000, 220).Pos(0, 120);
    s.Text(canvas, "Subtitle", "<color=#F0684B>red</color> \u2022 <color=#6A70BD>blue</color>", 64)
        .Size(1000, 120)
        .Pos(0, -80);
}
}  // namespace

std::string RegisterScenes() {
    engine::SceneManager::Register("FirstScene", BuildFirstScene);
    return "FirstScene";
}

}  // namespace app
