#pragma once
// Test support for BoneCapture: the scene opened as from the home list, the menu pressed
// as a player would, thumbs on each half, and the dogs, the bone and the hazards at hand.
#include "engine/math.h"
#include "engine/nav.h"
#include "framework/testing/game_test_app.h"
#include "games/chase/bonecapture/bot.h"
#include "games/chase/bonecapture/dogs.h"
#include "games/chase/bonecapture/field.h"
#include "games/chase/bonecapture/game_manager.h"
#include "games/chase/bonecapture/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class BoneCaptureApp : public TwoPlayerGameApp {
  public:
    enum Finger { RedFinger = 1, BlueFinger = 2 };

    explicit BoneCaptureApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kBoneCaptureScene, RegisterBoneCaptureScene, seed, width, height) {}
    using TwoPlayerGameApp::At;

    BoneCapture_GameManager* Gm() const { return BoneCapture_GameManager::Instance(); }
    BoneCapture_Pug* Red() const { return Find<BoneCapture_Pug>("Field/RedDog"); }
    BoneCapture_Mug* Blue() const { return Find<BoneCapture_Mug>("Field/BlueDog"); }
    BoneCapture_Points* Point() const {
        return Find<BoneCapture_Points>("Field/BoneCapture_Points");
    }
    BoneCapture_Obstacle* Robot() const { return Find<BoneCapture_Obstacle>("Field/Vaccum"); }
    BoneCapture_Bone* Bone() const { return engine::FindObjectOfType<BoneCapture_Bone>(); }
    BoneCapture_RedJoyStick* RedStick() const {
        return Find<BoneCapture_RedJoyStick>("RedJoyStick");
    }
    BoneCapture_BlueJoyStick* BlueStick() const {
        return Find<BoneCapture_BlueJoyStick>("BlueJoyStick");
    }
    engine::Camera* CameraRed() const { return Find<engine::Camera>("CameraRed"); }
    engine::Camera* CameraBlue() const { return Find<engine::Camera>("CameraBlue"); }

    static engine::Vector2 At(const engine::Component* c) {
        return engine::Vector2(c->transform()->Position());
    }
    static void Put(engine::Component* c, engine::Vector2 at) {
        c->transform()->SetPosition({at.x, at.y, 0});
    }
    // A thumb on `side`'s half held in the direction `dir` (screen and world agree: the
    // halves' cameras are not turned).
    void Steer(bool red, engine::Vector2 dir) {
        const int finger = red ? RedFinger : BlueFinger;
        const float y = red ? 480.0f : 1440.0f;
        Touch(finger).Down(540, y);
        Step();
        Touch(finger).MoveTo(540 + dir.x * 120, y + dir.y * 120);
        Step();
    }
    // Red picks the loose bone up where it stands, with the events a pick-up raises.
    void RedPicksUp() {
        Gm()->OnCatchBone.Raise(Red()->transform());
        Gm()->OnIsCheckBoneBlue.Raise(false);
        Gm()->OnIsRedHaveBone.Raise(true);
        Gm()->OnIsCheckBoneRed.Raise(false);
        Gm()->OnIsHaveBoneFist.Raise(true);
    }
    void Release(bool red) {
        Touch(red ? RedFinger : BlueFinger).Up();
        Step();
    }
};

}  // namespace games::testing
