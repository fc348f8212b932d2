#pragma once
// A walking figure of the Gromax levels with a top-down look of five picture layers: frame
// 0 standing, frames 1 to n − 2 walking (0.1 second each, looping), frame 3 out. It turns
// so its picture's up direction points along its heading. Levels 3 and 5 derive their
// members and figures from it.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace challenges {

class GromaxFigure : public engine::Component {
  public:
    engine::RectTransform* SelfRectTransform = nullptr;
    engine::Image *Border = nullptr, *Color_1 = nullptr, *Color_2 = nullptr, *Color_3 = nullptr,
                  *Color_4 = nullptr;
    std::vector<engine::SpritePtr> BorderSpriteList, Color1SpriteList, Color2SpriteList,
        Color3SpriteList, Color4SpriteList;
    float RotationZ = 0;
    bool IsCanRunAnimation = false, CheckCoroutine = false;
    int SpriteIndex = 0;
    engine::Coroutine MoveAnimationCoroutine;

    engine::Vector2 Position() const;
    // The walking frames, `seconds` each, until IsCanRunAnimation is cleared.
    engine::Routine MoveAnimation(float seconds);

  protected:
    void Awake() override;
    // Frame i on all five layers.
    void ShowFrame(int i);
    // RotationZ = atan2(v.x, v.y) in degrees; turned by −RotationZ about z.
    void Turn(engine::Vector2 v);
    // Walking on; a new walking routine unless one was started.
    void StartWalking();
    // Frame 0, walking off.
    void Stand();
    // Frame 3, walking off.
    void ShowOut();
};

}  // namespace challenges
