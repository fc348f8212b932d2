// WhirlwindBattle's warning zones, fireballs and items over the clock of a match: when
// they come, where, what a fireball does to a runner in its lane (also in the pause,
// and nothing once the runners are gone), and items with their countdown and pickups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input.h"
#include "engine/time.h"
#include "games/fight/whirlwind/test_util.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::Flat;
using testing::WhirlwindApp;

double Since(WhirlwindApp& app, const char* event) {
    return engine::Time::NowPrecise() - app.Hub().First(event)->GameTime;
}

// The first warning zone and fireball the pool made.
engine::GameObject* Zone(WhirlwindApp& app) {
    return app.Find("WhirlwindBattle_WarningZone (1)");
}
WhirlwindBattle_FireBall* Ball(WhirlwindApp& app) {
    return app.Find<WhirlwindBattle_FireBall>("WhirlwindBattle_FireBall (1)");
}

// Both runners and rings out of every lane (above the highest one) and still.
void OutOfTheLanes(WhirlwindApp& app) {
    app.RingsAway();
    app.Park(app.Red(), {-1.5f, 4.5f});
    app.Park(app.Blue(), {1.5f, 4.5f});
}

TEST(WhirlwindHazards, AWarningEveryEightSecondsOfPlayThenItsFireball) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    OutOfTheLanes(app);
    int announced = 0;
    app.Gm()->OnGetWarningZonePosition.Add(app.Red(), [&](Vector2) { ++announced; });
    ASSERT_TRUE(app.StepUntil([&] { return Zone(app) && Zone(app)->ActiveSelf(); }, 9));
    EXPECT_NEAR(Since(app, "OnNewGame"), 8, 1.5 / 60);
    EXPECT_EQ(app.CountSound("WhirlwindBattle_Warning"), 1);
    const float lane = Zone(app)->transform()->Position().y;
    EXPECT_EQ(Zone(app)->transform()->Position().x, 0);
    EXPECT_GE(lane, -4.5f);
    EXPECT_LE(lane, 3.0f) << "no lane above blue's start point";
    const bool rightArrow = Zone(app)
                                ->GetComponent<WhirlwindBattle_WarningZone>()
                                ->ArrowDirSpriteRenderer->GetSprite() == app.Warnings()->RightArrow;
    // Two seconds later the fireball comes in from the side the arrow points away from.
    ASSERT_TRUE(app.StepUntil([&] { return Ball(app) != nullptr; }, 2.1));
    EXPECT_NEAR(Since(app, "OnNewGame"), 10, 1.5 / 60);
    WhirlwindBattle_FireBall* ball = Ball(app);
    const float edge = 5 * engine::Screen::Aspect() + 2;
    EXPECT_EQ(ball->IsLeftDir, rightArrow);
    EXPECT_NEAR(ball->transform()->Position().x, rightArrow ? -edge : edge, 0.1f);
    EXPECT_EQ(ball->transform()->Position().y, lane);
    EXPECT_EQ(ball->LeftFire->ActiveSelf(), rightArrow);
    EXPECT_EQ(ball->RightFire->ActiveSelf(), !rightArrow);
    const float x0 = ball->transform()->Position().x;
    app.StepSeconds(1);
    EXPECT_NEAR(ball->transform()->Position().x - x0, (rightArrow ? 1 : -1) * ball->InitSpeed,
                0.1f);
    EXPECT_EQ(app.Warnings()->ListFireBall.size(), 1u);
    // Gone after four seconds of flight; no one was hit; nothing was told to anyone.
    app.StepSeconds(3.1);
    EXPECT_FALSE(ball->gameObject()->ActiveSelf());
    EXPECT_EQ(app.Gm()->HeathRed + app.Gm()->HeathBlue, 6);
    EXPECT_EQ(announced, 0) << "zones are announced only to the bot";
}

TEST(WhirlwindHazards, TheWarningClockStandsFromAHitToTheRespawn) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    OutOfTheLanes(app);
    app.StepSeconds(5);
    app.Gm()->SetScore(SideEnum::Red);  // 5 s counted; 4 s of turn change
    ASSERT_TRUE(app.StepUntil([&] { return Zone(app) != nullptr; }, 10));
    EXPECT_NEAR(Since(app, "OnNewGame"), 5 + 4 + 3, 2.5 / 60);
}

TEST(WhirlwindHazards, AFireballHitsInThePauseButCrossesAnEmptyField) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    OutOfTheLanes(app);
    WhirlwindBattle_GameManager* gm = app.Gm();
    // A hit half a second before the first fireball: it comes in during the pause.
    app.StepSeconds(9.5);
    gm->SetScore(SideEnum::Red);
    ASSERT_TRUE(app.StepUntil([&] { return Ball(app) != nullptr; }, 1));
    WhirlwindBattle_FireBall* ball = Ball(app);
    const float y = ball->transform()->Position().y;
    // Blue stands (all stand in the pause) in its lane just inside the view.
    app.Park(app.Blue(), {ball->IsLeftDir ? -2.4f : 2.4f, y});
    ASSERT_TRUE(app.StepUntil([&] { return gm->HeathBlue < 3; }, 0.5));
    EXPECT_TRUE(app.Blue()->gameObject()->ActiveSelf()) << "still in the pause";
    EXPECT_EQ(ball->Speed, 0);
    EXPECT_FALSE(ball->Collider->Enabled());
    EXPECT_TRUE(app.Warnings()->ListFireBall.empty());
    app.StepSeconds(1.05);
    EXPECT_FALSE(ball->gameObject()->ActiveSelf()) << "a second after its hit";

    // The next warning: the runners are hit just after it, so its fireball crosses
    // while they are away.
    ASSERT_TRUE(app.StepUntil([&] { return app.CountSound("WhirlwindBattle_Warning") == 2; }, 20));
    gm->SetScore(SideEnum::Red);
    const int red = gm->HeathRed, blue = gm->HeathBlue;
    ASSERT_TRUE(app.StepUntil([&] { return !app.Warnings()->ListFireBall.empty(); }, 2.1));
    EXPECT_FALSE(app.Red()->gameObject()->ActiveSelf());
    EXPECT_TRUE(app.Warnings()->ListFireBall.front()->Collider->Enabled());
    app.StepSeconds(2.5);
    EXPECT_EQ(gm->HeathRed, red);
    EXPECT_EQ(gm->HeathBlue, blue);
}

TEST(WhirlwindHazards, AnItemEveryTenSecondsWhereTheMarkerStood) {
    WhirlwindApp app;
    const Vector2 firstSpot = app.Items()->RandomPos;
    EXPECT_EQ(Flat(app.Items()->BgCoolDown->transform()->Position()), firstSpot);
    ASSERT_TRUE(app.StartPvp());
    OutOfTheLanes(app);
    const std::string count = "WhirlwindBattle/BgCoolDown/TextCoolDown";
    std::vector<std::string> shown;
    for (int s = 0; s < 11; ++s) {
        shown.push_back(app.ReadText(count));
        app.StepSeconds(1);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "10", "10"}));
    auto* item = app.Find<WhirlwindBattle_Item>("WhirlwindBattle_Item (1)");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Flat(item->transform()->Position()), firstSpot);
    EXPECT_NE(app.Items()->RandomPos, firstSpot) << "the next spot is drawn at once";
    EXPECT_EQ(Flat(app.Items()->BgCoolDown->transform()->Position()), app.Items()->RandomPos);
    EXPECT_EQ(app.Items()->ListItem.size(), 1u);
    // Red runs onto it and takes it.
    const int health = app.Gm()->HeathRed, axes = app.Gm()->NumberRedAxe;
    const WhirlwindBattle_ItemsEnum kind = item->ItemsEnum;
    app.Park(app.Red(), firstSpot);
    app.Step(3);
    EXPECT_FALSE(item->gameObject()->ActiveSelf());
    EXPECT_TRUE(app.Items()->ListItem.empty());
    if (kind == WhirlwindBattle_ItemsEnum::HeartItem) {
        EXPECT_EQ(app.Gm()->HeathRed, health + 1);
    } else {
        EXPECT_EQ(app.Gm()->NumberRedAxe, axes + 1);
    }
    // Turn ends do not hold the item clock: the next one still comes 10 s after the first.
    app.Gm()->SetScore(SideEnum::Blue);
    ASSERT_TRUE(app.StepUntil([&] { return !app.Items()->ListItem.empty(); }, 10));
    EXPECT_NEAR(Since(app, "OnNewGame"), 19, 1.5 / 60);
}

TEST(WhirlwindHazards, AgainstTheBotTheNextItemSpotIsToldForFourSeconds) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartBot(framework::BotLevel::Normal));
    std::vector<double> told;
    Vector2 spot;
    app.Gm()->OnGetItemsPosition.Add(app.Red(), [&](Vector2 p) {
        told.push_back(Since(app, "OnNewGame"));
        spot = p;
    });
    app.StepSeconds(9.5);
    ASSERT_EQ(told.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(told[i], 5 + i, 1.5 / 60) << i;
    auto* item = app.Find<WhirlwindBattle_Item>("WhirlwindBattle_Item (1)");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Flat(item->transform()->Position()), spot);
}

TEST(WhirlwindHazards, HeartsComeTwiceAsOftenAsAxes) {
    WhirlwindApp app;
    ASSERT_TRUE(app.StartPvp());
    OutOfTheLanes(app);
    // Nobody is there to take anything: ninety items, 6 in 9 of them hearts.
    for (engine::Component* c :
         {static_cast<engine::Component*>(app.Red()), static_cast<engine::Component*>(app.Blue())})
        c->gameObject()->SetActive(false);
    app.StepSeconds(9 + 10 * 89 + 0.5);
    int hearts = 0;
    ASSERT_EQ(app.Items()->ListItem.size(), 90u);
    for (WhirlwindBattle_Item* i : app.Items()->ListItem)
        hearts += i->ItemsEnum == WhirlwindBattle_ItemsEnum::HeartItem;
    EXPECT_GE(hearts, 48);
    EXPECT_LE(hearts, 72);
}

}  // namespace
}  // namespace games
