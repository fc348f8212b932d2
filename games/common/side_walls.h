#pragma once
// Side walls standing just outside the visible width, whatever the screen's shape:
// the camera shows 5 world units above and below the centre, so the edge of the view
// is at x = ±5 × aspect. The same placement puts walls across the top and the bottom
// and stands objects just inside the side edges (players in the corners).
#include <limits>
#include <vector>

#include "engine/object.h"

namespace games {

// Half the height the main camera shows, in world units.
inline constexpr float kViewHalfHeight = 5.0f;

// The x of the right wall: 5 × ratio + margin (the left wall is at its negative).
// ratio < 0 uses the screen's width over its height.
float SideWallX(float margin, float ratio = -1.0f);

// Places `LeftBorder` at (−(5 × Ratio + Margin), 0, 0) and `RightBorder` at
// (5 × Ratio + Margin, 0, 0) when it first starts. A game's own walls class derives
// from it with its margin (0.5 in most games). A game whose side walls are laid out for
// one screen shape and only pulled in on narrower screens sets `MovesBelowRatio`: on a
// screen of that ratio or wider both stay where the scene put them.
class FitBorder : public engine::Component {
  public:
    engine::GameObject* LeftBorder = nullptr;
    engine::GameObject* RightBorder = nullptr;
    float Ratio = 0;  // screen width over height, measured at start
    float Margin = 0.5f;
    float MovesBelowRatio = std::numeric_limits<float>::infinity();

    // Walls across the top and the bottom, at (0, EndWallY) and (0, −EndWallY), when
    // given (they do not follow the screen's shape).
    engine::GameObject* TopWall = nullptr;
    engine::GameObject* BottomWall = nullptr;
    float EndWallY = 5.5f;

    // Objects standing `Inset` inside a side edge: each at (±(5 × Ratio − Inset), Y).
    struct InsidePlace {
        engine::GameObject* Object = nullptr;
        bool Right = false;
        float Y = 0;
    };
    std::vector<InsidePlace> Inside;
    float Inset = 0.25f;

    void Start() override;
    // Measures the screen and moves everything it places (again harmless).
    void Place();
    // Where `RightBorder` goes on a screen of `ratio` (the left one goes to its
    // negative), or `stay` when the walls keep their scene places on it: what the scene
    // builds up to the walls can meet them wherever they will stand.
    float RightBorderX(float ratio, float stay) const;
};

}  // namespace games
