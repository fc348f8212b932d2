// Text assets, JSON helpers, random ranges and rounding.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

TEST(Resources, RefusesEscapingPathsAndMissingFilesGiveEmptyText) {
    TestApp app;
    std::string assets = app.DataDir() + "/assets";
    Files::MakeDirs(assets + "/Levels");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(assets + "/Levels/Level_1.json") << R"({"a": [1, 2]})";
    // This file really exists one level above assets, where "../secret" plus ".txt" would reach
    // it. Only the path check keeps those cases from finding it.
    std::ofstream(app.DataDir() + "/secret.txt") << "no";
    // The assets path is shared state, so it is put back at the end for whatever runs next.
    std::string old = Application::AssetsPath();
    Application::SetAssetsPath(assets);

    struct Case {
        std::string path;
        bool found;
    } cases[] = {
        {"Levels/Level_1", true},   {"Levels/Level_1.json", true}, {"../secret", false},
        {"Levels/../../secret", false}, {"/etc/passwd", false},     {"Levels/Level_9", false},
        {"", false},
    };
    for (auto& c : cases) {
        // Cleared for each case, so an error logged by an earlier path cannot satisfy the check
        // for this one.
        app.ClearLogs();
        std::string err;
        std::string text = Resources::LoadText(c.path, &err);
        EXPECT_EQ(!text.empty(), c.found) << c.path;
        EXPECT_EQ(err.empty(), c.found) << c.path;
        if (!c.found) {
            EXPECT_TRUE(app.HasError()) << c.path;
        }
    }
    Application::SetAssetsPath(old);
}

TEST(Json, MalformedTextGivesTheDefaultAndAnErrorNeverAThrow) {
    TestApp app;
    const char* bad[] = {"", "{", "[1, 2", "{\"a\": }", "\xff\xfe"};
    for (const char* t : bad) {
        app.ClearLogs();
        // The default is an array and none of the inputs is a complete one, so getting an array
        // back shows the default was used.
        Json j = JsonUtil::ParseOr(t, Json::array(), "level file");
        EXPECT_TRUE(j.is_array()) << t;
        EXPECT_TRUE(app.HasLog("level file could not be parsed")) << t;
    }
    Json ok = JsonUtil::ParseOr(R"({"n": 3, "s": "x"})", Json(), "x");
    EXPECT_EQ(JsonUtil::Get(ok, "n", 0), 3);
    EXPECT_EQ(JsonUtil::Get(ok, "s", 0), 0);  // wrong type: the default
    EXPECT_EQ(JsonUtil::Get<std::string>(ok, "missing", "d"), "d");
}

TEST(Math, RandomRangeBoundsAndRoundingHalvesToEven) {
    TestApp app;
    bool sawLow = false, sawHighInt = false;
    // If the ten integers are about equally likely, the chance of missing 0 or 9 in 5000 draws is
    // near 0.9^5000, practically nil.
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);  // upper end excluded
        sawLow |= v == 0;
        sawHighInt |= v == 9;
        float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);  // both ends included
    }
    EXPECT_TRUE(sawLow && sawHighInt);
    // With equal ends the half-open integer range holds no value; the lower end is expected back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(0.0f, 0.0f), 0.0f);
    // The same seed gives the same numbers.
    Random::InitState(42);
    int a = Random::Range(0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), a);

    struct R {
        float in;
        // Ties go to the even neighbour: 1.5 and 2.5 both give 2, where rounding halves away from
        // zero would give 3 for the second. 2.4 and 2.6 are no ties and go to the nearest integer.
        int out;
    } rounds[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (auto& r : rounds) EXPECT_EQ(Mathf::RoundToInt(r.in), r.out) << r.in;
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Vector2(1, 0).ToString(), "(1, 0)");
    // Turning from up to left is counter-clockwise, which counts as positive.
    EXPECT_NEAR(Vector2::SignedAngle({0, 1}, {-1, 0}), 90, 1e-4);
}

// Templates by path: a registered one makes a fresh copy each time it is instantiated; a
// path nobody registered is logged and gives nothing, and asking first stays quiet.
TEST(Resources, TemplatesLoadByPathAndAMissingOneIsLoggedNotFatal) {
    TestApp app;
    // The prefab table is static and has no removal, so this entry outlives the test; the "Tests/"
    // prefix keeps it apart from other paths.
    Resources::RegisterPrefab("Tests/Level_1", Prefab{"Level_1", [](Transform* parent) {
                                                          return GameObject::Create("Level_1", parent);
                                                      }});
    ASSERT_TRUE(Resources::HasPrefab("Tests/Level_1"));
    const Prefab* p = Resources::LoadPrefab("Tests/Level_1");
    ASSERT_NE(p, nullptr);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* a = Instantiate(*p, holder->transform());
    GameObject* b = Instantiate(*p, holder->transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(holder->transform()->ChildCount(), 2);
    EXPECT_FALSE(app.HasError());

    EXPECT_FALSE(Resources::HasPrefab("Tests/Level_2"));
    // Checked before LoadPrefab below, which logs an error itself and would hide one logged by
    // HasPrefab.
    EXPECT_FALSE(app.HasError());
    EXPECT_EQ(Resources::LoadPrefab("Tests/Level_2"), nullptr);
    EXPECT_TRUE(app.HasLog("Tests/Level_2"));
    EXPECT_TRUE(app.HasError());
}
