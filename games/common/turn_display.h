#pragma once
// The turn display of the board and card games: one picture per side, and only the
// side on turn's is shown.
#include "engine/object.h"
#include "engine/scene_builder.h"

namespace games {

// Shows `red` and hides `blue` when red is on turn, the reverse otherwise (either may
// be missing).
void ShowSideOnTurn(engine::GameObject* red, engine::GameObject* blue, bool isRedTurn);

// A banner per side at the ends of the screen, its centre `inset` canvas units from the
// bottom and top edges, `size` across and high (its text in proportion): red's reads
// from the bottom, blue's is turned to face the far end. Both start hidden until a turn
// is shown.
struct TurnBanners {
    engine::GameObject* Red = nullptr;
    engine::GameObject* Blue = nullptr;
};
TurnBanners MakeTurnBanners(engine::SceneMaker& s, engine::Transform* canvas,
                            const std::string& redText, const std::string& blueText,
                            float inset = 150, engine::Vector2 size = {640, 150});

}  // namespace games
