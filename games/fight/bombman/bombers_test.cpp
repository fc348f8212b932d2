// BombMan's bombers, joysticks and bomb buttons, and the bombs: walking on the grid's
// centre lines, blocking, sliding, placing, the fuse, chains, the fire cross and the
// pools.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "games/fight/bombman/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using framework::SideEnum;
using testing::BombManApp;
using MoveDir = BombMan_Red::BombMan_MoveDir;

// A two-player match with no monsters.
struct Match : BombManApp {
    Match() {
        Spawner()->DelayTime = 1000;
        EXPECT_TRUE(StartPvp());
    }
    Vector2 RedAt() { return Red()->LocalPos(); }
};

TEST(BombManBombers, TheJoystickSnapsToFourWays) {
    struct Case {
        Vector2 Drag;
        MoveDir Named;
        Vector2 Moves;  // the bomber's direction of travel
    };
    // Red starts at the centre of (0, 0): right and up are open.
    for (Case c :
         {Case{{0, 0}, MoveDir::Stop, {0, 0}}, Case{{0.5f, 1}, MoveDir::MoveUp, {0, 1}},
          Case{{1, 1}, MoveDir::MoveUp, {0, 1}}, Case{{1, 0.9f}, MoveDir::MoveRight, {1, 0}},
          Case{{-1, 0.9f}, MoveDir::MoveLeft, {0, 0}},
          Case{{0, -0.3f}, MoveDir::MoveDown, {0, 0}}}) {
        SCOPED_TRACE(c.Drag.ToString());
        Match app;
        const Vector2 from = app.RedAt();
        app.Hold(testing::RedStickFinger, testing::kRedStick, c.Drag);
        app.StepSeconds(0.25);
        EXPECT_EQ(app.Red()->StringMoveDir, c.Named);
        const Vector2 d = app.RedAt() - from;
        EXPECT_NEAR(d.x, c.Moves.x * 0.25f * 2 * 192, 20);
        EXPECT_NEAR(d.y, c.Moves.y * 0.25f * 2 * 192, 20);
        const Vector2Int wantState = c.Named == MoveDir::Stop ? Vector2Int(1, 0) : Vector2Int(2, 0);
        EXPECT_EQ(static_cast<int>(app.Red()->PlayerState), wantState.x);
        app.Lift(testing::RedStickFinger);
        EXPECT_EQ(app.Red()->PlayerState, BombMan_Red::BombMan_PlayerState::Idle);
    }
    // The dot shows a long drag shortened to the radius.
    Match app;
    BombMan_Joystick* j = app.Red()->RedMoveJoystick;
    app.Hold(testing::RedStickFinger, testing::kRedStick, {0, 3 * j->JoystickMaxRadius});
    const engine::Vector3 dot = j->JoystickDotTranform->LocalPosition();
    EXPECT_NEAR(dot.x, 0, 1e-4);
    EXPECT_NEAR(dot.y, j->JoystickMaxRadius, 1e-3);
    app.Lift(testing::RedStickFinger);
    EXPECT_EQ(j->JoystickDotTranform->LocalPosition(), engine::Vector3(0, 0, 0));
}

TEST(BombManBombers, WalkOnlyWhereTheWayIsOpen) {
    struct Case {
        const char* Name;
        Vector2 Start;  // local position
        Vector2 Drag;
        Vector2 After;  // where the bomber stands 1 s later (±12)
    };
    const float c0 = BombMan_CellCentre(0), c1 = BombMan_CellCentre(1), c8 = BombMan_CellCentre(8);
    for (Case c : {Case{"TopRowUp", {c0, c8}, {0, 1}, {c0, c8}},
                   Case{"UnderAnIndestructibleCell", {c1, c0}, {0, 1}, {c1, c0}},
                   Case{"LeftEdge", {c0, c0}, {-1, 0}, {c0, c0}},
                   // Up the open left column: 2 world units (384 canvas units) a second.
                   Case{"OpenColumn", {c0, c0}, {0, 1}, {c0, c0 + 2 * 192}},
                   // Right of the column's centre line: it slides back onto it, then walks.
                   Case{"SlidesToTheCentreLine", {c0 + 30, c0}, {0, 1}, {c0, c0 + 2 * 192}},
                   // Along the bottom row into the corner: it stops at the last centre.
                   Case{"StopsAtTheEnd", {BombMan_CellCentre(7), c0}, {1, 0}, {c8, c0}}}) {
        SCOPED_TRACE(c.Name);
        Match app;
        app.Red()->transform()->SetLocalPosition({c.Start.x, c.Start.y, 0});
        app.Step();
        app.Hold(testing::RedStickFinger, testing::kRedStick, c.Drag);
        if (std::string(c.Name) == "SlidesToTheCentreLine") {
            // First sideways only.
            app.Step(3);
            EXPECT_LT(app.RedAt().x, c.Start.x);
            EXPECT_NEAR(app.RedAt().y, c.Start.y, 0.5f);
        }
        app.StepSeconds(1);
        EXPECT_NEAR(app.RedAt().x, c.After.x, 12);
        EXPECT_NEAR(app.RedAt().y, c.After.y, 12);
        EXPECT_TRUE(BombMan_InGrid(app.Gm()->LocationRed));
    }
}

TEST(BombManBombers, BombsArePlacedOncePerCellAndNotUnderAMonster) {
    Match app;
    BombMan_GameManager* gm = app.Gm();
    app.PressBomb(testing::RedButtonFinger, testing::kRedButton);
    app.PressBomb(testing::RedButtonFinger, testing::kRedButton);
    ASSERT_EQ(gm->BomList.size(), 1u);
    EXPECT_EQ(gm->BomList[0]->LocationInMatrix, Vector2Int(0, 0));
    EXPECT_TRUE(gm->IsBom[0][0]);
    EXPECT_EQ(gm->BomList[0]->transform()->LocalPosition(), BombMan_CellPosition({0, 0}));
    EXPECT_EQ(app.CountSound("BombMan_PlaceBomb"), 1);
    // A press beside the button's square does nothing; a one-frame tap neither.
    app.Place(app.Red(), {2, 0});
    app.PressBomb(testing::RedButtonFinger, testing::kRedButton + Vector2(0.9f, 0));
    app.PressBomb(testing::RedButtonFinger, testing::kRedButton, 1);
    EXPECT_EQ(gm->BomList.size(), 1u);
    // A living monster in the bomber's cell: no bomb.
    app.Place(app.Red(), {4, 0});
    BombMan_Monster* m = app.Spawner()->GetEnemy();
    ASSERT_NE(m, nullptr);
    m->LocationInMatrix = {4, 0};
    gm->MonsterList.push_back(m);
    app.PressBomb(testing::RedButtonFinger, testing::kRedButton);
    EXPECT_EQ(gm->BomList.size(), 1u);
    // The blue button is blue's: red's bomber ignores it.
    gm->OnAttack.Raise(SideEnum::Blue);
    EXPECT_EQ(gm->BomList.size(), 2u);
    EXPECT_EQ(gm->BomList.back()->LocationInMatrix, gm->LocationBlue);
}

TEST(BombManBombers, AHeldButtonDropsABombInEachCellEntered) {
    Match app;
    app.Touch(testing::RedButtonFinger).DownWorld(testing::kRedButton);
    app.Hold(testing::RedStickFinger, testing::kRedStick, {1, 0});
    app.StepSeconds(0.95);  // three cells at 2 world units a second
    std::vector<Vector2Int> cells;
    for (BombMan_Bom* b : app.Gm()->BomList) cells.push_back(b->LocationInMatrix);
    EXPECT_EQ(cells, (std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

// Times of every OnExplosionBom, by cell.
struct Blasts {
    explicit Blasts(BombMan_GameManager* gm) {
        gm->OnExplosionBom.Add([this](Vector2Int c, int) {
            Cells.push_back(c);
            Times.push_back(engine::Time::Now());
        });
    }
    std::vector<Vector2Int> Cells;
    std::vector<double> Times;
};

TEST(BombManBombs, TheFuseEndsAfterItsPicturesAndFreesTheCell) {
    Match app;
    BombMan_GameManager* gm = app.Gm();
    Blasts blasts(gm);
    app.Place(app.Red(), {2, 0});
    app.Red()->Attack(SideEnum::Red);
    const double placed = engine::Time::Now();
    BombMan_Bom* bom = gm->BomList.at(0);
    EXPECT_FLOAT_EQ(bom->TimeLeft(), bom->TimeExplosion);
    app.Place(app.Red(), {8, 0});
    ASSERT_TRUE(app.StepUntil([&] { return !blasts.Cells.empty(); }, 3));
    EXPECT_NEAR(blasts.Times[0] - placed, 4 * bom->SpriteChangeTime, 1.5 / 60);
    EXPECT_FALSE(gm->IsBom[2][0]);  // at the explosion, not when the fire ends
    EXPECT_TRUE(gm->BomList.empty());
    EXPECT_TRUE(bom->Bom_Effect->ActiveSelf());
    EXPECT_FALSE(bom->SelfImage->Enabled());
    EXPECT_EQ(bom->transform()->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(app.CountSound("BombMan_Explosion"), 1);
    // The fire cross: up into (2, 1) and sideways along the row at full length, down
    // past the edge at the base length.
    EXPECT_EQ(bom->LeftFire->SizeDelta(), Vector2(300, 90));
    EXPECT_EQ(bom->RightFire->SizeDelta(), Vector2(300, 90));
    EXPECT_EQ(bom->TopFire->SizeDelta(), Vector2(90, 300));
    EXPECT_EQ(bom->BottomFire->SizeDelta(), Vector2(90, 60));
    app.StepSeconds(0.5 * bom->SpriteChangeTime + 0.05);
    EXPECT_FALSE(bom->gameObject()->ActiveSelf());
    EXPECT_FALSE(bom->Bom_Effect->ActiveSelf());
    // The next red bomb reuses it, reset.
    app.Red()->Attack(SideEnum::Red);
    EXPECT_EQ(gm->BomList.at(0), bom);
    EXPECT_EQ(app.Bombs()->RedBom_Pool.size(), 1u);
    EXPECT_TRUE(bom->SelfImage->Enabled());
    EXPECT_EQ(bom->LeftFire->SizeDelta(), Vector2(60, 90));
    EXPECT_EQ(bom->TopFire->SizeDelta(), Vector2(90, 60));
    // One placed while it is in use is a new one.
    app.Place(app.Red(), {6, 0});
    app.Red()->Attack(SideEnum::Red);
    EXPECT_EQ(app.Bombs()->RedBom_Pool.size(), 2u);
}

TEST(BombManBombs, NeighboursGoOffTogetherInAChain) {
    struct Case {
        const char* Name;
        std::vector<Vector2Int> Bombs;  // placed in this order
        std::vector<Vector2Int>
            Order;  // cells as OnExplosionBom hears them when the first fuse ends
    };
    for (const Case& c : std::vector<Case>{
             {"Neighbours", {{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}},
             {"TwoApartDoNotChain", {{0, 0}, {2, 0}}, {{0, 0}}},
             {"MiddleFirst", {{1, 0}, {0, 0}, {2, 0}}, {{0, 0}, {2, 0}, {1, 0}}},
             {"AroundACorner", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, {{1, 2}, {0, 2}, {0, 1}, {0, 0}}},
         }) {
        SCOPED_TRACE(c.Name);
        Match app;
        BombMan_GameManager* gm = app.Gm();
        Blasts blasts(gm);
        for (Vector2Int b : c.Bombs) {
            app.Place(app.Red(), b);
            app.Red()->Attack(SideEnum::Red);
        }
        app.Place(app.Red(), {8, 0});
        ASSERT_TRUE(app.StepUntil([&] { return !blasts.Cells.empty(); }, 3));
        EXPECT_EQ(blasts.Cells, c.Order);
        // Each bomb goes off exactly once, the rest on their own fuse.
        app.StepSeconds(1);
        EXPECT_EQ(blasts.Cells.size(), c.Bombs.size());
        EXPECT_TRUE(gm->BomList.empty());
    }
}

TEST(BombManBombs, AnIndestructibleNeighbourShortensTheArmButShieldsNobody) {
    Match app;
    BombMan_GameManager* gm = app.Gm();
    app.Place(app.Red(), {2, 1});
    app.Red()->Attack(SideEnum::Red);
    BombMan_Bom* bom = gm->BomList.at(0);
    app.Place(app.Red(), {2, 0});
    app.Place(app.Red(), {0, 1});  // two cells left of the bomb, behind (1, 1)
    ASSERT_TRUE(app.StepUntil([&] { return gm->GameOver; }, 3));
    EXPECT_EQ(bom->LeftFire->SizeDelta(), Vector2(60, 90));
    EXPECT_EQ(bom->RightFire->SizeDelta(), Vector2(60, 90));
    EXPECT_EQ(bom->TopFire->SizeDelta(), Vector2(90, 300));
    EXPECT_TRUE(gm->DeadRed);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
}

}  // namespace
}  // namespace games
