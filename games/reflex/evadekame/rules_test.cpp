// EvadeKame's rules: the wiring by announcement, the attack rhythm from the countdown
// and the bag of slots, landing (only where the opponent stands as the bolt lands
// counts), each button's own cooldown, a hit that stops the round for a pause in real
// time, two hits in one frame, and the end at the last life.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/time.h"
#include "games/reflex/evadekame/dodger.h"
#include "games/reflex/evadekame/test_util.h"

namespace games {
namespace {

using testing::Dodger;
using testing::EvadeKameApp;

constexpr double kFrame = 1.0 / 60;

TEST(EvadeKameRules, ButtonsAndCharactersFindEachOtherByAnnouncing) {
    EvadeKameApp app;
    for (bool red : {true, false}) {
        SCOPED_TRACE(red ? "red" : "blue");
        EvadeKame_Player* p = app.Player(red);
        EXPECT_EQ(p->Opponent, app.Player(!red));
        ASSERT_EQ(p->EvadeButtonDict.size(), 3u);
        ASSERT_EQ(p->TargetPosDict.size(), 3u);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(p->EvadeButtonDict[static_cast<size_t>(slot)].first, slot)
                << "in the order they announced";
            EXPECT_EQ(p->ButtonOf(slot), app.Button(red, slot));
            EXPECT_EQ(app.Button(red, slot)->EvadeKame_Player, p);
            EXPECT_EQ(p->TargetPosDict[static_cast<size_t>(slot)].second,
                      app.Button(!red, slot)->transform()->Position());
        }
        EXPECT_EQ(app.Slot(red), 1);
        EXPECT_EQ(p->transform()->Position(), app.Button(red, 1)->transform()->Position());
    }
    // Each player's slot 0 is on their own left: blue, at the far end, has it on the right.
    EXPECT_LT(app.At(EvadeKameApp::ButtonPath(true, 0)).x, 0);
    EXPECT_GT(app.At(EvadeKameApp::ButtonPath(false, 0)).x, 0);
}

TEST(EvadeKameRules, AttacksComeFiveSecondsAfterTheCountdownThenFasterDownToOneSecond) {
    EvadeKameApp app;
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/PVPButton"));
    app.RecordAttacks();
    ASSERT_EQ(app.Hub().Count("OnStartCountdown"), 1);
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"5 5"}) << "the lives, at the countdown";
    EXPECT_EQ(app.Hub().Count("OnNewGame"), 0);
    Dodger red(app, true, 0.5), blue(app, false, 0.5);
    const double start = engine::Time::NowPrecise();
    app.StepUntil(
        [&] {
            red.Step();
            blue.Step();
            return engine::Time::NowPrecise() - start >= 22.2;
        },
        30);
    EXPECT_EQ(app.Scores(), std::vector<std::string>{"5 5"}) << "both dodged every bolt";
    // Gaps of 1.9, 1.8, ... down to 1.0, which stays.
    std::vector<double> expected = {5};
    for (double gap = 1.9; expected.back() < 22; gap = std::max(1.0, gap - 0.1))
        expected.push_back(expected.back() + gap);
    expected.pop_back();
    for (bool red : {true, false}) {
        SCOPED_TRACE(red ? "red" : "blue");
        std::vector<double> at;
        std::vector<int> slots;
        for (const auto& a : app.Attacks)
            if (a.Red == red) {
                at.push_back(a.At);
                slots.push_back(a.Slot);
            }
        ASSERT_EQ(at.size(), expected.size());
        EXPECT_NEAR(at[0], expected[0], 2 * kFrame);
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_NEAR(at[i] - at[0], expected[i] - expected[0], 1.5 * kFrame) << i;
        // Every three attacks in a row hit each slot once.
        for (size_t i = 0; i + 3 <= slots.size(); i += 3)
            EXPECT_EQ(std::set<int>(slots.begin() + static_cast<long>(i),
                                    slots.begin() + static_cast<long>(i) + 3),
                      (std::set<int>{0, 1, 2}))
                << i;
    }
    EXPECT_NEAR(app.Player(true)->AttackCooldown, 0.9999998f, 1e-7f);
}

// Red's first attack, and blue's presses at set times after it; red dodges blue's bolts.
TEST(EvadeKameRules, OnlyWhereTheOpponentStandsAsTheBoltLandsCounts) {
    enum Move { Away, Into };
    struct Case {
        const char* Name;
        std::vector<std::pair<double, Move>> Presses;  // seconds after the attack
        bool Hit;
    };
    const std::vector<Case> cases = {
        {"standing still in the slot is a hit", {}, true},
        {"leaving at 0.99 s is safe", {{0.99, Away}}, false},
        {"leaving early is safe", {{0.2, Away}}, false},
        {"coming in before it lands is a hit", {{0.2, Away}, {0.9, Into}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EvadeKameApp app(3);
        ASSERT_TRUE(app.StartPvp());
        Dodger red(app, true, 0.4);
        int slot = -1;
        double at = 0;
        app.Player(true)->OnAttack.Add(app.Player(true), [&](int s) {
            if (slot < 0) {
                slot = s;
                at = engine::Time::NowPrecise();
            }
        });
        ASSERT_TRUE(app.StepUntil(
            [&] {
                red.Step();
                return slot >= 0;
            },
            3));
        // Blue stands in the attacked slot to begin with.
        if (app.Slot(false) != slot) app.Player(false)->Evade(slot);
        for (auto [when, move] : c.Presses) {
            app.StepUntil([&] {
                red.Step();
                return engine::Time::NowPrecise() - at >= when - 1.5 * kFrame;
            });
            int to = slot;
            if (move == Away)
                for (int s = 0; s < 3; ++s)
                    if (s != slot) {
                        to = s;
                        break;
                    }
            app.Press(false, to);
            EXPECT_EQ(app.Slot(false), to);
        }
        app.StepUntil([&] {
            red.Step();
            return engine::Time::NowPrecise() - at >= 1.1;
        });
        EXPECT_EQ(app.Gm()->CurrentScore,
                  c.Hit ? engine::Vector2Int(5, 4) : engine::Vector2Int(5, 5));
    }
}

TEST(EvadeKameRules, EachButtonCoolsDownOnItsOwn) {
    EvadeKameApp app;
    EvadeKame_Button* left = app.Button(true, 0);
    EvadeKame_Button* right = app.Button(true, 2);
    left->Press();
    EXPECT_EQ(app.Slot(true), 1) << "nothing before the match is armed";
    EXPECT_LE(left->CooldownTimer, 0);
    ASSERT_TRUE(app.StartPvp());
    struct Step {
        const char* What;
        int Slot;        // pressed
        double Then;     // seconds stepped after the press
        int StandsIn;    // where red stands after
        float LeftFill;  // the fill of slot 0's layer after, at least (presses take frames)
    };
    const Step steps[] = {
        {"slot 0: red jumps there; its layer empties", 0, 0, 0, 0.0f},
        {"half a second later it is half full", -1, 0.5, 0, 0.5f},
        {"slot 0 again, where red stands: nothing", 0, 0, 0, 0.5f},
        {"slot 2 at once: its own button is ready", 2, 0, 2, 0.5f},
        {"slot 0 while it cools down: nothing", 0, 0, 2, 0.5f},
        {"ready after its second: full, and it works", -1, 0.5, 2, 1.0f},
        {"and works", 0, 0, 0, 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.What);
        if (s.Slot >= 0) app.Press(true, s.Slot);
        app.StepSeconds(s.Then);
        EXPECT_EQ(app.Slot(true), s.StandsIn);
        EXPECT_EQ(app.Player(true)->transform()->Position(),
                  app.Button(true, s.StandsIn)->transform()->Position());
        EXPECT_GE(left->CooldownLayer->FillAmount, s.LeftFill);
        EXPECT_LE(left->CooldownLayer->FillAmount, s.LeftFill + 0.15f);
    }
    EXPECT_LT(right->CooldownLayer->FillAmount, 1) << "slot 2's own cooldown runs";
    EXPECT_EQ(app.CountSound("EvadeKame_Evade"), 3);
}

TEST(EvadeKameRules, AHitStopsTheRoundForASecondAndAHalfOfRealTime) {
    EvadeKameApp app(2);
    ASSERT_TRUE(app.StartPvp());
    Dodger blue(app, false, 0.5);
    app.RecordAttacks();
    int hits = 0;
    app.Gm()->OnGetHit.Add(app.Gm(), [&](framework::SideEnum) { ++hits; });
    ASSERT_TRUE(app.StepUntil(
        [&] {
            blue.Step();
            return hits > 0;
        },
        10));
    // Red was hit: a life less, every bolt gone, both stopped, red's picture the hit one.
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"5 5", "4 5"}));
    EXPECT_EQ(app.Bolts(), 0);
    EXPECT_FALSE(app.Player(true)->IsAlive);
    EXPECT_FALSE(app.Player(false)->IsAlive);
    EXPECT_EQ(app.Player(true)->BodyImage->GetSprite(), app.Player(true)->DeadSprite);
    EXPECT_EQ(app.Player(false)->BodyImage->GetSprite(), app.Player(false)->StandSprite);
    // A press while stopped starts that button's cooldown but moves nobody.
    const int redSlot = app.Slot(true), other = (redSlot + 1) % 3;
    app.Press(true, other);
    EXPECT_EQ(app.Slot(true), redSlot);
    EXPECT_GT(app.Button(true, other)->CooldownTimer, 0.9f);
    // The pause runs on the real clock: a stopped game clock does not hold it.
    const size_t attacks = app.Attacks.size();
    engine::Time::SetTimeScale(0);
    app.StepSeconds(1.4);
    EXPECT_FALSE(app.Player(true)->IsAlive);
    app.StepSeconds(0.15);
    engine::Time::SetTimeScale(1);
    for (bool red : {true, false}) {
        EXPECT_TRUE(app.Player(red)->IsAlive);
        EXPECT_EQ(app.Slot(red), 1);
        EXPECT_EQ(app.Player(red)->transform()->Position(),
                  app.Button(red, 1)->transform()->Position());
        EXPECT_EQ(app.Player(red)->BodyImage->GetSprite(), app.Player(red)->StandSprite);
        EXPECT_FLOAT_EQ(app.Player(red)->AttackCooldown, 2);
    }
    // The next attacks two seconds later, both sides at once.
    app.StepSeconds(1.95);
    EXPECT_EQ(app.Attacks.size(), attacks);
    app.StepSeconds(0.1);
    EXPECT_EQ(app.Attacks.size(), attacks + 2);
}

TEST(EvadeKameRules, TwoBoltsLandingAsHitsInOneFrameCostOneLife) {
    EvadeKameApp app(4);
    ASSERT_TRUE(app.StartPvp());
    // Each character steps into the slot the other's bolt aims at.
    for (bool red : {true, false})
        app.Player(!red)->OnAttack.Add(app.Player(red),
                                       [&app, red](int slot) { app.Player(red)->Evade(slot); });
    int hits = 0;
    app.Gm()->OnGetHit.Add(app.Gm(), [&](framework::SideEnum) { ++hits; });
    ASSERT_TRUE(app.StepUntil([&] { return hits > 0; }, 10));
    app.Step();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(app.Bolts(), 0);
    const engine::Vector2Int lives = app.Gm()->CurrentScore;
    EXPECT_EQ(lives.x + lives.y, 9);
}

TEST(EvadeKameRules, TheFifthHitOnASideEndsTheMatchForTheOther) {
    EvadeKameApp app(5);
    ASSERT_TRUE(app.StartPvp());
    Dodger red(app, true, 0.4);  // blue never dodges
    ASSERT_TRUE(app.StepUntil(
        [&] {
            red.Step();
            return app.GameOvers() > 0;
        },
        60));
    EXPECT_EQ(app.Scores(), (std::vector<std::string>{"5 5", "5 4", "5 3", "5 2", "5 1", "5 0"}));
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red");
    // Both stay stopped: no attack, no reset.
    app.RecordAttacks();
    app.StepSeconds(2.2);
    EXPECT_TRUE(app.Attacks.empty());
    EXPECT_FALSE(app.Player(true)->IsAlive);
    testing::ExpectResultPanelThenHome(app, "RED WIN");
}

}  // namespace
}  // namespace games
