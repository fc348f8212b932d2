#pragma once
// TickTock level 7, the mosquito: a mosquito flaps its wings and darts between fixed points
// at random; tap it within 30 seconds. Missed taps cost nothing.
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace challenges {

class GameController_TickTockChallenge_Level_7 : public engine::Component {
  public:
    static constexpr float kHitReach = 0.45f;  // world units from the hit zone's centre

    engine::Image* MosquitoImage = nullptr;  // its object is what flies
    std::vector<engine::SpritePtr> AnimSpriteList;
    engine::SpritePtr DeadSprite;
    std::vector<engine::Transform*> WayPintList;
    engine::Transform* TapMosquito = nullptr;  // the hit zone's centre, moves with it
    int Time = 30;
    engine::Text* TimeText = nullptr;
    engine::AudioClip* TapSound = nullptr;
    bool IsNewGame = false;
    engine::Tween CurrentTeween;

    void Start() override;
    void OnNewGame();
    void OnStartTouching(engine::Vector2 position);
    bool HasEnded() const { return ended_; }
    int WingFrame() const { return frame_; }

  private:
    engine::Routine WingBeat();
    engine::Routine Fly();
    engine::Routine WinSoon();
    void End(bool win);
    int frame_ = 0;
    bool ended_ = false;
    engine::Subscriptions subs_;
};

// The level's template (registered at "TiktokChallenge/Level_7").
engine::Prefab TickTockChallengeLevel7Template();

}  // namespace challenges
