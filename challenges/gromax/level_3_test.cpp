// The floor battle (Gromax level 3) played through the series scene: the joystick's start
// and steering, the floors and their sliding and slowdown, bombs breaking the other floor's
// front blocks, members carried, falling and counted, and the result.
#include "challenges/gromax/level_3.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "challenges/gromax/scene.h"
#include "challenges/testing/series_app.h"
#include "engine/time.h"
#include "framework/testing/sim_fingers.h"

namespace {

using namespace challenges;
using challenges::testing::kPlayButton;
using challenges::testing::SeriesApp;
using Board = GromaxChallenge_Level_3_BoardController;
using Member = GromaxChallenge_Level_3_Player;
using Manager = GromaxChallenge_Level_3_GameManager;

// The series scene with level 3 as its first level; `configure` sees the copy before it
// starts. Steps until the countdown is over (the level waits for the first touch).
Board* OpenFloors(SeriesApp& app, const std::function<void(Board&)>& configure = {}) {
    RegisterGromaxChallengeScene();
    RegisterGromaxLevel(1, GromaxChallengeLevel3Template());
    app.OpenGame(kGromaxChallengeScene, framework::GameType::Challenge);
    if (!app.ClickButton(kPlayButton)) return nullptr;
    auto* b = engine::FindObjectOfType<Board>();
    if (!b) return nullptr;
    if (configure) configure(*b);
    return app.WaitForPlay(0) ? b : nullptr;
}

Member* PlayerOf(Board* b) {
    for (Member* m : b->PlayerList)
        if (m->IsPlayer) return m;
    return nullptr;
}

int Results(SeriesApp& app) {
    return app.Hub().Count("OnGameOver_SinglePlayer");
}
std::string Result(SeriesApp& app) {
    const auto* e = app.Hub().Last("OnGameOver_SinglePlayer");
    return e ? e->Args : "";
}

float Y(const GromaxChallenge_Level_3_Block* b) {
    return b->SelfRectTransform->AnchoredPosition().y;
}

// Bots stand still and nobody throws: the floors and members move only as a test says.
void Quiet(Board& b) {
    for (Member* m : b.PlayerList) m->Speed = 0;
}
// Members still throw, but the spawner has no bomb to throw.
void NoBombs() {
    if (auto* s = engine::FindObjectOfType<GromaxChallenge_Level_3_SpawnBomb>())
        s->Bomb = engine::Prefab{};
}

// World units across for `canvasUnits` of the joystick's canvas.
float WorldX(GromaxChallenge_Level_3_Joystick* j, float canvasUnits) {
    return canvasUnits * 10 * engine::Screen::Aspect() / j->CanvasWidth;
}

TEST(FloorBattle, TheFirstTouchStartsTheLevelAndTheJoystickSteersFromWhereTheFingerLands) {
    SeriesApp app;
    Board* b = OpenFloors(app, Quiet);
    ASSERT_NE(b, nullptr);
    auto* j = engine::FindObjectOfType<GromaxChallenge_Level_3_Joystick>();
    Manager* m = Manager::Of(b);
    int starts = 0;
    m->OnStartGame.Add(b, [&] { ++starts; });
    Member* player = PlayerOf(b);
    app.StepSeconds(2);  // the countdown is long over; the level waits
    EXPECT_FALSE(player->CanMove);
    EXPECT_FALSE(j->JoyStick->ActiveSelf());
    EXPECT_TRUE(j->IntroText->ActiveSelf());

    const engine::Vector2 at{0.2f, -2.5f};
    app.Touch(5).DownWorld(at);
    app.Step();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(player->CanMove);
    EXPECT_FALSE(j->IntroText->ActiveSelf());
    EXPECT_TRUE(j->JoyStick->ActiveSelf());
    // The base sits under the finger: its offset from the canvas centre is the landing point's.
    const engine::Vector2 landed = j->WorldToCanvas(at);
    EXPECT_NEAR(j->JoyStickRect->AnchoredPosition().x, landed.x - j->CanvasWidth / 2, 0.01f);
    EXPECT_NEAR(j->JoyStickRect->AnchoredPosition().y, landed.y - j->CanvasHeight / 2, 0.01f);
    // A finger resting where it landed steers nothing: the member stands.
    const engine::Vector2 stood = player->Position();
    app.StepSeconds(0.3);
    EXPECT_EQ(j->NormalizeJoyStickDragVector, engine::Vector2(0, 0));
    EXPECT_EQ(player->Position(), stood);

    const struct {
        float Drag;  // canvas units right
        float KnobX;
    } drags[] = {{40, 18}, {10, 10}};
    for (const auto& d : drags) {
        app.Touch(5).MoveToWorld({at.x + WorldX(j, d.Drag), at.y});
        app.Step();
        EXPECT_NEAR(j->NormalizeJoyStickDragVector.x, 1, 1e-4f) << d.Drag;
        EXPECT_NEAR(j->NormalizeJoyStickDragVector.y, 0, 1e-4f) << d.Drag;
        EXPECT_NEAR(j->JoyStickCenter->AnchoredPosition().x, d.KnobX, 0.05f) << d.Drag;
    }
    const float before = player->Position().x;
    app.StepSeconds(0.5);
    EXPECT_NEAR(player->Position().x - before, player->Speed * 0.5f, player->Speed * 0.05f);

    app.Touch(5).Up();
    app.Step();
    EXPECT_EQ(j->NormalizeJoyStickDragVector, engine::Vector2(0, 0));
    EXPECT_EQ(j->JoyStickCenter->AnchoredPosition(), engine::Vector2(0, 0));
    EXPECT_FALSE(j->JoyStick->ActiveSelf());
    // The next touch places the base anew and starts nothing again.
    app.Touch(5).DownWorld({-1, -3});
    app.Step();
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(j->JoyStickRect->AnchoredPosition().x,
                j->WorldToCanvas({-1, -3}).x - j->CanvasWidth / 2, 0.01f);
}

TEST(FloorBattle, FloorsAreACheckerboardAndABrokenColumnStaysFourBlocksGaplessAndAlternating) {
    SeriesApp app;
    Board* b = OpenFloors(app, Quiet);
    ASSERT_NE(b, nullptr);
    for (bool bottom : {true, false})
        for (int c = 0; c < 6; ++c) {
            const auto& col = b->ColumnOf(bottom, c);
            ASSERT_EQ(col.size(), 4u);
            for (int r = 0; r < 4; ++r) {
                EXPECT_EQ(col[r]->SelfRectTransform->AnchoredPosition().x, -450 + 180 * c);
                EXPECT_EQ(Y(col[r]), bottom ? 270 - 180 * r : 180 * r - 270);
                // Neighbours across and along differ.
                EXPECT_EQ(col[r]->SpriteIntdex, (c * 3 + r) % 2) << c << "," << r;
            }
        }
    Manager* m = Manager::Of(b);
    // Two breaks in quick succession, the first new block still sliding.
    m->OnDestroyBlock.Raise(true, 2);
    app.StepSeconds(0.2);
    m->OnDestroyBlock.Raise(true, 2);
    const auto& col = b->ColumnOf(true, 2);
    ASSERT_EQ(col.size(), 4u);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(col[r]->Row, r);
        if (r > 0) {
            EXPECT_NEAR(Y(col[r - 1]) - Y(col[r]), 180, 0.01f);
            EXPECT_NE(col[r]->SpriteIntdex, col[r - 1]->SpriteIntdex);
        }
    }
    // Not started: full speed; the column closes up to its rest lines.
    app.StepSeconds(2.5);
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(Y(col[r]), 270 - 180 * r, 180 / 60.0f + 0.01f);
    EXPECT_EQ(b->Velocity, 180);
}

TEST(FloorBattle, SlidingSlowsFromTheStartAndAfter35SecondsABrokenColumnRecedes) {
    SeriesApp app;
    Board* b = OpenFloors(app, Quiet);
    ASSERT_NE(b, nullptr);
    NoBombs();
    app.TapWorld({0, -3});
    EXPECT_EQ(b->Velocity, 175);
    app.StepSeconds(10);
    EXPECT_EQ(b->Velocity, 125);
    app.StepSeconds(25.5);
    EXPECT_EQ(b->Velocity, 0);
    Manager* m = Manager::Of(b);
    for (int k = 0; k < 2; ++k) m->OnDestroyBlock.Raise(false, 4);
    app.StepSeconds(1);
    const auto& col = b->ColumnOf(false, 4);
    EXPECT_EQ(Y(col.front()), -270 + 2 * 180);
    EXPECT_EQ(Y(col.back()), 270 + 2 * 180);
}

TEST(FloorBattle, ABombPassesItsOwnFloorAndBreaksOneFrontBlockOfTheOther) {
    SeriesApp app;
    Board* b = OpenFloors(app, Quiet);
    ASSERT_NE(b, nullptr);
    Manager* m = Manager::Of(b);
    std::vector<std::pair<bool, int>> broken;
    m->OnDestroyBlock.Add(b, [&](bool bottom, int c) { broken.push_back({bottom, c}); });
    const float H = b->H();
    // From the back of the bottom floor in column 1, and one on the line between the top
    // floor's columns 3 and 4 (it touches both front blocks at once).
    m->OnSpawnBomb.Raise(true, {-270, -H / 2 + 600 - 270});
    m->OnSpawnBomb.Raise(true, {180, -H / 2 + 600});
    auto* oldFront = b->ColumnOf(false, 1).front();
    auto* secondRow = b->ColumnOf(false, 1)[1];
    app.StepSeconds(2);
    // The one from the middle line arrives first.
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_FALSE(broken[0].first);
    EXPECT_TRUE(broken[0].second == 3 || broken[0].second == 4);
    EXPECT_EQ(broken[1], std::make_pair(false, 1));
    const auto& own = b->ColumnOf(true, 1);
    EXPECT_EQ(Y(own.front()), 270);  // passed through untouched
    EXPECT_NE(b->ColumnOf(false, 1).front(), oldFront);
    EXPECT_EQ(b->ColumnOf(false, 1).front(), secondRow);  // closed up to the front line
    EXPECT_NEAR(Y(secondRow), -270, 4);
}

TEST(FloorBattle, MembersFallOffTheOuterEdgesAndOffABrokenFrontBlockAndAreCarriedFartherBack) {
    SeriesApp app;
    Board* b = OpenFloors(app, Quiet);
    ASSERT_NE(b, nullptr);
    NoBombs();
    app.TapWorld({0, -3});
    app.Step();
    const float o = -b->H() / 2 + 600;
    Member* edge = b->PlayerList[0];
    Member* front = b->PlayerList[1];
    Member* back = b->PlayerList[3];
    edge->SelfRectTransform->SetAnchoredPosition({540, o});
    front->SelfRectTransform->SetAnchoredPosition({-270, o + 270});
    back->SelfRectTransform->SetAnchoredPosition({270, o - 270});
    app.Step();
    EXPECT_TRUE(edge->HasFallen());
    EXPECT_FALSE(front->HasFallen());
    EXPECT_EQ(edge->transform()->GetSiblingIndex(), 1);  // under the floors
    Manager* m = Manager::Of(b);
    m->OnDestroyBlock.Raise(true, 1);
    m->OnDestroyBlock.Raise(true, 4);
    app.Step();
    EXPECT_TRUE(front->HasFallen());
    app.StepSeconds(1.5);
    EXPECT_FALSE(back->HasFallen());
    EXPECT_NEAR(back->Position().y, o - 90, 4);  // one block toward the middle
    EXPECT_EQ(Results(app), 0);
}

TEST(FloorBattle, TheTeamThatLosesAllFiveFirstLosesWhateverThePlayerDid) {
    struct Case {
        const char* Name;
        bool BottomFirst;
        const char* Result;
    } cases[] = {{"bottom team out", true, "Lose"}, {"top team out", false, "Win"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SeriesApp app;
        Board* b = OpenFloors(app, Quiet);
        ASSERT_NE(b, nullptr);
        NoBombs();
        app.TapWorld({0, -3});
        Member* player = PlayerOf(b);
        // The player's member falls first: the level goes on.
        player->SelfRectTransform->SetAnchoredPosition({-600, player->Position().y});
        app.Step();
        EXPECT_TRUE(player->HasFallen());
        EXPECT_EQ(Results(app), 0);
        // Then four of each team go off the edge, then the chosen team's last and the
        // other's last in the same frame.
        std::vector<Member*> bottom, top;
        for (Member* m : b->PlayerList)
            if (m != player) (m->IsBottomSide ? bottom : top).push_back(m);
        auto drop = [](Member* m) {
            m->SelfRectTransform->SetAnchoredPosition({700, m->Position().y});
        };
        for (int i = 0; i < 3; ++i) drop(bottom[i]);
        for (int i = 0; i < 4; ++i) drop(top[i]);
        app.Step();
        EXPECT_EQ(Results(app), 0);
        drop(c.BottomFirst ? bottom[3] : top[4]);
        app.Step();
        drop(c.BottomFirst ? top[4] : bottom[3]);
        app.Step();
        EXPECT_EQ(Results(app), 1);
        EXPECT_EQ(Result(app), c.Result);
        // The end stops everyone: no member walks or throws.
        for (Member* m : b->PlayerList) EXPECT_FALSE(m->CanMove);
        app.StepSeconds(1);
        EXPECT_EQ(Results(app), 1);
    }
}

// The sim's fingers on the Gromax series (short touches that slide a little): every seed
// ends the level with one result well within the series' time limit (120 s with the
// countdown and the popup), and nothing more is raised after it.
TEST(FloorBattle, RandomFingersEndEveryRunWithOneResult) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        engine::testing::TestOptions to;
        to.Seed = seed;
        SeriesApp app(to);
        Board* b = OpenFloors(app);
        ASSERT_NE(b, nullptr);
        framework::testing::SimFingers fingers(seed, false, true, {0.02, 0.012, 0});
        const double start = engine::Time::NowPrecise();
        while (Results(app) == 0 && engine::Time::NowPrecise() < start + 100) {
            fingers.Step(app);
            app.Step();
        }
        ASSERT_EQ(Results(app), 1);
        EXPECT_LT(engine::Time::NowPrecise() - start, 100);
        fingers.LiftAll(app);
        app.StepSeconds(2);
        EXPECT_EQ(Results(app), 1);
        EXPECT_TRUE(app.PopupShows());
    }
}

TEST(FloorBattle, ShowsOnScreen) {
    SeriesApp app;
    Board* b = OpenFloors(app);
    ASSERT_NE(b, nullptr);
    app.SaveScreenshot("/tmp/l3_before.png");
    app.Touch(5).DownWorld({0, -2});
    app.Step();
    app.Touch(5).MoveToWorld({0.6f, -1.6f});
    app.StepSeconds(1.5);
    app.SaveScreenshot("/tmp/l3_play.png");
}

}  // namespace
