#pragma once
// Score pop-ups ("+2", "-1"): a pooled text shown where something was scored, drifting
// to a height in world units while it fades out; when it has faded it goes back to its
// pool and its opacity is brought back up there, so its next show starts opaque.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace games {

inline constexpr float kScorePopupSeconds = 2;

// Takes a text from `popup`'s pool, shows `text` on it under `canvas` (in the template's
// own canvas-unit size) at the world point `at` (z 0), turned by `turnDegrees` (180 for
// the player at the far end), and moves it to world y `toY` over `seconds`, linear,
// while its opacity fades to 0 over the same time. Answers the text (null when the
// template has none).
engine::Text* ShowScorePopup(const engine::Prefab& popup, engine::Transform* canvas,
                             const std::string& text, engine::Vector2 at, float toY,
                             float turnDegrees = 0, float seconds = kScorePopupSeconds);

}  // namespace games
