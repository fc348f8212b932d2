// MummyAttack's mummies and their spawner: the waves' timing, pairs and quota, the
// warning marker, where a mummy walks, the catch, the end, a kill that ends a wave in
// the middle of a bullet's pass, and a mummy whose way is shut.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/time.h"
#include "games/fight/mummyattack/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::MummyAttackApp;

// Times of the spawn steps (one or two mummies each) and how many each released.
struct Steps {
    std::vector<double> At;
    std::vector<int> Released;
    std::vector<Vector2> Where;  // where each step's mummies stood when they came out
};
Steps WatchSpawns(MummyAttackApp& app, double seconds) {
    Steps s;
    MummyAttack_SpawnMummy* spawner = app.Spawner();
    int seen = spawner->TimeSpawnMummy;
    const double end = engine::Time::NowPrecise() + seconds;
    while (engine::Time::NowPrecise() < end) {
        app.Step();
        if (spawner->TimeSpawnMummy != seen) {
            s.At.push_back(engine::Time::NowPrecise());
            s.Released.push_back(spawner->TimeSpawnMummy - seen);
            const size_t n = spawner->ListMummy.size();
            for (size_t i = n - static_cast<size_t>(spawner->TimeSpawnMummy - seen); i < n; ++i)
                s.Where.emplace_back(spawner->ListMummy[i]->transform()->Position());
            seen = spawner->TimeSpawnMummy;
        }
    }
    return s;
}

// Keeps every mummy out of reach of the soldiers (they wander far off, and neither
// catches nor is shot).
void SoldiersAway(MummyAttackApp& app) {
    app.Red()->RangeShootMummy = app.Blue()->RangeShootMummy = -1;
    app.Red()->transform()->SetPosition({0, -40, 0});
    app.Blue()->transform()->SetPosition({0, 40, 0});
}

// With SpawnTimeInit 2 the waits are 2, 1.8, 1.6, ... 0.4, then about 0.2; half the
// steps release a pair at one point; the marker shows where the next ones come out.
TEST(MummyAttackSpawner, WavesComeFasterInPairsWhereTheMarkerShowed) {
    MummyAttackApp app(3);
    app.QuietArena();
    MummyAttack_SpawnMummy* spawner = app.Spawner();
    spawner->SpawnTimeInit = 2;
    spawner->LimitMummy = 1000;
    std::vector<Vector2> announced;
    app.Gm()->OnGetDataSpawnMummy.Add(app.Gm(), [&](Vector2 p) { announced.push_back(p); });
    ASSERT_TRUE(app.StartPvp());
    SoldiersAway(app);
    ASSERT_EQ(announced.size(), 1u) << "the first point is told at the start";
    ASSERT_EQ(spawner->ListWarningSpawnMummy.size(), 1u);
    EXPECT_EQ(Vector2(spawner->ListWarningSpawnMummy[0]->transform()->Position()), announced[0]);
    const double start = app.Hub().Last("OnNewGame")->GameTime;
    Steps s = WatchSpawns(app, 13);
    const std::vector<double> waits = {2, 1.8, 1.6, 1.4, 1.2, 1.0, 0.8, 0.6, 0.4, 0.2, 0.2};
    ASSERT_GE(s.At.size(), waits.size());
    double t = start;
    for (size_t i = 0; i < waits.size(); ++i) {
        t += waits[i];
        EXPECT_NEAR(s.At[i], t, 1.5 / 60 * static_cast<double>(i + 1)) << "step " << i;
    }
    int pairs = 0;
    for (int n : s.Released) pairs += n == 2;
    EXPECT_GT(pairs, 0);
    EXPECT_LT(pairs, static_cast<int>(s.Released.size()));
    // Each step's mummies came out where the point before it was told, and a new point
    // (with its marker) was told after each step.
    ASSERT_EQ(announced.size(), s.At.size() + 1);
    size_t k = 0;
    for (size_t i = 0; i < s.Released.size(); ++i)
        for (int j = 0; j < s.Released[i]; ++j, ++k)
            EXPECT_LT(Vector2::Distance(s.Where.at(k), announced[i]), 1e-4) << "step " << i;
    ASSERT_EQ(spawner->ListWarningSpawnMummy.size(), 1u);
    EXPECT_EQ(Vector2(spawner->ListWarningSpawnMummy[0]->transform()->Position()),
              announced.back());
}

// With LimitMummy 10 spawning stops after the 10th (or 11th, when the 10th came first of
// a pair), and the wave ends at the 10th removal: the counters start again, and so do
// the intervals.
TEST(MummyAttackSpawner, AWaveEndsAtItsQuotaOfRemovals) {
    MummyAttackApp app(4);
    app.QuietArena();
    MummyAttack_SpawnMummy* spawner = app.Spawner();
    spawner->SpawnTimeInit = 0.5f;
    spawner->LimitMummy = 10;
    ASSERT_TRUE(app.StartPvp());
    SoldiersAway(app);
    WatchSpawns(app, 8);
    EXPECT_FALSE(spawner->IsCanSpawn);
    EXPECT_TRUE(spawner->TimeSpawnMummy == 10 || spawner->TimeSpawnMummy == 11)
        << spawner->TimeSpawnMummy;
    EXPECT_EQ(static_cast<int>(spawner->ListMummy.size()), spawner->TimeSpawnMummy);
    const int level = app.Gm()->Level;
    const size_t extra = spawner->ListMummy.size() - 10;
    for (int i = 0; i < 9; ++i) app.Gm()->OnDesSpawnMummy.Raise(spawner->ListMummy.front());
    EXPECT_EQ(spawner->NumberMummy, 9);
    EXPECT_EQ(app.Gm()->Level, level);
    app.Gm()->OnDesSpawnMummy.Raise(spawner->ListMummy.front());  // the 10th, by a bomb say
    EXPECT_EQ(app.Gm()->Level, level + 1) << "a new wave";
    EXPECT_EQ(spawner->NumberMummy, 0);
    EXPECT_EQ(spawner->TimeSpawnMummy, 0);
    EXPECT_TRUE(spawner->IsCanSpawn);
    EXPECT_EQ(spawner->ListMummy.size(), extra) << "an 11th walks on into the next wave";
    EXPECT_EQ(app.Gm()->RedScore + app.Gm()->BlueScore, 0)
        << "removals without a bullet score nothing";
    Steps s = WatchSpawns(app, 2.5);
    ASSERT_GE(s.At.size(), 2u);
    EXPECT_NEAR(s.At[1] - s.At[0], 0.3, 1.5 / 60);
}

// A mummy walks at blue when blue is within its catching range, else at red when red
// is, else to its wander point.
TEST(MummyAttackMummies, ChasesTheSoldierInRangeBlueFirst) {
    struct Case {
        const char* Name;
        Vector2 Red, Blue;
        const char* Goes;
    };
    const Case cases[] = {{"both near", {0, -1.5f}, {0, 1.5f}, "blue"},
                          {"red near", {0, -1.5f}, {0, 3.8f}, "red"},
                          {"blue near", {0, -3.8f}, {1.5f, 0.5f}, "blue"},
                          {"none near", {0, -3.8f}, {0, 3.8f}, "point"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MummyAttackApp app;
        app.QuietArena();
        ASSERT_TRUE(app.StartPvp());
        app.Red()->RangeShootMummy = app.Blue()->RangeShootMummy = -1;
        app.Put(app.Red(), c.Red);
        app.Put(app.Blue(), c.Blue);
        MummyAttack_Mummy* m = app.MummyAt({0, 0});
        app.Step(2);
        const Vector2 goal = m->Agent->Destination();
        const Vector2 want = std::string(c.Goes) == "red"    ? c.Red
                             : std::string(c.Goes) == "blue" ? c.Blue
                                                             : m->PointPosition;
        EXPECT_LT(Vector2::Distance(goal, want), 0.05f) << goal.ToString();
        EXPECT_NEAR(m->DistanceToRed, Vector2::Distance(app.At(m), c.Red), 0.1f);
    }
}

// Walking into red ends the match for blue; it stops every mummy where it stands.
TEST(MummyAttackMummies, ACatchEndsTheMatchAndFreezesThemAll) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    app.Red()->RangeShootMummy = app.Blue()->RangeShootMummy = -1;
    app.Put(app.Red(), {0, -3});
    MummyAttack_Mummy* hunter = app.MummyAt({0, -1});
    MummyAttack_Mummy* other = app.MummyAt({1.5f, 2});
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 3));
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
    EXPECT_LT(Vector2::Distance(app.At(hunter), app.At(app.Red())), 0.6f);
    EXPECT_FALSE(hunter->SelfCollider->Enabled());
    const Vector2 a = app.At(hunter), b = app.At(other);
    app.StepSeconds(1);
    EXPECT_EQ(app.At(hunter), a);
    EXPECT_EQ(app.At(other), b);
    EXPECT_TRUE(other->IsDead);
    EXPECT_TRUE(other->SelfCollider->Enabled());
    EXPECT_EQ(app.Spawner()->ListMummy.size(), 2u) << "frozen, still listed";
    EXPECT_EQ(app.GameOvers(), 1);
}

// A bullet that kills the wave's last mummy starts the next wave inside its own pass:
// the obstacles are laid out anew and the mesh asked for, the list changes under it,
// and it still kills the next mummy within its reach, all in one frame.
TEST(MummyAttackMummies, AKillThatEndsTheWaveInTheMiddleOfABulletsPass) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_SpawnMummy* spawner = app.Spawner();
    spawner->LimitMummy = 2;
    const Vector2 spot{1.2f, -0.6f};
    MummyAttack_Mummy* first = app.StillMummyAt(spot);
    MummyAttack_Mummy* survivor = app.StillMummyAt(spot);
    MummyAttack_Mummy* third = app.StillMummyAt(spot);
    spawner->NumberMummy = 1;  // one of this wave has already gone
    int bakes = 0;
    app.Gm()->OnBake.Add(app.Gm(), [&] { ++bakes; });
    std::vector<Vector2> before;
    for (auto* box : app.Level()->ListBox) before.emplace_back(box->transform()->Position());
    const int level = app.Gm()->Level;
    auto* bullet = framework::PoolingSystem::Spawn<MummyAttack_Bullet>(app.Blue()->BulletPrefab,
                                                                       {spot.x, spot.y, 0}, {});
    bullet->SetData({1, 0}, spawner, SideEnum::Blue);
    const long long frame = engine::Time::FrameCount();
    app.Step();
    EXPECT_EQ(engine::Time::FrameCount(), frame + 1);
    EXPECT_EQ(app.Gm()->Level, level + 1);
    EXPECT_EQ(bakes, 1);
    std::vector<Vector2> after;
    for (auto* box : app.Level()->ListBox) after.emplace_back(box->transform()->Position());
    EXPECT_NE(after, before);
    EXPECT_EQ(spawner->ListMummy, (std::vector<MummyAttack_Mummy*>{survivor}));
    EXPECT_TRUE(first->IsDead);
    EXPECT_TRUE(third->IsDead);
    EXPECT_EQ(app.Gm()->BlueScore, 2);
    EXPECT_EQ(spawner->NumberMummy, 1) << "the third counts toward the new wave";
    EXPECT_FALSE(app.HasError()) << app.LogText();
}

// Where a layout shuts every way to a soldier, a chasing mummy goes to the nearest
// point it can reach and waits there; it walks on when the way opens.
TEST(MummyAttackMummies, AShutWayLeadsToTheNearestReachablePoint) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    app.Red()->RangeShootMummy = -1;
    // Only a wall of boxes right across the arena, just above red.
    for (engine::GameObject* box : app.Level()->ListBox) framework::PoolingSystem::Despawn(box);
    app.Level()->ListBox.clear();
    std::vector<engine::GameObject*> wall;
    for (float x = -3.2f; x <= 3.2f; x += 0.7f) {
        engine::GameObject* box =
            framework::PoolingSystem::Spawn(app.Level()->BoxPrefab, {x, -2.4f, 0}, {});
        box->transform()->SetLocalScale({0.8f, 0.8f, 0});
        wall.push_back(box);
    }
    app.Gm()->OnBake.Raise();
    app.Step(3);
    MummyAttack_Mummy* m = app.MummyAt({0.3f, -1.2f});
    app.StepSeconds(3);
    EXPECT_LT(m->DistanceToRed, m->CatchRange) << "it chases red";
    const Vector2 waited = app.At(m);
    EXPECT_NEAR(waited.x, app.At(app.Red()).x, 0.3f);
    EXPECT_NEAR(waited.y, -2.4f + 0.4f + 0.25f, 0.2f) << "at the wall, above red";
    EXPECT_EQ(app.GameOvers(), 0);
    // The wall goes and the mesh is rebuilt: it comes through.
    for (engine::GameObject* box : wall) framework::PoolingSystem::Despawn(box);
    app.Gm()->OnBake.Raise();
    ASSERT_TRUE(app.StepUntil([&] { return app.GameOvers() > 0; }, 3));
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
}

}  // namespace
}  // namespace games
