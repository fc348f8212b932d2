#include "games/reflex/handslap/scene.h"

#include <string>

#include "engine/input.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/common/scene_looks.h"
#include "games/reflex/handslap/game_manager.h"
#include "games/reflex/handslap/hands.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::SpriteShape;
using engine::Vector3;

// Scene values (world units). The columns stand in the middle of each quarter; a slap
// reaches well into the other hand's place, and a hand pulled away goes as far back.
constexpr float kRestY = 1.6f;    // red's hands at -1.6, blue's at 1.6
constexpr float kSlapTo = 1.35f;  // red's slap ends at 1.35, blue's at -1.35
constexpr float kPullTo = 3.1f;   // red pulls back to -3.1, blue to 3.1
constexpr float kHandWidth = 0.9f, kHandHeight = 1.2f;
constexpr int kOrderQuarter = 0, kOrderHand = 2;
constexpr float kArtAspect = 9.0f / 16.0f;  // the screen shape the quarters' pictures are drawn for

// A hand: a kinematic body moved by its swings, its whole picture the contact area.
GameObject* Hand(engine::SceneMaker& s, const std::string& name, bool red, bool slaps, float x) {
    const float y = red ? -kRestY : kRestY;
    GameObject* go =
        s.Sprite(name,
                 Look("HandSlap_" + std::string(red ? "Red" : "Blue") + (slaps ? "Slap" : "Dodge"),
                      {kHandWidth * 110, kHandHeight * 110}, SpriteShape::Rounded,
                      red ? (slaps ? "#F0684B" : "#F59A85") : (slaps ? "#6A70BD" : "#9DA2DE"),
                      slaps ? "SLAP" : "DODGE"),
                 Vector3(x, y, 0), nullptr, kOrderHand);
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});  // read from the far end
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    area->SetSize({kHandWidth, kHandHeight});
    area->SetIsTrigger(true);
    return go;
}
}  // namespace

void BuildHandSlapScene() {
    framework::GameShellOptions o;
    o.Title = "Hand Slap";
    o.Background = Color::Hex("#2A2433");
    o.TutorialSteps = {
        {"Tap the right of your half to slap the other player's hand facing yours", 3},
        {"Tap the left of your half to pull your other hand away from a slap", 3},
        {"First to 20 slaps wins", 3}};
    framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    s.Object("HandSlap_GameManager")->AddComponent<HandSlap_GameManager>();

    // Each player's quarters: a faint tint, the slapping quarter a little stronger.
    const float r = engine::Screen::Aspect();
    const float x = 2.5f * r;  // the middle of a quarter
    for (bool red : {true, false})
        for (bool right : {true, false}) {
            const float qx = (red == right) ? x : -x;
            const Color c =
                (red ? framework::kRedSide : framework::kBlueSide).WithAlpha(right ? 0.16f : 0.08f);
            const std::string name =
                std::string(red ? "Red" : "Blue") + (right ? "Right" : "Left") + "Quarter";
            // The picture is drawn for a 9:16 screen and stretched across to this one's
            // shape, so it fills its quarter on any screen.
            GameObject* quarter =
                s.Sprite(name,
                         engine::Sprite::Named("HandSlap_" + name, {500 * kArtAspect, 500},
                                               SpriteShape::Rect, c),
                         Vector3(qx, red ? -2.5f : 2.5f, 0), nullptr, kOrderQuarter);
            quarter->transform()->SetLocalScale({r / kArtAspect, 1, 1});
        }

    // Screen right: red's right hand slaps at blue's left; screen left: blue's right hand
    // (on its player's right, who faces down) slaps at red's left.
    GameObject* redLeft = Hand(s, "RedLeftHand", true, false, -x);
    redLeft->AddComponent<HandSlap_RedLeftHand>();
    GameObject* redRight = Hand(s, "RedRightHand", true, true, x);
    redRight->AddComponent<HandSlap_RedRightHand>();
    auto* red = s.Object("RedHands")->AddComponent<HandSlap_RedHand>();
    red->LeftHand = redLeft;
    red->RighttHand = redRight;
    red->EndValueYLeftHand = -kPullTo;
    red->EndValueYRightHand = kSlapTo;

    auto* blue = s.Object("BlueHands")->AddComponent<HandSlap_BlueHand>();
    blue->LeftHand = Hand(s, "BlueLeftHand", false, false, x);
    blue->RighttHand = Hand(s, "BlueRightHand", false, true, -x);
    blue->EndValueYLeftHand = kPullTo;
    blue->EndValueYRightHand = -kSlapTo;
}

void RegisterHandSlapScene() {
    engine::SceneManager::Register(kHandSlapScene, BuildHandSlapScene);
}

}  // namespace games
