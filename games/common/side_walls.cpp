/*
 * Turns the screen's aspect into world positions when the component starts, mirroring walls and
 * inside objects about the centre; a later Place measures the screen afresh.
 */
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

float FitBorder::RightBorderX(float ratio, float stay) const {
    return ratio < MovesBelowRatio ? SideWallX(Margin, ratio) : stay;
}

void FitBorder::Place() {
    Ratio = engine::Screen::Aspect();
    if (Ratio < MovesBelowRatio) {
        const float x = RightBorderX(Ratio, 0);
        if (LeftBorder) LeftBorder->transform()->SetPosition({-x, 0, 0});
        if (RightBorder) RightBorder->transform()->SetPosition({x, 0, 0});
    }
    if (TopWall) TopWall->transform()->SetPosition({0, EndWallY, 0});
    if (BottomWall) BottomWall->transform()->SetPosition({0, -EndWallY, 0});
    // A negative margin moves the line inward: ratio 0.5 with Inset 0.25 gives 2.25.
    // MovesBelowRatio does not hold these objects back.
    const float inside = SideWallX(-Inset, Ratio);
    for (const InsidePlace& p : Inside)
        if (p.Object) p.Object->transform()->SetPosition({p.Right ? inside : -inside, p.Y, 0});
}

}  // namespace games
