#pragma once
// Test support for SnowballFight: the scene as from the home list, the snowballs in play,
// the yetis' places, and flicks in either half.
#include <string>
#include <vector>

#include "engine/object.h"
#include "games/common/testing/two_player_app.h"
#include "games/fight/snowballfight/match.h"
#include "games/fight/snowballfight/scene.h"
#include "games/fight/snowballfight/snowballs.h"

namespace games::testing {

class SnowballFightApp : public TwoPlayerGameApp {
  public:
    enum Finger { RedFinger = 1, BlueFinger = 2 };

    explicit SnowballFightApp(uint64_t seed = 1, int width = 1080, int height = 1920)
        : TwoPlayerGameApp(kSnowballFightScene, RegisterSnowballFightScene, seed, width, height) {}

    SnowballFight_GameManager* Gm() const { return SnowballFight_GameManager::Instance(); }
    SnowballFight_SpawnSnow* Spawner() const {
        return Find<SnowballFight_SpawnSnow>("SnowballFight_SpawnSnow");
    }
    engine::Vector2 Yeti(const std::string& name) const {
        return At("SnowballFight_FitYeti/" + name);
    }

    // The snowballs shown now (in play, sliding in or dropped) of one side.
    std::vector<SnowballFight_RedSnow*> Snowballs(bool red) const {
        std::vector<SnowballFight_RedSnow*> out;
        for (auto* s : engine::FindObjectsOfType<SnowballFight_RedSnow>())
            if (s->gameObject()->ActiveSelf() && !s->gameObject()->IsDestroying() &&
                s->IsRedSnow == red)
                out.push_back(s);
        return out;
    }
    // The side's snowball that is in play (has its collider), or null.
    SnowballFight_RedSnow* InPlay(bool red) const {
        for (auto* s : Snowballs(red))
            if (s->SelfCircleCollider2D) return s;
        return nullptr;
    }
    bool Ready(bool red) const {
        auto* s = InPlay(red);
        return s && s->IsCanControl;
    }
    bool WaitReady(bool red) {
        return StepUntil([&] { return Ready(red); }, 2);
    }

    // A flick in a half: the finger lands at `from`, moves `length` world units along
    // `dir` over `frames` frames, then lifts.
    void Flick(int finger, engine::Vector2 from, engine::Vector2 dir, float length = 1.0f,
               int frames = 6) {
        const engine::Vector2 d = dir.Normalized();
        Touch(finger).DownWorld(from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Touch(finger).MoveToWorld(
                from + d * (length * static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        Touch(finger).Up();
        Step();
    }
    // Red (or blue) flicks from its own half straight at a yeti of the other side.
    void ThrowAt(bool red, const std::string& yeti) {
        const engine::Vector2 from = red ? engine::Vector2(0, -3) : engine::Vector2(0, 3);
        // The drag runs along the line to the yeti, so the snowball leaves on it.
        Flick(red ? RedFinger : BlueFinger, from, Yeti(yeti) - from);
    }
};

}  // namespace games::testing
