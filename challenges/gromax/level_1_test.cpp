// Red light, green light (Gromax level 1) played through the series scene, in both
// versions: the start at the first press, the clock, the light cycle, holding to run and
// going out on red, the bots' bursts, arrivals and the end rules, one animation routine per
// runner, a colour list too short, and a retried copy on its own manager.
#include "challenges/gromax/level_1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "challenges/gromax/scene.h"
#include "challenges/testing/series_app.h"
#include "engine/time.h"

namespace {

using namespace challenges;
using challenges::testing::kPlayButton;
using challenges::testing::SeriesApp;
using Light = LightState_GromaxChallenge_Level_1;
using Controller = RedLightGreenLightController;
using Runner = RedLightGreenLightRunner;

constexpr engine::Vector2 kFinger{0, -2};  // on the play area
const char* const kVersions[] = {"first", "revised"};

// The series scene with level 1 in one version; `configure` sets scene values of the copy
// before it starts. Steps until the countdown is over (the level itself waits for a press).
Controller* OpenRedLight(SeriesApp& app, bool revised,
                         const std::function<void(Controller&)>& configure = {}) {
    RegisterGromaxChallengeScene();
    RegisterGromaxLevel(1, GromaxChallengeLevel1Template(revised));
    app.OpenGame(kGromaxChallengeScene, framework::GameType::Challenge);
    if (!app.ClickButton(kPlayButton)) return nullptr;
    auto* c = engine::FindObjectOfType<Controller>();
    if (!c) return nullptr;
    if (configure) configure(*c);
    return app.WaitForPlay(0) ? c : nullptr;
}

Runner* Main(Controller* c) {
    for (Runner* r : c->GetComponentsInChildren<Runner>(true))
        if (!r->IsBot) return r;
    return nullptr;
}

void Hold(SeriesApp& app) {
    app.Touch(5).DownWorld(kFinger);
}
void Release(SeriesApp& app) {
    app.Touch(5).Up();
}
// The first press, and the finger up again.
void Start(SeriesApp& app) {
    app.TapWorld(kFinger);
}

// Steps until the light shows `state` (false after `seconds`).
bool StepUntilLight(SeriesApp& app, Controller* c, Light state, double seconds = 8) {
    return app.StepUntil([&] { return c->Manager()->StateLight == state; }, seconds);
}

int Results(SeriesApp& app) {
    return app.Hub().Count("OnGameOver_SinglePlayer");
}
std::string Result(SeriesApp& app) {
    const auto* e = app.Hub().Last("OnGameOver_SinglePlayer");
    return e ? e->Args : "";
}

TEST(RedLight, TheLevelWaitsForTheFirstPressAndItsClockRunsOutAfter31Seconds) {
    for (bool revised : {false, true}) {
        SCOPED_TRACE(kVersions[revised]);
        SeriesApp app;
        Controller* c =
            OpenRedLight(app, revised, [](Controller& c) { c.SpawnBotTransformList.clear(); });
        ASSERT_NE(c, nullptr);
        // The countdown is over but the level does not hear it.
        app.StepSeconds(2);
        EXPECT_FALSE(c->Manager()->IsNewGame);
        EXPECT_TRUE(c->LawText->gameObject()->ActiveSelf());
        EXPECT_FALSE(c->CoolDownText->gameObject()->ActiveSelf());
        Start(app);
        EXPECT_TRUE(c->Manager()->IsNewGame);
        EXPECT_FALSE(c->LawText->gameObject()->ActiveSelf());
        EXPECT_EQ(c->CoolDownText->GetText(), "Time 00:30");
        EXPECT_EQ(c->Manager()->StateLight, Light::GreenLight);
        const double pressed = engine::Time::NowPrecise();
        const struct {
            double At;
            const char* Clock;
        } shown[] = {
            {5, "Time 00:25"}, {20.05, "Time 00:10"}, {21.05, "Time 00:09"}, {30.05, "Time 00:00"}};
        for (const auto& s : shown) {
            while (engine::Time::NowPrecise() < pressed + s.At) app.Step();
            EXPECT_EQ(c->CoolDownText->GetText(), s.Clock) << s.At;
            if (s.At == 5) Start(app);  // a second press restarts nothing
        }
        EXPECT_EQ(Results(app), 0);
        ASSERT_TRUE(app.StepUntil([&] { return Results(app) > 0; }, 2));
        EXPECT_NEAR(engine::Time::NowPrecise() - pressed, 31, 0.05);
        EXPECT_EQ(Result(app), "Lose");  // no arrivals: fewer than Target
        EXPECT_FALSE(c->Manager()->IsNewGame);
        app.StepSeconds(1);
        EXPECT_EQ(Results(app), 1);
        EXPECT_TRUE(app.PopupOffers("TryAgainButton"));
    }
}

TEST(RedLight, TheLightsCycleGreenYellowRedOnBothEdgesOfTheTrack) {
    SeriesApp app;
    Controller* c =
        OpenRedLight(app, false, [](Controller& c) { c.SpawnBotTransformList.clear(); });
    ASSERT_NE(c, nullptr);
    auto* lights = engine::FindObjectOfType<RedLightGreenLightLights>();
    ASSERT_EQ(lights->LightList.size(), 10u);
    const float edge = lights->MaxX + 0.2f;
    for (size_t i = 0; i < lights->LightList.size(); ++i) {
        engine::Transform* t = lights->LightList[i]->transform();
        EXPECT_NEAR(t->Position().x, i % 2 ? -edge : edge, 1e-3) << i;
        EXPECT_NEAR(t->Position().y, static_cast<float>(i), 1e-3) << i;
        EXPECT_NEAR(t->LocalEulerAngles().z, i % 2 ? 0 : 180, 1e-3) << i;
        EXPECT_TRUE(t->IsChildOf(lights->ObstaclesParent));
    }
    std::vector<std::pair<Light, double>> changes;
    engine::GameObject* owner = engine::GameObject::Create("Listener");
    c->Manager()->OnMoveBot.Add(owner, [&] {
        changes.push_back({c->Manager()->StateLight, engine::Time::NowPrecise()});
    });
    const int switches = app.CountSound("GromaxChallenge_SwitchLight");
    Start(app);
    app.StepSeconds(30);
    ASSERT_GE(changes.size(), 9u);
    for (size_t i = 0; i + 1 < changes.size(); ++i) {
        const Light s = changes[i].first;
        EXPECT_EQ(static_cast<int>(changes[i + 1].first), (static_cast<int>(s) + 1) % 3);
        const double held = changes[i + 1].second - changes[i].second;
        if (s == Light::GreenLight) {
            EXPECT_GE(held, 2 - 0.02);
            EXPECT_LE(held, 4 + 0.02);
        } else if (s == Light::YellowLight) {
            EXPECT_NEAR(held, 0.5, 0.02);
        } else {
            EXPECT_GE(held, 1 - 0.02);
            EXPECT_LE(held, 2 + 0.02);
        }
    }
    EXPECT_EQ(changes.front().first, Light::GreenLight);
    EXPECT_EQ(app.CountSound("GromaxChallenge_SwitchLight"),
              switches + static_cast<int>(changes.size()));
    for (engine::Image* l : lights->LightList)
        EXPECT_EQ(l->GetSprite(),
                  lights->LightSpriteList[static_cast<size_t>(c->Manager()->StateLight)]);
}

// Holding the finger steps the main runner up and scrolls the track toward the player, at
// the version's speeds; a step on red puts the main runner out, which ends the level before
// any bot steps in that report.
TEST(RedLight, HoldingRunsAndAStepOnRedPutsTheMainRunnerOut) {
    for (bool revised : {false, true}) {
        SCOPED_TRACE(kVersions[revised]);
        SeriesApp app;
        Controller* c =
            OpenRedLight(app, revised, [](Controller& c) { c.SpawnBotTransformList.resize(1); });
        ASSERT_NE(c, nullptr);
        Runner* main = Main(c);
        Runner* bot = c->PlayerList.at(0);
        Start(app);
        const float step = revised ? 120 : 180, scroll = revised ? 240 : 180;
        const float y0 = main->transform()->LocalPosition().y;
        const float t0 = c->ObstaclesTransform->LocalPosition().y;
        Hold(app);
        app.Step(31);  // the press frame and 30 of holding
        EXPECT_NEAR(main->transform()->LocalPosition().y - y0, step * 31 / 60.0f, 1.0f);
        EXPECT_NEAR(t0 - c->ObstaclesTransform->LocalPosition().y, scroll * 31 / 60.0f, 1.0f);
        EXPECT_TRUE(c->IsPlayerCanMove);
        Release(app);
        app.Step();
        EXPECT_FALSE(c->IsPlayerCanMove);
        ASSERT_TRUE(StepUntilLight(app, c, Light::RedLight));
        const float botY = bot->transform()->LocalPosition().y;
        Hold(app);
        app.Step();
        EXPECT_TRUE(main->IsOut());
        EXPECT_TRUE(main->Dead->ActiveSelf());
        EXPECT_FALSE(main->FrameObject->ActiveSelf());
        EXPECT_TRUE(main->transform()->IsChildOf(c->ParentPlayerDead));
        ASSERT_EQ(Results(app), 1);
        EXPECT_EQ(Result(app), "Lose");
        EXPECT_EQ(c->TargetText->GetText(), revised ? "15/15" : "0/15");
        EXPECT_FALSE(bot->IsOut());
        EXPECT_EQ(bot->transform()->LocalPosition().y, botY)
            << "the bot took no step in that report";
        app.StepSeconds(1);
        EXPECT_EQ(Results(app), 1);
    }
}

// While the finger is held each step would start another animation routine (sixty a
// second): one runs per runner, so the picture moves on once every 0.1 s.
TEST(RedLight, ARunnerAnimatesWithOneRoutineHoweverLongTheFingerIsHeld) {
    SeriesApp app;
    Controller* c =
        OpenRedLight(app, false, [](Controller& c) { c.SpawnBotTransformList.clear(); });
    ASSERT_NE(c, nullptr);
    Runner* main = Main(c);
    std::vector<engine::SpritePtr> frames;
    for (int i = 0; i < 100; ++i)
        frames.push_back(engine::Sprite::Placeholder("Frame" + std::to_string(i), {10, 10}));
    main->FrameSpriteList = frames;
    Start(app);
    Hold(app);
    app.Step(60);  // a second on green (it lasts two at least)
    ASSERT_EQ(c->Manager()->StateLight, Light::GreenLight);
    EXPECT_GE(main->IndexRedSprite, 9);
    EXPECT_LE(main->IndexRedSprite, 12);
    EXPECT_EQ(main->FrameImage->GetSprite(), frames[static_cast<size_t>(main->IndexRedSprite - 1)]);
    Release(app);
    app.StepSeconds(0.3);
    const int stopped = main->IndexRedSprite;
    app.StepSeconds(0.5);
    EXPECT_EQ(main->IndexRedSprite, stopped) << "the animation stops with the finger";
}

// The bots, watched frame after frame over whole levels: a bot moves only on green or
// yellow, or is put out by its first step on red; those out leave the list, lie where they
// fell, and the version's count of them ends the level.
TEST(RedLight, BotsRunInBurstsAndABurstThatLastsIntoRedPutsTheBotOut) {
    for (bool revised : {false, true}) {
        SCOPED_TRACE(kVersions[revised]);
        SeriesApp app;
        Controller* c = OpenRedLight(app, revised);
        ASSERT_NE(c, nullptr);
        std::vector<Runner*> bots = c->PlayerList;
        ASSERT_EQ(bots.size(), 19u);
        Start(app);
        std::vector<float> last;
        std::vector<bool> wasOut(bots.size(), false);
        for (Runner* b : bots) last.push_back(b->transform()->Position().y);
        int out = 0;
        while (Results(app) == 0 && engine::Time::NowPrecise() < 60) {
            // The light the runners step under: it changes after their updates.
            const Light light = c->Manager()->StateLight;
            app.Step();
            for (size_t i = 0; i < bots.size(); ++i) {
                if (wasOut[i]) continue;
                Runner* b = bots[i];
                const float y = b->transform()->Position().y;
                if (b->IsOut()) {
                    wasOut[i] = true;
                    ++out;
                    EXPECT_EQ(light, Light::RedLight) << "bot " << i;
                    EXPECT_NEAR(y, last[i], 1e-4) << "out instead of a step";
                    EXPECT_TRUE(b->Dead->ActiveSelf());
                    EXPECT_FALSE(b->FrameObject->ActiveSelf());
                    EXPECT_TRUE(b->transform()->IsChildOf(c->ParentPlayerDead));
                    EXPECT_EQ(std::count(c->PlayerList.begin(), c->PlayerList.end(), b), 0);
                } else if (y != last[i]) {
                    EXPECT_NE(light, Light::RedLight) << "bot " << i << " moved on red";
                }
                last[i] = y;
            }
        }
        ASSERT_EQ(Results(app), 1);
        EXPECT_EQ(out, c->DeadCount);
        if (revised) {
            EXPECT_EQ(Result(app), "Win");
            EXPECT_EQ(c->DeadCount, 5);
            EXPECT_EQ(c->TargetText->GetText(), "15/15");
        } else if (c->DeadCount == 6) {
            EXPECT_EQ(Result(app), "Lose");
        }
    }
}

// The end rules of both versions, by what ends the level.
TEST(RedLight, TheEndRulesOfBothVersions) {
    enum class End { Arrival, MainOut, Clock, BotsOut };
    struct Case {
        const char* Name;
        bool Revised;
        End How;
        int Arrivals;  // runners already over the line
        int BotsOut;   // bots already out
        const char* Result;
        const char* Text;  // "": unchanged
    };
    const Case cases[] = {
        {"first: the main runner crosses the line", false, End::Arrival, 3, 0, "Win", "15/15"},
        {"first: the clock with 14 arrivals", false, End::Clock, 14, 0, "Lose", ""},
        {"first: the clock with 15 arrivals", false, End::Clock, 15, 0, "Win", ""},
        {"first: the sixth bot out", false, End::BotsOut, 0, 5, "Lose", ""},
        {"first: out with 15 arrivals", false, End::MainOut, 15, 0, "Win", ""},
        {"revised: the main runner crosses the line", true, End::Arrival, 3, 0, "Win", "15/15"},
        {"revised: the fifth bot out", true, End::BotsOut, 0, 4, "Win", "15/15"},
        {"revised: out with four bots out", true, End::MainOut, 2, 4, "Lose", "15/15"},
        {"revised: the clock with 14 arrivals", true, End::Clock, 14, 0, "Lose", ""},
        {"revised: the clock with 15 arrivals", true, End::Clock, 15, 0, "Win", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        SeriesApp app;
        Controller* c = OpenRedLight(app, k.Revised, [&](Controller& c) {
            c.SpawnBotTransformList.clear();
            // A finish line a second's holding away.
            c.WinZone->SetLocalPosition(c.SpawnPlayerTransform->LocalPosition() +
                                        engine::Vector3(0, 300, 0));
        });
        ASSERT_NE(c, nullptr);
        Start(app);
        c->PlayerCount = k.Arrivals;
        c->DeadCount = k.BotsOut;
        c->TargetText->SetText("before");
        switch (k.How) {
            case End::Arrival:
                Hold(app);
                ASSERT_TRUE(app.StepUntil([&] { return Results(app) > 0; }, 1.9));
                EXPECT_TRUE(Main(c)->transform()->Position().y > c->FinishLine());
                break;
            case End::MainOut:
                ASSERT_TRUE(StepUntilLight(app, c, Light::RedLight));
                Hold(app);
                app.Step();
                break;
            case End::Clock:
                ASSERT_TRUE(app.StepUntil([&] { return Results(app) > 0; }, 32));
                break;
            case End::BotsOut:
                c->CheckDead();
                break;
        }
        ASSERT_EQ(Results(app), 1);
        EXPECT_EQ(Result(app), k.Result);
        EXPECT_EQ(c->TargetText->GetText(), *k.Text ? k.Text : "before");
    }
}

// The revised version's text after its main runner goes out reads Target, whatever the
// scene's Target (it was written as the default's number).
TEST(RedLight, TheRevisedOutTextFollowsTheScenesTarget) {
    SeriesApp app;
    Controller* c = OpenRedLight(app, true, [](Controller& c) {
        c.SpawnBotTransformList.clear();
        c.Target = 7;
    });
    ASSERT_NE(c, nullptr);
    Start(app);
    ASSERT_TRUE(StepUntilLight(app, c, Light::RedLight));
    Hold(app);
    app.Step();
    EXPECT_EQ(Result(app), "Lose");
    EXPECT_EQ(c->TargetText->GetText(), "7/7");
}

TEST(RedLight, AColourListShorterThanTheBotsIsReportedAndEveryRunnerStillRuns) {
    SeriesApp app;
    Controller* c = OpenRedLight(app, false, [](Controller& c) { c.ColorList.resize(3); });
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(app.HasLog("3 colours for 19 bots"));
    ASSERT_EQ(c->PlayerList.size(), 19u);
    EXPECT_EQ(c->PlayerList[2]->Color1Image->GetColor(), c->ColorList[2]);
    EXPECT_EQ(c->PlayerList[18]->Color1Image->GetColor(), engine::Color::white());
    EXPECT_EQ(Main(c)->Color1Image->GetColor(), c->ColorList.back());
    Start(app);
    app.StepSeconds(1);
    EXPECT_TRUE(c->Manager()->IsNewGame);
}

// A retry makes the new copy while the old one is still there (until the end of that
// frame): the new copy's parts run on its own manager and it plays from its first press.
TEST(RedLight, ARetriedCopyRunsOnItsOwnManager) {
    SeriesApp app;
    Controller* c =
        OpenRedLight(app, false, [](Controller& c) { c.SpawnBotTransformList.clear(); });
    ASSERT_NE(c, nullptr);
    Start(app);
    ASSERT_TRUE(StepUntilLight(app, c, Light::RedLight));
    Hold(app);
    app.Step();
    Release(app);
    ASSERT_EQ(Result(app), "Lose");
    app.StepSeconds(0.6);
    engine::Ref<Controller> old(c);
    const int plays = app.Hub().Count("OnNewGame");
    ASSERT_TRUE(app.PressPopup("TryAgainButton"));
    ASSERT_TRUE(app.WaitForPlay(plays));
    EXPECT_FALSE(old);
    auto* fresh = engine::FindObjectOfType<Controller>();
    ASSERT_NE(fresh, nullptr);
    auto* manager = fresh->GetComponentInParent<GameManager_GromaxChallenge_Level_1>();
    EXPECT_EQ(fresh->Manager(), manager);
    EXPECT_EQ(GameManager_GromaxChallenge_Level_1::Instance(), manager);
    for (Runner* r : fresh->GetComponentsInChildren<Runner>(true))
        EXPECT_EQ(r->GameController, fresh);
    EXPECT_FALSE(manager->IsNewGame);
    Start(app);
    EXPECT_TRUE(manager->IsNewGame);
    EXPECT_EQ(fresh->CoolDownText->GetText(), "Time 00:30");
    app.StepSeconds(1.1);
    EXPECT_EQ(fresh->CoolDownText->GetText(), "Time 00:29");
}

// A player who holds on green and lets go as the light turns yellow reaches the finish.
TEST(RedLight, HoldingOnGreenOnlyReachesTheFinishLine) {
    for (bool revised : {false, true}) {
        SCOPED_TRACE(kVersions[revised]);
        SeriesApp app;
        Controller* c =
            OpenRedLight(app, revised, [](Controller& c) { c.SpawnBotTransformList.clear(); });
        ASSERT_NE(c, nullptr);
        Start(app);
        bool down = false;
        while (Results(app) == 0 && engine::Time::NowPrecise() < 60) {
            const bool go = c->Manager()->StateLight == Light::GreenLight;
            if (go && !down) Hold(app);
            if (!go && down) Release(app);
            down = go;
            app.Step();
        }
        EXPECT_EQ(Result(app), "Win");
        EXPECT_EQ(c->TargetText->GetText(), "15/15");
        EXPECT_FALSE(Main(c)->IsOut());
        app.StepSeconds(0.6);
        EXPECT_TRUE(app.PopupOffers("NextLevelButton"));
    }
}

}  // namespace
