// Navigation: agents walk around obstacles, rebuilt meshes change the way, blocked
// destinations give the nearest reachable point, and the 2D turning keeps its rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nav.h"
#include "engine/physics.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

GameObject* Obstacle(const std::string& name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    go->AddComponent<NavMeshObstacle2D>();
    return go;
}

NavMeshSurface2D* Arena(Vector2 size = {10, 10}, float agentRadius = 0.3f) {
    auto* s = GameObject::Create("Arena")->AddComponent<NavMeshSurface2D>();
    s->Size = size;
    s->AgentRadius = agentRadius;
    return s;
}

NavMeshAgent* Walker(Vector2 at, float speed = 3) {
    GameObject* go = GameObject::Create("Walker");
    go->transform()->SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->Speed = speed;
    a->Acceleration = 20;
    return a;
}

float MinY(const std::vector<Vector2>& pts) {
    float m = INFINITY;
    for (auto p : pts) m = std::min(m, p.y);
    return m;
}
float MaxY(const std::vector<Vector2>& pts) {
    float m = -INFINITY;
    for (auto p : pts) m = std::max(m, p.y);
    return m;
}

}  // namespace

TEST(Nav, AgentWalksAroundAWallToItsGoal) {
    TestApp app;
    Obstacle("Wall", {0, 0}, {0.5f, 6});
    NavMeshSurface2D* surface = Arena();
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_GT(surface->PolygonCount(), 0);
    NavMeshAgent* agent = Walker({-3, 0});
    ASSERT_TRUE(agent->SetDestination({3, 0}));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(agent->RemainingDistance(), 6 + 1.0f) << "longer than the straight line through the wall";

    bool wentAround = false, throughWall = false;
    float topSpeed = 0;
    bool arrived = app.StepUntil([&] {
        Vector2 p(agent->transform()->Position());
        wentAround |= std::fabs(p.y) > 3;
        throughWall |= std::fabs(p.x) < 0.25f + 0.2f && std::fabs(p.y) < 3;
        topSpeed = std::max(topSpeed, agent->Velocity().Magnitude());
        return Vector2::Distance(p, {3, 0}) < 0.01f;
    });
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(wentAround);
    EXPECT_FALSE(throughWall);
    EXPECT_NEAR(topSpeed, 3, 0.05f);
    EXPECT_NEAR(agent->RemainingDistance(), 0, 0.01f);
    app.Step(5);
    EXPECT_EQ(agent->Velocity(), Vector2::zero()) << "stays at the goal";

    // Speed 0 freezes it where it is; a stopped agent keeps its path.
    agent->SetDestination({-3, 0});
    app.Step(20);
    Vector2 at(agent->transform()->Position());
    agent->Speed = 0;
    app.Step(20);
    EXPECT_EQ(Vector2(agent->transform()->Position()), at);
    agent->Speed = 3;
    agent->SetIsStopped(true);
    app.Step(20);
    EXPECT_EQ(Vector2(agent->transform()->Position()), at);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_TRUE(agent->Warp({4, -4}));
    EXPECT_NEAR(agent->transform()->Position().x, 4, 1e-3f);
    EXPECT_FALSE(agent->HasPath());
}

TEST(Nav, RebuildAfterAnObstacleMovesChangesThePath) {
    TestApp app;
    GameObject* wall = Obstacle("Wall", {0, 1}, {0.5f, 8});  // open below
    NavMeshSurface2D* surface = Arena();
    surface->BuildNavMesh();
    std::vector<Vector2> path;
    ASSERT_TRUE(surface->CalculatePath({-3, 0}, {3, 0}, path));
    EXPECT_LT(MinY(path), -3) << "around the bottom";

    wall->transform()->SetPosition({0, -1});  // now open above
    unsigned version = surface->MeshVersion();
    surface->RequestRebuild();
    surface->RequestRebuild();
    EXPECT_EQ(surface->MeshVersion(), version) << "not before the physics step";
    auto steps = [] { return World::Get().GetSystem<PhysicsSystem>().StepCount(); };
    long long s0 = steps();
    app.StepUntil([&] { return steps() > s0; });
    EXPECT_EQ(surface->MeshVersion(), version + 1) << "two requests, one rebuild";
    EXPECT_FALSE(surface->RebuildPending());
    ASSERT_TRUE(surface->CalculatePath({-3, 0}, {3, 0}, path));
    EXPECT_GT(MaxY(path), 3) << "around the top";

    // A new obstacle made by code counts at once when built directly.
    Obstacle("Lid", {0, 4.2f}, {2, 1.6f});
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->CalculatePath({-3, 0}, {3, 0}, path));
    EXPECT_NEAR(path.back().x, -0.25f - 0.3f, 0.15f) << "sealed off: the nearest reachable point, by the wall";
}

TEST(Nav, BlockedOrOutsideDestinationsGoToTheNearestPoint) {
    struct Case {
        std::string name;
        Vector2 target;
        Vector2 expect;
    };
    std::vector<Case> cases = {
        {"inside a box, nearest its right side", {2.7f, 0}, {3 + 0.3f, 0}},
        {"inside a box, nearest its top", {2, 0.8f}, {2, 1 + 0.3f}},
        {"off the surface", {20, -1}, {5 - 0.3f, -1}},
        {"free ground", {-2, 3}, {-2, 3}},
    };
    for (auto& c : cases) {
        TestApp app;
        Obstacle("Box", {2, 0}, {2, 2});
        Arena()->BuildNavMesh();
        NavMeshAgent* agent = Walker({-3, -3}, 4);
        agent->SetDestination(c.target);
        app.StepSeconds(6);
        Vector2 p(agent->transform()->Position());
        EXPECT_NEAR(p.x, c.expect.x, 0.12f) << c.name;
        EXPECT_NEAR(p.y, c.expect.y, 0.12f) << c.name;
    }
}

TEST(Nav, TurningInTwoDimensionsKeepsItsRate) {
    struct Case {
        float rate;
        float seconds;
        float expect;  // z angle of the up axis, degrees
    };
    // The goal lies to the right: facing it means -90 degrees.
    std::vector<Case> cases = {{90, 0.5f, -45}, {360, 0.5f, -90}, {0, 0.5f, 0}, {120, 0.25f, -30}};
    for (auto& c : cases) {
        TestApp app;
        Arena({20, 10})->BuildNavMesh();
        NavMeshAgent* agent = Walker({-8, 0}, 1);
        agent->SetRotation2D(c.rate);
        agent->SetDestination({8, 0});
        app.StepSeconds(c.seconds);
        Vector3 up = agent->transform()->Up();
        float angle = std::atan2(-up.x, up.y) * Mathf::Rad2Deg;
        EXPECT_NEAR(angle, c.expect, 0.5f) << "rate " << c.rate;
    }
}

// An agent's trigger meets a trigger without a body: agents count as kinematic bodies.
TEST(Nav, AgentTriggersReportAgainstStaticTriggers) {
    TestApp app;
    Arena()->BuildNavMesh();
    NavMeshAgent* agent = Walker({-3, 0}, 3);
    agent->gameObject()->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({2, 0});
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    struct Count : Component {
        int Enters = 0;
        void OnTriggerEnter2D(Collider2D*) override { ++Enters; }
    };
    auto* seen = zone->AddComponent<Count>();
    agent->SetDestination({3, 0});
    app.StepSeconds(3);
    EXPECT_EQ(seen->Enters, 1);
}

// Built from the obstacles' own shapes, a surface needs no collider and no physics
// step: what stands where at the call is what counts, boxes and circles alike.
TEST(Nav, SurfacesFromObstacleShapesCountWhatStandsThereNow) {
    TestApp app;
    NavMeshSurface2D* surface = Arena();
    surface->GeometryFromColliders = false;
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 1});
    wall->AddComponent<NavMeshObstacle2D>()->Size = {0.5f, 8};  // open below
    ASSERT_TRUE(surface->BuildNavMesh());
    std::vector<Vector2> path;
    ASSERT_TRUE(surface->CalculatePath({-3, 0}, {3, 0}, path));
    EXPECT_LT(MinY(path), -3) << "around the bottom";

    // Moved, and a round stone put in the gap above: both count in the same call.
    wall->transform()->SetPosition({0, -1});
    GameObject* stone = GameObject::Create("Stone");
    stone->transform()->SetPosition({0, 4});
    stone->transform()->SetLocalScale({2, 2, 0});  // the larger world scale sizes a circle
    auto* round = stone->AddComponent<NavMeshObstacle2D>();
    round->Radius = 0.5f;
    ASSERT_TRUE(surface->BuildNavMesh());
    ASSERT_TRUE(surface->CalculatePath({-3, 0}, {3, 0}, path));
    EXPECT_NEAR(path.back().x, -0.25f - 0.3f, 0.15f) << "sealed off: the nearest reachable point";

    // A marker switched off, or a collider without a marker, is no part of such a mesh.
    round->SetEnabled(false);
    GameObject* box = GameObject::Create("ColliderOnly");
    box->transform()->SetPosition({0, 4});
    box->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    ASSERT_TRUE(surface->BuildNavMesh());
    ASSERT_TRUE(surface->CalculatePath({-3, 0}, {3, 0}, path));
    EXPECT_GT(MaxY(path), 3) << "around the top again";
    EXPECT_NEAR(path.back().x, 3, 0.05f);
}

// A rebuild that leaves no ground keeps the mesh before it, and agents walk on over it.
TEST(Nav, AFailedRebuildKeepsTheMeshThereWas) {
    TestApp app;
    NavMeshSurface2D* surface = Arena();
    ASSERT_TRUE(surface->BuildNavMesh());
    const unsigned version = surface->MeshVersion();
    NavMeshAgent* agent = Walker({-3, 0});
    agent->SetDestination({3, 0});
    Obstacle("Everything", {0, 0}, {12, 12});
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(app.HasLog("no walkable area is left"));
    EXPECT_TRUE(surface->HasNavMesh());
    EXPECT_EQ(surface->MeshVersion(), version);
    app.StepSeconds(3);
    EXPECT_NEAR(agent->transform()->Position().x, 3, 0.05f);
}

// An agent on its way takes the new mesh at its next step: a wall put across its path
// sends it round.
TEST(Nav, AgentsFollowARebuiltMesh) {
    TestApp app;
    NavMeshSurface2D* surface = Arena();
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = Walker({-4, 0}, 2);
    agent->SetDestination({4, 0});
    app.StepSeconds(0.5);
    ASSERT_LT(agent->transform()->Position().x, -2.5f);
    Obstacle("Wall", {0, -1}, {0.5f, 8});  // open above only
    surface->RequestRebuild();
    bool above = false, through = false;
    ASSERT_TRUE(app.StepUntil([&] {
        Vector2 p(agent->transform()->Position());
        above |= p.y > 3;
        through |= std::fabs(p.x) < 0.4f && p.y < 3;
        return Vector2::Distance(p, {4, 0}) < 0.01f;
    }));
    EXPECT_TRUE(above);
    EXPECT_FALSE(through);
}

// A walker at the very centre of an obstacle is as near to every side: it leaves by the
// side toward its goal, so mirrored trips cost the same.
TEST(Nav, FromInsideAnObstacleItLeavesTowardItsGoal) {
    TestApp app;
    Obstacle("Box", {0, 0}, {1.6f, 1.6f});
    NavMeshSurface2D* surface = Arena();
    ASSERT_TRUE(surface->BuildNavMesh());
    struct Case {
        Vector2 Goal;
        Vector2 Exit;  // where the path comes out of the box
    };
    const float side = 0.8f + 0.3f;
    for (Case c : {Case{{0.5f, 4}, {0, side}}, Case{{0.5f, -4}, {0, -side}}, Case{{4, 0.5f}, {side, 0}},
                   Case{{-4, -0.5f}, {-side, 0}}}) {
        std::vector<Vector2> path;
        ASSERT_TRUE(surface->CalculatePath({0, 0}, c.Goal, path));
        EXPECT_NEAR(path[0].x, c.Exit.x, 0.15f) << c.Goal.ToString();
        EXPECT_NEAR(path[0].y, c.Exit.y, 0.15f) << c.Goal.ToString();
        float length = 0;
        for (size_t i = 1; i < path.size(); ++i) length += Vector2::Distance(path[i - 1], path[i]);
        EXPECT_LT(length, Vector2::Distance(c.Exit, c.Goal) + 0.2f) << c.Goal.ToString();
    }
}

// An agent after a target that keeps moving (a chaser after a runner) plans afresh from
// where it stands every frame: it follows the runner round a wall, never through it, and
// keeps closing on it.
TEST(Nav, AnAgentAfterAMovingTargetFollowsItRoundAWall) {
    TestApp app;
    Obstacle("Wall", {0, 0}, {0.5f, 6});
    Arena()->BuildNavMesh();
    NavMeshAgent* chaser = Walker({-3, -4}, 2.5f);
    GameObject* runner = GameObject::Create("Runner");
    runner->transform()->SetPosition({-3, 3});
    // The runner walks down the far side of the wall at 1.5 units a second.
    bool throughWall = false;
    float startGap = Vector2::Distance({-3, -4}, {-3, 3});
    float lastGap = startGap;
    for (int frame = 0; frame < 360; ++frame) {
        Vector3 r = runner->transform()->Position();
        if (frame > 60 && r.x < 3) r.x = std::min(3.0f, r.x + 1.5f / 60);
        runner->transform()->SetPosition(r);
        chaser->SetDestination(Vector2(r));
        app.Step();
        Vector2 p(chaser->transform()->Position());
        throughWall |= std::fabs(p.x) < 0.25f + 0.2f && std::fabs(p.y) < 3;
        lastGap = Vector2::Distance(p, Vector2(r));
    }
    EXPECT_FALSE(throughWall);
    EXPECT_LT(lastGap, 0.05f) << "caught up with the runner where it stopped, beyond the wall";
    EXPECT_GT(Vector2(chaser->transform()->Position()).x, 2.5f);
    EXPECT_LT(lastGap, startGap);
}
