// Deferred destroy, weak handles, the three singleton kinds, prefabs and lookups.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {
// Keeps a copy of Speed taken in Awake, so a test can tell whether a field was filled in before or
// after Awake ran.
class Counter : public Component {
public:
    int Updates = 0, Starts = 0;
    int Speed = 0;
    // Differs from the default Speed of 0 and from the speeds the tests set, so reading -1 back
    // means Awake has not run.
    int SpeedSeenInAwake = -1;
    void Awake() override { SpeedSeenInAwake = Speed; }
    void Start() override { ++Starts; }
    void Update() override { ++Updates; }
};

class Keeper : public PersistentSingleton<Keeper> {
public:
    int Updates = 0;
    bool AwakeRan = false;
    // Set from the singleton's own hook, so a copy that lost to an earlier instance can be told
    // apart by its false flag.
    void SingletonAwake() override { AwakeRan = true; }
    void Update() override { ++Updates; }
};
class PerScene : public SceneSingleton<PerScene> {};
class Newest : public LatestSingleton<Newest> {};
class First : public FirstSingleton<First> {
public:
    int Updates = 0;
    void Update() override { ++Updates; }
};

void BuildEmpty() {}
struct Reg {
    // Runs during static initialization, before a test body starts, so the scene name is known by
    // the time LoadScene asks for it.
    Reg() { SceneManager::Register("ObjEmpty", BuildEmpty); }
} g_reg;
}  // namespace

TEST(Objects, DestroyIsDeferredAndRefsEmptyAfterwards) {
    TestApp app;
    auto* go = GameObject::Create("Victim");
    auto* child = GameObject::Create("Child", go->transform());
    Counter* c = go->AddComponent<Counter>();
    // The handle counts a reference on the shared Life record, not on the component, so it does
    // not keep the component from being destroyed.
    Ref<Counter> weak = c;
    Ref<GameObject> weakChild = child;
    app.Step();
    Destroy(go);
    // Destroy sets DestroyRequested but leaves Alive true, and Ref::Get looks at Alive alone.
    EXPECT_TRUE(weak);  // still valid memory until the frame ends
    EXPECT_TRUE(go->IsDestroying());
    EXPECT_EQ(app.Find("Victim/Child"), nullptr);  // no longer found
    app.Step();
    EXPECT_FALSE(weak);
    // Only the parent was passed to Destroy; the child goes with it in the same step.
    EXPECT_FALSE(weakChild);

    auto* later = GameObject::Create("Later");
    Ref<GameObject> weakLater = later;
    Destroy(later, 0.5f);
    // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
    app.StepSeconds(0.45);
    EXPECT_TRUE(weakLater);
    app.StepSeconds(0.1);
    EXPECT_FALSE(weakLater);
}

TEST(Objects, SingletonKinds) {
    TestApp app;
    Keeper* first = GameObject::Create("K1")->AddComponent<Keeper>();
    GameObject* dupObj = GameObject::Create("K2");
    Keeper* dup = dupObj->AddComponent<Keeper>();
    Ref<GameObject> weakDup = dupObj;
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_TRUE(first->AwakeRan);
    // dup must be read before the steps below: they destroy its object, and a plain pointer,
    // unlike weakDup, cannot tell.
    EXPECT_FALSE(dup->AwakeRan);
    EXPECT_TRUE(dup->IsRetired());
    app.Step(3);
    EXPECT_FALSE(weakDup);  // the later copy destroyed its own object
    EXPECT_GT(first->Updates, 0);

    PerScene* ps = GameObject::Create("PS")->AddComponent<PerScene>();
    EXPECT_EQ(PerScene::Instance(), ps);
    Newest* n1 = GameObject::Create("N1")->AddComponent<Newest>();
    Newest* n2 = GameObject::Create("N2")->AddComponent<Newest>();
    EXPECT_EQ(Newest::Instance(), n2);
    (void)n1;
    // The first of its kind stays the instance; a later copy is left alone and runs.
    First* f1 = GameObject::Create("F1")->AddComponent<First>();
    GameObject* f2Obj = GameObject::Create("F2");
    First* f2 = f2Obj->AddComponent<First>();
    Ref<GameObject> weakF2 = f2Obj;
    app.Step(2);
    EXPECT_EQ(First::Instance(), f1);
    EXPECT_TRUE(weakF2);
    EXPECT_GT(f2->Updates, 0);
    Destroy(f1->gameObject());
    app.Step();
    EXPECT_EQ(First::Instance(), nullptr);  // destroyed counts as absent; f2 is not promoted
    // f2 is still alive here, yet the place is empty after f1, so the next copy to be added takes
    // it.
    First* f3 = GameObject::Create("F3")->AddComponent<First>();
    EXPECT_EQ(First::Instance(), f3);

    app.LoadScene("ObjEmpty");
    EXPECT_EQ(Keeper::Instance(), first);  // persistent survives the load
    EXPECT_EQ(PerScene::Instance(), nullptr);  // destroyed counts as absent
    EXPECT_EQ(Newest::Instance(), nullptr);
    EXPECT_EQ(First::Instance(), nullptr);
}

TEST(Objects, PrefabFieldsAreSetBeforeAwakeAndInactiveAwakeWaits) {
    TestApp app;
    Prefab p{"Thing", [](Transform* parent) {
                 auto* go = GameObject::Create("Thing", parent);
                 // Speed is assigned after AddComponent has returned, so the expected 7 in Awake
                 // holds only if Awake waits until the build function is done. Outside a prefab,
                 // as the singleton test shows, it runs within AddComponent.
                 go->AddComponent<Counter>()->Speed = 7;
                 auto* hidden = GameObject::Create("Hidden", go->transform());
                 // Hidden before the component is added, so at no point does the Counter sit on an
                 // active object while the prefab is built.
                 hidden->SetActive(false);
                 hidden->AddComponent<Counter>()->Speed = 3;
                 return go;
             }};
    GameObject* go = Instantiate(p, Vector3(1, 2, 0), Quaternion::identity());
    auto* c = go->GetComponent<Counter>();
    EXPECT_EQ(c->SpeedSeenInAwake, 7);
    EXPECT_EQ(go->transform()->Position(), Vector3(1, 2, 0));
    auto* h = go->transform()->Find("Hidden")->gameObject()->GetComponent<Counter>();
    EXPECT_EQ(h->SpeedSeenInAwake, -1);  // not awake yet
    app.Step(2);
    EXPECT_EQ(h->Starts, 0);  // Start waits while hidden
    // Activation runs the held back Awake before SetActive returns, while Start comes with the
    // next step.
    h->gameObject()->SetActive(true);
    EXPECT_EQ(h->SpeedSeenInAwake, 3);
    app.Step();
    EXPECT_EQ(h->Starts, 1);
}

TEST(Objects, TransformsHierarchyAndRectLayout) {
    TestApp app;
    auto* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("C", parent->transform());
    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns 90 degrees about
    // z to (0, 2, 0), and moves by the parent's (10, 0, 0) to (10, 2, 0).
    child->transform()->SetLocalPosition({1, 0, 0});
    Vector3 p = child->transform()->Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    child->transform()->SetParent(nullptr);  // world position stays
    EXPECT_NEAR(child->transform()->Position().y, 2, 1e-4);
    // The child's own scale was 1; keeping its world placement means taking over the factor 2 that
    // came from the parent.
    EXPECT_NEAR(child->transform()->LossyScale().x, 2, 1e-4);

    auto* root = GameObject::CreateUI("Canvas");
    root->rectTransform()->SetRootSize({1080, 1920});
    auto* panel = GameObject::CreateUI("Panel", root->transform());
    RectTransform* rt = panel->rectTransform();
    rt->SetAnchors({0, 1}, {0, 1});  // top left corner
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition({10, -20});
    // The root's pivot is its centre, so its rectangle runs from -540 to 540 and from -960 to 960.
    // The top left anchor is then (-540, 960), and the anchored position (10, -20) is added to it.
    EXPECT_NEAR(rt->LocalPosition().x, -540 + 10, 1e-3);
    EXPECT_NEAR(rt->LocalPosition().y, 960 - 20, 1e-3);
    // No setter of the panel is called: half of 1000 puts the left edge at -500, and the panel's
    // local position must be derived again from it.
    root->rectTransform()->SetRootSize({1000, 2000});  // the parent grows: layout follows
    EXPECT_NEAR(rt->LocalPosition().x, -500 + 10, 1e-3);
    rt->Stretch({5, 5}, {-5, -5});
    // The anchors now span the parent's width of 1000, and the offsets take 5 from each side,
    // leaving 990.
    EXPECT_NEAR(rt->Size().x, 990, 1e-3);
}

namespace {
// Not derived from Component, so ComponentAs cannot use static_cast for it and does a dynamic_cast
// on each successful lookup, even when the table already says yes.
class Tappable {
public:
    virtual ~Tappable() = default;
    virtual int Taps() const = 0;
};
class Shape : public Component {};
class Square : public Shape {};
class Round : public Shape, public Tappable {
public:
    int Taps() const override { return 3; }
};
// Not added to any object here, so a lookup for it must give null.
class Spare : public Component {};
}  // namespace

TEST(Objects, LookupByTypeFindsBasesAndInterfacesAndSkipsTheDestroying) {
    TestApp app;
    auto* go = GameObject::Create("Shapes");
    auto* square = go->AddComponent<Square>();
    auto* round = go->AddComponent<Round>();
    auto* other = GameObject::Create("Other");
    auto* lone = other->AddComponent<Round>();
    // Asked twice each: the second answer comes from what the first one learnt.
    for (int pass = 0; pass < 2; ++pass) {
        // Names the pass in a failure message, which tells a wrong first answer from a wrong
        // remembered one.
        SCOPED_TRACE(pass);
        EXPECT_EQ(go->GetComponent<Shape>(), square) << "the first component that is one";
        EXPECT_EQ(go->GetComponent<Round>(), round);
        // Each component is a Component, so this returns the front of the list, where the
        // transform is expected.
        EXPECT_EQ(go->GetComponent<Component>(), go->transform());
        EXPECT_EQ(go->GetComponent<Spare>(), nullptr);
        // ASSERT rather than EXPECT, because the next check dereferences the result.
        ASSERT_NE(go->GetComponent<Tappable>(), nullptr) << "an interface beside Component";
        EXPECT_EQ(go->GetComponent<Tappable>()->Taps(), 3);
        EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{square, round}));
        EXPECT_EQ(other->GetComponent<Shape>(), lone);
        EXPECT_EQ(other->GetComponent<Square>(), nullptr);
    }
    // The square stays in the component list until the frame ends; the lookup passes over it by
    // its IsDestroying flag.
    Destroy(square);
    EXPECT_EQ(go->GetComponent<Shape>(), round) << "one being destroyed is skipped";
    app.Step();
    EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{round}));
}

namespace {
// Shared by the tests that use Turn and filled on every Update, so a test must clear it just
// before the step it measures.
std::vector<std::string> g_updated;
// Updates in turn; one of them destroys another object at once, or asks for another
// destroy when it is destroyed itself.
class Turn : public Component {
public:
    GameObject* DestroyNowInUpdate = nullptr;
    GameObject* DestroyWhenGone = nullptr;
    void Update() override {
        g_updated.push_back(name());
        if (DestroyNowInUpdate) {
            DestroyImmediate(DestroyNowInUpdate);
            // The object is gone at this point; keeping the pointer would hand a dangling one to
            // DestroyImmediate on the next Update.
            DestroyNowInUpdate = nullptr;
        }
    }
    void OnDestroy() override {
        if (DestroyWhenGone) Destroy(DestroyWhenGone);
    }
};

std::vector<std::string> Names(const std::vector<Transform*>& ts) {
    std::vector<std::string> r;
    for (Transform* t : ts) r.push_back(t->gameObject()->name());
    return r;
}
}  // namespace

TEST(Objects, ManyDestroysInOneFrameKeepTheSurvivorsInOrder) {
    TestApp app;
    auto* parent = GameObject::Create("Parent");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(GameObject::Create("K" + std::to_string(i), parent->transform()));
        kids.back()->AddComponent<Turn>();
    }
    std::vector<GameObject*> roots;
    for (int i = 0; i < 4; ++i) roots.push_back(GameObject::Create("R" + std::to_string(i)));
    app.Step();
    // K3's OnDestroy asks for K0 while destruction is already under way. K0 must still go in that
    // same step, so K0, K1, K3 and K5 leave and K2 and K4 remain.
    kids[3]->GetComponent<Turn>()->DestroyWhenGone = kids[0];  // one more, from a hook
    for (int i : {1, 3, 5}) Destroy(kids[static_cast<size_t>(i)]);
    Destroy(roots[0]);
    Destroy(roots[2]);
    Ref<GameObject> gone(kids[1]);
    app.Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(Names(parent->transform()->Children()), (std::vector<std::string>{"K2", "K4"}));
    std::vector<std::string> rootNames;
    for (GameObject* r : app.world().Roots()) rootNames.push_back(r->name());
    EXPECT_EQ(rootNames, (std::vector<std::string>{"Parent", "R1", "R3"}));
}

TEST(Objects, DestroyingAtOnceFromAnUpdateSkipsNoOtherUpdate) {
    TestApp app;
    std::vector<Turn*> turns;
    for (const char* n : {"A", "B", "C", "D"}) turns.push_back(GameObject::Create(n)->AddComponent<Turn>());
    app.Step();
    turns[0]->DestroyNowInUpdate = turns[1]->gameObject();  // later in the walk
    turns[2]->DestroyNowInUpdate = turns[0]->gameObject();  // earlier in the walk
    g_updated.clear();
    app.Step();
    // A removes B before its turn, and C removes A after its turn. D must still run: taking
    // entries out of the list during the walk would shift the later ones and could skip it.
    EXPECT_EQ(g_updated, (std::vector<std::string>{"A", "C", "D"}));
    g_updated.clear();
    app.Step();
    EXPECT_EQ(g_updated, (std::vector<std::string>{"C", "D"}));
}
