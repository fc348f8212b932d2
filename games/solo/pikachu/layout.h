#pragma once
// The tile-pair board's size in canvas units (1080 x 1920): 8 cards across and 12 down,
// with the empty ring around them still on the screen, so a path drawn round the outside
// of the cards is seen.
namespace games::pikachu_layout {

inline constexpr int kRow = 8;
inline constexpr int kColumn = 12;
inline constexpr float kCardWidth = 116;
inline constexpr float kCardHeight = 118;
inline constexpr float kBoardY = -40;  // the board's centre
inline constexpr int kPictures = 12;

}  // namespace games::pikachu_layout
