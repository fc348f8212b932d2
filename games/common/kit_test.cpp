// The shared arena-fight kit on its own: walls placed by the screen's shape and the
// bot's dice.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/scene.h"
#include "engine/testing/test_app.h"
#include "games/common/bot_chance.h"
#include "games/common/side_walls.h"

namespace games {
namespace {

struct WallCase {
    const char* Name;
    int Width, Height;
    float Margin;
    float ExpectedX;
};
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.Name;
}

class SideWalls : public ::testing::TestWithParam<WallCase> {};

TEST_P(SideWalls, StandJustOutsideTheView) {
    const WallCase& c = GetParam();
    engine::testing::TestOptions o;
    o.Width = c.Width;
    o.Height = c.Height;
    engine::testing::TestApp app(o);
    const float margin = c.Margin;
    engine::SceneManager::Register("KitWalls", [margin] {
        auto* walls = engine::GameObject::Create("Walls")->AddComponent<FitBorder>();
        walls->Margin = margin;
        walls->LeftBorder = engine::GameObject::Create("BorderLeft");
        walls->RightBorder = engine::GameObject::Create("BorderRight");
        walls->RightBorder->transform()->SetPosition({0, 3, 1});
    });
    app.LoadScene("KitWalls");
    app.Step();
    EXPECT_NEAR(app.Find("BorderLeft")->transform()->Position().x, -c.ExpectedX, 1e-5);
    EXPECT_NEAR(app.Find("BorderRight")->transform()->Position().x, c.ExpectedX, 1e-5);
    EXPECT_EQ(app.Find("BorderRight")->transform()->Position().y, 0);
    EXPECT_EQ(app.Find("BorderRight")->transform()->Position().z, 0);
    EXPECT_NEAR(app.Find("Walls")->GetComponent<FitBorder>()->Ratio,
                float(c.Width) / float(c.Height), 1e-6);
    EXPECT_NEAR(SideWallX(c.Margin, float(c.Width) / float(c.Height)), c.ExpectedX, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, SideWalls,
    ::testing::Values(WallCase{"Portrait_9x16", 1080, 1920, 0.5f, 3.3125f},
                      WallCase{"Wide_2x3", 1440, 2160, 0.5f, 5.0f / 1.5f + 0.5f},
                      WallCase{"Tall_1x2_margin08", 1000, 2000, 0.8f, 3.3f},
                      WallCase{"Margin04", 1080, 1920, 0.4f, 3.2125f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BotChance, WeightsPickTheLevelsShareOfTen) {
    engine::testing::TestApp app;
    const BotWeightTable weights{2, 4, 7};
    EXPECT_EQ(weights[framework::BotLevel::Easy], 2);
    EXPECT_EQ(weights[framework::BotLevel::Normal], 4);
    EXPECT_EQ(weights[framework::BotLevel::Hard], 7);
    struct Case {
        int Weight;
        int MinActs, MaxActs;  // of 10,000 draws
    };
    for (Case c : {Case{0, 0, 0}, Case{10, 10000, 10000}, Case{7, 6800, 7200}, Case{1, 900, 1100}}) {
        int acts = 0;
        for (int i = 0; i < 10000; ++i) acts += BotActs(c.Weight) ? 1 : 0;
        EXPECT_GE(acts, c.MinActs) << "weight " << c.Weight;
        EXPECT_LE(acts, c.MaxActs) << "weight " << c.Weight;
    }
    // The draw is the app's seeded one: the same seed gives the same decisions.
    engine::Random::InitState(42);
    std::vector<bool> first;
    for (int i = 0; i < 32; ++i) first.push_back(BotActs(weights, framework::BotLevel::Normal));
    engine::Random::InitState(42);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(BotActs(weights, framework::BotLevel::Normal), first[i]) << i;
}

}  // namespace
}  // namespace games
