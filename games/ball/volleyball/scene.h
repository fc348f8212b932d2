#pragma once
// The volleyball scene: the framework's game shell over a court seen from above, red's
// team in the bottom half and blue's in the top half, the net along the centre line,
// the court's edges just outside the view, the pooled ball and players, and a hit button
// in each half.

namespace games {

inline constexpr const char* kVolleyballScene = "Volleyball";

void BuildVolleyballScene();
// Registers the scene under its name (again harmless).
void RegisterVolleyballScene();

}  // namespace games
