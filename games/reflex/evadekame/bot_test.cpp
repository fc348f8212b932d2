// EvadeKame's bot at each level: 0.9 seconds after each red attack on the slot it
// stands in, it presses the first ready button of another slot, failing 3, 2 or 1 times
// in ten; it never moves otherwise. Its buttons still answer a finger, it plays in a
// tournament that arms the match before the announcements, and it is absent between two
// players.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/time.h"
#include "framework/game_manager.h"
#include "games/reflex/evadekame/test_util.h"

namespace games {
namespace {

using framework::BotLevel;
using testing::EvadeKameApp;

struct BotCase {
    BotLevel Level;
    int FailsInTen;
};
void PrintTo(const BotCase& c, std::ostream* os) {
    *os << framework::ToString(c.Level);
}

class EvadeKameBot : public ::testing::TestWithParam<BotCase> {};

TEST_P(EvadeKameBot, DodgesRedsBoltsNineTenthsOfASecondAfterTheAttack) {
    EvadeKameApp app(11);
    app.Gm()->InitScore = 1000;  // a long match: many attacks to watch
    ASSERT_TRUE(app.StartBot(GetParam().Level));
    ASSERT_NE(app.Player(false)->GetComponent<EvadeKame_Bot>(), nullptr);
    struct Due {
        double At;
        int Slot;
    };
    std::vector<Due> due;
    app.Player(true)->OnAttack.Add(app.Player(true), [&](int slot) {
        due.push_back({engine::Time::NowPrecise() + 0.9, slot});
    });
    // The bot's presses, as its buttons raise them.
    int presses = 0;
    for (int slot = 0; slot < 3; ++slot)
        app.Button(false, slot)->OnEvade.Add(app.Player(false), [&](int) { ++presses; });
    int trials = 0, fails = 0, pressesInTrials = 0;
    const double end = engine::Time::NowPrecise() + 900;
    while (engine::Time::NowPrecise() < end) {
        // The frame in which a reaction falls due: where the bot stands and which of its
        // buttons are ready, before and after.
        const double next = engine::Time::NowPrecise() + 1.0 / 60;
        int attacked = -1;
        for (size_t i = 0; i < due.size(); ++i)
            if (due[i].At <= next + 1e-9) {
                attacked = due[i].Slot;
                due.erase(due.begin() + static_cast<long>(i));
                break;
            }
        const int before = app.Slot(false);
        const bool alive = app.Player(false)->IsAlive;
        int firstReady = -1;
        for (int s = 0; s < 3 && firstReady < 0; ++s)
            if (s != attacked && app.Button(false, s)->CooldownTimer - 1.0f / 60 <= 0)
                firstReady = s;
        const int pressed = presses;
        app.Step();
        if (attacked < 0 || before != attacked) continue;
        ++trials;
        if (presses == pressed) {
            ++fails;
            continue;
        }
        ++pressesInTrials;
        if (alive) {
            EXPECT_EQ(app.Slot(false), firstReady) << "the first ready button of another slot";
        }
    }
    EXPECT_EQ(presses, pressesInTrials) << "it presses only to dodge an attack on its slot";
    ASSERT_GT(trials, 120);
    const double failRate = static_cast<double>(fails) / trials;
    EXPECT_NEAR(failRate, GetParam().FailsInTen / 10.0, 0.08) << fails << " of " << trials;
}

INSTANTIATE_TEST_SUITE_P(EvadeKame, EvadeKameBot,
                         ::testing::Values(BotCase{BotLevel::Easy, 3}, BotCase{BotLevel::Normal, 2},
                                           BotCase{BotLevel::Hard, 1}),
                         [](const auto& info) { return framework::ToString(info.param.Level); });

TEST(EvadeKameBotPlay, BluesButtonsStillAnswerAFingerAgainstTheBot) {
    EvadeKameApp app;
    ASSERT_TRUE(app.StartBot(BotLevel::Normal));
    app.Press(false, 2);
    EXPECT_EQ(app.Slot(false), 2);
}

TEST(EvadeKameBotPlay, NoBotBetweenTwoPlayers) {
    EvadeKameApp app;
    ASSERT_TRUE(app.StartPvp());
    app.StepSeconds(10);
    EXPECT_EQ(app.Player(false)->GetComponent<EvadeKame_Bot>(), nullptr);
    EXPECT_EQ(app.Slot(false), 1) << "blue stays where it stood";
}

// A tournament arms the match one frame after the scene loads, before the buttons and
// characters announce themselves: the bot is wired as they do.
TEST(EvadeKameBotPlay, InATournamentTheBotDodgesToo) {
    framework::testing::GameTestApp app;
    RegisterEvadeKameScene();
    app.BuildManagers();
    framework::GameManager::Instance()->IsOnTournament = true;
    framework::GameConfig::SetPVPMode(false);
    framework::GameConfig::SetBotLevel(BotLevel::Hard);
    app.OpenGame(kEvadeKameScene);
    ASSERT_EQ(app.Hub().Count("OnStartCountdown"), 1);
    auto* blue = app.Find<EvadeKame_Player>("EvadeKame/BlueSide/BluePlayer");
    auto* bot = blue->GetComponent<EvadeKame_Bot>();
    ASSERT_NE(bot, nullptr);
    EvadeKame_GameManager::Instance()->CurrentScore = {1000, 1000};  // a long match
    EXPECT_EQ(bot->EvadeButtonDict.size(), 3u);
    int dodges = 0;
    for (int s = 0; s < 3; ++s) blue->ButtonOf(s)->OnEvade.Add(blue, [&](int) { ++dodges; });
    app.StepSeconds(120);
    EXPECT_GT(dodges, 5);
}

}  // namespace
}  // namespace games
