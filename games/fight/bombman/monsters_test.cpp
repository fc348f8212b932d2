// BombMan's monsters: the spawn timeline and its warning, the breadth-first paths, the
// choice of target, backing away from bombs, dying in blasts, killing by touch, and
// the faults a monster must never fall into (a missing path, a freeze).
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/fight/bombman/test_util.h"

namespace games {
namespace {

using engine::Vector2Int;
using framework::SideEnum;
using testing::BombManApp;

// Monsters of this spawner come out with `speed` and blast `offset`.
void TuneMonsters(BombMan_SpawnEnemy* spawner, float speed, float offset = 60) {
    engine::Prefab original = spawner->EnemyPrefab;
    spawner->EnemyPrefab =
        engine::Prefab{original.Name, [original, speed, offset](engine::Transform* p) {
                           engine::GameObject* go = original.Build(p);
                           auto* m = go->GetComponent<BombMan_Monster>();
                           m->MoveSpeed = speed;
                           m->Offset = offset;
                           return go;
                       }};
}

BombMan_Monster* Named(BombManApp& app, const std::string& name) {
    for (BombMan_Monster* m : app.Gm()->MonsterList)
        if (m->gameObject()->name() == name) return m;
    return nullptr;
}

TEST(BombManMonsters, PairsComeEverySpawnPeriodAfterAWarning) {
    BombManApp app;
    BombMan_SpawnEnemy* spawner = app.Spawner();
    spawner->DelayTime = 2;
    spawner->SpawnTime = 10;
    TuneMonsters(spawner, 0);  // standing still, so the match goes on
    std::vector<std::pair<double, bool>> warnings;
    std::vector<double> pairs;
    double start = 0;
    ASSERT_TRUE(app.StartPvp());
    start = engine::Time::Now();
    app.Gm()->OnBlueSafe.Add([&](bool safe) {
        warnings.push_back({engine::Time::Now() - start, safe});
    });
    size_t seen = 0;
    while (engine::Time::Now() - start < 23) {
        app.Step();
        if (app.Gm()->MonsterList.size() > seen) {
            seen = app.Gm()->MonsterList.size();
            pairs.push_back(engine::Time::Now() - start);
        }
    }
    ASSERT_EQ(pairs.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pairs[i], 2 + 10 * i, 1.5 / 60) << i;
    // Safe twice at each pair; unsafe for the last tenth of each period.
    std::vector<bool> kinds;
    for (auto& w : warnings) kinds.push_back(w.second);
    EXPECT_EQ(kinds, (std::vector<bool>{true, true, false, true, true, false, true, true}));
    EXPECT_NEAR(warnings[2].first, 11, 1.5 / 60);
    EXPECT_NEAR(warnings[5].first, 21, 1.5 / 60);
    BombMan_Monster* left = Named(app, "EnemyLeft");
    BombMan_Monster* right = Named(app, "EnemyRight");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->transform()->LocalPosition(), engine::Vector3(-475, 0, 0));
    EXPECT_EQ(left->LocationInMatrix, Vector2Int(0, 4));
    EXPECT_EQ(right->LocationInMatrix, Vector2Int(8, 4));
    EXPECT_EQ(app.Spawner()->Enemy_Pool.size(), 6u);
}

TEST(BombManMonsters, PathsAreShortestAndTryUpRightDownLeftFirst) {
    BombManApp app;
    app.Spawner()->DelayTime = 1000;
    ASSERT_TRUE(app.StartPvp());
    BombMan_Monster* m = app.Spawner()->GetEnemy();
    ASSERT_NE(m, nullptr);
    struct Case {
        Vector2Int From, To;
        int Cells;  // -1: no path
        Vector2Int First;
    };
    for (Case c : {Case{{0, 4}, {0, 0}, 4, {0, 3}}, Case{{0, 4}, {8, 4}, 16, {0, 5}},
                   Case{{4, 0}, {4, 8}, 16, {5, 0}}, Case{{0, 0}, {0, 0}, 0, {}},
                   Case{{0, 0}, {2, 1}, 3, {1, 0}},
                   // Into a wall, or from or to off the grid: no path, no read past the grid.
                   Case{{0, 0}, {1, 1}, -1, {}}, Case{{0, 0}, {4, 5}, -1, {}},
                   Case{{-1, 4}, {0, 0}, -1, {}}, Case{{0, 0}, {9, 9}, -1, {}}}) {
        SCOPED_TRACE(c.From.ToString() + " to " + c.To.ToString());
        auto path = m->PathFinding(c.From, c.To);
        if (c.Cells < 0) {
            EXPECT_FALSE(path.has_value());
            continue;
        }
        ASSERT_TRUE(path.has_value());
        ASSERT_EQ(static_cast<int>(path->size()), c.Cells);
        if (c.Cells == 0) continue;
        EXPECT_EQ(path->front()->Cell(), c.First);
        EXPECT_EQ(path->back()->Cell(), c.To);
        Vector2Int at = c.From;
        for (BombMan_Tile* t : *path) {
            const Vector2Int d = t->Cell() - at;
            EXPECT_EQ(std::abs(d.x) + std::abs(d.y), 1);
            EXPECT_FALSE(app.Gm()->IsObstacle[t->X()][t->Y()]) << t->Cell().ToString();
            at = t->Cell();
        }
    }
    // Bombs, bombers and monsters do not block the search.
    app.Place(app.Red(), {0, 2});
    app.Red()->Attack(SideEnum::Red);
    EXPECT_EQ(m->PathFinding({0, 4}, {0, 0})->size(), 4u);
}

TEST(BombManMonsters, OnATieTheLeftOneGoesForRedAndTheRightOneForBlue) {
    BombManApp app;
    app.Spawner()->DelayTime = 0.5f;
    ASSERT_TRUE(app.StartPvp());
    app.Place(app.Red(), {0, 0});
    app.Place(app.Blue(), {0, 8});
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->MonsterList.size() == 2; }, 2));
    app.Step();
    // Left, in (0, 4): four cells to each; right, in (8, 4): twelve to each.
    EXPECT_EQ(Named(app, "EnemyLeft")->MoveDir, Vector2Int(0, -1));
    EXPECT_EQ(Named(app, "EnemyRight")->MoveDir, Vector2Int(0, 1));
    EXPECT_EQ(Named(app, "EnemyLeft")->PathToRed.size(), 4u);
    EXPECT_EQ(Named(app, "EnemyLeft")->PathToBlue.size(), 4u);
}

TEST(BombManMonsters, AMonsterTouchingABomberEndsTheMatchAtOnce) {
    BombManApp app;
    app.Spawner()->DelayTime = 0.5f;
    ASSERT_TRUE(app.StartPvp());
    app.Place(app.Blue(), {8, 8});
    // Red stays in its corner; the left monster walks down to it.
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 10));
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
    EXPECT_TRUE(app.Gm()->DeadRed);
    BombMan_Monster* left = Named(app, "EnemyLeft");
    ASSERT_NE(left, nullptr);
    EXPECT_LT((left->LocalPos() - app.Gm()->RedPos).Magnitude(), left->OffsetReachTarget);
    // Everything stops; a second touch or blast decides nothing.
    const engine::Vector3 at = left->transform()->LocalPosition();
    app.StepSeconds(1);
    EXPECT_EQ(left->transform()->LocalPosition(), at);
    app.Gm()->Check({0, 0}, 3);
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Red()->PlayerState, BombMan_Red::BombMan_PlayerState::Dead);
    EXPECT_EQ(app.Blue()->PlayerState, BombMan_Red::BombMan_PlayerState::Idle);
}

TEST(BombManMonsters, AMonsterTouchingBothBombersAtOnceGivesTheMatchToBlue) {
    // Red is tested first: both bombers stand where the left pair member appears.
    BombManApp app;
    app.Spawner()->DelayTime = 0.5f;
    ASSERT_TRUE(app.StartPvp());
    app.Place(app.Red(), {0, 4});
    app.Place(app.Blue(), {0, 4});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 2));
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
    EXPECT_TRUE(app.Gm()->DeadRed);
    EXPECT_FALSE(app.Gm()->DeadBlue);
    app.Step(5);
    EXPECT_EQ(app.GameOvers(), 1);
}

TEST(BombManMonsters, ABlastKillsItOnceAndItFadesBackIntoThePool) {
    BombManApp app;
    app.Spawner()->DelayTime = 0.2f;
    TuneMonsters(app.Spawner(), 0);
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->MonsterList.size() == 2; }, 2));
    app.Step();  // monsters hear blasts from their first start on
    BombMan_Monster* left = Named(app, "EnemyLeft");
    // Monster Offset 60: reach 120 × 3 − 60 = 300 for range 3. It stands 5 right of (0, 4).
    app.Gm()->OnExplosionBom.Raise({0, 7}, 3);  // 360 away up the column: spared
    app.Gm()->OnExplosionBom.Raise({3, 4}, 3);  // 355 away along the row: spared
    app.Gm()->OnExplosionBom.Raise({1, 3}, 5);  // neither its row nor its column
    EXPECT_FALSE(left->IsDead);
    app.Gm()->OnExplosionBom.Raise({2, 4}, 3);  // 235 away along the row
    EXPECT_TRUE(left->IsDead);
    EXPECT_EQ(app.Gm()->MonsterList.size(), 1u);
    app.Gm()->OnExplosionBom.Raise({0, 4}, 3);
    EXPECT_EQ(app.CountSound("BombMan_MonsterDead"), 1);
    // It sees its death at its next picture change, then fades.
    app.StepSeconds(left->SpriteChangeTime + left->FadeTime + 0.15);
    EXPECT_FALSE(left->gameObject()->ActiveSelf());
    app.Gm()->OnExplosionBom.Raise({0, 4}, 3);
    EXPECT_EQ(app.CountSound("BombMan_MonsterDead"), 1);
    EXPECT_EQ(app.GameOvers(), 0);
}

TEST(BombManMonsters, ABombAheadMakesItBackAwayThenPlanAgain) {
    BombManApp app;
    app.Spawner()->DelayTime = 0.5f;
    ASSERT_TRUE(app.StartPvp());
    app.Place(app.Blue(), {8, 8});
    // A bomb in (0, 3), the left monster's first step toward red.
    app.Place(app.Red(), {0, 3});
    app.Red()->Attack(SideEnum::Red);
    app.Place(app.Red(), {0, 0});
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->MonsterList.size() == 2; }, 2));
    BombMan_Monster* left = Named(app, "EnemyLeft");
    EXPECT_FALSE(left->CanMove);
    EXPECT_EQ(left->MoveDir, Vector2Int(0, -1));
    app.StepSeconds(left->WaitTime - 0.05);
    EXPECT_NEAR(left->LocalPos().y, 0, 1);  // still waiting
    ASSERT_TRUE(app.StepUntil([&] { return left->LocationInMatrix == Vector2Int(0, 5); }, 2));
    EXPECT_FALSE(left->CanMove);
    ASSERT_TRUE(app.StepUntil([&] { return left->CanMove; }, 1));
}

TEST(BombManMonsters, HemmedInByBombsItIsNeverFrozenForGood) {
    // Hemmed in by bombs on every side it could back away to: it plans again instead of
    // waiting for ever, and once the blasts spare it (a huge Offset) it walks on.
    BombManApp app;
    app.Spawner()->DelayTime = 0.5f;
    TuneMonsters(app.Spawner(), 0.85f, 10000);
    ASSERT_TRUE(app.StartPvp());
    app.Place(app.Blue(), {8, 8});
    for (Vector2Int c : {Vector2Int(0, 3), Vector2Int(0, 5), Vector2Int(1, 4)}) {
        app.Place(app.Red(), c);
        app.Red()->Attack(SideEnum::Red);
    }
    app.Place(app.Red(), {8, 0});
    ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->MonsterList.size() == 2; }, 2));
    BombMan_Monster* left = Named(app, "EnemyLeft");
    app.StepSeconds(1);
    EXPECT_EQ(left->LocationInMatrix, Vector2Int(0, 4));
    // The bombs go off, it is spared and goes on toward red.
    ASSERT_TRUE(app.StepUntil([&] { return left->LocationInMatrix != Vector2Int(0, 4); }, 4));
    EXPECT_FALSE(left->IsDead);
}

TEST(BombManMonsters, OnABombItStopsChasingForGood) {
    struct Case {
        const char* Name;
        float Offset;  // 60: the scene's; 10000: every blast spares it
        bool Dies;
    };
    for (Case c : {Case{"TheScenes", 60, true}, Case{"Spared", 10000, false}}) {
        SCOPED_TRACE(c.Name);
        BombManApp app;
        app.Spawner()->DelayTime = 0.5f;
        TuneMonsters(app.Spawner(), 0.85f, c.Offset);
        ASSERT_TRUE(app.StartPvp());
        app.Place(app.Blue(), {8, 8});
        // A bomb in the left monster's spawn cell.
        app.Place(app.Red(), {0, 4});
        app.Red()->Attack(SideEnum::Red);
        app.Place(app.Red(), {8, 0});
        ASSERT_TRUE(app.StepUntil([&] { return app.Gm()->MonsterList.size() == 2; }, 2));
        BombMan_Monster* onBomb = Named(app, "EnemyLeft");
        // It stays in its cell while the bomb lies, its blast kills it (its own cell is
        // always within reach), and a monster the blast spares still goes nowhere.
        ASSERT_TRUE(app.StepUntil([&] { return !app.Gm()->BomAt({0, 4}); }, 4));
        EXPECT_EQ(onBomb->IsDead, c.Dies);
        app.StepSeconds(2);
        EXPECT_EQ(onBomb->LocationInMatrix, Vector2Int(0, 4));
        EXPECT_FALSE(onBomb->OnMove);
    }
}

TEST(BombManMonsters, NoPathMeansNoStepNotACrash) {
    BombManApp app;
    app.Spawner()->DelayTime = 0.5f;
    ASSERT_TRUE(app.StartPvp());
    BombMan_GameManager* gm = app.Gm();
    // Walls all round (0, 4) and (8, 4): neither bomber can be reached.
    for (Vector2Int c : {Vector2Int(0, 3), Vector2Int(0, 5), Vector2Int(1, 4), Vector2Int(8, 3),
                         Vector2Int(8, 5), Vector2Int(7, 4)})
        gm->IsObstacle[c.x][c.y] = true;
    ASSERT_TRUE(app.StepUntil([&] { return gm->MonsterList.size() == 2; }, 2));
    app.StepSeconds(1);
    BombMan_Monster* left = Named(app, "EnemyLeft");
    EXPECT_EQ(left->LocationInMatrix, Vector2Int(0, 4));
    EXPECT_TRUE(left->PathToRed.empty());
    EXPECT_TRUE(left->PathToBlue.empty());
    EXPECT_FALSE(left->OnMove);
    // Opened again: it chases.
    gm->IsObstacle[0][3] = false;
    ASSERT_TRUE(app.StepUntil([&] { return left->LocationInMatrix == Vector2Int(0, 3); }, 3));
}

}  // namespace
}  // namespace games
