#pragma once
// Chameleon's disc and its beetles, and the floating score texts. The disc turns from
// the start of play, 10 % faster each second for five seconds; a beetle touched by a
// tongue is eaten, and the disc brings eaten ones back in waves.
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "games/reflex/chameleon/game_manager.h"

namespace games {

class Chameleon_OniKabuto : public engine::Component {
  public:
    games::OniKabutoEnum OniKabutoEnum = games::OniKabutoEnum::Normal;
    int Score = 1;  // what the side that eats it gets

    // The floating text of each kind ("" for any other value).
    static const std::string& ScoreText(games::OniKabutoEnum kind);

    // Eaten by the side whose tongue ("TougeRed", "TougeBlue") touches it.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Eat(bool isRed);
};

class Chameleon_Turntable : public engine::Component {
  public:
    float Speed = 0.25f;                              // turns per second; grows during the match
    std::vector<Chameleon_OniKabuto*> ListOniKabuto;  // at least four; entry 3 gives way to luxury
    Chameleon_OniKabuto* LuxuryOniKabuto = nullptr;   // hidden until a luxury wave
    int OniKabutoNumber = 2;                          // normal beetles not yet eaten in this wave
    int ToxicOniKabutoNumber = 2;                     // toxic beetles not yet eaten in this wave
    bool IsNewGame = false;                           // the disc turns
    int NumberSpawn = 0;                              // refills since the last luxury wave

    static constexpr int kSpeedUps = 5;
    static constexpr float kSpeedUpFactor = 1.1f;
    static constexpr float kRefillDelay = 0.5f;

    void RotateTurnable();
    engine::Routine ChangeSpeedRotate();
    void OnChangeNumberOniKabuto(games::OniKabutoEnum kind);
    engine::Routine CheckSpawnOniKabuto();

    void Start() override;
    void Update() override;

  private:
    engine::Subscriptions subs_;
};

class Chameleon_ScoreText : public engine::Component {
  public:
    engine::Canvas* Canvas = nullptr;  // holds the texts
    engine::Prefab AddScore;           // a label with a Text

    static constexpr float kDriftSeconds = 1;  // to the middle line
    static constexpr float kFadeSeconds = 2;

    void OnShowScore(engine::Transform* bugPos, const std::string& addScoreString,
                     bool isRedGetScore);
    void ShowScore(engine::Text* label);

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
