#pragma once
// The look the two table tennis games share: the table seen from above (the green top
// with its white edges and ends, the centre line, and the net across the middle with
// its shadow), the pads (a disc of the side's colour round a darker grip) and the ball.
// One game draws on a canvas and the other with world sprites, so the table comes as a
// list of rectangles in the units the game draws in. Each piece has its picture,
// "TableTennis_<Name>", drawn in white and greys for the piece's colour to tint, and
// stretched over the piece whatever the screen's shape.
#include <string>
#include <vector>

#include "engine/math.h"

namespace games {

struct TableTennisPart {
    const char* Name;
    engine::Vector2 At;    // centre, from the table's centre
    engine::Vector2 Size;  // width, length
    engine::Color Colour;
    bool OnTable;         // drawn on the table's top (else over it: the net and its shadow)
    engine::Vector2 Art;  // its picture's own size, in pixels
};

std::string TableTennisArtName(const TableTennisPart& part);
// The size to draw a piece's picture at: the picture's own proportions, just covering
// `pixels` (what the piece covers) in whole pixels, so squeezing it to the piece never
// blurs it.
engine::Vector2 TableTennisArtPixels(const TableTennisPart& part, engine::Vector2 pixels);

// The table `width` across and `length` long, its white lines `line` wide (all in one
// unit): the top first, then what lies on it, then the net's shadow and the net.
std::vector<TableTennisPart> TableTennisTableParts(float width, float length, float line);

// A pad's grip, across, as a share of the pad's.
inline constexpr float kTableTennisGripShare = 0.45f;
engine::Color TableTennisGrip(bool red);
engine::Color TableTennisBallColour();
engine::Color TableTennisShadowColour();

}  // namespace games
