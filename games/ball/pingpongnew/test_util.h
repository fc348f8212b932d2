#pragma once
// Test support for arc table tennis: the scene opened as from the home list, its menu
// pressed as a player would, and fingers that put a pad where a test wants it.
#include <string>

#include "engine/object.h"
#include "games/ball/pingpongnew/ball.h"
#include "games/ball/pingpongnew/bot.h"
#include "games/ball/pingpongnew/game_manager.h"
#include "games/ball/pingpongnew/pads.h"
#include "games/ball/pingpongnew/scene.h"
#include "games/common/testing/two_player_app.h"

namespace games::testing {

class PingpongNewApp : public TwoPlayerGameApp {
  public:
    static constexpr int kRedFinger = 1, kBlueFinger = 2;

    explicit PingpongNewApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kPingpongNewScene, RegisterPingpongNewScene, seed, width, height) {}

    PingpongNew_GameManager* Gm() const { return PingpongNew_GameManager::Instance(); }
    PingpongNew_Ball* Ball() const { return engine::FindObjectOfType<PingpongNew_Ball>(); }
    PingpongNew_Pad* Pad(bool red) const { return red ? Ball()->RedPad : Ball()->BluePad; }
    PingpongNew_Bot* Bot() const { return engine::FindObjectOfType<PingpongNew_Bot>(); }
    engine::Vector2 BallAt() const { return Ball()->Position(); }
    engine::Vector2 PadAt(bool red) const {
        const engine::Vector3 p = Pad(red)->transform()->Position();
        return {p.x, p.y};
    }

    // The finger that puts the side's pad at `at`.
    engine::Vector2 FingerFor(bool red, engine::Vector2 at) const { return at - Pad(red)->Offset; }
    void Hold(bool red, engine::Vector2 at) {
        Touch(red ? kRedFinger : kBlueFinger).DownWorld(FingerFor(red, at));
    }
    void MoveTo(bool red, engine::Vector2 at) {
        Touch(red ? kRedFinger : kBlueFinger).MoveToWorld(FingerFor(red, at));
    }
    void Lift(bool red) { Touch(red ? kRedFinger : kBlueFinger).Up(); }

    // The side's pad swings through the resting or bounced ball: from `from` (relative
    // to the ball) straight at it in `frames` frames, lifting after the hit. False when
    // no hit came.
    bool Swing(bool red, engine::Vector2 from, int frames = 6) {
        const int hits = CountSound("PingpongNew_Pad");
        const engine::Vector2 b = BallAt();
        Hold(red, b + from);
        Step();
        bool hit = false;
        for (int i = 1; i <= frames + 4 && !hit; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            MoveTo(red, b + from * (1 - t));
            Step();
            hit = CountSound("PingpongNew_Pad") > hits;
        }
        Lift(red);
        Step();
        return hit;
    }
    // Steps until the next point is scored; false when none comes in time.
    bool UntilPoint(double seconds = 6) {
        const int scores = Hub().Count("OnSetScore");
        return StepUntil([&] { return Hub().Count("OnSetScore") > scores; }, seconds);
    }
    // Steps until the next point's serve is ready.
    bool UntilServe() {
        return StepUntil([this] { return !Gm()->IsChangingScore; }, 2);
    }
};

}  // namespace games::testing
