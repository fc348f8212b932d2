// Physics and navigation costs.
//
// The engine's whole fixed step (transform sync, the Box2D step, message gathering and
// dispatch) for 50 dynamic circles resting in a box of 20 static boxes, against a bare
// Box2D world holding the same bodies stepped the same way; both are timed in the same
// run and the ratio is reported (goal: at most 1.3). And the rebuild of the navigation
// mesh of a 10 x 18 arena with 20 box obstacles (goal: under 5 ms), and a frame of
// eight agents walking it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "engine/engine.h"
#include "engine/nav.h"
#include "engine/physics.h"
#include "engine/testing/test_app.h"

using namespace engine;

namespace {

constexpr int kSteps = 60;
constexpr int kSettle = 150;
constexpr float kRadius = 0.25f;

struct BoxDef {
    Vector2 At, Size;
};

// A floor of ten boxes and two walls of five: twenty static boxes.
std::vector<BoxDef> Boxes() {
    std::vector<BoxDef> r;
    for (int i = 0; i < 10; ++i) r.push_back({{-4.5f + i, -4}, {1, 0.5f}});
    for (int i = 0; i < 5; ++i) {
        r.push_back({{-5.25f, -3.25f + i}, {0.5f, 1}});
        r.push_back({{5.25f, -3.25f + i}, {0.5f, 1}});
    }
    return r;
}

std::vector<Vector2> Balls() {
    std::vector<Vector2> r;
    for (int i = 0; i < 50; ++i) r.push_back({-4.0f + (i % 10) * 0.85f + (i / 10 % 2) * 0.2f, -3.2f + (i / 10) * 0.6f});
    return r;
}

void BuildEngineScene() {
    for (const BoxDef& b : Boxes()) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(b.At);
        go->AddComponent<BoxCollider2D>()->SetSize(b.Size);
    }
    for (Vector2 p : Balls()) {
        GameObject* go = GameObject::Create("Ball");
        go->transform()->SetPosition(p);
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
    }
}

// The same bodies made directly in Box2D, with what the engine gives them: default
// material, unit mass, no sleeping.
struct BareWorld {
    b2World World{b2Vec2(0, -9.81f)};
    BareWorld() {
        World.SetAllowSleeping(false);
        for (const BoxDef& b : Boxes()) {
            b2BodyDef d;
            d.position.Set(b.At.x, b.At.y);
            b2Body* body = World.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(b.Size.x / 2, b.Size.y / 2);
            b2FixtureDef f;
            f.shape = &s;
            f.friction = 0.4f;
            body->CreateFixture(&f);
        }
        for (Vector2 p : Balls()) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(p.x, p.y);
            d.angularDamping = 0.05f;
            b2Body* body = World.CreateBody(&d);
            b2CircleShape s;
            s.m_radius = kRadius;
            b2FixtureDef f;
            f.shape = &s;
            f.density = 1;
            f.friction = 0.4f;
            body->CreateFixture(&f);
            b2MassData md;
            body->GetMassData(&md);
            float scale = 1.0f / md.mass;
            md.mass = 1;
            md.I *= scale;
            body->SetMassData(&md);
        }
    }
    void Step() { World.Step(0.02f, 8, 3); }
    int Touching() const {
        int n = 0;
        for (const b2Contact* c = World.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
        return n;
    }
};

// Counts what a game component would see: every message reaches it.
class Listener : public Component {
public:
    static inline long long Messages = 0;
    void OnCollisionEnter2D(Collision2D&) override { ++Messages; }
    void OnCollisionStay2D(Collision2D&) override { ++Messages; }
    void OnCollisionExit2D(Collision2D&) override { ++Messages; }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

static void BM_FixedStep_Engine(benchmark::State& state) {
    engine::testing::TestApp app;
    BuildEngineScene();
    for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>()) rb->gameObject()->AddComponent<Listener>();
    auto& physics = World::Get().GetSystem<PhysicsSystem>();
    for (int i = 0; i < kSettle; ++i) physics.OnFixedStep();
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i) physics.OnFixedStep();
    state.counters["steps"] = kSteps;
}
BENCHMARK(BM_FixedStep_Engine)->Unit(benchmark::kMicrosecond);

static void BM_FixedStep_BareBox2D(benchmark::State& state) {
    BareWorld bare;
    for (int i = 0; i < kSettle; ++i) bare.Step();
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i) bare.Step();
    state.counters["touching"] = bare.Touching();
}
BENCHMARK(BM_FixedStep_BareBox2D)->Unit(benchmark::kMicrosecond);

// Both worlds side by side, alternating, so the ratio comes from one run.
static void BM_FixedStep_EngineOverBare(benchmark::State& state) {
    engine::testing::TestApp app;
    BuildEngineScene();
    for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>()) rb->gameObject()->AddComponent<Listener>();
    auto& physics = World::Get().GetSystem<PhysicsSystem>();
    BareWorld bare;
    for (int i = 0; i < kSettle; ++i) {
        physics.OnFixedStep();
        bare.Step();
    }
    double engineTime = 0, bareTime = 0;
    Listener::Messages = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) physics.OnFixedStep();
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) bare.Step();
        auto t2 = std::chrono::steady_clock::now();
        engineTime += Seconds(t1 - t0);
        bareTime += Seconds(t2 - t1);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineTime / n * 1e6;
    state.counters["bare_us"] = bareTime / n * 1e6;
    state.counters["ratio"] = bareTime > 0 ? engineTime / bareTime : 0;
    state.counters["touching"] = bare.Touching();
    state.counters["messages_per_step"] = static_cast<double>(Listener::Messages) / (n * kSteps);
}
BENCHMARK(BM_FixedStep_EngineOverBare)->Unit(benchmark::kMicrosecond);

static void BM_NavMeshRebuild_10x18_20Boxes(benchmark::State& state) {
    engine::testing::TestApp app;
    auto* surface = GameObject::Create("Arena")->AddComponent<NavMeshSurface2D>();
    surface->Size = {10, 18};
    surface->AgentRadius = 0.3f;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Obstacle");
        go->transform()->SetPosition({-3.5f + (i % 4) * 2.3f + (i / 4 % 2) * 0.6f, -7 + (i / 4) * 3.4f});
        go->transform()->SetLocalEulerAngles({0, 0, 15.0f * i});
        go->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        go->AddComponent<NavMeshObstacle2D>();
    }
    if (!surface->BuildNavMesh()) state.SkipWithError("no mesh");
    for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
    state.counters["polygons"] = surface->PolygonCount();
}
BENCHMARK(BM_NavMeshRebuild_10x18_20Boxes)->Unit(benchmark::kMillisecond);

// Eight agents crossing the same arena, each planning afresh every frame.
static void BM_EightAgentsOneFrame(benchmark::State& state) {
    engine::testing::TestApp app;
    auto* surface = GameObject::Create("Arena")->AddComponent<NavMeshSurface2D>();
    surface->Size = {10, 18};
    surface->AgentRadius = 0.3f;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Obstacle");
        go->transform()->SetPosition({-3.5f + (i % 4) * 2.3f + (i / 4 % 2) * 0.6f, -7 + (i / 4) * 3.4f});
        go->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        go->AddComponent<NavMeshObstacle2D>();
    }
    surface->BuildNavMesh();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition({-4.0f + i, -8.5f});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->Speed = 2;
        a->SetRotation2D(120);
        agents.push_back(a);
    }
    app.Step();
    int frame = 0;
    for (auto _ : state) {
        // Walk back and forth so the agents never settle.
        if (frame++ % 300 == 0)
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->SetDestination({-4.0f + static_cast<float>(i), (frame / 300) % 2 ? -8.5f : 8.5f});
        for (NavMeshAgent* a : agents) a->Update();
    }
}
BENCHMARK(BM_EightAgentsOneFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
