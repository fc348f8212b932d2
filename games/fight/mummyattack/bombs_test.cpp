// MummyAttack's bombs and their two timers: when and where bombs come, the marker and the
// labels, the reach that loses a soldier, mummies blown up with a bomb, new waves, the
// end, and a bomb taken from the pool again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "games/fight/mummyattack/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::MummyAttackApp;

// Soldiers where no bomb can reach them, so bombs come and stay.
void SoldiersAway(MummyAttackApp& app) {
    app.Red()->transform()->SetPosition({0, -40, 0});
    app.Blue()->transform()->SetPosition({0, 40, 0});
}

std::vector<MummyAttack_Bomb*> LiveBombs() {
    std::vector<MummyAttack_Bomb*> out;
    for (auto* b : engine::FindObjectsOfType<MummyAttack_Bomb>())
        if (b->gameObject()->ActiveSelf()) out.push_back(b);
    return out;
}

// The marker counts 10, 9, ... 2; 9 s after the start its bomb lies where it stood, the
// mesh is rebuilt, and the marker moves on with "10" at once. The second timer's labels
// count 15 ... 1; its bomb comes 14 s after the start, unmarked and unlisted.
TEST(MummyAttackBombs, BothTimersCountDownAndPlace) {
    MummyAttackApp app(5);
    app.Spawner()->SpawnTimeInit = 1000;
    ASSERT_TRUE(app.StartPvp());
    SoldiersAway(app);
    MummyAttack_SpawnBombs* marker = app.MarkerBombs();
    const double start = app.Hub().Last("OnNewGame")->GameTime;
    std::vector<std::string> shown, labels;
    const Vector2 spot(marker->BgCoolDown->transform()->Position());
    int bakes = 0;
    app.Gm()->OnBake.Add(app.Gm(), [&] { ++bakes; });
    auto read = [&] {
        const std::string m = marker->TextCoolDown->GetText();
        if (shown.empty() || shown.back() != m) shown.push_back(m);
        const std::string l = app.ReadText("MummyAttackLabels/TextCoolDownRed");
        EXPECT_EQ(app.ReadText("MummyAttackLabels/TextCoolDownBlue"), l);
        if (labels.empty() || labels.back() != l) labels.push_back(l);
    };
    ASSERT_TRUE(app.StepUntil(
        [&] {
            read();
            return !marker->ListBomb.empty();
        },
        10));
    EXPECT_NEAR(engine::Time::NowPrecise() - start, 9, 1.5 / 60);
    EXPECT_EQ(bakes, 1);
    EXPECT_EQ(app.At(marker->ListBomb[0]), spot);
    EXPECT_EQ(marker->TextCoolDown->GetText(), "10");
    EXPECT_NE(Vector2(marker->BgCoolDown->transform()->Position()), spot);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "10"}));
    ASSERT_TRUE(app.StepUntil(
        [&] {
            read();
            return LiveBombs().size() == 2;
        },
        6));
    EXPECT_NEAR(engine::Time::NowPrecise() - start, 14, 1.5 / 60);
    EXPECT_EQ(marker->ListBomb.size(), 1u) << "the second timer's bomb is not listed";
    EXPECT_EQ(bakes, 1);
    std::vector<std::string> counted;
    for (int n = 15; n >= 1; --n) counted.push_back(std::to_string(n));
    EXPECT_EQ(labels, counted) << "\"1\" stays until the next pass";
    app.StepSeconds(1);
    read();
    EXPECT_EQ(labels.back(), "15");
    // Both ends of the screen, anything between: no bomb leaves the visible arena.
    const float half = 5 * engine::Screen::Aspect();
    for (auto* b : LiveBombs()) {
        EXPECT_LE(std::fabs(app.At(b).x), half + 1e-4f);
        EXPECT_LE(std::fabs(app.At(b).y), 4.5f + 1e-4f);
    }
}

// A soldier at 1 world unit from a bomb loses; at 1.01 nothing happens. Within 1 of
// both, blue loses.
TEST(MummyAttackBombs, ASoldierWithinOneUnitLoses) {
    struct Case {
        const char* Name;
        float RedOff, BlueOff;  // distance from the bomb; < 0: far away
        const char* Winner;     // "" none
    };
    const Case cases[] = {{"red at 1", 1.0f, -1, "Blue"},
                          {"red at 1.01", 1.01f, -1, ""},
                          {"blue at 0.5", -1, 0.5f, "Red"},
                          {"both near", 0.9f, 0.9f, "Red"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MummyAttackApp app;
        app.QuietArena();
        ASSERT_TRUE(app.StartPvp());
        const Vector2 at{0.5f, 0.25f};
        app.Put(app.Red(), c.RedOff < 0 ? Vector2(0, -3.5f) : at + Vector2(c.RedOff, 0));
        app.Put(app.Blue(), c.BlueOff < 0 ? Vector2(0, 3.5f) : at + Vector2(-c.BlueOff, 0));
        app.Step();
        app.BombAt(at, true);
        app.Step(2);
        if (*c.Winner) {
            ASSERT_EQ(app.GameOvers(), 1);
            EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, c.Winner);
            EXPECT_TRUE(app.MarkerBombs()->ListBomb.empty()) << "it went off";
        } else {
            app.StepSeconds(1);
            EXPECT_EQ(app.GameOvers(), 0);
            EXPECT_EQ(app.MarkerBombs()->ListBomb.size(), 1u);
        }
    }
}

// A mummy that comes within the bomb's range dies with it and scores nothing; the bomb
// goes off over 0.3 s, and a soldier within 1 unit meanwhile still loses.
TEST(MummyAttackBombs, AMummyBlowsUpWithABomb) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    const Vector2 at{1.3f, -0.4f};
    MummyAttack_Bomb* bomb = app.BombAt(at, true);
    app.Step();
    MummyAttack_Mummy* m = app.StillMummyAt(at + Vector2(0.3f, 0));
    app.Step();
    EXPECT_TRUE(m->IsDead);
    EXPECT_TRUE(app.Spawner()->ListMummy.empty());
    EXPECT_TRUE(app.MarkerBombs()->ListBomb.empty());
    EXPECT_EQ(app.Hub().Count("OnSetScore"), 0);
    EXPECT_FALSE(bomb->BombAreaSpriteRenderer->Enabled());
    EXPECT_EQ(app.CountSound("MummyAttack_Explode"), 1);
    app.StepSeconds(0.15);
    app.Put(app.Red(), at + Vector2(0, -0.8f));
    app.Step(2);
    EXPECT_EQ(app.GameOvers(), 1);
    EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Blue");
    ASSERT_TRUE(app.StepUntil([&] { return !bomb->gameObject()->ActiveSelf(); }, 1));
}

// At a new wave the marker timer's bombs go; the second timer's stay. After the end both
// countdowns stop where they are.
TEST(MummyAttackBombs, NewWavesClearMarkedBombsAndTheEndStopsTheTimers) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_Bomb* marked = app.BombAt({1.5f, 0}, true);
    MummyAttack_Bomb* hidden = app.BombAt({-1.5f, 0}, false);
    app.Step();
    app.Gm()->OnNewTurn.Raise();
    EXPECT_FALSE(marked->gameObject()->ActiveSelf());
    EXPECT_TRUE(app.MarkerBombs()->ListBomb.empty());
    EXPECT_TRUE(hidden->gameObject()->ActiveSelf());
    // The end: the texts stand still.
    app.MarkerBombs()->TimeCoolDownSpawnBomb = 6;
    app.HiddenBombs()->TimeCoolDownSpawnBomb = 12;
    app.StepSeconds(1.5);
    app.Gm()->EndGame(SideEnum::Red);
    const std::string m = app.MarkerBombs()->TextCoolDown->GetText();
    const std::string l = app.ReadText("MummyAttackLabels/TextCoolDownRed");
    app.StepSeconds(2);  // home comes 2.5 s after the end
    EXPECT_EQ(app.MarkerBombs()->TextCoolDown->GetText(), m);
    EXPECT_EQ(app.ReadText("MummyAttackLabels/TextCoolDownRed"), l);
    EXPECT_TRUE(hidden->gameObject()->ActiveSelf()) << "it still lies there";
}

// A bomb taken from the pool again shows its bomb picture and its area, as a new one.
TEST(MummyAttackBombs, AReusedBombLooksNew) {
    MummyAttackApp app;
    app.QuietArena();
    ASSERT_TRUE(app.StartPvp());
    MummyAttack_Bomb* first = app.BombAt({1.3f, -0.4f}, true);
    const engine::SpritePtr look = first->BombSpriteRenderer->GetSprite();
    app.Step();
    app.StillMummyAt({1.3f, -0.4f});
    ASSERT_TRUE(app.StepUntil([&] { return !first->gameObject()->ActiveSelf(); }, 1));
    EXPECT_EQ(first->BombSpriteRenderer->GetSprite(), first->ListSprite.back());
    MummyAttack_Bomb* again = app.BombAt({-1, 1}, true);
    ASSERT_EQ(again, first) << "from the pool";
    EXPECT_EQ(again->BombSpriteRenderer->GetSprite(), look);
    EXPECT_TRUE(again->BombAreaSpriteRenderer->Enabled());
    EXPECT_FALSE(again->IsExplode);
}

}  // namespace
}  // namespace games
