#pragma once
// The line near the top that ends the game: a pile that stays above it half a second
// warns (the line blinks and a sound plays), one that stays above it for eight seconds in
// one stretch ends the game; any moment with nothing above it starts the count again.
#include "engine/tween.h"
#include "engine/ui.h"

namespace games {

class FruitMerge_GameController;

class FruitMerge_MidLine : public engine::Component {
  public:
    engine::Image* LineImage = nullptr;
    FruitMerge_GameController* controller = nullptr;
    engine::Color InitLineColor;
    float Timer = 0;  // seconds the pile has been above the line
    bool CheckWarning = false, Flag = false;
    bool ColliderLine = false;  // a fruit is above the line now
    engine::Tween Tween;        // the blink

    static constexpr float kWarningSeconds = 0.5f;
    static constexpr float kEndSeconds = 8;

    void Start() override;
    void Update() override;
    // Whether a dropped fruit reaches above the line now.
    bool AnyFruitAbove() const;

  private:
    void StopBlink();
};

}  // namespace games
