// BombMan's grid and match: the layout built at the countdown, the cell of a position,
// how destructible cells break, the blast test on the bombers and the single result.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/fight/bombman/test_util.h"

namespace games {
namespace {

using engine::Vector2Int;
using framework::SideEnum;
using testing::BombManApp;

// Counts the set cells of a grid, so a test can compare whole layouts by a total.
int Count(const BombMan_Grid& g) {
    int n = 0;
    for (const auto& column : g)
        for (bool b : column) n += b ? 1 : 0;
    return n;
}

// The manager exists before the countdown but its grid is empty; the click on the two-player
// button must build it at once, since no frame is stepped before the sizes are read.
TEST(BombManGrid, BuiltWhenTheCountdownStarts) {
    BombManApp app;
    BombMan_GameManager* gm = app.Gm();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->TileList.empty());
    EXPECT_EQ(Count(gm->IsObstacle), 0);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    ASSERT_EQ(gm->TileList.size(), 9u);
    // 16 fixed cells plus 9 that can break.
    EXPECT_EQ(Count(gm->IsObstacle), 25);
    EXPECT_EQ(Count(gm->IsIndestructible), 16);
    struct Cell {
        Vector2Int At;
        const char* Name;  // "": an empty cell with the template's name
        bool Obstacle, Indestructible;
    };
    // The samples take both kinds of obstacle, the middle of each side of the ring, one corner,
    // and (1, 2), a corridor cell whose column is odd and row even.
    for (Cell c :
         {Cell{{1, 1}, "Indestructible", true, true}, Cell{{4, 4}, "Destructible", true, false},
          Cell{{7, 7}, "Indestructible", true, true}, Cell{{2, 6}, "Destructible", true, false},
          Cell{{0, 4}, "", false, false}, Cell{{8, 4}, "", false, false},
          Cell{{4, 0}, "", false, false}, Cell{{4, 8}, "", false, false},
          Cell{{1, 2}, "", false, false}, Cell{{0, 0}, "", false, false}}) {
        BombMan_Tile* tile = gm->TileAt(c.At);
        ASSERT_NE(tile, nullptr) << c.At.ToString();
        EXPECT_EQ(tile->X(), c.At.x);
        EXPECT_EQ(tile->Y(), c.At.y);
        // Column 0 lies at -480, column 4 at 0 and column 8 at 480, so the grid is centred on its
        // parent's origin.
        EXPECT_EQ(tile->transform()->LocalPosition(),
                  engine::Vector3(120.0f * c.At.x - 480, 120.0f * c.At.y - 480, 0));
        EXPECT_EQ(gm->IsObstacle[c.At.x][c.At.y], c.Obstacle) << c.At.ToString();
        EXPECT_EQ(gm->IsIndestructible[c.At.x][c.At.y], c.Indestructible) << c.At.ToString();
        if (*c.Name) {
            EXPECT_EQ(tile->gameObject()->name(), c.Name) << c.At.ToString();
        } else {
            EXPECT_EQ(tile->gameObject()->name(), "Tile") << c.At.ToString();
        }
    }
    // Reads and writes off the grid are refused, never past the arrays.
    for (Vector2Int off :
         {Vector2Int(-1, 4), Vector2Int(9, 0), Vector2Int(4, 9), Vector2Int(0, -1)}) {
        EXPECT_TRUE(gm->ObstacleAt(off)) << off.ToString();
        EXPECT_FALSE(gm->BomAt(off)) << off.ToString();
        EXPECT_EQ(gm->TileAt(off), nullptr) << off.ToString();
        gm->SetBom(off, true);
        EXPECT_FALSE(gm->BomAt(off));
    }
    // The warning shows that the write was turned away in SetBom itself; BomAt answers false off
    // the grid in any case.
    EXPECT_TRUE(app.HasLog("BombMan: no cell (9, 0) for a bomb"));
}

// The pairs 60 and 61, 180 and 181, and their negative partners sit on either side of a cell
// border. 541 and -541 give 9 and -1, which shows that the index is not clamped to the grid.
TEST(BombManGrid, PositionsBelongToTheNearestCell) {
    struct Case {
        float P;
        int Index, Step;
    };
    for (Case c : {Case{0, 4, 0}, Case{60, 4, 0}, Case{-60, 4, 0}, Case{61, 5, 1}, Case{-61, 3, -1},
                   Case{119, 5, 1}, Case{180, 5, 0}, Case{181, 6, 1}, Case{-480, 0, 0},
                   Case{480, 8, 0}, Case{541, 9, 1}, Case{-541, -1, -1}}) {
        // Starts at 7, a value the function never gives, so a step left unwritten would fail the
        // comparison.
        int step = 7;
        EXPECT_EQ(BombMan_CellIndex(c.P, &step), c.Index) << c.P;
        EXPECT_EQ(step, c.Step) << c.P;
    }
}

// A blast told to the cells as an explosion tells it.
void Blast(BombManApp& app, Vector2Int at, int range) {
    // Raises only the event and does not call Check, so cells break while the bombers are left
    // unjudged and the match goes on.
    app.Gm()->OnExplosionBom.Raise(at, range);
}

TEST(BombManGrid, DestructibleCellsBreakInTheBlastsRowAndColumn) {
    struct Case {
        const char* Name;
        Vector2Int Bomb;
        int Range;
        std::vector<Vector2Int> Broken, Standing;
    };
    // A cell breaks when its distance is below the range. From (2, 1) with range 4, (2, 2) is 1
    // away and (2, 4) is 3 away, so both break although the first stands in front of the second;
    // (2, 6) is 5 away and stands.
    const std::vector<Case> cases = {
        {"Range2", {2, 1}, 2, {{2, 2}}, {{2, 4}, {2, 6}, {4, 2}}},
        {"Range4ThroughACell", {2, 1}, 4, {{2, 2}, {2, 4}}, {{2, 6}, {4, 4}}},
        {"Range1BreaksNothing", {2, 1}, 1, {}, {{2, 2}}},
        {"RowAndColumn", {4, 3}, 2, {{4, 2}, {4, 4}}, {{2, 2}, {6, 2}}},
        {"Row", {0, 6}, 5, {{2, 6}, {4, 6}}, {{6, 6}, {2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BombManApp app;
        app.Spawner()->DelayTime = 1000;
        ASSERT_TRUE(app.StartPvp());
        BombMan_GameManager* gm = app.Gm();
        Blast(app, c.Bomb, c.Range);
        // One frame passes before IsBroken is read, as the flag is set inside the coroutine and
        // not by the event handler.
        app.Step();
        for (Vector2Int b : c.Broken) EXPECT_TRUE(gm->TileAt(b)->IsBroken) << b.ToString();
        for (Vector2Int s : c.Standing) EXPECT_FALSE(gm->TileAt(s)->IsBroken) << s.ToString();
        // Breaking takes (3 pictures + 1) × 0.15 s; the cell blocks until then.
        app.StepSeconds(0.55);
        for (Vector2Int b : c.Broken) EXPECT_TRUE(gm->IsObstacle[b.x][b.y]) << b.ToString();
        // The break lasts 4 × 0.15 = 0.6 s: the wait before this one stops just short of it, and
        // this one goes past it.
        app.StepSeconds(0.1);
        for (Vector2Int b : c.Broken) {
            EXPECT_FALSE(gm->IsObstacle[b.x][b.y]) << b.ToString();
            EXPECT_FALSE(gm->TileAt(b)->gameObject()->ActiveSelf()) << b.ToString();
        }
        for (Vector2Int s : c.Standing) EXPECT_TRUE(gm->IsObstacle[s.x][s.y]) << s.ToString();
        // Fixed cells never subscribe to blasts, so their number stays the same whatever the
        // range.
        EXPECT_EQ(Count(gm->IsIndestructible), 16);
    }
}

// The second blast comes at 0.3 s of a 0.6 s break. If it restarted the break, the cell would free
// at about 0.9 s instead.
TEST(BombManGrid, ACellHitTwiceWhileBreakingFreesAtTheEndOfItsFirstBreak) {
    BombManApp app;
    app.Spawner()->DelayTime = 1000;
    ASSERT_TRUE(app.StartPvp());
    BombMan_GameManager* gm = app.Gm();
    BombMan_Tile* tile = gm->TileAt({4, 4});
    const double first = engine::Time::Now();
    Blast(app, {4, 3}, 2);
    app.StepSeconds(0.3);
    Blast(app, {4, 5}, 2);  // half-way through the first break
    // Three pictures plus the wait before the first make four sprite times.
    const double freeAt = first + 4 * tile->SpriteChangeTime;
    ASSERT_TRUE(app.StepUntil([&] { return !gm->IsObstacle[4][4]; }, 2));
    // The tolerance is one and a half frames at 60 frames a second, because the change is only
    // seen on a frame boundary.
    EXPECT_NEAR(engine::Time::Now(), freeAt, 1.5 / 60);
    EXPECT_FALSE(tile->gameObject()->ActiveSelf());
    // A blast on a broken cell changes nothing.
    Blast(app, {4, 2}, 3);
    app.StepSeconds(1);
    EXPECT_FALSE(gm->IsObstacle[4][4]);
    EXPECT_FALSE(tile->gameObject()->ActiveSelf());
}

TEST(BombManGrid, ABlastReachesABomberCloserThanItsRangeLessTheOffset) {
    // A bomber at a cell centre k cells from the bomb along its row or column dies
    // exactly when 120 × k < 120 × range − Offset.
    struct Case {
        float Offset;
        int Range, K;
        bool AlongRow;
    };
    std::vector<Case> cases;
    // Gives 3 × 3 × 4 = 36 cases. Even distances are tried along the row and odd ones along the
    // column, so both branches of the hit test are used.
    for (float offset : {0.0f, 60.0f, 120.0f})
        for (int range : {1, 2, 3})
            for (int k = 0; k <= 3; ++k) cases.push_back({offset, range, k, k % 2 == 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::CellText({c.Range, c.K}) + " offset " + std::to_string(c.Offset));
        BombManApp app;
        app.Spawner()->DelayTime = 1000;
        ASSERT_TRUE(app.StartPvp());
        BombMan_GameManager* gm = app.Gm();
        gm->Offset = c.Offset;
        // Along the bottom row, or up the left column (free cells).
        const Vector2Int bomb = c.AlongRow ? Vector2Int(4, 0) : Vector2Int(0, 4);
        app.Place(app.Red(), c.AlongRow ? Vector2Int(4 - c.K, 0) : Vector2Int(0, 4 - c.K));
        // Blue shares neither row nor column with either bomb cell, (4, 0) or (0, 4), so only red
        // can be hit.
        app.Place(app.Blue(), {8, 8});
        gm->Check(bomb, c.Range);
        // Strict like the code it checks. With range 3 and offset 60 the reach is 300, so k = 2
        // (240) dies and k = 3 (360) lives; with range 1 and offset 120 even k = 0 survives, as 0
        // < 0 is false.
        const bool dies = 120.0f * c.K < 120.0f * c.Range - c.Offset;
        EXPECT_EQ(gm->DeadRed, dies);
        EXPECT_FALSE(gm->DeadBlue);
        EXPECT_EQ(gm->GameOver, dies);
        EXPECT_EQ(app.GameOvers(), dies ? 1 : 0);
        if (dies) {
            // The event carries the winner, so red's death reports blue.
            EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
        }
    }
    // Between two cells a bomber is judged by where it really is.
    BombManApp app;
    app.Spawner()->DelayTime = 1000;
    ASSERT_TRUE(app.StartPvp());
    BombMan_GameManager* gm = app.Gm();
    gm->Offset = 60;
    // The position is -240 + 61 = -179. Its remainder past -120 is 59, below the half-way 60, so
    // red counts as standing in column 3 while its real position is kept for the distance.
    app.Red()->transform()->SetLocalPosition(
        {BombMan_CellCentre(2) + 61, BombMan_CellCentre(0), 0});
    app.Red()->CalculatePlayerLocationInMatrix();
    app.Step();
    EXPECT_EQ(gm->LocationRed, Vector2Int(3, 0));
    gm->Check({0, 0}, 3);  // reach 300: the bomber stands 301 away
    EXPECT_FALSE(gm->DeadRed);
    gm->Check({5, 0}, 3);  // 179 away
    EXPECT_TRUE(gm->DeadRed);
}

// Goes through the real bomb button and fuse up to the draw, then tries to change the result by
// further blasts, and at last follows the return to the home scene.
TEST(BombManGrid, OneBlastReachingBothBombersIsADrawAndNothingComesAfter) {
    BombManApp app;
    app.Spawner()->DelayTime = 1;
    ASSERT_TRUE(app.StartPvp());
    BombMan_GameManager* gm = app.Gm();
    // Red drops a bomb in the middle of the left column and both stand two cells from it.
    app.Place(app.Red(), {0, 4});
    // The bomb is dropped before red is moved away, so it stays in (0, 4) with each bomber 240
    // units from it.
    app.PressBomb(testing::RedButtonFinger, testing::kRedButton);
    ASSERT_EQ(gm->BomList.size(), 1u);
    app.Place(app.Red(), {0, 2});
    app.Place(app.Blue(), {0, 6});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 3));
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "None");
    EXPECT_TRUE(gm->DeadRed);
    EXPECT_TRUE(gm->DeadBlue);
    // Later blasts and touches decide nothing more; bombs still explode and break cells.
    gm->Check({0, 2}, 3);
    // (2, 1) is a free corridor cell directly below the destructible (2, 2), which makes the later
    // explosion visible as a broken cell.
    app.Place(app.Red(), {2, 1});
    // Called directly instead of through the button, to show that a bomb can still be placed and
    // listed after the match has ended.
    app.Red()->Attack(SideEnum::Red);
    ASSERT_EQ(gm->BomList.size(), 1u);
    app.StepSeconds(2.05);
    EXPECT_TRUE(gm->TileAt({2, 2})->IsBroken);
    EXPECT_EQ(app.Red()->PlayerState, BombMan_Red::BombMan_PlayerState::Dead);
    EXPECT_EQ(app.Blue()->PlayerState, BombMan_Red::BombMan_PlayerState::Dead);
    // The flags are cleared by hand so that a new hit would show. Blue was left in (0, 6), the
    // very cell of the next blast, so only the GameOver test at the top of Check keeps DeadBlue
    // false.
    gm->DeadRed = gm->DeadBlue = false;
    gm->Check({0, 6}, 3);
    EXPECT_FALSE(gm->DeadBlue);
    EXPECT_EQ(app.GameOvers(), 1);
    // One sound although two bombers died in the same blast.
    EXPECT_EQ(app.CountSound("BombMan_Dead"), 1);
    EXPECT_EQ(app.ReadText("GameShell/GameOverPanel/PanelImage/PanelText"), "DRAW");
    ASSERT_TRUE(app.StepUntil(
        [] {
            return engine::SceneManager::GetActiveScene().name == framework::GameConfig::HOME_SCENE;
        },
        5));
    // Counted again after the scene change, to catch a second result raised while the match scene
    // was closing.
    EXPECT_EQ(app.GameOvers(), 1);
}

}  // namespace
}  // namespace games
