// The car arena (Gromax level 4) played through the series scene: the start at the first
// touch and the player's steering, the hazard schedule, the meteor spot's and the bomb's
// countdowns and deadly moments, cars put out and the counter's results, the bots' chase
// and flight, the walls on two screen shapes, and random fingers to one result.
#include "challenges/gromax/level_4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "challenges/gromax/scene.h"
#include "challenges/testing/series_app.h"
#include "engine/input.h"
#include "engine/time.h"
#include "framework/testing/sim_fingers.h"

namespace {

using namespace challenges;
using challenges::testing::kPlayButton;
using challenges::testing::SeriesApp;
using Car = GromaxChallenge_Level_4_Car;
using Spot = GromaxChallenge_Level_4_WarningZone;
using Bomb = GromaxChallenge_Level_4_Bomb;
using Spawner = GromaxChallenge_Level_4_SpawnWarningZone;
using engine::Vector2;

Spawner* OpenArena(SeriesApp& app) {
    RegisterGromaxChallengeScene();
    RegisterGromaxLevel(1, GromaxChallengeLevel4Template());
    app.OpenGame(kGromaxChallengeScene, framework::GameType::Challenge);
    if (!app.ClickButton(kPlayButton)) return nullptr;
    return app.WaitForPlay(0) ? engine::FindObjectOfType<Spawner>() : nullptr;
}

Car* PlayerCar() {
    for (Car* c : engine::FindObjectsOfType<Car>())
        if (c->IsPlayer) return c;
    return nullptr;
}
std::vector<Car*> Bots() {
    std::vector<Car*> b;
    for (Car* c : engine::FindObjectsOfType<Car>())
        if (!c->IsPlayer) b.push_back(c);
    return b;
}
std::string Counter() {
    auto* c = engine::FindObjectOfType<GromaxChallenge_Level_4_CarRemaning>();
    return c && c->CarRemaningText ? c->CarRemaningText->GetText() : "";
}
Vector2 At(const engine::Component* c) {
    const engine::Vector3 p = c->transform()->Position();
    return {p.x, p.y};
}
// A car put (in world units) where a hazard is, standing still there.
void Park(Car* car, Vector2 world) {
    car->Speed = 0;
    const engine::Vector3 p = car->transform()->Position();
    car->transform()->SetPosition({world.x, world.y, p.z});
}
void StepTo(SeriesApp& app, double t) {
    while (engine::Time::NowPrecise() < t) app.Step();
}
// The first touch: down for a frame, then up; answers the time the level started.
double Start(SeriesApp& app, Vector2 at = {0, -4}) {
    app.Touch(5).DownWorld(at);
    app.Step();
    const double t0 = engine::Time::NowPrecise();
    app.Touch(5).Up();
    app.Step();
    return t0;
}

// The level started with every car parked off the field and the schedule stopped at once:
// only the first meteor spot and bomb come. Answers the start time.
double StartWithTheFirstTwoHazards(SeriesApp& app, Spawner* sp) {
    for (Car* c : engine::FindObjectsOfType<Car>()) Park(c, {-20, -20});
    const double t0 = Start(app);
    sp->OnNewGame(false);
    return t0;
}

TEST(CarArena, TheFirstTouchStartsTheLevelAndSteersThePlayersCar) {
    SeriesApp app;
    Spawner* sp = OpenArena(app);
    ASSERT_NE(sp, nullptr);
    Car* player = PlayerCar();
    ASSERT_NE(player, nullptr);
    const Vector2 before = player->SelfRectTransform->AnchoredPosition();
    // Nothing has pushed the car off its place under its name before the start (the walls
    // are not fitted before the first physics step).
    EXPECT_EQ(player->PlayerName->AnchoredPosition(), (Vector2{before.x, before.y + 140}));
    std::vector<Vector2> bots;
    for (Car* b : Bots()) bots.push_back(b->SelfRectTransform->AnchoredPosition());
    app.StepSeconds(1);
    EXPECT_TRUE(app.Shows("ChallengeFrame/LevelLoader/GromaxChallenge_Level_4/IntroText"));
    EXPECT_EQ(engine::FindObjectsOfType<Spot>().size(), 0u) << "nothing before the first touch";
    for (size_t i = 0; i < bots.size(); ++i)
        EXPECT_EQ(Bots()[i]->SelfRectTransform->AnchoredPosition(), bots[i]) << "still";
    app.SaveScreenshot("/tmp/l4_before.png");

    // The first touch starts and steers: held, then dragged right.
    app.Touch(5).DownWorld({0, -3});
    app.Step();
    EXPECT_TRUE(player->StartGame);
    EXPECT_FALSE(app.Shows("ChallengeFrame/LevelLoader/GromaxChallenge_Level_4/IntroText"));
    EXPECT_EQ(engine::FindObjectsOfType<Spot>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Bomb>().size(), 1u);
    app.StepSeconds(0.5);
    EXPECT_EQ(player->SelfRectTransform->AnchoredPosition(), before) << "a finger at rest";
    app.Touch(5).MoveToWorld({1, -3});
    app.StepSeconds(0.5);
    const Vector2 now = player->SelfRectTransform->AnchoredPosition();
    EXPECT_NEAR(now.x - before.x, 0.5f * player->Speed, 0.1f * player->Speed);
    EXPECT_NEAR(now.y, before.y, 2);
    EXPECT_NEAR(player->RotationZ, 90, 0.01f);
    EXPECT_NEAR(player->transform()->LocalEulerAngles().z, -90, 0.01f);
    EXPECT_EQ(player->PlayerName->AnchoredPosition(), (Vector2{now.x, now.y + 140}));
    app.SaveScreenshot("/tmp/l4_play.png");
    // Lifted: the car stops where it is.
    app.Touch(5).Up();
    app.Step();
    const Vector2 stopped = player->SelfRectTransform->AnchoredPosition();
    app.StepSeconds(0.3);
    EXPECT_EQ(player->SelfRectTransform->AnchoredPosition(), stopped);
}

TEST(CarArena, AJoystickTakingNoTouchesOnlyStartsTheLevel) {
    SeriesApp app;
    ASSERT_NE(OpenArena(app), nullptr);
    Car* player = PlayerCar();
    player->JoyStick->IsCanUseJoyStick = false;
    const Vector2 before = player->SelfRectTransform->AnchoredPosition();
    app.Touch(5).DownWorld({0, -3});
    app.Step();
    app.Touch(5).MoveToWorld({1, -3});
    app.StepSeconds(0.5);
    EXPECT_TRUE(player->StartGame);
    EXPECT_EQ(player->SelfRectTransform->AnchoredPosition(), before);
}

// Every hazard announces its spot two seconds after it is placed, so the announcements
// show the schedule: bombs at 0, 3.5, 7; spots at 0, 3.5, 7 and 3, 7, 11 and 6.5, 10.5.
TEST(CarArena, TheScheduleAndItsStopWithTheResult) {
    SeriesApp app;
    ASSERT_NE(OpenArena(app), nullptr);
    auto* m = GromaxChallenge_Level_4_GameManager::Of(PlayerCar());
    for (Car* c : engine::FindObjectsOfType<Car>()) Park(c, {-20, -20});
    std::vector<double> heard;
    m->OnGetWarningZonePosition.Add(m,
                                    [&](Vector2) { heard.push_back(engine::Time::NowPrecise()); });
    const double t0 = Start(app);
    StepTo(app, t0 + 7.05);
    EXPECT_EQ(heard.size(), 5u);
    // The result stops the schedule just after the three placed at 7; what is on the
    // field still announces and strikes, and nothing more comes.
    m->OnNewGame.Raise(false);
    StepTo(app, t0 + 20);
    const double expect[] = {2, 2, 5, 5.5, 5.5, 8.5, 9, 9, 9};
    ASSERT_EQ(heard.size(), std::size(expect));
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i] - t0, expect[i], 0.02) << i;
    // Two spots and a bomb placed in one frame at 7.
    EXPECT_EQ(heard[6], heard[8]);
    EXPECT_EQ(engine::FindObjectsOfType<Spot>().size() + engine::FindObjectsOfType<Bomb>().size(),
              0u);
}

// A meteor spot and a bomb, each placed at the start: the countdown, the deadly 0.3 second
// and the return to the pool; the meteor flies in on an in-sine curve.
TEST(CarArena, AHazardCountsDownStrikesForThreeTenthsAndGoesBack) {
    SeriesApp app;
    Spawner* sp = OpenArena(app);
    ASSERT_NE(sp, nullptr);
    const double t0 = StartWithTheFirstTwoHazards(app, sp);
    Spot* spot = engine::FindObjectOfType<Spot>();
    Bomb* bomb = engine::FindObjectOfType<Bomb>();
    ASSERT_TRUE(spot && bomb);
    EXPECT_TRUE(spot->gameObject()->name().find("WarningZone") != std::string::npos);
    struct Moment {
        double At;
        const char* Text;
        bool Deadly;
        bool Meteor;  // the spot's meteor shown
    };
    const Moment moments[] = {{0.5, "III", false, false},
                              {1.5, "II", false, false},
                              {2.5, "I", false, true},
                              {3.1, "", true, true},
                              {3.25, "", true, true}};
    for (const Moment& mo : moments) {
        StepTo(app, t0 + mo.At);
        SCOPED_TRACE(mo.At);
        EXPECT_EQ(spot->TimeText->GetText(), mo.Text);
        EXPECT_EQ(bomb->TimeText->GetText(), mo.Text);
        EXPECT_EQ(spot->WarningZoneCircleCollider2D->Enabled(), mo.Deadly);
        EXPECT_EQ(bomb->BombCircleCollider2D->Enabled(), mo.Deadly);
        EXPECT_EQ(spot->Meteor->ActiveSelf(), mo.Meteor);
        if (mo.At == 2.5) {
            // Half way through its second of flight, in-sine has covered 29 %.
            const engine::Vector3 p = spot->Meteor->transform()->LocalPosition();
            EXPECT_NEAR(p.x, 500 * std::cos(3.14159265 / 4), 15);
            EXPECT_NEAR(p.y, p.x, 1);
            app.SaveScreenshot("/tmp/l4_meteor.png");
        }
        if (mo.At == 3.1) app.SaveScreenshot("/tmp/l4_strike.png");
    }
    StepTo(app, t0 + 3.4);
    EXPECT_FALSE(spot->gameObject()->ActiveSelf());
    EXPECT_FALSE(bomb->gameObject()->ActiveSelf());
    EXPECT_FALSE(spot->WarningZoneCircleCollider2D->Enabled());
    EXPECT_FALSE(bomb->BombCircleCollider2D->Enabled());
    EXPECT_FALSE(spot->Meteor->ActiveSelf());
    // Taken again: the meteor back up and to the right, the first frames, the count anew.
    // The pool hands out its oldest first: the spares made before play, then this one.
    for (int i = 0; i < 8 && !spot->gameObject()->ActiveSelf(); ++i) sp->SpawnGameObject();
    ASSERT_TRUE(spot->gameObject()->ActiveSelf());
    EXPECT_EQ(spot->Meteor->transform()->LocalPosition(), (engine::Vector3{500, 500, 0}));
    EXPECT_EQ(spot->IndexMeteroSpriterender, 1);
    EXPECT_EQ(spot->MeteroImage->GetSprite(), spot->DestroyMeteorAnimationList[0]);
    EXPECT_EQ(spot->TimeText->GetText(), "III");
    EXPECT_FALSE(spot->Meteor->ActiveSelf());
}

// Cars on a spot when it strikes are out; the counter decides.
TEST(CarArena, CarsOutAndTheCountersResults) {
    struct Case {
        const char* Name;
        std::vector<int> Out;  // -1: the player's car, else a bot; all on the first spot
        std::string Count;
        std::string Result;
    };
    const Case cases[] = {
        {"the player's car first", {-1}, "4/3", "Lose"},
        {"one bot", {0}, "4/3", ""},
        {"the player's car and a bot on one spot", {-1, 0}, "4/3", "Lose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SeriesApp app;
        Spawner* sp = OpenArena(app);
        ASSERT_NE(sp, nullptr);
        const double t0 = StartWithTheFirstTwoHazards(app, sp);
        Spot* spot = engine::FindObjectOfType<Spot>();
        Car* player = PlayerCar();
        std::vector<Car*> bots = Bots();
        float side = -0.25f;
        for (int who : c.Out) {
            Park(who < 0 ? player : bots[static_cast<size_t>(who)], At(spot) + Vector2{side, 0});
            side += 0.5f;
        }
        StepTo(app, t0 + 2.9);
        EXPECT_EQ(Counter(), "5/3");
        StepTo(app, t0 + 3.1);
        EXPECT_EQ(Counter(), c.Count);
        EXPECT_EQ(app.Results(), c.Result.empty() ? 0 : 1);
        EXPECT_EQ(app.LastResult(), c.Result);
        app.Step();
        EXPECT_EQ(engine::FindObjectsOfType<Car>().size(), 5 - c.Out.size());
        if (!c.Result.empty()) {
            for (Car* car : engine::FindObjectsOfType<Car>()) EXPECT_FALSE(car->StartGame);
        }
    }

    // Two bots out while the player drives: 4/3, then 3/3 and the win; a later hit on the
    // player's car changes nothing.
    SeriesApp app;
    Spawner* sp = OpenArena(app);
    ASSERT_NE(sp, nullptr);
    const double t0 = StartWithTheFirstTwoHazards(app, sp);
    Park(Bots()[0], At(engine::FindObjectOfType<Spot>()));
    StepTo(app, t0 + 3.1);
    EXPECT_EQ(Counter(), "4/3");
    EXPECT_EQ(app.Results(), 0);
    sp->SpawnGameObject();
    const double t1 = engine::Time::NowPrecise();
    Spot* second = nullptr;
    for (Spot* s : engine::FindObjectsOfType<Spot>())
        if (s->TimeText->GetText() == "III") second = s;
    ASSERT_NE(second, nullptr);
    Park(Bots()[0], At(second));
    StepTo(app, t1 + 3.1);
    EXPECT_EQ(Counter(), "3/3");
    EXPECT_EQ(app.Results(), 1);
    EXPECT_EQ(app.LastResult(), "Win");
    sp->SpawnGameObject();
    for (Spot* s : engine::FindObjectsOfType<Spot>())
        if (s->TimeText->GetText() == "III") second = s;
    Park(PlayerCar(), At(second));
    app.StepSeconds(3.2);
    EXPECT_EQ(PlayerCar(), nullptr) << "still struck after the result";
    EXPECT_EQ(Counter(), "3/3");
    EXPECT_EQ(app.Results(), 1);
}

TEST(CarArena, BotsChaseThreeSecondsInElevenAndFleeTheLatestSpotFirst) {
    SeriesApp app;
    RegisterGromaxChallengeScene();
    RegisterGromaxLevel(1, GromaxChallengeLevel4Template());
    app.OpenGame(kGromaxChallengeScene, framework::GameType::Challenge);
    ASSERT_TRUE(app.ClickButton(kPlayButton));
    const double made = engine::Time::NowPrecise();
    ASSERT_TRUE(app.WaitForPlay(0));
    Spawner* sp = engine::FindObjectOfType<Spawner>();
    Car* player = PlayerCar();
    Car* bot = Bots()[0];
    EXPECT_FLOAT_EQ(bot->SelfRigidbody2D->Mass(), 0.5f);
    EXPECT_FLOAT_EQ(player->SelfRigidbody2D->Mass(), 1.0f);
    Start(app);
    sp->OnNewGame(false);
    for (Spot* s : engine::FindObjectsOfType<Spot>()) s->gameObject()->SetActive(false);
    for (Bomb* b : engine::FindObjectsOfType<Bomb>()) b->gameObject()->SetActive(false);
    // The chase from 8 seconds after the level was made, for 3 seconds.
    ASSERT_TRUE(app.StepUntil([&] { return bot->IsTargetPlayer; }, 12));
    const double chase = engine::Time::NowPrecise();
    EXPECT_NEAR(chase - made, 8, 0.1);
    const float far = (At(player) - At(bot)).Magnitude();
    app.StepSeconds(0.5);
    EXPECT_LT((At(player) - At(bot)).Magnitude(), far) << "closing in";

    // An announcement: every bot flees the spot, however far, until 4 units away; then
    // it chases again while its 3 seconds last.
    auto* m = GromaxChallenge_Level_4_GameManager::Of(bot);
    const Vector2 spot = At(bot) + Vector2{0.5f, 0};
    m->OnGetWarningZonePosition.Raise(spot);
    for (Car* b : Bots()) EXPECT_TRUE(b->IsSpawnWarningZone);
    EXPECT_FALSE(player->IsSpawnWarningZone);
    app.StepSeconds(0.3);
    EXPECT_GT((At(bot) - spot).Magnitude(), 0.5f + 0.2f) << "away from it";
    EXPECT_TRUE(bot->IsTargetPlayer);
    ASSERT_TRUE(app.StepUntil([&] { return !bot->IsSpawnWarningZone; }, 3));
    EXPECT_GE((At(bot) - spot).Magnitude(), 4 - 0.1f);
    if (engine::Time::NowPrecise() < chase + 2.9) {
        const float d = (At(player) - At(bot)).Magnitude();
        app.StepSeconds(0.1);
        EXPECT_LT((At(player) - At(bot)).Magnitude(), d) << "chasing again";
    }
    StepTo(app, chase + 3.05);
    EXPECT_FALSE(bot->IsTargetPlayer);
    StepTo(app, chase + 11.05);
    EXPECT_TRUE(bot->IsTargetPlayer);
}

// The walls stand half a unit outside the screen on any shape, and hold the cars in.
TEST(CarArena, TheWallsFitTheScreenAndHoldTheCars) {
    const int widths[] = {1080, 960};
    for (int w : widths) {
        SCOPED_TRACE(w);
        engine::testing::TestOptions to;
        to.Width = w;
        to.Height = 1920;
        SeriesApp app(to);
        ASSERT_NE(OpenArena(app), nullptr);
        auto* fit = engine::FindObjectOfType<GromaxChallenge_Level_4_FitBorder>();
        const float half = 5.0f * w / 1920;
        EXPECT_NEAR(fit->RightBorder->transform()->Position().x, half + 0.5f, 1e-4f);
        EXPECT_NEAR(fit->LeftBorder->transform()->Position().x, -half - 0.5f, 1e-4f);
        EXPECT_NEAR(fit->TopBorder->transform()->Position().y, 5.5f, 1e-4f);
        EXPECT_NEAR(fit->BottomBorder->transform()->Position().y, -5.5f, 1e-4f);
        if (w == 960) {
            EXPECT_NEAR(fit->RightBorder->transform()->Position().x, 3, 1e-4f);
        }
        Car* player = PlayerCar();
        app.Touch(5).DownWorld({0, -3});
        app.Step();
        app.Touch(5).MoveToWorld({1, -3});
        app.StepSeconds(6);
        EXPECT_LT(At(player).x, half) << "held in by the right wall";
        EXPECT_GT(At(player).x, half - 0.6f);
        app.Touch(5).MoveToWorld({0, -2});
        app.StepSeconds(6);
        EXPECT_LT(At(player).y, 5 - 1.0f) << "held below the frame's band";
    }
}

TEST(CarArena, RandomFingersEndEveryRunWithOneResult) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        engine::testing::TestOptions to;
        to.Seed = seed;
        SeriesApp app(to);
        ASSERT_NE(OpenArena(app), nullptr);
        framework::testing::SimFingers fingers(seed, false, true, {0.02, 0.012, 0});
        const double start = engine::Time::NowPrecise();
        while (app.Results() == 0 && engine::Time::NowPrecise() < start + 100) {
            fingers.Step(app);
            app.Step();
        }
        ASSERT_EQ(app.Results(), 1) << engine::Time::NowPrecise() - start;
        fingers.LiftAll(app);
        app.StepSeconds(4);
        EXPECT_EQ(app.Results(), 1);
        EXPECT_TRUE(app.PopupShows());
    }
}

}  // namespace
