#pragma once
// The pop toy's designs as shipped data: one text asset per design, "PopItDesigns/Design_{n}".
//
// A design's text is one JSON object:
//   "IdPop"    whole number of at least 0, the design's id (its picker button shows it)
//   "Name"     the picker button's label, 1 to 12 characters
//   "Colour"   "#RRGGBB", the bubbles' colour
//   "IsPopAds" optional, true: the design opens after a rewarded video (default false)
//   "Rows"     the layout from the top, one string a row: "o" a bubble, "." a gap;
//              at most kMaxColumns characters a row and kMaxRows rows, at least one bubble
// Unknown members are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace games {

struct PopIt_DesignData {
    static constexpr int kMaxColumns = 8;
    static constexpr int kMaxRows = 9;

    int IdPop = 0;
    std::string Name;
    engine::Color Colour = engine::Color::white();
    bool IsPopAds = false;
    int Columns = 0, Rows = 0;  // the layout's size in cells
    // The bubbles' cells: x the column from the left, y the row from the top.
    std::vector<engine::Vector2Int> Bubbles;

    // A cell's centre in layout units (one cell across), the layout's middle at 0, y up.
    engine::Vector2 CellCentre(engine::Vector2Int cell) const;
};

// How many designs the toy ships.
inline constexpr int kPopItDesignCount = 6;
// The resource path of design `n`.
std::string PopIt_DesignPath(int n);

// The design in `text`, or nullopt with `error` set (not JSON, a member missing or of the
// wrong kind, a layout too large, a character other than "o" and ".", no bubble at all).
std::optional<PopIt_DesignData> PopIt_ParseDesign(std::string_view text,
                                                  std::string* error = nullptr);

// Design `n` from the shipped assets; a missing or unusable one gives nullopt after one
// log line naming it and the reason.
std::optional<PopIt_DesignData> PopIt_LoadDesign(int n);

}  // namespace games
