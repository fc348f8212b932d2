// BombMan's bot: its levels, the threat scan and escape, the bombs after a step, the
// safety test, and a bot that has nowhere to go.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "games/fight/bombman/test_util.h"

namespace games {
namespace {

using engine::Vector2Int;
using framework::BotLevel;
using framework::SideEnum;
using testing::BombManApp;

// A bot match with no real monsters; play has not started yet (the countdown runs).
struct BotCountdown : BombManApp {
    explicit BotCountdown(BotLevel level) {
        Spawner()->DelayTime = 1000;
        EXPECT_TRUE(ClickButton("GameShell/MainMenu/PVEButton"));
        EXPECT_TRUE(ClickButton("GameShell/HardModeSelection/SelfPopup/" +
                                framework::ToString(level) + "Button"));
        EXPECT_TRUE(ClickButton("GameShell/HardModeSelection/SelfPopup/PlayButton"));
    }
    // A monster that will step next into `next` on its way to blue.
    BombMan_Monster* Threat(Vector2Int at, std::vector<Vector2Int> path) {
        BombMan_Monster* m = Spawner()->GetEnemy();
        m->LocationInMatrix = at;
        m->PathToBlue.clear();
        for (Vector2Int c : path) m->PathToBlue.push_back(Gm()->TileAt(c));
        Gm()->MonsterList.push_back(m);
        return m;
    }
    std::vector<Vector2Int> BlueBombs() {
        std::vector<Vector2Int> out;
        for (BombMan_Bom* b : Gm()->BomList)
            if (b->gameObject()->name().find("BlueBom") != std::string::npos)
                out.push_back(b->LocationInMatrix);
        return out;
    }
};

TEST(BombManBot, LevelsChangeOnlyTheMonsterCooldownAndBombingRed) {
    struct Case {
        BotLevel Level;
        float Cooldown1;
        bool BombsRed;
    };
    for (Case c : {Case{BotLevel::Easy, 6, false}, Case{BotLevel::Normal, 4, false},
                   Case{BotLevel::Hard, 4, true}}) {
        SCOPED_TRACE(framework::ToString(c.Level));
        BotCountdown app(c.Level);
        BombMan_Blue* bot = app.Blue();
        EXPECT_FLOAT_EQ(bot->AttackCoolDown1, c.Cooldown1);
        EXPECT_FLOAT_EQ(bot->AttackCoolDown2, 3);
        // Blue's controls are hidden and hear nothing.
        EXPECT_FALSE(app.Find("BlueJoystick")->ActiveSelf());
        EXPECT_FALSE(app.Find("BlueBombButton")->ActiveSelf());
        EXPECT_FALSE(app.Find<BombMan_Blue_Move_Joystick>("BlueJoystick")->IsBound());
        EXPECT_FALSE(app.Find<BombMan_Blue_Attack_Button>("BlueBombButton")->IsBound());
        EXPECT_TRUE(app.Find("RedJoystick")->ActiveSelf());
        // After a step next to red (no destructible cell around): a bomb on Hard only.
        app.Place(app.Blue(), {1, 0});
        bot->Timer1 = bot->Timer2 = -1;
        bot->Check();
        EXPECT_EQ(app.BlueBombs().size(), c.BombsRed ? 1u : 0u);
        if (c.BombsRed) {
            EXPECT_FLOAT_EQ(bot->Timer1, c.Cooldown1);
        }
        // Next to a destructible cell: a bomb on every level, gated by Timer2.
        app.Gm()->BomList.clear();
        app.Place(app.Blue(), {2, 7});
        bot->Timer1 = 100;
        bot->Timer2 = -1;
        bot->Check();
        EXPECT_EQ(app.BlueBombs(), (std::vector<Vector2Int>{{2, 7}}));
        EXPECT_FLOAT_EQ(bot->Timer2, 3);
    }
}

TEST(BombManBot, AMonsterAboutToComeNearMakesItBombAndRun) {
    struct Case {
        const char* Name;
        float Timer1;
        std::vector<Vector2Int> Path;  // the monster's plan toward blue
        bool Bombs;
        std::vector<Vector2Int> Shut;  // cells walled off for the case
        Vector2Int RunsTo;
    };
    // The bot stands in (6, 8), on the top row.
    for (const Case& c :
         std::vector<Case>{// From a threat on the right it runs back, to the left.
                           {"TwoCellsRight", -1, {{8, 8}, {7, 8}}, true, {}, {5, 8}},
                           // From below: back is off the grid, the side (d.y, d.x) is left.
                           {"OneCellBelow", -1, {{6, 7}}, true, {}, {5, 8}},
                           // From the right with the back shut and the side off the grid: the third
                           // try, the other side (down).
                           {"BackShut", -1, {{8, 8}}, true, {{5, 8}}, {6, 7}},
                           {"CoolingDown", 100, {{8, 8}}, false, {}, {}},
                           {"NoPlanYet", -1, {}, false, {}, {}},
                           {"FarAway", -1, {{2, 8}}, false, {}, {}}}) {
        SCOPED_TRACE(c.Name);
        BotCountdown app(BotLevel::Normal);
        BombMan_Blue* bot = app.Blue();
        for (Vector2Int s : c.Shut) app.Gm()->IsObstacle[s.x][s.y] = true;
        app.Place(bot, {6, 8});
        app.Threat({8, 6}, c.Path);
        bot->Timer1 = c.Timer1;
        ASSERT_TRUE(app.WaitForPlay());
        app.Step();
        if (!c.Bombs) {
            EXPECT_TRUE(app.BlueBombs().empty());
            EXPECT_FALSE(bot->IsRun);
            continue;
        }
        EXPECT_EQ(app.BlueBombs(), (std::vector<Vector2Int>{{6, 8}}));
        EXPECT_NEAR(bot->Timer1, bot->AttackCoolDown1, 1.5 / 60);
        EXPECT_TRUE(bot->IsRun);
        ASSERT_TRUE(app.StepUntil([&] { return !bot->IsRun; }, 2));
        EXPECT_EQ(bot->LocationInMatrix, c.RunsTo);
    }
}

// Whole bot matches with red walled into its corner, so that every monster goes for the
// bot: its bombs against monsters keep its level's pace, and it never walks into a cell
// where a pair is about to appear (before the first pair too: the scene starts it
// warned).
TEST(BombManBot, InAMatchItDefendsAtItsLevelsPaceAndKeepsOffTheSpawnCells) {
    struct Case {
        BotLevel Level;
        float Cooldown1;
    };
    for (Case c : {Case{BotLevel::Easy, 6}, Case{BotLevel::Normal, 4}, Case{BotLevel::Hard, 4}}) {
        SCOPED_TRACE(framework::ToString(c.Level));
        int paces = 0;
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(seed);
            BombManApp app(seed);
            ASSERT_TRUE(app.StartBot(c.Level));
            BombMan_GameManager* gm = app.Gm();
            for (Vector2Int w : {Vector2Int(1, 0), Vector2Int(0, 1)})
                gm->IsObstacle[w.x][w.y] = gm->IsIndestructible[w.x][w.y] = true;
            BombMan_Blue* bot = app.Blue();
            EXPECT_FALSE(bot->Safe);
            float timer = bot->Timer1;
            double lastBomb = -100;
            Vector2Int cell = bot->LocationInMatrix;
            const double start = engine::Time::NowPrecise();
            while (app.GameOvers() == 0 && engine::Time::NowPrecise() - start < 40) {
                app.Step();
                const double now = engine::Time::NowPrecise();
                if (bot->Timer1 > timer) {  // a bomb against a monster
                    if (lastBomb > 0) {
                        EXPECT_GE(now - lastBomb, c.Cooldown1 - 1.0 / 60) << "at " << now - start;
                        ++paces;
                    }
                    lastBomb = now;
                }
                timer = bot->Timer1;
                if (bot->LocationInMatrix != cell) {
                    cell = bot->LocationInMatrix;
                    const bool spawnCell = cell.y == 4 && cell.x % 4 == 0;
                    EXPECT_FALSE(spawnCell && !bot->Safe)
                        << cell.ToString() << " at " << now - start;
                }
            }
        }
        EXPECT_GE(paces, 2);
    }
}

TEST(BombManBot, OnHardAStepThatEndsNextToRedDropsABomb) {
    for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
        SCOPED_TRACE(framework::ToString(level));
        BotCountdown app(level);
        // From (4, 1) the only way is down to (4, 0), next to red in (5, 0); no
        // destructible cell is next to (4, 0).
        app.Place(app.Red(), {5, 0});
        app.Place(app.Blue(), {4, 1});
        ASSERT_TRUE(app.WaitForPlay());
        BombMan_Blue* bot = app.Blue();
        ASSERT_LT(bot->Timer1, 0);
        ASSERT_TRUE(app.StepUntil([&] { return bot->LocationInMatrix == Vector2Int(4, 0); }, 2));
        // The step ends at the cell's centre; the check follows at once.
        app.StepUntil([&] { return !app.BlueBombs().empty(); }, 0.5);
        const bool hard = level == BotLevel::Hard;
        const std::vector<Vector2Int> expected =
            hard ? std::vector<Vector2Int>{{4, 0}} : std::vector<Vector2Int>{};
        EXPECT_EQ(app.BlueBombs(), expected);
        EXPECT_EQ(bot->Timer1 > 0, hard);
    }
}

TEST(BombManBot, ItsTimersRunInATwoPlayerMatchToo) {
    BombManApp app;
    app.Spawner()->DelayTime = 1000;
    ASSERT_TRUE(app.StartPvp());
    BombMan_Blue* blue = app.Blue();
    const float t1 = blue->Timer1, t2 = blue->Timer2;
    app.StepSeconds(1);
    EXPECT_NEAR(blue->Timer1, t1 - 1, 0.02);
    EXPECT_NEAR(blue->Timer2, t2 - 1, 0.02);
}

TEST(BombManBot, WithNowhereToRunItSaysSoOnceAndScansOn) {
    BotCountdown app(BotLevel::Normal);
    BombMan_Blue* bot = app.Blue();
    // Left and down shut, up off the grid.
    app.Gm()->IsObstacle[5][8] = app.Gm()->IsObstacle[6][7] = true;
    app.Place(bot, {6, 8});
    app.Threat({8, 6}, {{8, 8}});
    ASSERT_TRUE(app.WaitForPlay());
    ASSERT_TRUE(app.StepUntil([&] { return app.HasLog("KEt(1, 0)"); }, 1));
    EXPECT_FALSE(bot->IsRun);
    // Scanning again, it wanders off through the one open neighbour; its bomb's
    // cooldown keeps it from bombing and running again.
    app.StepSeconds(0.5);
    EXPECT_EQ(app.CountLog("KEt"), 1);
    EXPECT_GT(bot->LocationInMatrix.x, 6);
    EXPECT_EQ(app.BlueBombs(), (std::vector<Vector2Int>{{6, 8}}));
}

TEST(BombManBot, SafeCellsAvoidSpawnsDuringTheWarningAndShortFuses) {
    BotCountdown app(BotLevel::Normal);
    ASSERT_TRUE(app.WaitForPlay());
    BombMan_Blue* bot = app.Blue();
    BombMan_GameManager* gm = app.Gm();
    for (bool safe : {true, false})
        for (Vector2Int c : {Vector2Int(0, 4), Vector2Int(4, 4), Vector2Int(8, 4), Vector2Int(0, 3),
                             Vector2Int(2, 4)}) {
            bot->Safe = safe;
            const bool spawnCell = c.y == 4 && c.x % 4 == 0;
            EXPECT_EQ(bot->IsSafeTile(c), safe || !spawnCell) << c.ToString() << " safe " << safe;
        }
    bot->Safe = true;
    // A neighbour's bomb with less than 1.2 seconds left makes a cell unsafe.
    app.Place(app.Red(), {2, 0});
    app.Red()->Attack(SideEnum::Red);
    app.Place(app.Red(), {0, 0});
    BombMan_Bom* bom = gm->BomList.at(0);
    struct Case {
        float Left;
        bool Safe;
    };
    for (Case c : {Case{2.0f, true}, Case{1.2f, true}, Case{1.19f, false}, Case{1.0f, false}}) {
        bom->SetTimeLeft(c.Left);
        EXPECT_EQ(bot->IsSafeTile({3, 0}), c.Safe) << c.Left;
        EXPECT_EQ(bot->IsSafeTile({4, 0}), true) << c.Left;  // two cells away
        EXPECT_FALSE(bot->IsEmptyTile({2, 0}));
    }
    // A monster in the cell or next to it.
    BombMan_Monster* m = app.Threat({6, 0}, {});
    EXPECT_FALSE(bot->IsSafeTile({6, 0}));
    EXPECT_FALSE(bot->IsSafeTile({5, 0}));
    EXPECT_TRUE(bot->IsSafeTile({6, 2}));
    m->IsDead = true;
    EXPECT_TRUE(bot->IsSafeTile({6, 0}));
}

}  // namespace
}  // namespace games
