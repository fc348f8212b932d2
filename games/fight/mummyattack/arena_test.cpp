// MummyAttack's arena: the level files (their reader, the six shipped ones and their
// paths), the level changing at each wave, the obstacles, the mesh rebuilds, the side
// walls, the score line and the one end of a match.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/world.h"
#include "games/fight/mummyattack/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::MummyAttackApp;
using testing::ScratchAssets;

TEST(MummyAttackLevelFile, ReadingTheRecord) {
    struct Case {
        const char* Name;
        const char* Text;
        bool Ok;
        size_t Count;
    };
    const Case cases[] = {
        {"two obstacles", R"({"PositionXJsonList":[1.5,-2],"PositionYJsonList":[0,3.25]})", true,
         2},
        {"members absent", R"({"Other":1})", true, 0},
        {"empty lists", R"({"PositionXJsonList":[],"PositionYJsonList":[]})", true, 0},
        {"not JSON", R"({"PositionXJsonList":[1,)", false, 0},
        {"empty text", "", false, 0},
        {"not an object", "[1, 2]", false, 0},
        {"not a list", R"({"PositionXJsonList":3,"PositionYJsonList":[3]})", false, 0},
        {"not numbers", R"({"PositionXJsonList":["1"],"PositionYJsonList":[1]})", false, 0},
        {"unequal lists", R"({"PositionXJsonList":[1,2],"PositionYJsonList":[1]})", false, 0},
        {"far away", R"({"PositionXJsonList":[1e30],"PositionYJsonList":[0]})", false, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto level = ParseMummyAttackSpawnLevel(c.Text, &error);
        EXPECT_EQ(level.has_value(), c.Ok) << c.Name << ": " << error;
        if (level) {
            EXPECT_EQ(level->PositionXJsonList.size(), c.Count) << c.Name;
            EXPECT_EQ(level->PositionYJsonList.size(), c.Count) << c.Name;
        } else {
            EXPECT_FALSE(error.empty()) << c.Name;
        }
    }
    auto two = ParseMummyAttackSpawnLevel(cases[0].Text);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->PositionXJsonList, (std::vector<float>{1.5f, -2}));
    EXPECT_EQ(two->PositionYJsonList, (std::vector<float>{0, 3.25f}));
    std::string many = R"({"PositionXJsonList":[)";
    for (int i = 0; i < 101; ++i) many += i ? ",0" : "0";
    many += "]}";
    EXPECT_FALSE(ParseMummyAttackSpawnLevel(many).has_value())
        << "more obstacles than a level holds";
}

// The six shipped levels, on a 9:16 screen and on a narrow 9:19.5 one: each loads, its
// obstacles cut the mesh, and from every obstacle (where mummies come out) a path
// reaches both soldiers' start spots.
class MummyAttackShippedLevels : public ::testing::TestWithParam<int> {};

TEST_P(MummyAttackShippedLevels, LoadAndLeavePathsToBothSoldiers) {
    MummyAttackApp app(1, 1080, GetParam());
    MummyAttack_SpawnLevel* loader = app.Level();
    engine::NavMeshSurface2D* surface = app.Surface();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_TRUE(engine::Resources::Exists(MummyAttack_SpawnLevel::LevelPath(n)));
        ASSERT_TRUE(loader->LoadData(n));
        ASSERT_GE(loader->PositionXList.size(), 1u);
        ASSERT_EQ(loader->PositionXList.size(), loader->PositionYList.size());
        for (engine::GameObject* box : loader->ListBox) framework::PoolingSystem::Despawn(box);
        loader->ListBox.clear();
        loader->SpawnBox();
        ASSERT_TRUE(surface->BuildNavMesh());
        std::vector<Vector2> path;
        for (engine::GameObject* box : loader->ListBox) {
            const Vector2 from(box->transform()->Position());
            Vector2 onMesh;
            ASSERT_TRUE(surface->SamplePosition(from, onMesh));
            EXPECT_GT(Vector2::Distance(from, onMesh), 0.4f)
                << "the obstacle is cut out of the mesh";
            for (Vector2 to : {Vector2(0, -3.5f), Vector2(0, 3.5f)}) {
                ASSERT_TRUE(surface->CalculatePath(from, to, path)) << from.ToString();
                EXPECT_LT(Vector2::Distance(path.back(), to), 0.05f)
                    << "from " << from.ToString() << " to " << to.ToString();
            }
        }
    }
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

INSTANTIATE_TEST_SUITE_P(MummyAttack, MummyAttackShippedLevels, ::testing::Values(1920, 2340),
                         [](const auto& info) { return "Height" + std::to_string(info.param); });

// The obstacles' centres now in the arena, in order.
std::vector<Vector2> Placed(MummyAttackApp& app) {
    std::vector<Vector2> out;
    for (engine::GameObject* box : app.Level()->ListBox)
        out.emplace_back(box->transform()->Position());
    return out;
}

std::string LevelText(int n) {
    // Level n: n obstacles in a row at y = n / 10.
    std::string x, y;
    for (int i = 0; i < n; ++i) {
        x += (i ? "," : "") + std::to_string(-2 + i * 0.8);
        y += (i ? "," : "") + std::to_string(n / 10.0);
    }
    return R"({"PositionXJsonList":[)" + x + R"(],"PositionYJsonList":[)" + y + "]}";
}

// From the scene's first level the files come one a wave, 1 after 6; the obstacles are
// placed at the countdown, and each layout rebuilds the mesh once.
TEST(MummyAttackArena, LevelsComeInTurnOneAWave) {
    struct Case {
        int First;
        std::vector<int> Then;
    };
    for (const Case& c : {Case{3, {4, 5, 6, 1, 2, 3}}, Case{6, {1, 2}}, Case{0, {1}}}) {
        SCOPED_TRACE("first level " + std::to_string(c.First));
        MummyAttackApp app;
        ScratchAssets assets(app.DataDir());
        for (int n = 0; n <= 6; ++n) assets.Level(n, LevelText(std::max(n, 1)));
        // The scene's level is read when the loader starts: a fresh visit with this one.
        app.Gm()->Level = c.First;
        app.Level()->LoadData(c.First);
        EXPECT_TRUE(app.Level()->ListBox.empty()) << "nothing placed before the countdown";
        app.QuietArena();
        ASSERT_TRUE(app.StartPvp());
        EXPECT_EQ(Placed(app).size(), static_cast<size_t>(std::max(c.First, 1)));
        for (int level : c.Then) {
            const unsigned mesh = app.Surface()->MeshVersion();
            app.Gm()->OnNewTurn.Raise();
            EXPECT_EQ(app.Gm()->Level, level);
            std::vector<Vector2> at = Placed(app);
            ASSERT_EQ(at.size(), static_cast<size_t>(level));
            EXPECT_NEAR(at[0].x, -2, 1e-4);
            EXPECT_NEAR(at[0].y, level / 10.0, 1e-4);
            app.Step(3);
            EXPECT_EQ(app.Surface()->MeshVersion(), mesh + 1);
        }
    }
}

// Five x values and five y values: five obstacles at local scale 0.8, each a tomb or a
// box at even odds.
TEST(MummyAttackArena, ALevelOfFiveObstacles) {
    MummyAttackApp app;
    ScratchAssets assets(app.DataDir());
    assets.Level(1, LevelText(5));
    app.Level()->LoadData(1);
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    ASSERT_EQ(app.Level()->ListBox.size(), 5u);
    int tombs = 0, boxes = 0;
    for (int wave = 0; wave < 40; ++wave) {
        for (engine::GameObject* go : app.Level()->ListBox) {
            EXPECT_EQ(go->transform()->LocalScale(), engine::Vector3(0.8f, 0.8f, 0));
            auto* o = go->GetComponent<MummyAttack_Obstacles>();
            engine::SpritePtr shown = o->SelfSpriteRenderer->GetSprite();
            tombs += shown == o->TombImage;
            boxes += shown == o->BoxImage;
        }
        app.Gm()->Level = 0;  // level 1 again
        app.Gm()->OnNewTurn.Raise();
    }
    EXPECT_EQ(tombs + boxes, 200);
    EXPECT_NEAR(tombs, 100, 25);
}

// A missing, empty or malformed file, or one without obstacles: one log line, and the
// layout before it stays.
TEST(MummyAttackArena, ABadLevelFileKeepsTheLayoutThereWas) {
    struct Case {
        const char* Name;
        const char* Text;  // null: no file
        const char* Log;
    };
    const Case cases[] = {
        {"missing", nullptr, "MummyAttackLevels/Level_2 NOT EXIST: "},
        {"empty", "", "is empty"},
        {"malformed", "{\"PositionXJsonList\":[1,", "is not a level file"},
        {"unequal", R"({"PositionXJsonList":[1,2],"PositionYJsonList":[1]})",
         "is not a level file"},
        {"no obstacle", R"({"PositionXJsonList":[],"PositionYJsonList":[]})", "holds no obstacle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MummyAttackApp app;
        ScratchAssets assets(app.DataDir());
        assets.Level(1, LevelText(3));
        if (c.Text) assets.Level(2, c.Text);
        app.Level()->LoadData(1);
        app.QuietArena();
        ASSERT_TRUE(app.StartPvp());
        const std::vector<Vector2> before = Placed(app);
        app.ClearLogs();
        app.Gm()->OnNewTurn.Raise();
        EXPECT_EQ(app.Gm()->Level, 2);
        EXPECT_EQ(app.CountLog("Level_2"), 1) << app.LogText();
        EXPECT_TRUE(app.HasLog(c.Log)) << app.LogText();
        EXPECT_EQ(Placed(app), before);
        EXPECT_FALSE(app.HasError()) << app.LogText();
    }
}

// A first level that cannot be read leaves the arena bare: no spawn point is ever drawn
// from no obstacles, so no mummy and no marker, and the match goes on to its end.
TEST(MummyAttackArena, NoObstaclesMeansNoSpawnPoint) {
    MummyAttackApp app;
    ScratchAssets assets(app.DataDir());
    assets.Level(1, "");
    app.Level()->PositionXList.clear();
    app.Level()->PositionYList.clear();
    app.Level()->LoadData(1);
    app.Spawner()->SpawnTimeInit = 0.5f;
    ASSERT_TRUE(app.StartPvp());
    app.StepSeconds(5);
    EXPECT_TRUE(app.Level()->ListBox.empty());
    EXPECT_FALSE(app.Spawner()->HasSpawnPosition());
    EXPECT_TRUE(app.Spawner()->ListMummy.empty());
    EXPECT_TRUE(app.Spawner()->ListWarningSpawnMummy.empty());
    EXPECT_TRUE(app.Surface()->HasNavMesh());
    // A bomb still ends it.
    app.BombAt(app.At(app.Red()) + Vector2(0.5f, 0), false);
    app.Step();
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

// Built from colliders, the mesh is rebuilt after the next physics step, not in the
// frame of the raise; built from obstacle shapes, inside the raise. Each raise makes its
// own rebuild.
TEST(MummyAttackArena, MeshRebuildsAfterThePhysicsStepOrAtOnce) {
    auto steps = [] { return engine::World::Get().GetSystem<engine::PhysicsSystem>().StepCount(); };
    {
        MummyAttackApp app;
        app.QuietArena();
        ASSERT_TRUE(app.StartPvp());
        engine::NavMeshSurface2D* surface = app.Surface();
        ASSERT_TRUE(surface->GeometryFromColliders);
        const unsigned before = surface->MeshVersion();
        const long long step = steps();
        app.Gm()->OnBake.Raise();
        app.Gm()->OnBake.Raise();
        EXPECT_EQ(surface->MeshVersion(), before);
        ASSERT_TRUE(app.StepUntil([&] { return steps() > step; }, 1));
        EXPECT_EQ(surface->MeshVersion(), before + 2);
        // A box moved by code counts: the path across the arena now goes round it.
        engine::GameObject* box = app.Level()->ListBox.at(0);
        box->transform()->SetPosition({0, -3.5f + 1.2f, 0});
        app.Gm()->OnBake.Raise();
        app.Step(3);
        std::vector<Vector2> path;
        ASSERT_TRUE(surface->CalculatePath({0, -3.5f}, {0, 0}, path));
        EXPECT_GT(path.size(), 2u);
    }
    {
        MummyAttackApp app;
        app.QuietArena();
        ASSERT_TRUE(app.StartPvp());
        engine::NavMeshSurface2D* surface = app.Surface();
        surface->GeometryFromColliders = false;
        const unsigned before = surface->MeshVersion();
        app.Gm()->OnBake.Raise();
        EXPECT_EQ(surface->MeshVersion(), before + 1);
    }
}

TEST(MummyAttackArena, SideWallsStandHalfAUnitOutside) {
    MummyAttackApp app(1, 1080, 2160);
    EXPECT_NEAR(app.Find("LeftBorder")->transform()->Position().x, -3.0f, 1e-4);
    EXPECT_NEAR(app.Find("RightBorder")->transform()->Position().x, 3.0f, 1e-4);
    EXPECT_FLOAT_EQ(app.Find<MummyAttack_FitBorder>("MummyAttack_FitBorder")->Ratio, 0.5f);
}

// Kills show on the score line and carry on across waves; the score never ends a match.
TEST(MummyAttackArena, KillsCountOnTheScoreLineOnly) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_GameManager* gm = app.Gm();
    gm->SetScore(SideEnum::Red);
    gm->SetScore(SideEnum::Blue);
    gm->SetScore(SideEnum::Red);
    EXPECT_EQ(app.ReadPlainText("GameShell/ScoreText"), "2 • 1");
    gm->OnNewTurn.Raise();
    gm->SetScore(SideEnum::None);
    EXPECT_EQ(app.ReadPlainText("GameShell/ScoreText"), "2 • 1");
    for (int i = 0; i < 30; ++i) gm->SetScore(SideEnum::Blue);
    EXPECT_EQ(app.ReadPlainText("GameShell/ScoreText"), "2 • 31");
    app.Step(5);
    EXPECT_EQ(app.GameOvers(), 0);
}

// A catch and a bomb in the same frame, and later ones: one OnEndGame, then one
// OnGameOver, for the first only.
TEST(MummyAttackArena, TheMatchEndsOnce) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    std::vector<std::string> order;
    app.Gm()->OnEndGame.Add(app.Gm(), [&](SideEnum loser) {
        order.push_back("OnEndGame " + framework::ToString(loser));
    });
    app.Hub().OnEvent = [&](const framework::testing::HubEvent& e) {
        if (e.Name == "OnGameOver") order.push_back("OnGameOver " + e.Args);
    };
    // A mummy on red and a bomb by blue, put down together.
    app.MummyAt(app.At(app.Red()));
    app.BombAt(app.At(app.Blue()) + Vector2(0, -0.9f), false);
    app.StepSeconds(1);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_TRUE(order[0] == "OnEndGame Blue" || order[0] == "OnEndGame Red") << order[0];
    EXPECT_EQ(order[1], order[0] == "OnEndGame Blue" ? "OnGameOver Red" : "OnGameOver Blue");
    // Later contacts end nothing.
    app.MummyAt(app.At(app.Blue()));
    app.BombAt(app.At(app.Red()), false);
    app.StepSeconds(1);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(app.GameOvers(), 1);
}

}  // namespace
}  // namespace games
