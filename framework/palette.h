#pragma once
// The two sides' colours, as the score line writes them: red below, blue above; and
// the few colours the placeholder looks share.
#include "engine/math.h"

namespace framework {

inline const engine::Color kRedSide = engine::Color::Hex("#F0684B");
inline const engine::Color kBlueSide = engine::Color::Hex("#6A70BD");

// The placeholder looks' other colours: go, caution, quiet, the satisfying games' purple,
// the dark ink of backgrounds and of text on light colours, popup cards, and the dimmer
// behind popups.
inline const engine::Color kGoGreen = engine::Color::Hex("#4CAF6E");
inline const engine::Color kAmber = engine::Color::Hex("#F5C542");
inline const engine::Color kQuietGrey = engine::Color::Hex("#5A5F6E");
inline const engine::Color kPurple = engine::Color::Hex("#C86BD6");
inline const engine::Color kInk = engine::Color::Hex("#1E2233");
inline const engine::Color kCard = engine::Color::Hex("#2B3047");
inline const engine::Color kDimmer{0.07f, 0.08f, 0.11f, 0.92f};

// Text that reads on `background`: dark ink on light colours, white on dark ones.
inline engine::Color LabelColorOn(engine::Color background) {
    const float luminance = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return luminance > 0.6f ? kInk : engine::Color::white();
}

}  // namespace framework
