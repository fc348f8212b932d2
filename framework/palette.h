#pragma once
// The two sides' colours, as the score line writes them: red below, blue above.
#include "engine/math.h"

namespace framework {

inline const engine::Color kRedSide = engine::Color::Hex("#F0684B");
inline const engine::Color kBlueSide = engine::Color::Hex("#6A70BD");

}  // namespace framework
