#include "games/common/side_walls.h"

#include "engine/input.h"

namespace games {

float SideWallX(float margin, float ratio) {
    if (ratio < 0) ratio = engine::Screen::Aspect();
    return kViewHalfHeight * ratio + margin;
}

void FitBorder::Start() {
    Place();
}

void FitBorder::Place() {
    Ratio = engine::Screen::Aspect();
    const float x = SideWallX(Margin, Ratio);
    if (LeftBorder) LeftBorder->transform()->SetPosition({-x, 0, 0});
    if (RightBorder) RightBorder->transform()->SetPosition({x, 0, 0});
}

}  // namespace games
