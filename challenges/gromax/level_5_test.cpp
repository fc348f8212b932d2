// Lightning and saws (Gromax level 5) played through the series scene: the start at the
// first touch, the strike schedule and its warnings, hits with their protection, walking
// off the board, the saw, the bots' walks, the remaining counter and its results, and a
// block list too short for two strikes.
#include "challenges/gromax/level_5.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "challenges/gromax/scene.h"
#include "challenges/testing/series_app.h"
#include "engine/time.h"
#include "framework/testing/sim_fingers.h"

namespace {

using namespace challenges;
using challenges::testing::kPlayButton;
using challenges::testing::SeriesApp;
using Figure = GromaxChallenge_Level_5_Player;
using Spawner = GromaxChallenge_Level_5_SpawnLightning;
using Block5 = GromaxChallenge_Level_5_Block;

Spawner* OpenStorm(SeriesApp& app, const std::function<void(Spawner&)>& configure = {}) {
    RegisterGromaxChallengeScene();
    RegisterGromaxLevel(1, GromaxChallengeLevel5Template());
    app.OpenGame(kGromaxChallengeScene, framework::GameType::Challenge);
    if (!app.ClickButton(kPlayButton)) return nullptr;
    auto* sp = engine::FindObjectOfType<Spawner>();
    if (!sp) return nullptr;
    if (configure) configure(*sp);
    return app.WaitForPlay(0) ? sp : nullptr;
}

std::vector<Figure*> Figures() {
    std::vector<Figure*> all;
    for (Figure* f : engine::FindObjectsOfType<Figure>()) all.push_back(f);
    return all;
}
Figure* PlayerFigure() {
    for (Figure* f : Figures())
        if (f->IsPlayer) return f;
    return nullptr;
}
std::vector<Figure*> Bots() {
    std::vector<Figure*> b;
    for (Figure* f : Figures())
        if (!f->IsPlayer) b.push_back(f);
    return b;
}
int Results(SeriesApp& app) {
    return app.Hub().Count("OnGameOver_SinglePlayer");
}
std::string Result(SeriesApp& app) {
    const auto* e = app.Hub().Last("OnGameOver_SinglePlayer");
    return e ? e->Args : "";
}
engine::Vector2 At(Block5* b) {
    return b->SelfRectTransform->AnchoredPosition();
}
void Put(Figure* f, engine::Vector2 at) {
    f->SelfRectTransform->SetAnchoredPosition(at);
}
std::string Counter() {
    auto* c = engine::FindObjectOfType<GromaxChallenge_Level_5_PlayerRemaning>();
    return c && c->PlayerRemaningText ? c->PlayerRemaningText->GetText() : "";
}
// Keeps the saw and the bots out of a test's way.
void StillSaw() {
    auto* saw = engine::FindObjectOfType<GromaxChallenge_Level_5_Saw>();
    saw->BlockList.clear();
    saw->SelfRectTransform->SetAnchoredPosition({2000, 2000});
}

TEST(LightningLevel, TheFirstTouchStartsAPairOfStrikesThatWarnTheirNeighboursAndCountDown) {
    SeriesApp app;
    // Strikes on blocks 5 and 10 only (inner blocks of the 4 × 5 board).
    std::vector<Block5*> all;
    Spawner* sp = OpenStorm(app, [&](Spawner& s) {
        all = s.BlockList;
        s.BlockList = {all[5], all[10]};
    });
    ASSERT_NE(sp, nullptr);
    StillSaw();
    app.StepSeconds(1);
    for (Block5* b : all) EXPECT_FALSE(b->Warned());
    app.SaveScreenshot("/tmp/l5_before.png");
    app.TapWorld({0, -4});
    // Both struck blocks and their neighbours are warned; the others are not.
    for (int i : {5, 10, 1, 4, 6, 9, 14, 11}) EXPECT_TRUE(all[i]->Warned()) << i;
    for (int i : {0, 3, 12, 19}) EXPECT_FALSE(all[i]->Warned()) << i;
    auto markers = engine::FindObjectsOfType<GromaxChallenge_Level_5_Lightning>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->TimeText->GetText(), "III");
    app.StepSeconds(1.05);
    EXPECT_EQ(markers[0]->TimeText->GetText(), "II");
    app.StepSeconds(1);
    EXPECT_EQ(markers[0]->TimeText->GetText(), "I");
    app.SaveScreenshot("/tmp/l5_play.png");
    app.StepSeconds(1);
    EXPECT_EQ(markers[0]->TimeText->GetText(), "");
    EXPECT_TRUE(all[1]->SelfCircleCollider2D->Enabled());  // a neighbour struck too
    app.StepSeconds(0.6);
    EXPECT_FALSE(all[5]->SelfCircleCollider2D->Enabled());
    app.StepSeconds(0.1);
    EXPECT_FALSE(all[5]->Warned());  // hidden 3.5 s after the warning
    // The next pair 4 seconds (and a frame) after the first.
    app.StepSeconds(0.5);
    EXPECT_TRUE(all[5]->Warned());
}

TEST(LightningLevel, AStrikeCostsOnePointAndOverlappingStrikesOrTheSawWithinASecondCostNoMore) {
    SeriesApp app;
    std::vector<Block5*> all;
    Spawner* sp = OpenStorm(app, [&](Spawner& s) {
        all = s.BlockList;
        s.BlockList = {all[5], all[6]};  // neighbours: both strikes cover both blocks
    });
    ASSERT_NE(sp, nullptr);
    StillSaw();
    Figure* player = PlayerFigure();
    app.TapWorld({0, -4});
    Put(player, (At(all[5]) + At(all[6])) / 2);
    app.StepSeconds(2.9);
    EXPECT_EQ(player->HP, 2);
    app.StepSeconds(0.3);
    EXPECT_EQ(player->HP, 1);
    EXPECT_EQ(player->HPBar->OffsetMax().x, -40);
    // The saw arrives within the second of protection: no cost; after it, a new contact
    // costs the second point.
    auto* saw = engine::FindObjectOfType<GromaxChallenge_Level_5_Saw>();
    saw->SelfRectTransform->SetAnchoredPosition(player->Position());
    app.StepSeconds(0.5);
    EXPECT_EQ(player->HP, 1);
    saw->SelfRectTransform->SetAnchoredPosition({2000, 2000});
    app.StepSeconds(0.7);
    saw->SelfRectTransform->SetAnchoredPosition(player->Position());
    app.StepSeconds(0.2);
    EXPECT_EQ(player->HP, 0);
    EXPECT_TRUE(player->IsOut());
    EXPECT_EQ(Results(app), 1);
    EXPECT_EQ(Result(app), "Lose");
    EXPECT_EQ(Counter(), "2/1");
}

TEST(LightningLevel, WalkingOffTheBoardIsOutAndTheSecondBotOutWins) {
    SeriesApp app;
    Spawner* sp = OpenStorm(app, [](Spawner& s) { s.BlockList.clear(); });
    ASSERT_NE(sp, nullptr);
    StillSaw();
    app.TapWorld({0, -4});
    std::vector<Figure*> bots = Bots();
    ASSERT_EQ(bots.size(), 2u);
    Put(bots[0], {0, 1500});
    app.StepSeconds(0.1);
    EXPECT_TRUE(bots[0]->IsOut());  // with both points left
    EXPECT_EQ(bots[0]->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(Counter(), "2/1");
    EXPECT_EQ(Results(app), 0);
    Put(bots[1], {-900, 0});
    app.StepSeconds(0.1);
    EXPECT_EQ(Counter(), "1/1");
    EXPECT_EQ(Results(app), 1);
    EXPECT_EQ(Result(app), "Win");
    // The player's figure still walks after the end until it is out; no second result.
    Put(PlayerFigure(), {0, -1500});
    app.StepSeconds(0.5);
    EXPECT_EQ(Results(app), 1);
}

TEST(LightningLevel, BotsWalkToAnUnwarnedBorderBlockAwayFromTheSawOrAnyWhenNoneIs) {
    SeriesApp app;
    std::vector<Block5*> all;
    Spawner* sp = OpenStorm(app, [&](Spawner& s) { all = s.BlockList; });
    ASSERT_NE(sp, nullptr);
    StillSaw();
    Figure* bot = Bots()[0];
    // Only the two border blocks straight above the bot count, and the saw sits that
    // way: no candidate lies more than 45° from it, so any unwarned border block will do.
    Put(bot, At(all[1]));
    bot->BlockBorderList = {all[13], all[17]};
    auto* saw = engine::FindObjectOfType<GromaxChallenge_Level_5_Saw>();
    saw->SelfRectTransform->SetAnchoredPosition(At(all[9]));
    auto* m = GromaxChallenge_Level_5_GameManager::Of(bot);
    m->OnSpawnLightning.Raise();
    app.StepSeconds(4);
    const engine::Vector2 p = bot->Position();
    EXPECT_TRUE((p - At(all[13])).Magnitude() < 1 || (p - At(all[17])).Magnitude() < 1);
    // Every border block warned: the bot stays.
    for (Block5* b : bot->BlockBorderList) b->Warning->SetActive(true);
    m->OnSpawnLightning.Raise();
    app.StepSeconds(1);
    EXPECT_EQ(bot->Position(), p);
}

TEST(LightningLevel, OneBlockToStrikeIsReportedAndEachRoundStrikesItAlone) {
    SeriesApp app;
    std::vector<Block5*> all;
    Spawner* sp = OpenStorm(app, [&](Spawner& s) {
        all = s.BlockList;
        s.BlockList = {all[0]};
    });
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(app.CountLog("two are needed"), 1);
    app.TapWorld({0, -4});
    EXPECT_EQ(engine::FindObjectsOfType<GromaxChallenge_Level_5_Lightning>().size(), 1u);
    app.StepSeconds(4.2);
    EXPECT_EQ(engine::FindObjectsOfType<GromaxChallenge_Level_5_Lightning>().size(), 1u);
}

TEST(LightningLevel, RandomFingersEndEveryRunWithOneResult) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::testing::TestOptions to;
        to.Seed = seed;
        SeriesApp app(to);
        ASSERT_NE(OpenStorm(app), nullptr);
        framework::testing::SimFingers fingers(seed, false, true, {0.02, 0.012, 0});
        const double start = engine::Time::NowPrecise();
        while (Results(app) == 0 && engine::Time::NowPrecise() < start + 100) {
            fingers.Step(app);
            app.Step();
        }
        ASSERT_EQ(Results(app), 1) << engine::Time::NowPrecise() - start;
        fingers.LiftAll(app);
        app.StepSeconds(2);
        EXPECT_EQ(Results(app), 1);
        EXPECT_TRUE(app.PopupShows());
    }
}

}  // namespace
