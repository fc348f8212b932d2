// Whole SnowballFight matches through the menu, as players play them, and the match's
// own rules: 0 • 0 and a snowball sliding in on each side at the start, a point and a
// burst and a shake per hit, one result with the hub's before the game's end and nothing
// after it, the yetis and borders by the screen's shape, and the bursts' life.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/fight/snowballfight/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;
using testing::SnowballFightApp;

// The bursts shown now.
std::vector<SnowballFight_RedSnowballFX*> Bursts() {
    std::vector<SnowballFight_RedSnowballFX*> out;
    for (auto* fx : engine::FindObjectsOfType<SnowballFight_RedSnowballFX>())
        if (fx->gameObject()->ActiveSelf()) out.push_back(fx);
    return out;
}

// Red throws at the blue yetis in turn, blue answers once: every hit is a point on the
// score line, a burst and a shake of the camera; red's tenth hit wins.
TEST(SnowballFightMatch, TwoPlayersTenHitsWin) {
    SnowballFightApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_EQ(app.Scores(), std::vector<std::string>{"0 0"});
    EXPECT_EQ(app.Hub().First("OnSetScore")->Frame, app.Hub().First("OnNewGame")->Frame);
    // One snowball each, sliding in from just outside the middle of its edge.
    ASSERT_EQ(app.Snowballs(true).size(), 1u);
    ASSERT_EQ(app.Snowballs(false).size(), 1u);
    EXPECT_NEAR(app.Snowballs(true)[0]->transform()->Position().y, -5.5f, 0.02f);
    EXPECT_NEAR(app.Snowballs(false)[0]->transform()->Position().y, 5.5f, 0.02f);
    EXPECT_FALSE(app.Ready(true));
    app.StepSeconds(0.4);
    EXPECT_FALSE(app.Ready(true)) << "still sliding in";
    ASSERT_TRUE(app.WaitReady(true));
    ASSERT_TRUE(app.WaitReady(false));
    EXPECT_EQ(app.At("SnowballFight_RedSnow (1)"), Vector2(0, -5));

    auto* camera = engine::Camera::Main();
    const Vector3 rest = camera->transform()->Position();
    float shaken = 0;
    auto watch = [&] {
        shaken = std::max(shaken, Vector3::Distance(camera->transform()->Position(), rest));
        return false;
    };
    app.ThrowAt(false, "LeftRed");
    app.StepUntil(watch, 0.6);
    int bursts = 0;
    for (int hit = 0; hit < 10 && app.GameOvers() == 0; ++hit) {
        ASSERT_TRUE(app.WaitReady(true)) << "hit " << hit;
        app.ThrowAt(true, hit % 2 ? "LeftBlue" : "RightBlue");
        app.StepUntil(
            [&] {
                bursts = std::max(bursts, static_cast<int>(Bursts().size()));
                return watch() || app.GameOvers() > 0;
            },
            0.6);
    }
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"0 0", "0 1", "1 1", "2 1", "3 1", "4 1",
                                                      "5 1", "6 1", "7 1", "8 1", "9 1", "10 1"}));
    EXPECT_GE(bursts, 1);
    EXPECT_EQ(app.CountSound("SnowballFight_HitYeti"), 11) << "in two-player mode every hit sounds";
    EXPECT_EQ(app.CountSound("SnowballFight_Fly"), 11);
    EXPECT_GT(shaken, 0.05f);
    app.StepSeconds(0.2);
    EXPECT_EQ(camera->transform()->Position(), rest);
    // Every snowball goes at the end of the deciding frame, those waiting in the pool
    // too, and no new one comes.
    EXPECT_TRUE(engine::FindObjectsOfType<SnowballFight_RedSnow>(true).empty());
    EXPECT_TRUE(app.Spawner()->IsEndGame);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
    EXPECT_TRUE(app.Analytics().Has("play_PVP_SnowballFight"));
}

// The deciding hit: the shake, the point, the score line, the hub's result, then the
// game's end. A hit in the same frame after it changes nothing at all.
TEST(SnowballFightMatch, HitsAfterTheDecidingOneChangeNothing) {
    SnowballFightApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* gm = app.Gm();
    std::vector<std::string> order;
    gm->OnShakeCamera.Add(gm, [&] { order.push_back("shake"); });
    gm->OnEndGame.Add(gm, [&] { order.push_back("end"); });
    auto* hub = framework::CustomEventManager::Instance();
    hub->OnGameOver.Add(gm, [&](SideEnum s) { order.push_back("over " + framework::ToString(s)); });
    hub->OnSetScore.Add(gm, [&](engine::Vector2Int v) { order.push_back(v.ToString()); });
    gm->BlueScores = gm->WinScores - 1;
    gm->SetScore(false);
    gm->SetScore(false);  // a second snowball on a yeti in the same frame
    gm->SetScore(true);
    EXPECT_EQ(order, (std::vector<std::string>{"shake", "(0, 10)", "over Blue", "end"}));
    EXPECT_EQ(gm->RedScores, 0);
    EXPECT_EQ(gm->BlueScores, 10);
    EXPECT_TRUE(gm->IsMatchOver());
    // Snowballs asked for after the end never come.
    gm->SpawnSnow(true);
    app.Step();
    EXPECT_TRUE(app.Snowballs(true).empty());
    testing::ExpectResultPanelThenHome(app, "BLUE WIN");
}

// The yetis stand 0.25 inside the side edges and 0.4 inside the top and bottom; the side
// borders 4 outside, the top and bottom ones at ±9, whatever the screen's shape. The
// shell's exit button and score line keep off every yeti.
TEST(SnowballFightMatch, YetisAndBordersFollowTheScreen) {
    struct Case {
        int Width, Height;
        float YetiX, BorderX;
    };
    for (const Case& c : {Case{1080, 2160, 2.25f, 6.5f}, Case{1080, 1920, 2.5625f, 6.8125f},
                          Case{1440, 1920, 3.5f, 7.75f}}) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        SnowballFightApp app(1, c.Width, c.Height);
        app.Step();
        for (const char* name : {"LeftRed", "RightRed", "LeftBlue", "RightBlue"}) {
            const float sx = std::string(name).find("Left") == 0 ? -1.0f : 1.0f;
            const float sy = std::string(name).find("Red") != std::string::npos ? -1.0f : 1.0f;
            EXPECT_NEAR(app.Yeti(name).x, sx * c.YetiX, 1e-5f) << name;
            EXPECT_NEAR(app.Yeti(name).y, sy * 4.6f, 1e-5f) << name;
            for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()})
                EXPECT_GT(SnowballFightApp::Distance(shell, app.Yeti(name)), 0.3f) << name;
        }
        EXPECT_NEAR(app.Yeti("LeftBorder").x, -c.BorderX, 1e-5f);
        EXPECT_NEAR(app.Yeti("RightBorder").x, c.BorderX, 1e-5f);
        EXPECT_EQ(app.Yeti("TopBorder"), Vector2(0, 9));
        EXPECT_EQ(app.Yeti("BottomBorder"), Vector2(0, -9));
    }
}

// A burst at a hit: at the snowball, turned along the throw, its pieces flying apart in
// the burst's own axes; fully clear from 0.9 s and back in its pool at 1 s.
TEST(SnowballFightMatch, ABurstLivesOneSecond) {
    SnowballFightApp app;
    ASSERT_TRUE(app.StartPvp());
    ASSERT_TRUE(app.WaitReady(true));
    app.ThrowAt(true, "LeftBlue");
    ASSERT_TRUE(app.StepUntil([&] { return !Bursts().empty(); }, 1));
    const double shown = engine::Time::Now();
    SnowballFight_RedSnowballFX* fx = Bursts()[0];
    EXPECT_EQ(fx->gameObject()->name(), "SnowballFight_RedSnowballFX (1)");
    EXPECT_LT(Vector2::Distance(app.At(fx->gameObject()->name()), app.Yeti("LeftBlue")), 0.6f);
    // The throw went up and to the left: the burst's up axis along it.
    const Vector2 throwDir = (app.Yeti("LeftBlue") - Vector2(0, -3)).Normalized();
    const Vector3 up = fx->transform()->Up();
    EXPECT_NEAR(up.x, throwDir.x, 1e-3f);
    EXPECT_NEAR(up.y, throwDir.y, 1e-3f);
    app.StepSeconds(0.55);
    EXPECT_EQ(fx->BigSnowballFX->transform()->LocalPosition(), Vector3(0, -0.5f * fx->Alpha, 0));
    EXPECT_EQ(fx->MediumSnowballFX->transform()->LocalPosition(), Vector3(-0.5f, fx->Alpha, 0));
    EXPECT_EQ(fx->SmallSnowballFX->transform()->LocalPosition(), Vector3(0.5f, fx->Alpha, 0));
    EXPECT_GT(fx->SmallSnowballSpriteRenderer->GetColor().a, 0.1f);
    ASSERT_TRUE(app.StepUntil([&] { return fx->BigSnowballSpriteRenderer->GetColor().a == 0; }, 1));
    EXPECT_NEAR(engine::Time::Now() - shown, 0.9, 1.5 / 60);
    EXPECT_TRUE(fx->gameObject()->ActiveSelf());
    ASSERT_TRUE(app.StepUntil([&] { return !fx->gameObject()->ActiveSelf(); }, 1));
    EXPECT_NEAR(engine::Time::Now() - shown, 1.0, 1.5 / 60);
    // Used again: whole and white again, at its new place.
    app.Gm()->OnSnowballFX.Raise({1, 1, 0}, engine::Quaternion(), true);
    EXPECT_TRUE(fx->gameObject()->ActiveSelf());
    EXPECT_EQ(app.At(fx->gameObject()->name()), Vector2(1, 1));
    EXPECT_EQ(fx->BigSnowballFX->transform()->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(fx->BigSnowballSpriteRenderer->GetColor(), engine::Color::white());
}

// Every hit shakes the camera for 0.15 s, around the place it rests at.
TEST(SnowballFightMatch, EveryHitShakesTheCamera) {
    SnowballFightApp app;
    ASSERT_TRUE(app.StartPvp());
    auto* camera = engine::Camera::Main();
    const Vector3 rest = camera->transform()->Position();
    app.Gm()->SetScore(true);
    app.Step();
    EXPECT_NE(camera->transform()->Position(), rest);
    EXPECT_LE(Vector3::Distance(camera->transform()->Position(), rest),
              0.3f * std::sqrt(2.0f) + 1e-4f);
    app.StepSeconds(0.15);
    EXPECT_EQ(camera->transform()->Position(), rest);
    // Two hits close together still leave it at rest.
    app.Gm()->SetScore(true);
    app.Step(3);
    app.Gm()->SetScore(false);
    app.StepSeconds(0.2);
    EXPECT_EQ(camera->transform()->Position(), rest);
}

}  // namespace
}  // namespace games
