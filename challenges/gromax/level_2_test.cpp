// The fireball run (Gromax level 2) played through the series scene: the start at the first
// press, steering and the track's scroll with the joystick, the bots' bursts and dodges, the
// hazards' timing, warnings and turns, the end rules, a colour list too short, and random
// fingers ending every run with one result.
#include "challenges/gromax/level_2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "challenges/gromax/scene.h"
#include "challenges/testing/series_app.h"
#include "engine/time.h"
#include "framework/testing/sim_fingers.h"

namespace {

using namespace challenges;
using challenges::testing::kPlayButton;
using challenges::testing::SeriesApp;
using Controller = GameController_GromaxChallenge_Level_2;
using Runner = Player_GromaxChallenge_Level_2;
using Spawner = ObstacleController_GromaxChallenge_level_2;
using Hazard = Fire_GromaxChallenge_Level_2;
using Warning = Warning_GromaxChallenge_Level_2;
using Trap = Trap_GromaxChallenge_Level_2_State;

// A world point for the presses. The drags in the tests are measured from it, as the joystick
// floats to where the finger goes down.
constexpr engine::Vector2 kFinger{0, -2};

// The series scene with level 2 as its first level; `configure` sees the copy before it
// starts. Steps until the countdown is over (the level waits for the first press).
Controller* OpenFireballs(SeriesApp& app, const std::function<void(Controller&)>& configure = {}) {
    RegisterGromaxChallengeScene();
    RegisterGromaxLevel(1, GromaxChallengeLevel2Template());
    app.OpenGame(kGromaxChallengeScene, framework::GameType::Challenge);
    if (!app.ClickButton(kPlayButton)) return nullptr;
    auto* c = engine::FindObjectOfType<Controller>();
    if (!c) return nullptr;
    // This has to come between the click, which makes the copy, and the wait, during which the
    // copy starts: later changes to the colours would miss the spawning of the runners. The check
    // is needed because calling an empty std::function throws.
    if (configure) configure(*c);
    return app.WaitForPlay(0) ? c : nullptr;
}
// No hazard comes: the runners move only as a test says.
void NoHazards(Controller&) {
    // Works on the spawner of the built copy, not on the template, so other tests still get their
    // hazards. The controller parameter is there only to fit `configure`.
    if (auto* s = engine::FindObjectOfType<Spawner>()) {
        s->FireBallPrefab = engine::Prefab{};
        s->WarningZonePrefab = engine::Prefab{};
    }
}
// Counts the results sent to the hub, which shows both a missing result and a doubled one.
int Results(SeriesApp& app) {
    return app.Hub().Count("OnGameOver_SinglePlayer");
}
// An empty string stands for no result yet, so a comparison with "Win" or "Lose" fails plainly
// instead of reading a null pointer.
std::string Result(SeriesApp& app) {
    const auto* e = app.Hub().Last("OnGameOver_SinglePlayer");
    return e ? e->Args : "";
}
// Skips the main runner at the front: bot 0 is PlayerList[1]. The list shrinks as runners leave,
// so the same index can give another bot later. Past the end it gives null.
Runner* Bot(Controller* c, size_t i) {
    return i + 1 < c->PlayerList.size() ? c->PlayerList[i + 1] : nullptr;
}

TEST(FireballRun, TheFirstPressStartsTheLevelWhileBotsAlreadyCycleTheirBursts) {
    SeriesApp app;
    Controller* c = OpenFireballs(app, NoHazards);
    ASSERT_NE(c, nullptr);
    // Eight bots' places in the template plus the main runner.
    ASSERT_EQ(c->PlayerList.size(), 9u);
    EXPECT_EQ(c->PlayerList.front(), c->PlayerMain);
    EXPECT_TRUE(Bot(c, 0)->IsMovingBot);  // bursts run before the start...
    const float y = Bot(c, 0)->transform()->Position().y;
    app.StepSeconds(1);
    EXPECT_FLOAT_EQ(Bot(c, 0)->transform()->Position().y, y);  // ...but nothing moves
    EXPECT_FALSE(c->Manager()->IsNewGame);
    EXPECT_TRUE(c->LawText->gameObject()->ActiveSelf());
    // A tap, not a hold: the level must go on running, and the bots walking, after the finger has
    // left.
    app.TapWorld(kFinger);
    app.Step();
    EXPECT_TRUE(c->Manager()->IsNewGame);
    EXPECT_FALSE(c->LawText->gameObject()->ActiveSelf());
    app.StepSeconds(0.5);
    EXPECT_GT(Bot(c, 0)->transform()->Position().y, y);
}

// The larger part of the direction wins, so (0.8, 0.6) becomes right. On a tie the vertical part
// wins: (1, 1) is up and (-1, -1) is down.
TEST(FireballRun, DirectionsSnapWithExactly45DegreesCountingAsUp) {
    struct Case {
        engine::Vector2 d;
        engine::Vector2Int want;
    } cases[] = {{{0.7071f, 0.7071f}, {0, 1}}, {{1, 1}, {0, 1}},   {{0.8f, 0.6f}, {1, 0}},
                 {{-0.8f, 0.6f}, {-1, 0}},     {{0, -1}, {0, -1}}, {{-1, -1}, {0, -1}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.d.x) + "," + std::to_string(k.d.y));
        EXPECT_EQ(Controller::ConvertToVector2Int(k.d), k.want);
    }
}

TEST(FireballRun, TheJoystickSteersTheMainRunnerAndPushingUpScrollsTheTrack) {
    struct Case {
        engine::Vector2 drag;
        bool scrolls;
    } cases[] = {{{1, 1}, true}, {{0, 1}, true}, {{1, 0.5f}, false}, {{-1, 0}, false}};
    // The diagonal (1, 1) snaps to up and so scrolls, while (1, 0.5) snaps to right and does not,
    // though the runner still climbs. Each case opens a new app, so every run starts from an
    // unscrolled track.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.drag.x) + "," + std::to_string(k.drag.y));
        SeriesApp app;
        Controller* c = OpenFireballs(app, NoHazards);
        ASSERT_NE(c, nullptr);
        app.Touch(5).DownWorld(kFinger);
        // The press needs a frame of its own before the drag, so that the joystick's origin is the
        // press point and not the dragged one.
        app.Step();
        app.Touch(5).MoveToWorld({kFinger.x + k.drag.x, kFinger.y + k.drag.y});
        app.Step();
        const engine::Vector3 from = c->PlayerMain->transform()->Position();
        const float track = c->ObstaclesTransform->LocalPosition().y;
        app.StepSeconds(1);
        const engine::Vector3 to = c->PlayerMain->transform()->Position();
        // Only the drag's direction matters for speed. For (1, 1) the length is 1.414, so the
        // runner should cover about 0.707 each way in a second.
        const float n = std::hypot(k.drag.x, k.drag.y);
        EXPECT_NEAR(to.x - from.x, k.drag.x / n, 0.1f);  // one world unit a second
        EXPECT_NEAR(to.y - from.y, k.drag.y / n, 0.1f);
        // The track moves down, so the earlier height minus the later one is positive: about 180
        // canvas units for one second.
        const float scrolled = track - c->ObstaclesTransform->LocalPosition().y;
        if (k.scrolls)
            EXPECT_NEAR(scrolled, 180, 10);
        else
            EXPECT_FLOAT_EQ(scrolled, 0);
        // Facing the way it goes.
        EXPECT_NEAR(c->PlayerMain->RotatioZ, std::atan2(k.drag.x, k.drag.y) * 57.29578f, 0.5f);
        app.Touch(5).Up();
    }
}

TEST(FireballRun, TheMainRunnerStaysInsideTheScreen) {
    SeriesApp app;
    Controller* c = OpenFireballs(app, NoHazards);
    ASSERT_NE(c, nullptr);
    app.Touch(5).DownWorld(kFinger);
    app.Step();
    app.Touch(5).MoveToWorld({kFinger.x + 1, kFinger.y});
    // Starting from the middle at one world unit a second, six seconds would bring it to about 6
    // if nothing held it, so ending at MaxX shows the limit at work.
    app.StepSeconds(6);
    EXPECT_NEAR(c->PlayerMain->transform()->Position().x, c->PlayerMain->MaxX, 1e-3);
}

// Announcements as the spawner makes them, heard by a bot in a walking burst.
TEST(FireballRun, BotsDodgeWhatThreatensThemAndStandStillForTheRest) {
    SeriesApp app;
    Controller* c = OpenFireballs(app, NoHazards);
    ASSERT_NE(c, nullptr);
    app.TapWorld(kFinger);
    app.StepSeconds(0.2);
    Runner* bot = Bot(c, 0);
    struct Case {
        const char* name;
        Trap state;
        float at;    // the row's world height or the rock's x
        float botX;  // the bot's local x
        bool threatened;
        engine::Vector2 way;
    };
    const float row = bot->transform()->Position().y;
    // `way` is the expected direction, with (0, 0) for standing still. A rock at 150 sends a bot
    // at 0 to the left and one at -150 sends it to the right; a fireball on its row makes it keep
    // climbing.
    const Case cases[] = {
        {"fireball on its row", Trap::FireBall, row + 1, 0, true, {0, 1}},
        {"fireball elsewhere", Trap::FireBall, row + 3, 0, false, {0, 0}},
        {"rock at its side", Trap::RockBall, 150, 0, true, {-1, 0}},
        {"rock on the left", Trap::RockBall, -150, 0, true, {1, 0}},
        {"rock mirrored about the middle", Trap::RockBall, 100, -100, true, {-1, 0}},
        {"rock far away", Trap::RockBall, 450, 0, false, {0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Wait for a burst with time left, and for the last announcement to expire.
        ASSERT_TRUE(
            app.StepUntil([&] { return bot->TrapState == Trap::None && bot->IsMovingBot; }, 8));
        // Only the local x is set for the case; the height stays where the bot's walking has
        // brought it.
        bot->transform()->SetLocalPosition({k.botX, bot->transform()->LocalPosition().y, 0});
        // Raised by hand in the spawner's place, so the test picks the hazard and its position and
        // nothing has to fly.
        c->Manager()->OnNotiWarningZone.Raise(k.state, k.at);
        // Gives the bot time to react first, so that movement from before its reaction is not
        // measured.
        app.StepSeconds(0.32);
        if (!bot->IsMovingBot) continue;  // the burst paused: nothing to compare
        const engine::Vector3 from = bot->transform()->Position();
        app.StepSeconds(0.3);
        const engine::Vector3 to = bot->transform()->Position();
        EXPECT_EQ(bot->TrapState, k.state);
        EXPECT_EQ(bot->IsCanRunAnimation, k.threatened);
        // A bot whose burst ended during the 0.3 seconds covered less ground, and one at the left
        // edge may have no room to dodge, so neither has its speed compared.
        if (bot->IsMovingBot && bot->transform()->Position().x > -bot->MaxX) {
            // Distance over time gives the speed: a dodging bot at 2.5 world units a second moves
            // 0.75 in 0.3 seconds.
            EXPECT_NEAR((to.x - from.x) / 0.3f, 2.5f * k.way.x, 0.3f);
            EXPECT_NEAR((to.y - from.y) / 0.3f, 2.5f * k.way.y, 0.3f);
        }
    }
}

TEST(FireballRun, EndRules) {
    // Five bots out leave the level running; the sixth loses it.
    {
        SeriesApp app;
        Controller* c = OpenFireballs(app, NoHazards);
        ASSERT_NE(c, nullptr);
        app.TapWorld(kFinger);
        // Index 0 is right every time: a bot that goes out leaves the list and the next one takes
        // its place. Nine runners less five leaves four, the main runner and three bots.
        for (int i = 0; i < 5; ++i) Bot(c, 0)->OnDead();
        app.Step();
        EXPECT_EQ(Results(app), 0);
        EXPECT_EQ(c->DeadCount, 5);
        EXPECT_EQ(c->PlayerList.size(), 4u);
        Bot(c, 0)->OnDead();
        app.Step();
        EXPECT_EQ(Results(app), 1);
        EXPECT_EQ(Result(app), "Lose");
        EXPECT_FALSE(c->Manager()->IsNewGame);
    }
    // The main runner out after two arrivals: lost, and the text shows the arrivals.
    {
        SeriesApp app;
        Controller* c = OpenFireballs(app, NoHazards);
        ASSERT_NE(c, nullptr);
        app.TapWorld(kFinger);
        for (int i = 0; i < 2; ++i) {
            // Looked up anew on each pass, so that the second pass takes another bot once the
            // first has left the list.
            Runner* b = Bot(c, 0);
            // Put just under the finish line, so the bot's own next burst carries it over. The
            // wait below allows for a pause between bursts.
            b->transform()->SetPosition({0, c->WinZone->Position().y - 0.01f, 0});
            ASSERT_TRUE(app.StepUntil([&] { return b->IsInWinZone; }, 5));
        }
        EXPECT_EQ(c->TargetText->GetText(), "2/10");
        c->PlayerMain->OnDead();
        c->PlayerMain->OnDead();  // out once only
        app.Step();
        EXPECT_EQ(Results(app), 1);
        EXPECT_EQ(Result(app), "Lose");
        EXPECT_EQ(c->TargetText->GetText(), "2/10");
    }
    // The main runner over the finish line wins.
    {
        SeriesApp app;
        Controller* c = OpenFireballs(app, NoHazards);
        ASSERT_NE(c, nullptr);
        app.Touch(5).DownWorld(kFinger);
        app.Step();
        app.Touch(5).MoveToWorld({kFinger.x, kFinger.y + 1});
        // The track alone closes the 2000 units at about 180 a second in 11.1 seconds, and the
        // runner climbs as well, so 12 seconds are enough.
        ASSERT_TRUE(app.StepUntil([&] { return Results(app) > 0; }, 12));
        EXPECT_EQ(Result(app), "Win");
        // No bot has to arrive for this: the level has only nine runners, so the full count comes
        // from the main runner's win and not from ten arrivals.
        EXPECT_EQ(c->TargetText->GetText(), "10/10");
        // With its collider off, the winner can no longer be touched by a hazard and turned into a
        // loser.
        EXPECT_FALSE(c->PlayerMain->CircleCollider2D->Enabled());
        app.StepSeconds(1);
        EXPECT_EQ(Results(app), 1);
    }
}

TEST(FireballRun, HazardsComeEvery3Point1SecondsFromJustAfterTheStart) {
    SeriesApp app;
    Controller* c = OpenFireballs(app);
    ASSERT_NE(c, nullptr);
    auto* s = engine::FindObjectOfType<Spawner>();
    ASSERT_NE(s, nullptr);
    int spawns = 0;
    engine::Subscriptions subs;
    std::vector<double> at;
    // Listens to the same event the bots hear, and notes the game time of each announcement,
    // fireball or rock.
    c->Manager()->OnNotiWarningZone.Add([&](Trap, float) {
        at.push_back(engine::Time::Now());
        ++spawns;
    });
    app.TapWorld(kFinger);
    const double start = engine::Time::Now();
    // Also stops on a result, since the main runner stands still here and may be hit before the
    // second hazard is announced.
    app.StepUntil([&] { return spawns >= 2 || Results(app) > 0; }, 8);
    // An early end says nothing about the timing, so the test is skipped rather than failed.
    if (Results(app) > 0) GTEST_SKIP() << "the main runner went out early";
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0] - start, 0.1, 0.05);
    EXPECT_NEAR(at[1] - at[0], 3.1, 0.05);
}

TEST(FireballRun, WarningsPointTheWayTheFireballFliesAndOneAnnouncedLateNeverComes) {
    SeriesApp app;
    Controller* c = OpenFireballs(app);
    ASSERT_NE(c, nullptr);
    c->PlayerMain->CircleCollider2D->SetEnabled(false);  // the main runner stays in
    app.TapWorld(kFinger);
    int fireballs = 0;
    for (int round = 0; round < 40 && fireballs < 4; ++round) {
        // Rocks come without a warning zone, so several hazards may pass before one shows. At one
        // every 3.1 seconds, 40 seconds leave room for about twelve.
        ASSERT_TRUE(
            app.StepUntil([] { return engine::FindObjectOfType<Warning>() != nullptr; }, 40));
        Warning* w = engine::FindObjectOfType<Warning>();
        const float turn = w->DirectionImage->transform()->LocalEulerAngles().z;
        EXPECT_TRUE(std::fabs(turn) < 0.01f || std::fabs(turn - 180) < 0.01f) << turn;
        // Long enough after the warning for its fireball to be in flight.
        app.StepSeconds(2.05);
        Hazard* f = nullptr;
        // Rocks are passed over, and so are hazards that are not moving, which have a speed of 0.
        for (Hazard* h : engine::FindObjectsOfType<Hazard>())
            if (!h->IsRockBall && h->Speed > 0) f = h;
        ASSERT_NE(f, nullptr);
        // From the left it flies right and faces right; from the right half a turn.
        const float z = f->SelfImage->transform()->LocalEulerAngles().z;
        // The two pictures are drawn opposite ways, the arrow to the right and the fireball to the
        // left. From the left the arrow therefore has no turn and the fireball has 180; from the
        // right it is the other way round. The absolute value lets half a turn read as 180 or
        // -180.
        EXPECT_NEAR(std::fabs(z), f->IsLeftDir ? 180 : 0, 0.01f);
        EXPECT_NEAR(std::fabs(turn), f->IsLeftDir ? 0 : 180, 0.01f);
        ++fireballs;
        // Waits for this warning to go, or the next round would find the same one and count it
        // again.
        app.StepUntil([] { return engine::FindObjectOfType<Warning>() == nullptr; }, 2);
    }
    // A warning up, then the level ends: its fireball never comes.
    ASSERT_TRUE(app.StepUntil([] { return engine::FindObjectOfType<Warning>() != nullptr; }, 40));
    // Counted while the warning is still up, before its fireball is due, so an extra hazard after
    // the end would show as a larger number.
    size_t hazards = engine::FindObjectsOfType<Hazard>().size();
    // Called directly, as the collider is off and no hazard can put the main runner out. This ends
    // the level with the warning still showing.
    c->PlayerMain->OnDead();
    app.StepSeconds(3);
    EXPECT_EQ(engine::FindObjectsOfType<Hazard>().size(), hazards);
    for (Hazard* h : engine::FindObjectsOfType<Hazard>()) EXPECT_EQ(h->Speed, 0);
}

TEST(FireballRun, AColourListTooShortIsReportedAndTheRunnersStillRun) {
    SeriesApp app;
    // Nine colours are needed, eight for the bots and one for the main runner. Cutting the list
    // before the level starts means the spawning already meets the short one.
    Controller* c = OpenFireballs(app, [](Controller& c) { c.ColorList.resize(2); });
    ASSERT_NE(c, nullptr);
    // Exactly one log line, not one for each bot without a colour.
    EXPECT_EQ(app.CountLog("2 colours for 8 bots"), 1);
    EXPECT_EQ(c->PlayerList.size(), 9u);
}

TEST(FireballRun, RandomFingersEndEveryRunWithOneResult) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        engine::testing::TestOptions to;
        // The app and the fingers share the seed, and the trace names it, so a failing run can be
        // played again by itself.
        to.Seed = seed;
        SeriesApp app(to);
        ASSERT_NE(OpenFireballs(app), nullptr);
        framework::testing::SimFingers fingers(seed, false, true, {0.06, 0.6, 0});
        const double start = engine::Time::NowPrecise();
        // The limit of 100 seconds turns a run that never ends into a failed check below instead
        // of a test that hangs.
        while (Results(app) == 0 && engine::Time::NowPrecise() < start + 100) {
            fingers.Step(app);
            app.Step();
        }
        ASSERT_EQ(Results(app), 1);
        // The fingers are lifted and two more seconds are played, to catch a second result sent
        // after the first.
        fingers.LiftAll(app);
        app.StepSeconds(2);
        EXPECT_EQ(Results(app), 1);
        EXPECT_TRUE(app.PopupShows());
    }
}

// Checks only that the level opens; the pictures are meant to be looked at by a person.
TEST(FireballRun, ShowsOnScreen) {
    SeriesApp app;
    ASSERT_NE(OpenFireballs(app), nullptr);
    app.SaveScreenshot("/tmp/l2_before.png");
    app.Touch(5).DownWorld(kFinger);
    app.Step();
    // A short, steep drag, up and a little to the right, so the picture shows a turned runner and
    // a scrolled track.
    app.Touch(5).MoveToWorld({kFinger.x + 0.2f, kFinger.y + 0.6f});
    app.StepSeconds(2.3);
    app.SaveScreenshot("/tmp/l2_play.png");
    app.Touch(5).Up();
    // Six pictures 0.7 seconds apart span 4.2 seconds, more than the 3.1 between hazards, so a
    // level still running announces at least one meanwhile.
    for (int k = 0; k < 6; ++k) {
        app.StepSeconds(0.7);
        app.SaveScreenshot("/tmp/l2_hazard" + std::to_string(k) + ".png");
    }
}

}  // namespace
