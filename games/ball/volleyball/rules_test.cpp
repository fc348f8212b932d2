// The volleyball rules as tables: the zones and the spots drawn in them, who shifts after
// a stroke, which side each edge belongs to, and the flight of a ball with no aim.
#include "games/ball/volleyball/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
namespace vb = volleyball;

// Checks all four indexes on both sides against zones written out by hand, so a mistake in the
// mirroring shows up as a wrong or swapped y bound.
TEST(VolleyballRules, EachPlayersZoneOnEachSide) {
    struct Case {
        int Index;
        bool Red;
        vb::Zone Expected;
    };
    // Half the visible width: 5 * 1080 / 1920 = 2.8125.
    const float w = 2.8125f;  // a 1080 x 1920 screen
    const std::vector<Case> cases = {
        {0, false, {0.4f - w, w - 0.4f, 0.5f, 1.2f}}, {0, true, {0.4f - w, w - 0.4f, -1.2f, -0.5f}},
        {1, false, {0.4f - w, -0.4f, 2, 3}},          {1, true, {0.4f - w, -0.4f, -3, -2}},
        {2, false, {0.4f, w - 0.4f, 2, 3}},           {2, true, {0.4f, w - 0.4f, -3, -2}},
        {3, false, {0.4f - w, w - 0.4f, 3.5f, 4.5f}}, {3, true, {0.4f - w, w - 0.4f, -4.5f, -3.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Index << (c.Red ? " red" : " blue"));
        const vb::Zone z = vb::ZoneOf(c.Index, c.Red, w);
        EXPECT_FLOAT_EQ(z.XMin, c.Expected.XMin);
        EXPECT_FLOAT_EQ(z.XMax, c.Expected.XMax);
        EXPECT_FLOAT_EQ(z.YMin, c.Expected.YMin);
        EXPECT_FLOAT_EQ(z.YMax, c.Expected.YMax);
    }
}

// Covers a spot that needs no clamping, spots pushed out on both axes at once, and a player who
// starts outside the zone.
TEST(VolleyballRules, ASpotIsThePlayersPlaceMovedAndKeptInItsZone) {
    struct Case {
        const char* Name;
        Vector2 At, Offset, Expected;
    };
    // In the second case x is -0.6 + 0.5 = -0.1, held at -0.4, and y is 2.2 - 0.5 = 1.7, raised to
    // 2. In the third, -2.8 and 3.4 come back to -2.4125 and 3.
    const vb::Zone z = vb::ZoneOf(1, false, 2.8125f);  // x in [-2.4125, -0.4], y in [2, 3]
    const std::vector<Case> cases = {
        {"inside", {-1.8f, 2.5f}, {0.3f, -0.2f}, {-1.5f, 2.3f}},
        {"past the net side of the zone", {-0.6f, 2.2f}, {0.5f, -0.5f}, {-0.4f, 2}},
        {"past the edge", {-2.3f, 2.9f}, {-0.5f, 0.5f}, {-2.4125f, 3}},
        {"from outside the zone", {1.0f, 0.7f}, {0, 0}, {-0.4f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Vector2 p = vb::SpotIn(z, c.At, c.Offset);
        EXPECT_NEAR(p.x, c.Expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.Expected.y, 1e-5f);
    }
}

// Teammates compares all its members, so the filler after Count has to match too: one mover is
// written {1, {3, 0}} and none is {0, {0, 0}}.
TEST(VolleyballRules, TheTeammatesThatShiftAfterAStroke) {
    struct Case {
        int Target;
        bool Red;
        vb::Teammates Moved;
    };
    const std::vector<Case> cases = {
        {0, true, {1, {1, 0}}},  {1, true, {2, {0, 3}}},  {2, true, {1, {3, 0}}},
        {3, true, {2, {0, 2}}},  {0, false, {2, {1, 2}}}, {1, false, {1, {0, 0}}},
        {2, false, {1, {3, 0}}}, {3, false, {0, {0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::TeammatesMoved(c.Target, c.Red), c.Moved)
            << c.Target << (c.Red ? " red" : " blue");
}

// The names include suffixes such as "Border" and "(2)", which pins down that PointFor looks for a
// part of the name. The last two cases hold no edge name and must score for nobody.
TEST(VolleyballRules, AnEdgeIsLostByTheSideItBelongsTo) {
    struct Case {
        const char* Name;
        SideEnum Winner;
    };
    const std::vector<Case> cases = {
        {"UpperBorder", SideEnum::Red},
        {"BlueLeftBorder", SideEnum::Red},
        {"BlueRightBorder (2)", SideEnum::Red},
        {"BottomBorder", SideEnum::Blue},
        {"RedLeftBorder", SideEnum::Blue},
        {"RedRightBorder", SideEnum::Blue},
        {"Net", SideEnum::None},
        {"Volleyballer (3)", SideEnum::None},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::PointFor(c.Name), c.Winner) << c.Name;
}

// Runs each direction through AimOrAcross and then FlightDirection. The lengths 0.000001 and
// 0.00002 lie on either side of the 0.00001 threshold: the first is replaced by a straight shot,
// the second is kept and scaled to length 1.
TEST(VolleyballRules, ABallAimedAtItsOwnPlaceIsSentAcrossTheNetInstead) {
    struct Case {
        const char* Name;
        Vector2 Direction;
        float BallY;
        Vector2 Aim, Flight;
    };
    const std::vector<Case> cases = {
        {"an aim", {3, -4}, 2, {3, -4}, {0.6f, -0.8f}},
        {"no aim on red's half", {0, 0}, -3, {0, 1}, {0, 1}},
        {"no aim on blue's half", {0.000001f, 0}, 1, {0, -1}, {0, -1}},
        {"no aim right on the net: towards red", {0, 0}, 0, {0, -1}, {0, -1}},
        {"a short aim still counts", {0.00002f, 0}, 1, {0.00002f, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Vector2 aim = vb::AimOrAcross(c.Direction, c.BallY);
        // A usable aim is returned untouched, so exact equality holds here; the flight below is
        // divided by its length, as in (3, -4) / 5 = (0.6, -0.8), and needs a tolerance.
        EXPECT_EQ(aim, c.Aim);
        const Vector2 d = vb::FlightDirection(aim);
        EXPECT_NEAR(d.x, c.Flight.x, 1e-5f);
        EXPECT_NEAR(d.y, c.Flight.y, 1e-5f);
    }
    // Called directly, without AimOrAcross in front, a zero direction must stay zero and not be
    // divided by its length.
    EXPECT_EQ(vb::FlightDirection({0, 0}), Vector2(0, 0));
}

}  // namespace
}  // namespace games
