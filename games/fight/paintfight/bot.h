#pragma once
// PaintFight's bot: against it, the blue aim point walks 19 fixed spots of red's half, a
// second at each, missing each spot by up to a level's spread, and throws once at the
// start and then every 3 seconds at the spot it reached: 20 throws in all.
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace games {

class PaintFight_Bot : public engine::Component {
  public:
    // A list of the 19 spots is added at each match start; list 0 is walked.
    std::vector<std::vector<engine::Vector2>> ThrowPosList;
    float Ratio = 0;
    float OffsetX = 0.785f;  // world units: the spot grid's horizontal offset
    float Delta = 0.5f;      // world units: the random spread around each spot
    int Index = 0;           // the spot being visited

    // (OffsetX + k × Ratio, y) for each spot, in visiting order.
    static std::vector<engine::Vector2> Spots(float offsetX, float ratio);

    void OnNewGame();
    engine::Routine Moving(float seconds);
    engine::Routine ThrowPaintBucket(float seconds);

    void Start() override;

  private:
    engine::Subscriptions subs_;
};

}  // namespace games
