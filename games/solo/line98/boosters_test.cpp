// Undo and Bomb as a player meets them: a video per use, the board taken back a move (the
// score kept), one colour broken by the bomb, and the video mark that follows the ads.
#include "games/solo/line98/boosters.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "games/solo/line98/testing/line98_app.h"
#include "services/testing/fake_ad_mediation.h"

namespace games {
namespace {

using S = Line98_StateEnum;
using C = Line98_ColorEnum;
using services::testing::FakeAdMediation;
using testing::Line98App;

using Rows = testing::Line98Rows;

// Every cell, to compare boards.
line98::Cells Cells(const Line98App& app) {
    return app.Board()->ReadCells();
}

// Clicks a booster and steps until its video has answered.
void Use(Line98App& app, const char* button) {
    ASSERT_TRUE(app.ClickButton(button));
    app.Step();
    app.Step();
}

// Each Undo goes back one move, small balls and all; the points stay; with no move left to
// take back the button asks for no video.
TEST(Line98Boosters, UndoTakesBackOneMoveAtATimeButNotThePoints) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    app.Draw({".........", ".........", ".........", ".........", "RRRR.....", "....R....",
              ".........", "y.......b", "....g...B"});
    const line98::Cells first = Cells(app);
    ASSERT_TRUE(app.Move(5, 4, 4, 4));  // a line: 5 points
    ASSERT_TRUE(app.WaitForBreaks());
    const line98::Cells second = Cells(app);
    ASSERT_TRUE(app.Move(8, 8, 6, 8));  // nothing breaks: the board grows and sows
    ASSERT_NE(Cells(app), second);
    EXPECT_EQ(app.Gm()->StateHistoryCount, 2);

    Use(app, Line98App::kUndo);
    EXPECT_EQ(Cells(app), second);
    EXPECT_EQ(app.State(8, 4), (Line98_BallState{C::Green, S::Small})) << "small again";
    EXPECT_EQ(app.Gm()->StateHistoryCount, 1);
    Use(app, Line98App::kUndo);
    EXPECT_EQ(Cells(app), first);
    EXPECT_EQ(app.Gm()->StateHistoryCount, 0);
    EXPECT_EQ(app.Gm()->Score, 5);
    EXPECT_EQ(app.Score(), "<color=#F0684B>5</color>");
    ASSERT_EQ(app.Ads().Shows.size(), 2u);
    EXPECT_EQ(app.Ads().Shows[0], "Line98_Undo");

    Use(app, Line98App::kUndo);
    EXPECT_EQ(app.Ads().Shows.size(), 2u) << "nothing to take back";
    EXPECT_EQ(Cells(app), first);
}

// An Undo that comes while the move's line still breaks takes the whole move back: the
// balls of the line stay on the board and the ball stands where it came from.
TEST(Line98Boosters, UndoDuringABreakKeepsTheBoardItRestores) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    app.Draw({".........", ".........", ".........", ".........", "RRRR.....", "....R....",
              ".........", ".........", "........."});
    const line98::Cells before = Cells(app);
    ASSERT_TRUE(app.Move(5, 4, 4, 4));
    ASSERT_TRUE(app.Board()->IsBreaking());
    Use(app, Line98App::kUndo);
    EXPECT_FALSE(app.Board()->IsBreaking());
    app.StepSeconds(1);
    EXPECT_EQ(Cells(app), before);
    // Its picture too: a big red ball, not the last frame of the break.
    EXPECT_EQ(app.At(4, 0)->SelfImage->GetSprite(), app.At(4, 0)->BigSpriteDict.at(C::Red));
}

// An Undo that comes while the ball is still on its way stops it: the ball is back in its
// cell and the board as it was.
TEST(Line98Boosters, UndoDuringATravelStopsIt) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    app.Draw({"R........", ".........", ".........", ".........", ".........", ".........",
              ".........", ".........", "........."});
    const line98::Cells before = Cells(app);
    app.Tap(0, 0);
    app.Tap(8, 8);
    ASSERT_TRUE(app.Board()->IsTravelling());
    app.StepSeconds(0.5);
    Use(app, Line98App::kUndo);
    EXPECT_FALSE(app.Board()->IsTravelling());
    EXPECT_TRUE(app.Board()->IsCanTouch);
    app.StepSeconds(2);
    EXPECT_EQ(Cells(app), before);
    EXPECT_EQ(app.At(0, 0)->SelfRectTransform->AnchoredPosition(), (engine::Vector2{-468, 468}));
    app.Tap(0, 0);
    EXPECT_EQ(app.Board()->CurrentBall, app.At(0, 0)) << "the board plays on";
}

// The bomb is armed by a video and stays armed over taps on free cells; the next tap on a
// big ball breaks every ball of its colour, big and small, scores nothing and sows nothing;
// it can be taken back.
TEST(Line98Boosters, TheBombBreaksOneColourBigAndSmallAndCanBeUndone) {
    Line98App app;
    ASSERT_TRUE(app.Play());
    app.Draw({"R...r....", ".........", "..B......", ".........", "....R....", ".........",
              "......g..", ".........", "R.......Y"});
    const line98::Cells before = Cells(app);
    app.Tap(2, 2);
    ASSERT_EQ(app.Board()->CurrentBall, app.At(2, 2));
    Use(app, Line98App::kBomb);
    EXPECT_EQ(app.Ads().Shows.back(), "Line98_Bomb");
    EXPECT_TRUE(app.Board()->IsUseBomb);
    EXPECT_EQ(app.Board()->CurrentBall, nullptr) << "the selection is cleared";
    app.Tap(5, 5);
    app.Tap(0, 4);  // a small red ball: no big ball, no bomb
    EXPECT_TRUE(app.Board()->IsUseBomb);
    EXPECT_EQ(app.Gm()->StateHistoryCount, 0);

    app.Tap(4, 4);
    EXPECT_FALSE(app.Board()->IsUseBomb);
    EXPECT_EQ(app.Gm()->StateHistoryCount, 1);
    EXPECT_EQ(app.CountSound("Line98_Score"), 1);
    ASSERT_TRUE(app.WaitForBreaks());
    for (auto [r, c] : {std::pair{0, 0}, {0, 4}, {4, 4}, {8, 0}})
        EXPECT_EQ(app.State(r, c), Line98_BallState{}) << r << "," << c;
    EXPECT_EQ(app.State(2, 2), (Line98_BallState{C::Blue, S::Big}));
    EXPECT_EQ(app.State(6, 6), (Line98_BallState{C::Green, S::Small})) << "nothing grew";
    EXPECT_EQ(app.Big() + app.Small(), 3) << "nothing was sown";
    EXPECT_EQ(app.Gm()->Score, 0);

    Use(app, Line98App::kUndo);
    EXPECT_EQ(Cells(app), before);
}

// The video mark follows the ads: with none ready a click asks for nothing; when one comes
// the mark lights up and the next click shows it; a video that fails or is closed early
// gives nothing.
TEST(Line98Boosters, AVideoPerUseOnlyWhenOneIsReadyAndOnlyAPaidOneCounts) {
    Line98App app;
    app.Ads().Available = false;
    // The buttons read the ads as they start: a new run of the scene.
    RegisterLine98Scene();
    app.OpenGame(kLine98Scene, framework::GameType::SinglePlayer);
    ASSERT_TRUE(app.Play());
    auto* bomb = app.Find<Line98_BombButton>(Line98App::kBomb);
    ASSERT_NE(bomb, nullptr);
    EXPECT_FALSE(bomb->IsRewardAdsReady);
    EXPECT_EQ(bomb->AdsIconImage->GetSprite(), bomb->AdsNotAvailSprite);
    Use(app, Line98App::kBomb);
    EXPECT_TRUE(app.Ads().Shows.empty());
    EXPECT_FALSE(app.Board()->IsUseBomb);

    app.Ads().Available = true;
    app.Ads().RaiseAvailable();
    app.Step();
    EXPECT_TRUE(bomb->IsRewardAdsReady);
    EXPECT_EQ(bomb->AdsIconImage->GetSprite(), bomb->AdsAvailSprite);

    for (auto outcome :
         {FakeAdMediation::Outcome::ShowFailed, FakeAdMediation::Outcome::CloseWithoutReward}) {
        app.Ads().ShowOutcome = outcome;
        Use(app, Line98App::kBomb);
        app.StepSeconds(2);  // past the wait for a late reward after a close
        EXPECT_FALSE(app.Board()->IsUseBomb);
    }
    app.Ads().ShowOutcome = FakeAdMediation::Outcome::RewardThenClose;
    Use(app, Line98App::kBomb);
    EXPECT_TRUE(app.Board()->IsUseBomb);
    EXPECT_EQ(app.Ads().Shows.size(), 3u);
}

}  // namespace
}  // namespace games
