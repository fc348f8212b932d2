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
    };
    for (const Case& c : std::vector<Case>{{"TwoCellsRight", -1, {{8, 8}, {7, 8}}, true},
                                           {"OneCellBelow", -1, {{6, 7}}, true},
                                           {"CoolingDown", 100, {{8, 8}}, false},
                                           {"NoPlanYet", -1, {}, false},
                                           {"FarAway", -1, {{2, 8}}, false}}) {
        SCOPED_TRACE(c.Name);
        BotCountdown app(BotLevel::Normal);
        BombMan_Blue* bot = app.Blue();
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
        // Away from the threat: one on the right sends it left; one below sends it up
        // (off the grid), then to the side (d.y, d.x), also left.
        ASSERT_TRUE(app.StepUntil([&] { return !bot->IsRun; }, 2));
        EXPECT_EQ(bot->LocationInMatrix, Vector2Int(5, 8));
    }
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
