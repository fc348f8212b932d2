// The carrom bot at each level: which piece and pocket it picks, where it shoots from,
// where it aims, when it acts, and its way out when a spot or a target cannot be had.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/time.h"
#include "games/ball/carrom/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using framework::BotLevel;
using framework::SideEnum;
using testing::CarromApp;

// The pockets in the order they report: top left, top right, bottom left, bottom right.
const Vector2 kTL{-1.56f, 1.56f}, kTR{1.56f, 1.56f}, kBR{1.56f, -1.56f};

// A piece `d2` (squared) from a pocket, toward the middle of the board.
Vector2 Near(Vector2 pocket, float d2) {
    const float k = std::sqrt(d2 / 2);
    return {pocket.x - std::copysign(k, pocket.x), pocket.y - std::copysign(k, pocket.y)};
}

struct BotShot {
    double after = -1;  // seconds from the turn start to the shot
    Vector2 from;       // where the striker stood
    Vector2 direction;  // the shot's direction
};

// Starts blue's turn with these pieces against the bot and waits for its shot. Red's
// turn comes first, so no shot of the bot's own first turn is still on its way.
BotShot WatchBlueTurn(CarromApp& app, const std::vector<Vector2>& pieces) {
    BotShot shot;
    if (!app.WaitForTurn(SideEnum::Red)) return shot;
    app.DropQueen();
    Carrom_Blue* blue = app.Blue();
    const double start = engine::Time::NowPrecise();
    app.SetPieces(pieces, SideEnum::Blue);
    if (!app.StepUntil([&] { return blue->Collider->Enabled(); }, 5)) return shot;
    // The routine that shoots resumes in the frame whose clock is at or past its time.
    shot.after = engine::Time::NowPrecise() - start;
    shot.from = blue->Position2D();
    shot.direction = blue->Rigid->Velocity().Normalized();
    return shot;
}

void ExpectDirection(Vector2 got, Vector2 want, const std::string& what) {
    want = want.Normalized();
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

// The pair: the piece nearest any pocket within the acceptance limit (pockets outer,
// pieces inner, ties to the first found); none within it: the first piece and pocket.
TEST(CarromBot, PicksThePieceNearestAPocket) {
    struct Case {
        std::string name;
        std::vector<Vector2> pieces;
        Vector2Int pair;  // BallElement: piece, pocket
        int target;       // the piece the Easy bot shoots at
    };
    const std::vector<Case> cases = {
        {"2.5 beats 2.9", {Near(kTL, 2.9f), Near(kBR, 2.5f)}, {1, 3}, 1},
        {"none within 3", {Near(kTL, 3.6f), Near(kBR, 3.5f)}, {1, 3}, 0},
        {"a tie goes to the lower pocket", {Near(kBR, 2.5f), Near(kTL, 2.5f)}, {1, 0}, 1},
        // Mirrored about the pocket's diagonal: exactly as far.
        {"a tie at one pocket goes to the first piece",
         {{kTL.x + 0.5f, kTL.y - 1.5f}, {kTL.x + 1.5f, kTL.y - 0.5f}},
         {0, 0},
         0},
    };
    for (const Case& c : cases) {
        CarromApp app;
        ASSERT_TRUE(app.StartAgainstBot(BotLevel::Easy));
        const BotShot shot = WatchBlueTurn(app, c.pieces);
        ASSERT_GE(shot.after, 0) << c.name;
        EXPECT_EQ(app.Blue()->BallElement, c.pair) << c.name;
        ExpectDirection(shot.direction, c.pieces[static_cast<size_t>(c.target)] - shot.from,
                        c.name);
    }
}

// Easy shoots from its placement 0.2 s into the turn; Normal and Hard move to their
// spot in a second and shoot 1.2 s after the move began. Blue drawing the first turn,
// the bot acts as soon as play starts.
TEST(CarromBot, WhenEachLevelShoots) {
    struct Case {
        BotLevel level;
        double after, first;
    };
    for (const Case& c : {Case{BotLevel::Easy, 0.2, 0}, Case{BotLevel::Normal, 1.4, 1.2},
                          Case{BotLevel::Hard, 1.4, 1.2}}) {
        const std::string name = framework::ToString(c.level);
        {
            CarromApp app;
            ASSERT_TRUE(app.StartAgainstBot(c.level));
            const BotShot shot = WatchBlueTurn(app, {{1.0f, 1.0f}, {-0.5f, -0.5f}});
            EXPECT_NEAR(shot.after, c.after, 0.02) << name;
        }
        // A seed where blue draws the first turn.
        for (uint64_t seed = 1;; ++seed) {
            CarromApp app(seed);
            app.ClickButton("GameShell/MainMenu/PVEButton");
            app.ClickButton("GameShell/HardModeSelection/SelfPopup/" + name + "Button");
            app.ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton");
            app.Step();
            if (app.Players()->Side != SideEnum::Blue) continue;
            ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnNewGame") > 0; }, 6));
            const double start = engine::Time::NowPrecise();
            ASSERT_TRUE(app.StepUntil([&] { return app.Blue()->Collider->Enabled(); }, 5)) << name;
            EXPECT_NEAR(engine::Time::NowPrecise() - start, c.first, 0.02)
                << name << ", first turn";
            break;
        }
    }
}

// Normal and Hard shoot from a spot on the baseline worked out from the piece and its
// pocket: replaced by the turn's placement spot when a piece lies there, and kept within
// the slide's limits. Normal aims at the piece's centre, Hard 0.25 off it in each axis.
TEST(CarromBot, NormalAndHardPlanTheirSpotAndAim) {
    struct Case {
        std::string name;
        BotLevel level;
        std::vector<Vector2> pieces;  // the first is the one it picks
        Vector2 spot;
        Vector2 aim;
    };
    // The spot for the piece at (1, 1) and the top right pocket: (0.369, 1.5).
    const Vector2 piece{1.0f, 1.0f};
    const std::vector<Case> cases = {
        {"Normal", BotLevel::Normal, {piece}, {0.369f, 1.5f}, piece},
        {"Hard", BotLevel::Hard, {piece}, {0.369f, 1.5f}, piece - Vector2(0.25f, 0.25f)},
        {"a piece on the spot", BotLevel::Normal, {piece, {0.3f, 1.45f}}, {-1.12f, 1.5f}, piece},
        {"beyond the right end", BotLevel::Normal, {{1.3f, -0.2f}}, {1.12f, 1.5f}, {1.3f, -0.2f}},
    };
    for (const Case& c : cases) {
        CarromApp app;
        ASSERT_TRUE(app.StartAgainstBot(c.level));
        const BotShot shot = WatchBlueTurn(app, c.pieces);
        ASSERT_GE(shot.after, 0) << c.name;
        EXPECT_NEAR(app.Blue()->PosBot.x, c.spot.x, 0.002f) << c.name;
        EXPECT_NEAR(shot.from.x, c.spot.x, 0.002f) << c.name;
        EXPECT_NEAR(shot.from.y, c.spot.y, 1e-4f) << c.name;
        ExpectDirection(shot.direction, c.aim - shot.from, c.name);
    }
}

// The bot's way out where there is no spot or nothing to aim at: a piece in one column
// with its pocket shoots from the placement spot (the planned one would divide by zero),
// and a turn without a pocket or a piece shoots straight across; the turn completes.
TEST(CarromBot, AlwaysShootsSomewhereSound) {
    struct Case {
        std::string name;
        std::vector<Vector2> pieces;
        bool noPockets;
        Vector2 from;
        Vector2 direction;
    };
    const Vector2 column{1.56f, 0.2f};  // below the top right pocket
    const std::vector<Case> cases = {
        {"piece and pocket in one column",
         {column},
         false,
         {-1.12f, 1.5f},
         column - Vector2(-1.12f, 1.5f)},
        {"no pocket reported", {{0.5f, 0.5f}}, true, {-1.12f, 1.5f}, {0, -1}},
        {"no piece left", {}, false, {-1.12f, 1.5f}, {0, -1}},
    };
    for (const Case& c : cases) {
        CarromApp app;
        ASSERT_TRUE(app.StartAgainstBot(BotLevel::Normal));
        if (c.noPockets) app.Blue()->HolePosList.clear();
        const int turns = app.TurnStarts();
        const BotShot shot = WatchBlueTurn(app, c.pieces);
        ASSERT_GE(shot.after, 0) << c.name;
        EXPECT_TRUE(std::isfinite(shot.from.x) && std::isfinite(shot.from.y)) << c.name;
        EXPECT_NEAR(shot.from.x, c.from.x, 0.002f) << c.name;
        ExpectDirection(shot.direction, c.direction, c.name);
        EXPECT_TRUE(app.StepUntil(
            [&] { return app.TurnStarts() > turns + 1 || app.Gm()->IsDecided(); }, 15))
            << c.name << ": the turn is decided";
    }
}

// Against the bot, fingers in the blue half never move or shoot blue's striker.
TEST(CarromBot, BluesHalfIsNotPlayedAgainstTheBot) {
    CarromApp app;
    ASSERT_TRUE(app.StartAgainstBot(BotLevel::Normal));
    ASSERT_TRUE(app.WaitForTurn(SideEnum::Red));
    app.DropQueen();
    app.SetPieces({{1.0f, 1.0f}}, SideEnum::Blue);
    app.StepSeconds(0.25);
    Carrom_Blue* blue = app.Blue();
    EXPECT_FALSE(blue->ControllBall->gameObject()->ActiveSelf()) << "no knob for the bot";
    const Vector2 at = app.At(blue);
    app.Drag(2, at, at + Vector2(0.3f, 0.9f));
    app.Drag(2, at + Vector2(0, 0.8f), at + Vector2(1.5f, 0.8f));
    EXPECT_EQ(blue->ControlEnum, Carrom_ControlEnum::None);
    EXPECT_FALSE(blue->Collider->Enabled()) << "no shot of the finger's";
    ASSERT_TRUE(app.StepUntil([&] { return blue->Collider->Enabled(); }, 3));
    EXPECT_NEAR(app.At(blue).x, 0.369f, 0.002f) << "the bot's spot";
}

}  // namespace
}  // namespace games
