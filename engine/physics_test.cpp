// Physics: which contact messages arrive where and when, handlers that change the
// world mid-dispatch, colliders under a turned canvas, queries, materials, teleports
// and refused input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/pointer.h"
#include "engine/render.h"
#include "engine/scene_builder.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_app.h"
#include "engine/tween.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

std::vector<std::string>* g_log = nullptr;

// Writes "<self> <Message> <other>" for every physics message it gets.
class Recorder : public Component {
public:
    std::function<void(const std::string& kind, GameObject* other)> OnMessage;
    void OnCollisionEnter2D(Collision2D& c) override { Rec("CollisionEnter", c.gameObject()); }
    void OnCollisionStay2D(Collision2D& c) override { Rec("CollisionStay", c.gameObject()); }
    void OnCollisionExit2D(Collision2D& c) override { Rec("CollisionExit", c.gameObject()); }
    void OnTriggerEnter2D(Collider2D* o) override { Rec("TriggerEnter", o->gameObject()); }
    void OnTriggerStay2D(Collider2D* o) override { Rec("TriggerStay", o->gameObject()); }
    void OnTriggerExit2D(Collider2D* o) override { Rec("TriggerExit", o->gameObject()); }

private:
    void Rec(const std::string& kind, GameObject* other) {
        if (g_log) g_log->push_back(name() + " " + kind + " " + other->name());
        if (OnMessage) OnMessage(kind, other);
    }
};

bool Finds(Vector2 p, const std::string& name) {
    for (Collider2D* c : Physics2D::OverlapPointAll(p))
        if (c->name() == name) return true;
    return false;
}

struct LogScope {
    std::vector<std::string> lines;
    LogScope() { g_log = &lines; }
    ~LogScope() { g_log = nullptr; }
    std::vector<std::string> Take() {
        std::vector<std::string> r;
        r.swap(lines);
        return r;
    }
};

long long PhysicsSteps() { return World::Get().GetSystem<PhysicsSystem>().StepCount(); }

// Runs frames until `n` more physics steps have run.
void RunSteps(TestApp& app, int n) {
    long long target = PhysicsSteps() + n;
    while (PhysicsSteps() < target) app.Step();
}

enum class Body { Dynamic, Kinematic, Static, None };
const char* BodyName(Body b) {
    switch (b) {
        case Body::Dynamic: return "dynamic";
        case Body::Kinematic: return "kinematic";
        case Body::Static: return "static";
        default: return "none";
    }
}

GameObject* MakeCircle(const std::string& name, Vector2 at, Body body, bool trigger, float radius = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    if (body != Body::None) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(body == Body::Dynamic     ? RigidbodyType2D::Dynamic
                        : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                                  : RigidbodyType2D::Static);
    }
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    go->AddComponent<Recorder>();
    return go;
}

GameObject* MakeBox(const std::string& name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    go->AddComponent<Recorder>();
    return go;
}

}  // namespace

// Every pairing of body kinds and solid/trigger colliders, overlapping from the start.
TEST(Physics, MessageRulesForEveryPairing) {
    const Body kinds[] = {Body::Dynamic, Body::Kinematic, Body::Static, Body::None};
    for (Body ka : kinds)
        for (bool ta : {false, true})
            for (Body kb : kinds)
                for (bool tb : {false, true}) {
                    TestApp app;
                    Physics2D::SetGravity({0, 0});
                    LogScope log;
                    MakeCircle("A", {0, 0}, ka, ta);
                    MakeCircle("B", {0.6f, 0}, kb, tb);
                    std::string what = std::string(BodyName(ka)) + (ta ? " trigger" : " solid") + " vs " +
                                       BodyName(kb) + (tb ? " trigger" : " solid");
                    std::string kind;
                    if (!ta && !tb) {
                        if (ka == Body::Dynamic || kb == Body::Dynamic) kind = "Collision";
                    } else if (ka != Body::None || kb != Body::None) {
                        kind = "Trigger";
                    }
                    RunSteps(app, 1);
                    std::vector<std::string> enter, stay;
                    if (!kind.empty()) {
                        enter = {"A " + kind + "Enter B", "B " + kind + "Enter A"};
                        stay = {"A " + kind + "Stay B", "B " + kind + "Stay A"};
                    }
                    EXPECT_EQ(log.Take(), enter) << what;
                    for (int step = 0; step < 3; ++step) {
                        RunSteps(app, 1);
                        EXPECT_EQ(log.Take(), stay) << what << ", step " << step;
                    }
                }
}

// A child collider reports to its own object and to the object of its body.
TEST(Physics, ChildColliderMessagesReachTheBodysObject) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    LogScope log;
    GameObject* ship = GameObject::Create("Ship");
    ship->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    ship->AddComponent<Recorder>();
    GameObject* hull = MakeBox("Hull", {2, 0}, {1, 1}, ship->transform());
    hull->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    MakeCircle("Rock", {2.4f, 0}, Body::None, false);
    RunSteps(app, 1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Hull TriggerEnter Rock", "Ship TriggerEnter Rock",
                                                    "Rock TriggerEnter Hull"}));
    EXPECT_EQ(hull->GetComponent<BoxCollider2D>()->AttachedRigidbody(), ship->GetComponent<Rigidbody2D>());

    // A collider kind a game makes of its own hears its messages too.
    struct HitArea : CircleCollider2D {
        int Enters = 0;
        void OnTriggerEnter2D(Collider2D*) override { ++Enters; }
    };
    GameObject* mine = GameObject::Create("Mine");
    mine->transform()->SetPosition({2.2f, 0.3f});
    auto* area = mine->AddComponent<HitArea>();
    area->SetIsTrigger(true);
    RunSteps(app, 1);
    EXPECT_EQ(area->Enters, 1) << "the hull; neither the mine nor the rock has a body";
}

// How a touching pair ends, and a collider switched on over an overlap.
TEST(Physics, ExitOnEndDisableHideAndDestroyAndEnterOnEnable) {
    struct Case {
        std::string name;
        bool trigger;
        std::function<void(GameObject* b)> act;
        std::vector<std::string> expect;
    };
    std::vector<Case> cases = {
        {"moved apart", true, [](GameObject* b) { b->transform()->SetPosition({5, 0}); },
         {"A TriggerExit B", "B TriggerExit A"}},
        {"moved apart (solid)", false, [](GameObject* b) { b->transform()->SetPosition({5, 0}); },
         {"A CollisionExit B", "B CollisionExit A"}},
        {"collider disabled", true, [](GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); },
         {"A TriggerExit B", "B TriggerExit A"}},
        {"object hidden", true, [](GameObject* b) { b->SetActive(false); }, {"A TriggerExit B"}},
        {"object destroyed", false, [](GameObject* b) { Destroy(b); }, {"A CollisionExit B"}},
        {"collider destroyed", true, [](GameObject* b) { Destroy(b->GetComponent<Collider2D>()); },
         {"A TriggerExit B", "B TriggerExit A"}},
    };
    for (auto& c : cases) {
        TestApp app;
        Physics2D::SetGravity({0, 0});
        LogScope log;
        MakeCircle("A", {0, 0}, Body::Dynamic, false);
        GameObject* b = MakeCircle("B", {0.6f, 0}, Body::Kinematic, c.trigger);
        RunSteps(app, 2);
        log.Take();
        c.act(b);
        app.Step();  // deferred destroys complete at the end of this frame
        RunSteps(app, 1);
        auto lines = log.Take();
        EXPECT_EQ(lines, c.expect) << c.name;
        RunSteps(app, 2);
        EXPECT_TRUE(log.Take().empty()) << c.name << ": nothing after the exit";
    }

    // Enabling a collider over an overlap enters at the next step.
    TestApp app;
    Physics2D::SetGravity({0, 0});
    LogScope log;
    MakeCircle("A", {0, 0}, Body::Static, true);
    GameObject* b = MakeCircle("B", {0.5f, 0}, Body::None, false);
    b->GetComponent<Collider2D>()->SetEnabled(false);
    RunSteps(app, 2);
    EXPECT_TRUE(log.Take().empty());
    b->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_TRUE(log.Take().empty()) << "not before the step";
    RunSteps(app, 1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A TriggerEnter B", "B TriggerEnter A"}));

    // A body that lost its collider and gets a new one added over the overlap enters again.
    Destroy(b->GetComponent<Collider2D>());
    app.Step();
    RunSteps(app, 1);
    log.Take();
    b->AddComponent<CircleCollider2D>()->SetRadius(0.45f);
    RunSteps(app, 1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A TriggerEnter B", "B TriggerEnter A"}));
}

// Handlers that destroy, hide or reparent objects while messages are going out.
TEST(Physics, HandlersThatChangeTheWorldDuringDispatch) {
    struct Case {
        std::string name;
        std::function<void(GameObject* bomb, GameObject* other, GameObject* carrier)> onEnter;
        std::vector<std::string> expect;
        std::function<void(TestApp&)> check;
    };
    std::vector<Case> cases = {
        {"the bomb breaks every block it enters: both go, and their bodies are gone after dispatch",
         [](GameObject*, GameObject* other, GameObject*) { Destroy(other); },
         {"Bomb TriggerEnter Block1", "Bomb TriggerEnter Block2"},
         [](TestApp&) {
             EXPECT_FALSE(Finds({1, 0}, "Block1"));
             EXPECT_FALSE(Finds({-1, 0}, "Block2"));
         }},
        {"the bomb goes off at the first block: the second never hears of it",
         [](GameObject* bomb, GameObject*, GameObject*) { bomb->SetActive(false); },
         {"Bomb TriggerEnter Block1"},
         [](TestApp&) {
             EXPECT_FALSE(Finds({0, 0}, "Bomb"));
             EXPECT_TRUE(Finds({1, 0}, "Block1"));
         }},
        {"breaking the second block from the first message skips the second message",
         [](GameObject*, GameObject* other, GameObject*) {
             if (other->name() == "Block1") Destroy(GameObject::Find("Block2"));
         },
         {"Bomb TriggerEnter Block1", "Block1 TriggerEnter Bomb"},
         [](TestApp&) {
             EXPECT_FALSE(Finds({-1, 0}, "Block2"));
             EXPECT_TRUE(Finds({1, 0}, "Block1"));
         }},
        {"a block is carried off under a body: it joins that body after dispatch",
         [](GameObject*, GameObject* other, GameObject* carrier) {
             other->transform()->SetParent(carrier->transform());
         },
         {"Bomb TriggerEnter Block1", "Block1 TriggerEnter Bomb", "Bomb TriggerEnter Block2",
          "Block2 TriggerEnter Bomb"},
         [](TestApp& app) {
             auto* rb = app.Find("Carrier")->GetComponent<Rigidbody2D>();
             EXPECT_EQ(app.Find("Carrier/Block1")->GetComponent<Collider2D>()->AttachedRigidbody(), rb);
             EXPECT_EQ(app.Find("Carrier/Block2")->GetComponent<Collider2D>()->AttachedRigidbody(), rb);
         }},
    };
    for (auto& c : cases) {
        TestApp app;
        Physics2D::SetGravity({0, 0});
        LogScope log;
        GameObject* bomb = MakeCircle("Bomb", {0, 0}, Body::Kinematic, true, 1.2f);
        MakeBox("Block1", {1, 0}, {0.5f, 0.5f});
        MakeBox("Block2", {-1, 0}, {0.5f, 0.5f});
        GameObject* carrier = GameObject::Create("Carrier");
        carrier->transform()->SetPosition({0, 5});
        carrier->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        bomb->GetComponent<Recorder>()->OnMessage = [&c, bomb, carrier](const std::string& kind, GameObject* o) {
            if (kind == "TriggerEnter") c.onEnter(bomb, o, carrier);
        };
        // Step the physics alone so the check runs before the frame's deferred destroys.
        auto& physics = app.world().GetSystem<PhysicsSystem>();
        physics.OnFixedStep();
        EXPECT_EQ(log.Take(), c.expect) << c.name;
        c.check(app);
        app.Step(3);  // and the frame goes on without trouble
    }
}

// A paddle on a canvas scaled 1/200 and turned 180 degrees stops a ball where it is drawn.
TEST(Physics, CollidersUnderATurnedScaledCanvasCollideWhereDrawn) {
    TestApp app;
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->rectTransform()->SetRootSize({1080, 1920});
    canvas->transform()->SetLocalScale({1 / 200.0f, 1 / 200.0f, 1 / 200.0f});
    canvas->transform()->SetLocalEulerAngles({0, 0, 180});
    GameObject* paddle = GameObject::CreateUI("Paddle", canvas->transform());
    paddle->rectTransform()->SetSizeDelta({200, 40});
    paddle->rectTransform()->SetAnchoredPosition({200, -300});
    paddle->AddComponent<BoxCollider2D>()->SetSize({200, 40});

    Rect drawn = paddle->rectTransform()->WorldRect();
    EXPECT_NEAR(drawn.center().x, -1.0f, 1e-4f);
    EXPECT_NEAR(drawn.center().y, 1.5f, 1e-4f);
    Rect bounds = paddle->GetComponent<Collider2D>()->Bounds();
    EXPECT_NEAR(bounds.x, drawn.x, 1e-3f);
    EXPECT_NEAR(bounds.y, drawn.y, 1e-3f);
    EXPECT_NEAR(bounds.width, drawn.width, 1e-3f);
    EXPECT_NEAR(bounds.height, drawn.height, 1e-3f);

    GameObject* onPaddle = MakeCircle("Ball", {-1, 3}, Body::Dynamic, false, 0.1f);
    GameObject* beside = MakeCircle("Other", {1, 3}, Body::Dynamic, false, 0.1f);
    app.StepSeconds(2);
    EXPECT_NEAR(onPaddle->transform()->Position().y, 1.5f + 0.1f + 0.1f, 0.03f);
    EXPECT_LT(beside->transform()->Position().y, 0.0f);
    RaycastHit2D hit = Physics2D::Raycast({-1.2f, 5}, {0, -1}, 10, Physics2D::AllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.Point.y, 1.6f, 0.02f);
}

TEST(Physics, RaycastsWithLayerMasksAndTriggers) {
    TestApp app;
    MakeBox("Wall", {2, 0}, {1, 1});
    GameObject* sensor = MakeBox("Sensor", {4, 0}, {1, 1});
    sensor->SetLayer(8);
    sensor->GetComponent<Collider2D>()->SetIsTrigger(true);
    GameObject* post = MakeBox("Post", {6, 0}, {1, 1});
    post->SetLayer(9);

    auto names = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> r;
        for (auto& h : hits) r.push_back(h.Collider->name());
        return r;
    };
    const int all = Physics2D::AllLayers;
    struct Case {
        std::string name;
        Vector2 origin, dir;
        float distance;
        int mask;
        bool triggers;
        std::vector<std::string> expect;
        float firstDistance;
    };
    std::vector<Case> cases = {
        {"everything, nearest first", {0, 0}, {1, 0}, Physics2D::Infinity, all, true, {"Wall", "Sensor", "Post"}, 1.5f},
        {"triggers left out", {0, 0}, {1, 0}, Physics2D::Infinity, all, false, {"Wall", "Post"}, 1.5f},
        {"layer 9 only", {0, 0}, {1, 0}, Physics2D::Infinity, 1 << 9, true, {"Post"}, 5.5f},
        {"not the default layer", {0, 0}, {1, 0}, Physics2D::Infinity, ~1, true, {"Sensor", "Post"}, 3.5f},
        {"short ray", {0, 0}, {1, 0}, 3.0f, all, true, {"Wall"}, 1.5f},
        {"from inside the wall", {2, 0}, {1, 0}, Physics2D::Infinity, all, true, {"Wall", "Sensor", "Post"}, 0.0f},
        {"backwards", {7, 0}, {-2, 0}, Physics2D::Infinity, all, true, {"Post", "Sensor", "Wall"}, 0.5f},
        {"nothing above", {0, 0}, {0, 1}, Physics2D::Infinity, all, true, {}, 0},
    };
    for (auto& c : cases) {
        Physics2D::SetQueriesHitTriggers(c.triggers);
        auto hits = Physics2D::RaycastAll(c.origin, c.dir, c.distance, c.mask);
        EXPECT_EQ(names(hits), c.expect) << c.name;
        RaycastHit2D first = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
        EXPECT_EQ(static_cast<bool>(first), !c.expect.empty()) << c.name;
        if (first) {
            EXPECT_EQ(first.Collider->name(), c.expect.front()) << c.name;
            EXPECT_NEAR(first.Distance, c.firstDistance, 1e-3f) << c.name;
        }
    }
    Physics2D::SetQueriesHitTriggers(true);
    RaycastHit2D wall = Physics2D::Raycast({0, 0}, {1, 0}, 3);
    EXPECT_NEAR(wall.Point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(wall.Normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(wall.Fraction, 0.5f, 1e-4f);

    EXPECT_FALSE(Physics2D::Raycast({NAN, 0}, {1, 0}));
    EXPECT_TRUE(app.HasLog("non-finite"));
}

// A bot may cast a ray every frame: once warm, the nearest-hit cast allocates nothing,
// whether it meets colliders or not.
TEST(Physics, AWarmRayCastAllocatesNothing) {
    if (!engine::testing::AllocCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    TestApp app;
    MakeBox("Near", {2, 0}, {1, 1});
    MakeBox("Far", {5, 0}, {1, 1});
    app.Step();
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).transform()->gameObject()->name(), "Near");
    engine::testing::AllocCounter::Start();
    int hits = 0;
    for (int i = 0; i < 100; ++i) {
        hits += Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::Infinity) ? 1 : 0;
        hits += Physics2D::Raycast({0, 3}, {1, 0}, Physics2D::Infinity) ? 1 : 0;
    }
    EXPECT_EQ(engine::testing::AllocCounter::Stop(), 0u);
    EXPECT_EQ(hits, 100);
}

// Materials combine as Box2D does: friction sqrt(a * b), bounciness max(a, b).
TEST(Physics, TwoMaterialsCombine) {
    struct Case {
        float ballFriction, floorFriction, ballBounce, floorBounce;
    };
    std::vector<Case> cases = {{0.2f, 0.8f, 0, 0.8f}, {0.5f, 0.5f, 0.6f, 0.1f}, {0.9f, 0.1f, 0, 0}};
    for (auto& c : cases) {
        TestApp app;
        GameObject* floor = MakeBox("Floor", {0, 0}, {40, 1});
        floor->GetComponent<Collider2D>()->SetSharedMaterial({"Floor", c.floorFriction, c.floorBounce});
        // A box sliding along the floor slows by the combined friction times g.
        GameObject* slider = GameObject::Create("Slider");
        slider->transform()->SetPosition({-10, 1.0f});
        auto* rb = slider->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        auto* box = slider->AddComponent<BoxCollider2D>();
        box->SetSize({1, 1});
        box->SetSharedMaterial({"Slider", c.ballFriction, 0});
        rb->SetVelocity({8, 0});
        // A ball dropped on the floor bounces back with the larger bounciness.
        GameObject* ball = MakeCircle("Ball", {10, 3}, Body::Dynamic, false, 0.25f);
        ball->GetComponent<Collider2D>()->SetSharedMaterial({"Ball", 0.4f, c.ballBounce});
        auto* ballRb = ball->GetComponent<Rigidbody2D>();
        float fallSpeed = 0, riseSpeed = 0;
        ball->GetComponent<Recorder>()->OnMessage = [&](const std::string& kind, GameObject*) {
            if (kind == "CollisionEnter" && fallSpeed == 0) {
                fallSpeed = std::sqrt(2 * 9.81f * (3 - 0.5f - 0.25f));
                riseSpeed = ballRb->Velocity().y;
            }
        };
        RunSteps(app, 10);
        float v0 = rb->Velocity().x;
        RunSteps(app, 20);
        float mu = std::sqrt(c.ballFriction * c.floorFriction);
        EXPECT_NEAR(v0 - rb->Velocity().x, mu * 9.81f * 20 * 0.02f, 0.15f) << "friction " << mu;
        RunSteps(app, 60);
        float e = std::max(c.ballBounce, c.floorBounce);
        ASSERT_GT(fallSpeed, 0);
        EXPECT_NEAR(riseSpeed, e * fallSpeed, 0.35f) << "bounciness " << e;
    }
}

// Taking the other collider's material on contact changes the running contact too:
// a slider without friction that takes the floor's stops.
TEST(Physics, TakingTheOtherCollidersMaterialOnContact) {
    TestApp app;
    GameObject* floor = MakeBox("Floor", {0, 0}, {60, 1});
    floor->GetComponent<Collider2D>()->SetSharedMaterial({"Rubber", 0.8f, 0});
    GameObject* slider = MakeBox("Slider", {-10, 1.0f}, {1, 1});
    auto* col = slider->GetComponent<Collider2D>();
    col->SetSharedMaterial({"Ice", 0, 0});
    auto* rb = slider->AddComponent<Rigidbody2D>();
    rb->SetFreezeRotation(true);
    rb->SetVelocity({5, 0});
    bool take = false;
    slider->GetComponent<Recorder>()->OnMessage = [&](const std::string& kind, GameObject* other) {
        if (kind == "CollisionEnter" && take) col->SetSharedMaterial(other->GetComponent<Collider2D>()->SharedMaterial());
    };
    RunSteps(app, 10);
    EXPECT_NEAR(rb->Velocity().x, 5, 0.01f) << "no friction on ice";
    // Lift it off and let it land again, this time taking the floor's material.
    take = true;
    slider->transform()->SetPosition(slider->transform()->Position() + Vector3(0, 0.3f, 0));
    RunSteps(app, 15);
    EXPECT_EQ(col->SharedMaterial().Name, "Rubber");
    float v0 = rb->Velocity().x;
    RunSteps(app, 10);
    EXPECT_NEAR(v0 - rb->Velocity().x, 0.8f * 9.81f * 10 * 0.02f, 0.15f);
}

// Collision2D tells the receiver about the other side.
TEST(Physics, CollisionReportsTheOtherSide) {
    TestApp app;
    GameObject* floor = MakeBox("Floor", {0, 0}, {10, 1});
    GameObject* ball = MakeCircle("Ball", {0, 1}, Body::Dynamic, false, 0.25f);
    bool seen = false;
    struct Probe : Component {
        std::function<void(Collision2D&)> Fn;
        void OnCollisionEnter2D(Collision2D& c) override { Fn(c); }
    };
    ball->AddComponent<Probe>()->Fn = [&](Collision2D& c) {
        seen = true;
        EXPECT_EQ(c.gameObject(), floor);
        EXPECT_EQ(c.collider(), floor->GetComponent<Collider2D>());
        EXPECT_EQ(c.otherCollider(), ball->GetComponent<Collider2D>());
        EXPECT_EQ(c.rigidbody(), nullptr);
        EXPECT_EQ(c.otherRigidbody(), ball->GetComponent<Rigidbody2D>());
        ASSERT_GE(c.contactCount(), 1);
        EXPECT_NEAR(c.GetContact(0).Normal.y, 1.0f, 1e-3f) << "away from the floor, toward the ball";
        EXPECT_NEAR(c.GetContact(0).Point.y, 0.5f, 0.03f);
        EXPECT_GT(c.relativeVelocity().y, 1.0f) << "the floor comes up at the falling ball";
    };
    floor->AddComponent<Probe>()->Fn = [&](Collision2D& c) {
        EXPECT_EQ(c.gameObject(), ball);
        EXPECT_NEAR(c.GetContact(0).Normal.y, -1.0f, 1e-3f);
        EXPECT_LT(c.relativeVelocity().y, -1.0f);
    };
    app.StepSeconds(1.0);
    EXPECT_TRUE(seen);
}

// A dynamic body moved by code keeps its velocity; bodies moved by code every frame are
// still pushed back by walls.
TEST(Physics, TeleportsKeepVelocityAndWallsPushBack) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    GameObject* runner = MakeCircle("Runner", {0, 0}, Body::Dynamic, false, 0.5f);
    auto* rb = runner->GetComponent<Rigidbody2D>();
    rb->SetVelocity({3, 0});
    RunSteps(app, 2);
    runner->transform()->SetPosition({10, 4});
    RunSteps(app, 1);
    EXPECT_NEAR(runner->transform()->Position().x, 10 + 3 * 0.02f, 1e-4f);
    EXPECT_NEAR(runner->transform()->Position().y, 4, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 3, 1e-4f);

    // A bot whose position is set every frame toward a wall ends up against it.
    MakeBox("Wall", {13, 4}, {1, 4});
    rb->SetVelocity({0, 0});
    rb->SetMass(0.5f);
    EXPECT_FLOAT_EQ(rb->Mass(), 0.5f);
    for (int i = 0; i < 120; ++i) {
        Vector3 p = runner->transform()->Position();
        runner->transform()->SetPosition({p.x + 0.05f, p.y, p.z});
        app.Step();
    }
    EXPECT_LT(runner->transform()->Position().x, 12.25f) << "held back by the wall (free: 16)";
    EXPECT_GT(runner->transform()->Position().x, 11.8f);
}

// Angular velocity is set and read in degrees a second, counter-clockwise, and turns a
// free body; a body whose rotation is frozen does not turn, whatever is asked.
TEST(Physics, AngularVelocityInDegreesAndTheRotationSwitch) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    GameObject* spinner = MakeCircle("Spinner", {0, 0}, Body::Dynamic, false);
    auto* rb = spinner->GetComponent<Rigidbody2D>();
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    EXPECT_NEAR(rb->AngularVelocity(), 90, 1e-3f);
    RunSteps(app, 50);  // one second
    EXPECT_NEAR(spinner->transform()->EulerAngles().z, 90, 0.5f);
    rb->SetFreezeRotation(true);
    rb->SetAngularVelocity(90);
    EXPECT_EQ(rb->AngularVelocity(), 0);
    RunSteps(app, 50);
    EXPECT_NEAR(spinner->transform()->EulerAngles().z, 90, 0.5f) << "held while frozen";
    rb->SetFreezeRotation(false);
    rb->SetAngularVelocity(-45);
    RunSteps(app, 50);
    EXPECT_NEAR(spinner->transform()->EulerAngles().z, 45, 0.5f);
}

TEST(Physics, GravityScaleAndFreezing) {
    struct Case {
        std::string name;
        float gravityScale;
        RigidbodyConstraints2D constraints;
        Vector2 velocity;
        Vector2 expect;  // after one second
    };
    std::vector<Case> cases = {
        {"gravity", 1, RigidbodyConstraints2D::None, {0, 0}, {0, -9.81f * 0.5f}},
        {"upside down", -1, RigidbodyConstraints2D::None, {0, 0}, {0, 9.81f * 0.5f}},
        {"no gravity", 0, RigidbodyConstraints2D::None, {2, 0}, {2, 0}},
        {"x frozen", 1, RigidbodyConstraints2D::FreezePositionX, {2, 0}, {0, -9.81f * 0.5f}},
        {"all frozen", 1, RigidbodyConstraints2D::FreezeAll, {2, 3}, {0, 0}},
    };
    for (auto& c : cases) {
        TestApp app;
        GameObject* go = MakeCircle("Body", {0, 0}, Body::Dynamic, false);
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(c.gravityScale);
        rb->SetConstraints(c.constraints);
        rb->SetVelocity(c.velocity);
        RunSteps(app, 50);
        Vector3 p = go->transform()->Position();
        EXPECT_NEAR(p.x, c.expect.x, 0.12f) << c.name;
        EXPECT_NEAR(p.y, c.expect.y, 0.12f) << c.name;
    }
}

// Non-finite input is refused with a log line and the body keeps its state.
TEST(Physics, NonFiniteInputIsRefused) {
    struct Case {
        std::string name;
        std::function<void(GameObject*)> act;
    };
    const float nan = std::nanf("");
    const float inf = INFINITY;
    std::vector<Case> cases = {
        {"velocity", [=](GameObject* g) { g->GetComponent<Rigidbody2D>()->SetVelocity({nan, 0}); }},
        {"angular velocity", [=](GameObject* g) { g->GetComponent<Rigidbody2D>()->SetAngularVelocity(inf); }},
        {"body position", [=](GameObject* g) { g->GetComponent<Rigidbody2D>()->SetPosition({0, inf}); }},
        {"transform position", [=](GameObject* g) { g->transform()->SetPosition({nan, nan, 0}); }},
        {"force", [=](GameObject* g) { g->GetComponent<Rigidbody2D>()->AddForce({inf, 0}, ForceMode2D::Impulse); }},
        {"move", [=](GameObject* g) { g->GetComponent<Rigidbody2D>()->MovePosition({nan, 1}); }},
        {"radius", [=](GameObject* g) { g->GetComponent<CircleCollider2D>()->SetRadius(nan); }},
        {"mass", [=](GameObject* g) { g->GetComponent<Rigidbody2D>()->SetMass(-inf); }},
    };
    for (auto& c : cases) {
        TestApp app;
        Physics2D::SetGravity({0, 0});
        GameObject* go = MakeCircle("Ball", {1, 2}, Body::Dynamic, false);
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetVelocity({1, 0});
        RunSteps(app, 1);
        Vector2 before = Vector2(go->transform()->Position());
        c.act(go);
        RunSteps(app, 1);
        EXPECT_TRUE(app.HasError()) << c.name << ": logged";
        Vector2 after = Vector2(go->transform()->Position());
        EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y)) << c.name;
        EXPECT_NEAR(after.x, before.x + 0.02f, 1e-4f) << c.name << ": still moving as before";
        EXPECT_NEAR(after.y, before.y, 1e-4f) << c.name;
        EXPECT_NEAR(rb->Velocity().x, 1, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(go->GetComponent<CircleCollider2D>()->Radius(), 0.5f) << c.name;
        EXPECT_FLOAT_EQ(rb->Mass(), 1.0f) << c.name;
    }
}

// Presses on colliders: the object drawn in front comes first.
TEST(Physics, PointQueryForPressesPutsTheFrontOneFirst) {
    TestApp app;
    GameObject* back = MakeBox("Back", {0, 0}, {4, 4});
    back->transform()->SetPosition({0, 0, 1});
    GameObject* early = MakeBox("Early", {0.5f, 0}, {2, 2});
    GameObject* late = MakeBox("Late", {-0.5f, 0}, {2, 2});
    GameObject* trigger = MakeBox("Zone", {0, 0}, {1, 1});
    trigger->transform()->SetPosition({0, 0, -1});
    trigger->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto names = [](const std::vector<GameObject*>& gos) {
        std::vector<std::string> r;
        for (auto* g : gos) r.push_back(g->name());
        return r;
    };
    EXPECT_EQ(names(PointerTargets::CollidersAt({0, 0})),
              (std::vector<std::string>{"Zone", "Late", "Early", "Back"}));
    EXPECT_EQ(names(PointerTargets::CollidersAt({1.2f, 0})), (std::vector<std::string>{"Early", "Back"}));
    // A sprite sorted above the others is drawn in front whatever its z.
    back->AddComponent<SpriteRenderer>()->SortingOrder = 5;
    EXPECT_EQ(names(PointerTargets::CollidersAt({0, 0})),
              (std::vector<std::string>{"Back", "Zone", "Late", "Early"}));
    late->SetActive(false);
    EXPECT_EQ(names(PointerTargets::CollidersAt({-1.2f, 0})), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(early->GetComponent<Collider2D>()->OverlapPoint({1.4f, 0.9f}), true);
}

// A finger held or sliding over colliders is hit-tested through kept lists: the same
// front-first answer, and nothing allocated once warm.
TEST(Physics, PointQueryIntoAKeptListAllocatesNothingWhenWarm) {
    TestApp app;
    GameObject* cam = GameObject::Create("Cam");
    cam->AddComponent<Camera>()->OrthographicSize = 5;
    cam->transform()->SetPosition({0, 0, -10});
    MakeBox("Back", {0, 0}, {4, 4})->transform()->SetPosition({0, 0, 1});
    MakeBox("Front", {0.5f, 0}, {2, 2});
    std::vector<GameObject*> found;
    found.reserve(8);
    PointerTargets::CollidersAt({0.5f, 0}, found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name(), "Front");
    EXPECT_EQ(found[1]->name(), "Back");
    app.Touch(1).Down(540, 960);
    app.Step(3);
    if (!engine::testing::AllocCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    size_t allocations = 0;
    for (int i = 0; i < 30; ++i) {
        app.Touch(1).MoveTo(540 + static_cast<float>(i % 10) * 4, 960);
        engine::testing::AllocCounter::Start();
        PointerTargets::CollidersAt({0.5f, 0}, found);
        app.Step();
        allocations += engine::testing::AllocCounter::Stop();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(found.size(), 2u);
}

// Layers set by the scene and pairs told to ignore each other make no messages.
TEST(Physics, LayerMatrixAndIgnoredPairs) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    LogScope log;
    GameObject* a = MakeCircle("A", {0, 0}, Body::Dynamic, false);
    GameObject* b = MakeCircle("B", {0.6f, 0}, Body::Static, true);
    GameObject* c = MakeCircle("C", {-0.6f, 0}, Body::Static, true);
    b->SetLayer(3);
    Physics2D::IgnoreLayerCollision(0, 3);
    Physics2D::IgnoreCollision(a->GetComponent<Collider2D>(), c->GetComponent<Collider2D>());
    RunSteps(app, 2);
    EXPECT_TRUE(log.Take().empty());
    Physics2D::IgnoreLayerCollision(0, 3, false);
    Physics2D::IgnoreCollision(a->GetComponent<Collider2D>(), c->GetComponent<Collider2D>(), false);
    RunSteps(app, 3);
    auto lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A TriggerEnter B"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A TriggerEnter C"), lines.end());
    EXPECT_TRUE(Physics2D::OverlapCircle({0.8f, 0}, 0.05f) == b->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.3f, 0}, 0.25f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {3, 0.2f}, 0).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapBox({0, 3}, {1, 1}, 45), nullptr);
}

// Changes made by code between steps take effect at the next step.
TEST(Physics, RunTimeChangesTakeEffectAtTheNextStep) {
    struct Case {
        std::string name;
        Body bodyA;
        bool triggerA;
        float radiusA;
        Vector2 atB;
        std::function<void(GameObject* a, GameObject* b)> act;
        std::vector<std::string> expect;
    };
    std::vector<Case> cases = {
        {"a radius set at run time", Body::Kinematic, true, 0.2f, {1.5f, 0},
         [](GameObject* a, GameObject*) { a->GetComponent<CircleCollider2D>()->SetRadius(1.2f); },
         {"A TriggerEnter B", "B TriggerEnter A"}},
        {"a scale tweened up", Body::Kinematic, true, 0.2f, {1.5f, 0},
         [](GameObject* a, GameObject*) { a->transform()->SetLocalScale({6, 6, 1}); },
         {"A TriggerEnter B", "B TriggerEnter A"}},
        {"a solid switched to a trigger", Body::Dynamic, false, 0.5f, {0.6f, 0},
         [](GameObject*, GameObject* b) { b->GetComponent<Collider2D>()->SetIsTrigger(true); },
         {"A CollisionExit B", "B CollisionExit A", "A TriggerEnter B", "B TriggerEnter A"}},
        {"hidden, moved and shown again", Body::Kinematic, true, 0.5f, {5, 0},
         [](GameObject*, GameObject* b) {
             b->SetActive(false);
             b->transform()->SetPosition({0.5f, 0});
             b->SetActive(true);
         },
         {"A TriggerEnter B", "B TriggerEnter A"}},
    };
    for (auto& c : cases) {
        TestApp app;
        Physics2D::SetGravity({0, 0});
        LogScope log;
        GameObject* a = MakeCircle("A", {0, 0}, c.bodyA, c.triggerA, c.radiusA);
        GameObject* b = MakeCircle("B", c.atB, Body::None, false);
        RunSteps(app, 2);
        log.Take();
        c.act(a, b);
        EXPECT_TRUE(log.Take().empty()) << c.name << ": nothing before the step";
        RunSteps(app, 1);
        EXPECT_EQ(log.Take(), c.expect) << c.name;
    }

    // A kinematic body keeps still under gravity, moves by its velocity, and falls once
    // it is made dynamic.
    TestApp app;
    GameObject* go = MakeCircle("Lift", {0, 0}, Body::Kinematic, false);
    auto* rb = go->GetComponent<Rigidbody2D>();
    RunSteps(app, 10);
    EXPECT_NEAR(go->transform()->Position().y, 0, 1e-5f);
    rb->SetVelocity({1, 0});
    RunSteps(app, 50);
    EXPECT_NEAR(go->transform()->Position().x, 1, 1e-3f);
    rb->SetVelocity({0, 0});
    rb->SetIsKinematic(false);
    RunSteps(app, 10);
    EXPECT_LT(go->transform()->Position().y, -0.1f);
    EXPECT_LT(rb->Velocity().y, -1.5f);
    // MovePosition takes a kinematic body to the point within one step.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->MovePosition({3, 3});
    RunSteps(app, 1);
    EXPECT_NEAR(go->transform()->Position().x, 3, 1e-4f);
    EXPECT_NEAR(go->transform()->Position().y, 3, 1e-4f);
}

// A body taken out of the simulation leaves its contacts at once and is not found by
// queries until it is put back.
TEST(Physics, BodiesNotSimulatedLeaveContactsAndQueries) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    LogScope log;
    MakeCircle("A", {0, 0}, Body::Dynamic, false);
    GameObject* b = MakeCircle("B", {0.6f, 0}, Body::Kinematic, true);
    RunSteps(app, 2);
    log.Take();
    auto* rb = b->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A TriggerExit B", "B TriggerExit A"}));
    EXPECT_FALSE(Finds({0.9f, 0}, "B"));
    auto hits = Physics2D::RaycastAll({5, 0}, {-1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Collider->name(), "A");
    RunSteps(app, 2);
    EXPECT_TRUE(log.Take().empty());
    rb->SetSimulated(true);
    RunSteps(app, 1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A TriggerEnter B", "B TriggerEnter A"}));
}

// Shapes Box2D cannot take (no area, collinear corners, zero scale, tiny and far off
// their body) are left out instead of aborting; the rest of the body still works.
TEST(Physics, DegenerateShapesAreLeftOut) {
    TestApp app;
    GameObject* go = GameObject::Create("Odd");
    auto* rb = go->AddComponent<Rigidbody2D>();
    auto* tiny = go->AddComponent<CircleCollider2D>();
    tiny->SetRadius(0.001f);
    tiny->SetOffset({30, 0});
    go->AddComponent<BoxCollider2D>()->SetSize({0, 2});
    go->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    go->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}, {0, 0}, {1e-4f, 0}});
    auto* concave = go->AddComponent<PolygonCollider2D>();
    concave->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}});  // a notch at the top
    GameObject* flat = GameObject::Create("Flat", go->transform());
    flat->transform()->SetLocalScale({0, 1, 1});
    flat->AddComponent<CircleCollider2D>();
    // A body whose only shape is a speck far from its origin.
    GameObject* speck = GameObject::Create("Speck");
    speck->AddComponent<Rigidbody2D>();
    auto* dot = speck->AddComponent<CircleCollider2D>();
    dot->SetRadius(0.0005f);
    dot->SetOffset({40, 0});
    rb->SetFreezeRotation(true);
    rb->SetFreezeRotation(false);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    RunSteps(app, 1);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    RunSteps(app, 5);
    EXPECT_LT(go->transform()->Position().y, 0) << "falls";
    Vector2 p(go->transform()->Position());
    EXPECT_TRUE(Finds(p + Vector2(0, -0.5f), "Odd")) << "the concave piece is there";
    EXPECT_FALSE(Finds(p + Vector2(0, 0.5f), "Odd")) << "with its notch";
    EXPECT_FALSE(Physics2D::Raycast(p + Vector2(0, 5), {1, 0}, 0)) << "a ray of no length";
    EXPECT_FALSE(Physics2D::Raycast(p + Vector2(0, 5), {1, 0}, 1e-12f));
    EXPECT_TRUE(Physics2D::Raycast(p + Vector2(0, -0.5f), {1, 0}, 0)) << "but one starting inside hits";
    EXPECT_FALSE(app.HasError());
}

// A kinematic body moved by its transform with full kinematic contacts reports
// Collision messages against static and kinematic solids too (once per pair), while a
// trigger keeps its Trigger messages and a dynamic partner its Box2D contact.
TEST(Physics, FullKinematicContactsOfBodiesMovedByTheirTransform) {
    struct Case {
        const char* Other;
        Body OtherBody;
        bool OtherTrigger;
        bool OtherFull;  // the other is a full-contact kinematic body too
        bool Full;       // the mover asked for full kinematic contacts
        const char* Kind;  // the messages expected, "" for none
    };
    const Case cases[] = {
        {"static solid", Body::Static, false, false, true, "Collision"},
        {"collider alone", Body::None, false, false, true, "Collision"},
        {"plain kinematic solid", Body::Kinematic, false, false, true, "Collision"},
        {"full kinematic solid", Body::Kinematic, false, true, true, "Collision"},
        {"static trigger", Body::Static, true, false, true, "Trigger"},
        // Box2D's own contact; the shot then pushes the body along, so no Exit here.
        {"dynamic solid", Body::Dynamic, false, false, true, "Collision"},
        {"static solid, flag off", Body::Static, false, false, false, ""},
        {"kinematic solid, flag off", Body::Kinematic, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Other);
        TestApp app;
        Physics2D::SetGravity({0, 0});
        LogScope log;
        GameObject* wall = MakeCircle("Wall", {3, 0}, c.OtherBody, c.OtherTrigger, 0.5f);
        if (c.OtherFull) wall->GetComponent<Rigidbody2D>()->SetUseFullKinematicContacts(true);
        GameObject* shot = MakeCircle("Shot", {0, 0}, Body::Kinematic, false, 0.2f);
        shot->GetComponent<Rigidbody2D>()->SetUseFullKinematicContacts(c.Full);
        // Moved through the wall by its transform, 0.1 a frame.
        std::vector<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            Vector3 p = shot->transform()->Position();
            shot->transform()->SetPosition({p.x + 0.1f, p.y, p.z});
            app.Step();
            for (const std::string& line : log.Take())
                if (line.rfind("Shot", 0) == 0 && line.find("Stay") == std::string::npos)
                    seen.push_back(line);
        }
        std::vector<std::string> expect;
        if (*c.Kind) expect.push_back(std::string("Shot ") + c.Kind + "Enter Wall");
        if (*c.Kind && c.OtherBody != Body::Dynamic)
            expect.push_back(std::string("Shot ") + c.Kind + "Exit Wall");
        EXPECT_EQ(seen, expect);
        EXPECT_FALSE(app.HasError());
    }
}

// A ship that touches a wall is moved to the far side in its Collision Enter handler:
// it keeps its velocity, leaves the wall with one Exit, and makes no contact with the
// wall it now stands near, nor a second one with the first.
TEST(Physics, WrapTeleportInAContactHandlerMakesNoSpuriousContact) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    LogScope log;
    MakeBox("Left", {-3.5f, 0}, {0.5f, 12});
    MakeBox("Right", {3.5f, 0}, {0.5f, 12});
    GameObject* ship = MakeCircle("Ship", {0, 0}, Body::Dynamic, false, 0.35f);
    auto* rb = ship->GetComponent<Rigidbody2D>();
    int wraps = 0;
    ship->GetComponent<Recorder>()->OnMessage = [&](const std::string& kind, GameObject* other) {
        if (kind != "CollisionEnter") return;
        Vector3 p = ship->transform()->Position();
        if (other->name() == "Left") p.x = -0.2f - p.x;
        if (other->name() == "Right") p.x = 0.2f - p.x;
        ship->transform()->SetPosition({p.x, p.y, 0});
        ++wraps;
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        rb->SetVelocity({-3, 0.5f});  // set every frame, as the sailing code does
        app.Step();
        for (const std::string& line : log.Take())
            if (line.rfind("Ship", 0) == 0 && line.find("Stay") == std::string::npos)
                lines.push_back(line);
    }
    // 300 frames at 3 units/s cover 15 units: 2.9 to the left wall, then 5.6 a crossing.
    EXPECT_EQ(wraps, 3);
    const std::vector<std::string> once = {"Ship CollisionEnter Left", "Ship CollisionExit Left"};
    std::vector<std::string> expect;
    for (int i = 0; i < wraps; ++i) expect.insert(expect.end(), once.begin(), once.end());
    EXPECT_EQ(lines, expect);
    EXPECT_NEAR(rb->Velocity().x, -3, 1e-4f);
    const float x = ship->transform()->Position().x;
    EXPECT_GT(x, -3.25f + 0.35f - 0.05f);
    EXPECT_LT(x, 3.25f - 0.35f);
}

// Trigger children of turning, moving parents (rings of blades carried around): blade
// against blade, found by the overlap pass, with Enter, Stay and Exit as for any other
// pair, whichever way the parent is moved, and reported to the body's object too.
TEST(Physics, TriggerChildrenOfMovingParentsMeetAndPart) {
    struct Case {
        std::string name;
        bool ringBodies;  // the rings carry a kinematic body (else each blade has its own)
        std::function<void(GameObject* ring, float t)> move;  // ring A's pose at t in [0, 2]
    };
    // Ring A at (0, 1) with its blade one unit above it; ring B at (1, 0) with its blade one
    // unit to its left, at the origin. Half a turn of A, or sliding A down two units, takes
    // A's blade over B's at t = 1 and away again.
    const std::vector<Case> cases = {
        {"rings with a body, turned", true,
         [](GameObject* ring, float t) { ring->transform()->SetLocalEulerAngles({0, 0, -180 * t}); }},
        {"rings with a body, slid", true,
         [](GameObject* ring, float t) { ring->transform()->SetPosition({0, 1 - 2 * t}); }},
        {"blades with a body of their own, turned", false,
         [](GameObject* ring, float t) { ring->transform()->SetLocalEulerAngles({0, 0, -180 * t}); }},
    };
    for (const Case& c : cases) {
        TestApp app;
        Physics2D::SetGravity({0, 0});
        LogScope log;
        auto ring = [&](const std::string& name, Vector2 at, Vector2 blade) {
            GameObject* r = GameObject::Create(name);
            r->transform()->SetPosition(at);
            if (c.ringBodies) r->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            r->AddComponent<Recorder>();
            GameObject* b =
                MakeCircle(name + "Blade", {}, c.ringBodies ? Body::None : Body::Kinematic, true, 0.2f);
            b->transform()->SetParent(r->transform());
            b->transform()->SetLocalPosition({blade.x, blade.y, 0});
            return r;
        };
        GameObject* a = ring("A", {0, 1}, {0, 1});
        ring("B", {1, 0}, {-1, 0});
        RunSteps(app, 1);
        EXPECT_TRUE(log.Take().empty()) << c.name << ": apart at first";

        std::vector<std::string> enter = {"ABlade TriggerEnter BBlade", "BBlade TriggerEnter ABlade"};
        if (c.ringBodies) enter = {"ABlade TriggerEnter BBlade", "A TriggerEnter BBlade",
                                   "BBlade TriggerEnter ABlade", "B TriggerEnter ABlade"};
        auto as = [&](const std::string& kind) {
            std::vector<std::string> v;
            for (const std::string& e : enter) {
                const size_t at = e.find(" TriggerEnter ");
                v.push_back(e.substr(0, at) + " Trigger" + kind + e.substr(at + 13));
            }
            return v;
        };
        // Each step's lines: nothing, the Enters, Stays while they overlap, the Exits, nothing.
        std::vector<std::string> phases;
        int stays = 0;
        for (int i = 1; i <= 40; ++i) {
            c.move(a, static_cast<float>(i) / 20);
            RunSteps(app, 1);
            std::vector<std::string> lines = log.Take();
            std::string phase = lines.empty()          ? "none"
                                : lines == enter       ? "enter"
                                : lines == as("Stay")  ? "stay"
                                : lines == as("Exit")  ? "exit"
                                                       : "other";
            if (phase == "stay") ++stays;
            if (phases.empty() || phases.back() != phase) phases.push_back(phase);
        }
        EXPECT_EQ(phases, (std::vector<std::string>{"none", "enter", "stay", "exit", "none"})) << c.name;
        EXPECT_GE(stays, 2) << c.name;
    }
}

// Objects moved by their transform, not by a body's velocity, meet triggers where they
// are drawn: a trigger carried by its parent, a collider without a body under a moving
// parent, a kinematic trigger under a tween. Each pair enters once and exits once.
TEST(Physics, CollidersMovedByTheirTransformsMeetTriggers) {
    struct Case {
        const char* Name;
        // Builds the pair; answers the function that moves the mover one frame on.
        std::function<std::function<void()>()> Build;
    };
    const Case cases[] = {
        {"a trigger riding its parent",
         [] {
             GameObject* log = GameObject::Create("Log");
             log->transform()->SetPosition({-3, 0});
             GameObject* rider = MakeCircle("A", {-3, 0}, Body::Kinematic, true, 0.2f);
             rider->transform()->SetParent(log->transform());
             MakeCircle("B", {0, 0}, Body::None, false, 0.2f);
             return std::function<void()>([log] { log->transform()->Translate({0.05f, 0, 0}); });
         }},
        {"a collider without a body under a moving parent",
         [] {
             MakeCircle("A", {0, 0}, Body::Kinematic, true, 0.2f);
             GameObject* spawner = GameObject::Create("Spawner");
             spawner->transform()->SetPosition({-3, 0});
             GameObject* car = MakeCircle("B", {-3, 0}, Body::None, false, 0.2f);
             car->transform()->SetParent(spawner->transform());
             return std::function<void()>([car] {
                 Vector3 p = car->transform()->LocalPosition();
                 car->transform()->SetLocalPosition({p.x + 0.05f, p.y, p.z});
             });
         }},
        {"a kinematic trigger under a tween",
         [] {
             GameObject* a = MakeCircle("A", {0, -3}, Body::Kinematic, true, 0.2f);
             MakeCircle("B", {0, 0}, Body::None, false, 0.2f);
             Tween::MoveY(a->transform(), 3, 2).SetEase(Ease::Linear);
             return std::function<void()>([] {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp app;
        Physics2D::SetGravity({0, 0});
        LogScope log;
        std::function<void()> move = c.Build();
        std::vector<std::string> seen;
        for (int frame = 0; frame < 150; ++frame) {
            move();
            app.Step();
            for (const std::string& line : log.Take())
                if (line.find("Stay") == std::string::npos) seen.push_back(line);
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"A TriggerEnter B", "B TriggerEnter A",
                                                  "A TriggerExit B", "B TriggerExit A"}));
    }
}

// An impulse changes the velocity at once by impulse / mass; a force does so over time.
// A body with its only collider switched off (a striker being placed) still takes one,
// and so does a body made this frame.
TEST(Physics, ImpulsesAndForces) {
    struct Case {
        std::string name;
        bool colliderOff;
        ForceMode2D mode;
        Vector2 push;
        Vector2 atOnce;     // velocity read straight after the push
        Vector2 afterHalf;  // after half a second of steps
    };
    std::vector<Case> cases = {
        {"impulse", false, ForceMode2D::Impulse, {6, -2}, {3, -1}, {3, -1}},
        {"impulse without a collider", true, ForceMode2D::Impulse, {0, 4}, {0, 2}, {0, 2}},
        {"force for one step", false, ForceMode2D::Force, {100, 0}, {0, 0}, {1, 0}},
    };
    for (auto& c : cases) {
        TestApp app;
        Physics2D::SetGravity({0, 0});
        GameObject* go = MakeCircle("Puck", {0, 0}, Body::Dynamic, false);
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetMass(2);
        RunSteps(app, 1);
        if (c.colliderOff) go->GetComponent<Collider2D>()->SetEnabled(false);
        rb->AddForce(c.push, c.mode);
        EXPECT_NEAR(rb->Velocity().x, c.atOnce.x, 1e-4f) << c.name;
        EXPECT_NEAR(rb->Velocity().y, c.atOnce.y, 1e-4f) << c.name;
        RunSteps(app, 25);
        EXPECT_NEAR(rb->Velocity().x, c.afterHalf.x, 1e-3f) << c.name;
        EXPECT_NEAR(rb->Velocity().y, c.afterHalf.y, 1e-3f) << c.name;
        EXPECT_NEAR(go->transform()->Position().x, c.afterHalf.x * 0.5f, 0.05f) << c.name;
    }
    TestApp app;
    GameObject* late = MakeCircle("Late", {0, 0}, Body::Dynamic, false);
    late->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    late->GetComponent<Rigidbody2D>()->AddForce({0, 3}, ForceMode2D::Impulse);
    RunSteps(app, 50);
    EXPECT_NEAR(late->transform()->Position().y, 3, 0.05f);
}

// A body that slows below its rest speed stops dead, so a damped slide ends; without one
// it creeps on. A body speeding up from rest (falling, or struck) is not held back.
TEST(Physics, BodiesSlowingBelowTheirRestSpeedStop) {
    struct Case {
        std::string name;
        float restSpeed;
        bool stopsWithinFourSeconds;
    };
    for (const Case& c : std::vector<Case>{{"rest speed 0.1", 0.1f, true}, {"none", 0, false}}) {
        TestApp app;
        Physics2D::SetGravity({0, 0});
        GameObject* go = MakeCircle("Coin", {0, 0}, Body::Dynamic, false, 0.1f);
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetDrag(1.5f);
        rb->SetRestSpeed(c.restSpeed);
        rb->SetVelocity({6, 0});
        app.StepSeconds(4);
        const float x = go->transform()->Position().x;
        app.StepSeconds(0.1);
        const float moved = go->transform()->Position().x - x;
        if (c.stopsWithinFourSeconds) {
            EXPECT_EQ(moved, 0.0f) << c.name;
            EXPECT_EQ(rb->Velocity(), Vector2::zero()) << c.name;
            EXPECT_NEAR(x, 6 / 1.5f, 0.1f) << c.name << ": the slide's length is damping's";
        } else {
            EXPECT_GT(moved, 1e-4f) << c.name;
        }
    }
    TestApp app;
    GameObject* faller = MakeCircle("Faller", {0, 0}, Body::Dynamic, false, 0.1f);
    faller->GetComponent<Rigidbody2D>()->SetRestSpeed(0.5f);
    GameObject* resting = MakeCircle("Resting", {5, 0}, Body::Dynamic, false, 0.2f);
    auto* rb = resting->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetRestSpeed(0.5f);
    GameObject* striker = MakeCircle("Striker", {3, 0}, Body::Dynamic, false, 0.2f);
    striker->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    striker->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
    app.StepSeconds(1);
    EXPECT_LT(faller->transform()->Position().y, -4.0f);
    EXPECT_GT(rb->Velocity().x, 1.0f) << "struck from rest, it moves off";
}

// A circle whose radius grows at run time is rebuilt in place: resting on a floor it
// stands up to its new size and pushes its neighbour aside, and the pair keeps
// reporting Stay while they touch.
TEST(Physics, ACircleGrownAtRunTimePushesWhatItTouches) {
    TestApp app;
    LogScope log;
    MakeBox("Floor", {0, -0.5f}, {20, 1});
    GameObject* a = MakeCircle("A", {0, 0.3f}, Body::Dynamic, false, 0.3f);
    GameObject* b = MakeCircle("B", {0.61f, 0.3f}, Body::Dynamic, false, 0.3f);
    for (GameObject* go : {a, b}) go->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    app.StepSeconds(0.5);
    EXPECT_NEAR(a->transform()->Position().y, 0.3f, 0.02f);
    a->GetComponent<CircleCollider2D>()->SetRadius(0.6f);
    app.StepSeconds(1.5);
    EXPECT_NEAR(a->transform()->Position().y, 0.6f, 0.02f);
    const Vector3 pa = a->transform()->Position(), pb = b->transform()->Position();
    EXPECT_GT((Vector2(pb) - Vector2(pa)).Magnitude(), 0.89f) << "pushed out to touching distance";
    log.Take();
    b->GetComponent<Rigidbody2D>()->SetVelocity({-1, 0});
    RunSteps(app, 1);
    std::vector<std::string> lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A CollisionStay B"), lines.end());
}

// The two boards of a falling-pieces duel: a board on a canvas scaled to canvas units and
// the other turned 180 degrees, each with pieces of their own as children. Gravity scale
// -1 makes the turned board's pieces fall toward its own floor (up the screen); pieces
// rest where their board draws its floor, pass through the board's trigger on the way
// (Enter, Stay, Exit), and a ray down the board finds the floor where it is drawn.
TEST(Physics, PiecesOnScaledAndTurnedBoardsFallTowardTheirOwnFloor) {
    TestApp app;
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->rectTransform()->SetRootSize({1080, 1920});
    canvas->transform()->SetLocalScale({1 / 192.0f, 1 / 192.0f, 1 / 192.0f});
    LogScope log;
    struct Piece {
        GameObject* go;
        float gravity;
    };
    std::vector<Piece> pieces;
    for (bool turned : {false, true}) {
        const std::string side = turned ? "Blue" : "Red";
        GameObject* board = GameObject::CreateUI(side + "Board", canvas->transform());
        board->rectTransform()->SetAnchoredPosition({0, turned ? 480.0f : -480.0f});
        if (turned) board->transform()->SetLocalEulerAngles({0, 0, 180});
        GameObject* floor = GameObject::CreateUI(side + "Floor", board->transform());
        floor->rectTransform()->SetAnchoredPosition({0, -400});
        floor->AddComponent<BoxCollider2D>()->SetSize({800, 40});
        GameObject* line = GameObject::CreateUI(side + "Mid", board->transform());
        line->rectTransform()->SetAnchoredPosition({0, 100});
        auto* trigger = line->AddComponent<BoxCollider2D>();
        trigger->SetSize({800, 20});
        trigger->SetIsTrigger(true);
        line->AddComponent<Recorder>();
        GameObject* piece = GameObject::CreateUI(side + "Fruit", board->transform());
        piece->rectTransform()->SetAnchoredPosition({150, 300});
        auto* rb = piece->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(turned ? -1.0f : 1.0f);
        piece->AddComponent<CircleCollider2D>()->SetRadius(40);
        pieces.push_back({piece, rb->GravityScale()});
    }
    app.StepSeconds(2);
    for (const Piece& p : pieces) {
        const std::string name = p.go->name();
        const Vector3 local = p.go->transform()->LocalPosition();
        EXPECT_NEAR(local.x, 150, 2) << name;
        EXPECT_NEAR(local.y, -400 + 20 + 40, 2) << name << ": resting on its own floor";
        const Vector3 world = p.go->transform()->Position();
        EXPECT_NEAR(world.y, p.gravity * (-480 - 340) / 192.0f, 0.02f) << name;
        EXPECT_NEAR(world.x, p.gravity * 150 / 192.0f, 0.02f) << name;
        // Down the board: the screen's down for red, up for the turned board.
        std::vector<RaycastHit2D> hits;
        Physics2D::RaycastAll({world.x, 0}, {0, -p.gravity}, hits, 99);
        ASSERT_EQ(hits.size(), 3u) << name;
        const std::string side = name.substr(0, name.size() - 5);
        EXPECT_EQ(hits[0].Collider->name(), side + "Mid") << name;
        EXPECT_EQ(hits[1].Collider->name(), side + "Fruit") << name;
        EXPECT_EQ(hits[2].Collider->name(), side + "Floor") << name;
        EXPECT_NEAR(hits[2].Point.y, p.gravity * -(480 + 380) / 192.0f, 0.01f) << name;
    }
    std::vector<std::string> red, blue;
    for (const std::string& l : log.Take()) {
        if (l.rfind("RedMid", 0) == 0 && l.find("Stay") == std::string::npos) red.push_back(l);
        if (l.rfind("BlueMid", 0) == 0 && l.find("Stay") == std::string::npos) blue.push_back(l);
    }
    EXPECT_EQ(red, (std::vector<std::string>{"RedMid TriggerEnter RedFruit", "RedMid TriggerExit RedFruit"}));
    EXPECT_EQ(blue, (std::vector<std::string>{"BlueMid TriggerEnter BlueFruit", "BlueMid TriggerExit BlueFruit"}));
}

namespace {
// A flipper: a kinematic bar turning about its object's position, driven by a tween of
// its transform, and a still ball lying on it near its tip.
struct Flipper {
    GameObject* Bar = nullptr;
    Rigidbody2D* Ball = nullptr;
    explicit Flipper(bool sweeps) {
        Physics2D::SetGravity({0, 0});
        Bar = GameObject::Create("Flipper");
        Bar->transform()->SetLocalEulerAngles({0, 0, -30});
        auto* rb = Bar->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetSweepsToTransform(sweeps);
        auto* box = Bar->AddComponent<BoxCollider2D>();
        box->SetSize({1.2f, 0.2f});
        box->SetOffset({0.6f, 0});
        // 0.9 along the bar, just clear of its top face.
        const float a = -30 * Mathf::Deg2Rad;
        const Vector2 along{std::cos(a), std::sin(a)}, up{-std::sin(a), std::cos(a)};
        GameObject* ball = MakeCircle("Ball", along * 0.9f + up * 0.305f, Body::Dynamic, false, 0.2f);
        Ball = ball->GetComponent<Rigidbody2D>();
    }
};
}  // namespace

// A kinematic body that sweeps to its transform hits a dynamic body at the speed it
// turns with; one that jumps to its transform only shoves it out of the way.
TEST(Physics, AKinematicBodySweepingToItsTransformStrikesWhatItMeets) {
    for (bool sweeps : {true, false}) {
        SCOPED_TRACE(sweeps ? "sweeps" : "jumps");
        TestApp app;
        Flipper f(sweeps);
        RunSteps(app, 2);
        ASSERT_LT(f.Ball->Velocity().Magnitude(), 1e-4f);
        // 60 degrees in 0.1 s: about 10.5 radians a second, some 9.5 units a second where
        // the ball lies.
        Tween::LocalRotate(f.Bar->transform(), {0, 0, 30}, 0.1f).SetEase(Ease::Linear);
        app.StepSeconds(0.15);
        const float speed = f.Ball->Velocity().Magnitude();
        if (sweeps) {
            EXPECT_GT(speed, 7.0f);
            // Off the bar's face: up and back toward the pivot's side.
            EXPECT_GT(f.Ball->Velocity().y, 5.0f);
        } else {
            EXPECT_LT(speed, 3.0f);
        }
        // The bar ends where its transform was turned, the physics writing nothing back.
        EXPECT_NEAR(f.Bar->transform()->LocalEulerAngles().z, 30, 1e-3f);
        EXPECT_NEAR(f.Bar->GetComponent<Rigidbody2D>()->Rotation(), 30, 1e-2f);
        EXPECT_NEAR(f.Bar->GetComponent<Rigidbody2D>()->AngularVelocity(), 0, 1e-4f);
    }
    // Turned the short way round: from 170 to -170 degrees is 20 degrees, not 340.
    TestApp app;
    Flipper f(true);
    f.Bar->transform()->SetLocalEulerAngles({0, 0, 170});
    RunSteps(app, 2);
    f.Bar->transform()->SetLocalEulerAngles({0, 0, -170});
    f.Ball->transform()->SetPosition({5, 5, 0});
    RunSteps(app, 1);
    EXPECT_NEAR(f.Bar->GetComponent<Rigidbody2D>()->Rotation(), -170, 1e-2f);
}

namespace {
// Sets its body's velocity in every fixed step and notes what the step looks like.
class FixedPusher : public Component {
public:
    int Calls = 0;
    bool AllFixed = true;
    float Delta = 0;
    Vector2 SeenBefore;  // the body's position at the latest call
    void FixedUpdate() override {
        ++Calls;
        AllFixed = AllFixed && Time::InFixedStep();
        Delta = Time::DeltaTime();
        SeenBefore = Vector2(transform()->Position());
        GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    }
};
}  // namespace

// FixedUpdate runs once before each physics step (50 a second, five in six frames at
// 60 frames a second), sees the fixed step as its frame time, and what it sets counts in
// the step that follows at once.
TEST(Physics, FixedUpdateRunsBeforeEveryStep) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    GameObject* go = MakeCircle("Pushed", {0, 0}, Body::Dynamic, false);
    auto* pusher = go->AddComponent<FixedPusher>();
    app.Step();
    const long long steps0 = PhysicsSteps();
    const int calls0 = pusher->Calls;
    app.StepSeconds(1);
    EXPECT_EQ(pusher->Calls - calls0, PhysicsSteps() - steps0);
    EXPECT_NEAR(PhysicsSteps() - steps0, 50, 1);
    EXPECT_TRUE(pusher->AllFixed);
    EXPECT_FLOAT_EQ(pusher->Delta, 0.02f);
    // Each call saw the body where the steps before it had moved it at 1 a second.
    EXPECT_NEAR(go->transform()->Position().x - pusher->SeenBefore.x, 0.02f, 1e-4f);
    go->SetActive(false);
    const int hidden = pusher->Calls;
    app.StepSeconds(0.5);
    EXPECT_EQ(pusher->Calls, hidden);
}

// A box and a circle whose scale a tween changes are rebuilt every step, and those
// steps allocate nothing; the box still collides at its new size.
TEST(Physics, CollidersGrowingWithATweenCostNoAllocation) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    GameObject* box = MakeBox("Card", {0, 0}, {1, 1});
    GameObject* circle = MakeCircle("Bumper", {3, 0}, Body::None, false, 0.5f);
    RunSteps(app, 2);
    Tween::Scale(box->transform(), Vector3(2, 0.5f, 1), 1.0f).SetLoops(-1, LoopType::Yoyo);
    Tween::Scale(circle->transform(), Vector3(1.5f, 1.5f, 1), 1.0f).SetLoops(-1, LoopType::Yoyo);
    app.Step(10);
    size_t allocations = 0;
    for (int i = 0; i < 60; ++i) {
        engine::testing::AllocCounter::Start();
        app.Step();
        allocations += engine::testing::AllocCounter::Stop();
    }
    if (engine::testing::AllocCounter::Available()) {
        EXPECT_EQ(allocations, 0u);
    }
    // Grown wider and flatter.
    EXPECT_TRUE(Finds({0.8f, 0}, "Card"));
    EXPECT_FALSE(Finds({0, 0.4f}, "Card"));
}

// A ball moved only by its velocity is caught by a passer's trigger: the handler hangs
// it under the passer at the passer's holding point and stops it. It rests there, passes
// on with a new velocity while still the passer's child, is caught by the next passer,
// and at last goes back under its own node, all without a second enter at a passer.
TEST(Physics, AVelocityBallReparentedInsideItsContacts) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    LogScope log;
    GameObject* home = GameObject::Create("BallHome");
    GameObject* ball = MakeCircle("Ball", {-3, 0}, Body::Dynamic, true, 0.2f);
    ball->transform()->SetParent(home->transform());
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    GameObject* first = MakeCircle("Left", {-1, 0}, Body::None, true, 0.4f);
    GameObject* second = MakeCircle("Right", {1.5f, 0}, Body::None, true, 0.4f);
    for (GameObject* p : {first, second})
        GameObject::Create("Hands", p->transform())->transform()->SetLocalPosition({0, 0.3f, 0});
    ball->GetComponent<Recorder>()->OnMessage = [&](const std::string& kind, GameObject* other) {
        if (kind != "TriggerEnter") return;
        ball->transform()->SetParent(other->transform());
        ball->transform()->SetLocalPosition(other->transform()->GetChild(0)->LocalPosition());
        rb->SetVelocity({0, 0});
    };
    rb->SetVelocity({4, 0});
    app.StepSeconds(1);
    EXPECT_EQ(ball->transform()->Parent(), first->transform());
    EXPECT_NEAR(ball->transform()->Position().x, -1, 1e-3f);
    EXPECT_NEAR(ball->transform()->Position().y, 0.3f, 1e-3f);
    app.StepSeconds(0.5);
    EXPECT_NEAR(ball->transform()->Position().x, -1, 1e-3f) << "it rests in the hands";

    rb->SetVelocity({4, -0.35f});  // the pass, from the hands towards the next passer
    app.StepSeconds(1);
    EXPECT_EQ(ball->transform()->Parent(), second->transform());
    EXPECT_NEAR(ball->transform()->Position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(ball->transform()->Position().y, 0.3f, 1e-3f);

    ball->GetComponent<Recorder>()->OnMessage = nullptr;
    ball->transform()->SetParent(home->transform());
    ball->transform()->SetPosition({0, -3, 0});
    app.StepSeconds(0.2);
    EXPECT_NEAR(ball->transform()->Position().y, -3, 1e-3f);
    int enters = 0;
    for (const std::string& l : log.Take())
        if (l.rfind("Ball TriggerEnter", 0) == 0) ++enters;
    EXPECT_EQ(enters, 2) << "one catch at each passer";
}

// A trigger whose object is scaled every frame (a ball's jump) is rebuilt each step: the
// overlap it is in goes on (no second Enter), it grows into a wall it did not touch
// before, and once warmed up the steps cost no allocation.
TEST(Physics, AScaledEveryFrameTriggerKeepsItsOverlapAndAllocatesNothing) {
    TestApp app;
    LogScope log;
    GameObject* ball = MakeCircle("Ball", {0, 0}, Body::Dynamic, true, 0.5f);
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    MakeBox("Near", {0.6f, 0}, {0.4f, 4});  // overlapped from the start
    MakeBox("Far", {-1.1f, 0}, {0.4f, 4});  // 0.6 from the ball's edge at scale 1
    RunSteps(app, 2);
    auto count = [&](const std::string& line) {
        int n = 0;
        for (const std::string& l : log.lines) n += l == line;
        return n;
    };
    EXPECT_EQ(count("Ball TriggerEnter Near"), 1);
    for (int i = 0; i < 30; ++i) {
        const float s = 1 + 0.01f * static_cast<float>(i % 10);
        ball->transform()->SetLocalScale({s, s, 0});
        app.Step();
    }
    if (engine::testing::AllocCounter::Available()) {
        g_log = nullptr;  // the recorder's own lines are not the engine's
        engine::testing::AllocCounter::Start();
        for (int i = 0; i < 30; ++i) {
            const float s = 1 + 0.01f * static_cast<float>(i % 10);
            ball->transform()->SetLocalScale({s, s, 0});
            app.Step();
        }
        EXPECT_EQ(engine::testing::AllocCounter::Stop(), 0u);
        g_log = &log.lines;
    }
    EXPECT_EQ(count("Ball TriggerEnter Near"), 1);
    EXPECT_EQ(count("Ball TriggerExit Near"), 0);
    EXPECT_EQ(count("Ball TriggerEnter Far"), 0);
    // Grown to reach the far wall: it enters it.
    ball->transform()->SetLocalScale({2.5f, 2.5f, 0});
    RunSteps(app, 2);
    EXPECT_EQ(count("Ball TriggerEnter Far"), 1);
}

// A box that follows its sliced sprite: drawn narrower, it is hit narrower, at the next
// step; a box of the simple kind, or without the flag, keeps the size it was given.
TEST(Physics, AnAutoTilingBoxFollowsItsSlicedSpritesSize) {
    TestApp t;
    SceneManager::Register("AutoTiling", [] {
        SceneMaker s;
        s.Camera();
        for (const char* name : {"Paddle", "Fixed"}) {
            GameObject* go = s.Sprite(name, Sprite::Placeholder(name, {181, 42}), {});
            auto* r = go->GetComponent<SpriteRenderer>();
            r->DrawMode = SpriteDrawMode::Sliced;
            r->Size = {1.81f, 0.42f};
            auto* box = go->AddComponent<BoxCollider2D>();
            box->SetSize({1.81f, 0.42f});
            box->AutoTiling = std::string(name) == "Paddle";
        }
    });
    t.LoadScene("AutoTiling");
    t.Step();
    auto* paddle = t.Find("Paddle")->GetComponent<BoxCollider2D>();
    auto* fixed = t.Find("Fixed")->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(paddle->OverlapPoint({0.85f, 0}));
    for (auto* box : {paddle, fixed}) box->gameObject()->GetComponent<SpriteRenderer>()->Size = {1.41f, 0.42f};
    t.Step();
    EXPECT_NEAR(paddle->Size().x, 1.41f, 1e-5f);
    EXPECT_FALSE(paddle->OverlapPoint({0.85f, 0}));
    EXPECT_TRUE(paddle->OverlapPoint({0.65f, 0}));
    EXPECT_NEAR(fixed->Size().x, 1.81f, 1e-5f);
    EXPECT_TRUE(fixed->OverlapPoint({0.85f, 0}));
}

// Cars driven by code: two dynamic bodies whose positions are set into each other every
// frame end up apart, the lighter one pushed the farther, and a trigger without a body that
// code switches on over one of them enters at the next step and exits when switched off.
TEST(Physics, BodiesPlacedByCodeIntoEachOtherPartAndATriggerSwitchedOnOverOneEnters) {
    TestApp app;
    Physics2D::SetGravity({0, 0});
    LogScope log;
    GameObject* heavy = MakeCircle("Heavy", {-1, 0}, Body::Dynamic, false, 0.5f);
    GameObject* light = MakeCircle("Light", {1, 0}, Body::Dynamic, false, 0.5f);
    light->GetComponent<Rigidbody2D>()->SetMass(0.25f);
    for (GameObject* g : {heavy, light}) {
        g->GetComponent<Rigidbody2D>()->SetDrag(10);
        g->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    }
    // Each drives toward the other at 3 units a second for two seconds: free, they would
    // pass through each other.
    for (int i = 0; i < 120; ++i) {
        for (GameObject* g : {heavy, light}) {
            Vector3 p = g->transform()->Position();
            const float step = (g == heavy ? 1 : -1) * 3.0f / 60;
            g->transform()->SetPosition({p.x + step, p.y, p.z});
        }
        app.Step();
    }
    const float h = heavy->transform()->Position().x, l = light->transform()->Position().x;
    EXPECT_GT(l - h, 0.8f) << "apart (less a little overlap while still pushing): " << h << " " << l;
    EXPECT_GT(h, 0.0f) << "the heavier one pushed the lighter one back past the middle";
    log.Take();

    GameObject* zone = MakeCircle("Zone", {l, 0}, Body::None, true, 0.6f);
    auto* circle = zone->GetComponent<Collider2D>();
    circle->SetEnabled(false);
    RunSteps(app, 2);
    auto hasLine = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_FALSE(hasLine(log.Take(), "Light TriggerEnter Zone"));
    circle->SetEnabled(true);
    RunSteps(app, 1);
    EXPECT_TRUE(hasLine(log.Take(), "Light TriggerEnter Zone"));
    RunSteps(app, 1);
    log.Take();
    circle->SetEnabled(false);
    RunSteps(app, 1);
    EXPECT_TRUE(hasLine(log.Take(), "Light TriggerExit Zone"));
}
