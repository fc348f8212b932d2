#pragma once
// The tile match series as data: each level file holds the level's deal, card by card in
// the order they are laid (later cards lie on top), so every level of the series can be
// checked winnable before it ships. The number of kinds still follows the level number;
// a level without a usable file of its own borrows an authored deal of the same size, and
// with none at all the board deals at random.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games {

// The area cards are dealt over (world units, the board at the origin).
inline constexpr float kTileMatchAreaMinX = -1.5f * 1.1f, kTileMatchAreaMaxX = 1.5f * 1.1f;
inline constexpr float kTileMatchAreaMinY = -1.0f * 1.1f, kTileMatchAreaMaxY = 3.5f * 1.1f;
inline constexpr float kTileMatchMaxTurn = 50;  // degrees either way
inline constexpr int kTileMatchMaxKinds = 30;

struct TileMatchDealCard {
    int Id = 0;  // the kind
    float X = 0, Y = 0;
    float Angle = 0;  // its resting turn about the view axis, degrees
};

struct TileMatchLevel {
    int Kinds = 0;
    std::vector<TileMatchDealCard> Cards;  // in deal order, bottom first
};

// Kinds of a level: round(log2(level)) with halves to even, doubled, plus 14, at most 30.
// A stored level below 1 counts as level 1.
int TileMatch_PairCount(int level);

// A level file's text as a level, or nullopt with `error` set: a JSON object whose "Cards"
// holds [kind, x, y, angle] per card, every kind from 0 up to the highest used exactly
// three times, at most 30 kinds, points inside the deal area, turns within 50 degrees.
std::optional<TileMatchLevel> ParseTileMatchLevel(std::string_view text,
                                                  std::string* error = nullptr);

// "TileMatchLevels/Level_{level}".
std::string TileMatch_LevelPath(int level);
// The highest level with a file of its own; past it, levels borrow.
inline constexpr int kTileMatchAuthoredLevels = 200;

// The deal of `level`: its own file, else the authored level of the same number of kinds
// it borrows, else nullopt (the board deals at random). Broken files are logged.
std::optional<TileMatchLevel> TileMatch_LoadLevel(int level);

}  // namespace games
