#pragma once
// The "PaintFight" scene: the shell's panels, the picture both sides paint on (red's
// half at the bottom, blue's at the top), each side's aim marker in the other half, its
// joystick and throw button in its own quarters, the clock on the middle line, the
// bucket spawner and the bot on blue's aim point.
#include "engine/texture.h"

namespace games {

inline constexpr const char* kPaintFightScene = "PaintFight";

// Registers the scene (again harmless).
void RegisterPaintFightScene();
void BuildPaintFightScene();

// The pictures the scene uses when assets/sprites has none: the background (800 by
// 1000 pixels, 100 per unit, so it covers the screen's height) and a splat shape of
// 157 by 157 pixels per side, made the same way on every run.
engine::TexturePtr PaintFight_BackgroundPicture();
engine::TexturePtr PaintFight_SplatShape(bool red);

}  // namespace games
