// Carrom matches through the menu, as players play them: the first turn drawn, pockets
// scoring for the side on turn, shooting again or passing, the one settle per shot, the
// end at the target or on an emptied board, the turn display and the board fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/scene.h"
#include "games/ball/carrom/test_util.h"
#include "games/ball/carrom/tutorial.h"

namespace games {
namespace {

using engine::Vector2;
using framework::SideEnum;
using testing::CarromApp;

// The pockets' centres and a spot that is in no one's way.
const Vector2 kTopRight{1.56f, 1.56f}, kTopLeft{-1.56f, 1.56f}, kBottomRight{1.56f, -1.56f};
const Vector2 kAside{1.3f, 0.2f};

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

TEST(CarromMatch, TheFirstTurnIsDrawnAndOnlyThatSidesStrikerShows) {
    int red = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        CarromApp app(seed);
        ASSERT_TRUE(app.StartTwoPlayers());
        const SideEnum first = app.Players()->Side;
        ASSERT_NE(first, SideEnum::None);
        if (first == SideEnum::Red) ++red;
        EXPECT_EQ(app.Red()->gameObject()->ActiveSelf(), first == SideEnum::Red);
        EXPECT_EQ(app.Blue()->gameObject()->ActiveSelf(), first == SideEnum::Blue);
        EXPECT_EQ(app.Hub().Count("OnSetScore"), 0) << "no score before the first pocket";
    }
    EXPECT_GT(red, 10);
    EXPECT_LT(red, 30);
}

// A shot that pockets a piece scores it and shoots again; the piece leaves the list at
// once, so the next turn's positions leave it out.
TEST(CarromMatch, APocketedPieceScoresAndTheSideShootsAgain) {
    CarromApp app;
    const Vector2 piece{1.0f, 1.4f};
    ASSERT_TRUE(app.PlayTurnWith({piece, {-1.0f, 0.6f}}, SideEnum::Red));
    Carrom_Red* red = app.Red();
    EXPECT_NEAR(app.At(red).x, -1.12f, 1e-4f);
    Carrom_ExtraBall* target = app.Balls()->BallList[0];
    // A cut into the top right pocket: the striker aims where it must be when it meets
    // the piece, and glances off toward the top edge.
    const Vector2 ghost = piece - (kTopRight - piece).Normalized() * 0.35f;
    app.ShootAt(red, ghost);
    ASSERT_TRUE(app.SettleShot());
    EXPECT_FALSE(target->gameObject()->ActiveSelf());
    EXPECT_EQ(app.Balls()->BallList.size(), 1u);
    EXPECT_EQ(app.LastScore(), "1 0");
    EXPECT_EQ(app.CountSound("Carrom_Score"), 1);
    EXPECT_EQ(app.Players()->Side, SideEnum::Red);
    EXPECT_TRUE(red->gameObject()->ActiveSelf());
    EXPECT_FALSE(app.Blue()->gameObject()->ActiveSelf());
    app.StepSeconds(0.3);
    ASSERT_EQ(red->PosBallList.size(), 1u);
    EXPECT_NEAR(red->PosBallList[0].x, -1.0f, 1e-3f);
}

// What decides the next turn, with pieces dropped into pockets during the turn: every
// piece counts for the side on turn, each with its sound and score line, and the turn
// passes when nothing dropped or when the striker did (keeping the points).
TEST(CarromMatch, WhatDecidesTheNextTurn) {
    struct Case {
        std::string name;
        std::vector<Vector2> pieces;  // those on a pocket drop in at once
        bool strikerInPocket;
        SideEnum side;
        std::string score;
        int sounds;
        SideEnum next;
    };
    const std::vector<Case> cases = {
        {"nothing pocketed", {kAside}, false, SideEnum::Red, "", 0, SideEnum::Blue},
        {"two pieces",
         {kTopRight, kBottomRight, kAside},
         false,
         SideEnum::Red,
         "2 0",
         2,
         SideEnum::Red},
        {"the queen for blue", {kTopLeft, kAside}, false, SideEnum::Blue, "0 3", 1, SideEnum::Blue},
        {"a piece and the striker",
         {kTopRight, kAside},
         true,
         SideEnum::Blue,
         "0 1",
         1,
         SideEnum::Red},
    };
    for (const Case& c : cases) {
        CarromApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        // The queen leads the list: keep her for the queen's case only.
        if (c.name != "the queen for blue") app.DropQueen();
        const int scores = app.Hub().Count("OnSetScore");
        app.SetPieces(c.pieces, c.side);
        ASSERT_TRUE(app.WaitForTurn(c.side)) << c.name;
        Carrom_Red* s = app.Striker(c.side);
        if (c.strikerInPocket) {
            app.ShootAt(s, kBottomRight * (c.side == SideEnum::Red ? 1.0f : -1.0f));
        } else {
            // A soft shot along the baseline's side edge hits nothing.
            app.Shoot(s, app.At(s) + Vector2(0, c.side == SideEnum::Red ? -0.8f : 0.8f));
        }
        ASSERT_TRUE(app.SettleShot()) << c.name;
        EXPECT_EQ(app.LastScore(), c.score) << c.name;
        EXPECT_EQ(app.Hub().Count("OnSetScore") - scores, c.sounds) << c.name;
        EXPECT_EQ(app.CountSound("Carrom_Score"), c.sounds) << c.name;
        EXPECT_EQ(app.Players()->Side, c.next) << c.name;
        EXPECT_EQ(app.Striker(c.next)->gameObject()->ActiveSelf(), true) << c.name;
        if (c.next != c.side) {
            EXPECT_FALSE(s->gameObject()->ActiveSelf()) << c.name;
        }
    }
}

// A winning shot ends the match once the board rests, with one result; a striker pushed
// into a pocket after it came to rest reports a second time, which neither decides the
// turn again nor raises a second result.
TEST(CarromMatch, OneSettleAndOneDecisionPerShot) {
    for (bool winning : {true, false}) {
        const std::string name = winning ? "winning shot" : "scoring shot";
        CarromApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        app.DropQueen();
        if (winning) app.Gm()->RedScore = app.Gm()->WinScore - 1;
        // One piece drops in at once; another is still gliding when the striker rests.
        app.SetPieces({kTopRight, {-0.3f, -0.6f}, kAside}, SideEnum::Red);
        ASSERT_TRUE(app.WaitForTurn(SideEnum::Red)) << name;
        Carrom_Red* red = app.Red();
        int checks = 0;
        app.Gm()->OnCheckBall.Add(app.Gm(), [&] { ++checks; });
        Carrom_ExtraBall* glider = app.Balls()->BallList[0];
        app.Shoot(red, app.At(red) + Vector2(0, -0.8f));
        ASSERT_TRUE(app.StepUntil([&] { return red->Rigid->Velocity().Magnitude() < 0.5f; }, 10))
            << name;
        glider->GetComponent<engine::Rigidbody2D>()->SetVelocity({1.5f, 0});
        ASSERT_TRUE(app.StepUntil([&] { return checks == 1; }, 10)) << name;
        app.StepSeconds(0.2);
        EXPECT_EQ(app.Hub().Count("OnGameOver"), 0) << name << ": not while a piece moves";
        // The resting striker is knocked into a pocket.
        red->transform()->SetPosition({kBottomRight.x - 0.1f, kBottomRight.y + 0.1f, 0});
        const int turns = app.TurnStarts();
        app.StepSeconds(6);
        EXPECT_EQ(checks, 2) << name;
        if (winning) {
            EXPECT_EQ(app.Hub().Count("OnGameOver"), 1) << name;
            EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, "Red") << name;
            EXPECT_EQ(app.TurnStarts(), turns) << name << ": no turn after the result";
        } else {
            EXPECT_EQ(app.TurnStarts(), turns + 1) << name << ": one decision";
            EXPECT_EQ(app.Players()->Side, SideEnum::Blue) << name << ": the striker dropped";
            EXPECT_EQ(app.Hub().Count("OnGameOver"), 0) << name;
        }
    }
}

// The match ends at the target, red asked first; a board emptied before either side gets
// there ends it too, the higher score winning and equal scores drawing.
TEST(CarromMatch, TheEndAtTheTargetOrOnAnEmptiedBoard) {
    struct Case {
        std::string name;
        int winScore, red, blue;  // scores before red's last pocket (1 point)
        bool lastPiece;
        std::string winner;
    };
    const std::vector<Case> cases = {
        {"red reaches the target", 9, 8, 8, false, "Red"},
        {"emptied, red ahead", 30, 4, 2, true, "Red"},
        {"emptied, blue ahead", 30, 1, 5, true, "Blue"},
        {"emptied, level", 30, 2, 3, true, "None"},
    };
    for (const Case& c : cases) {
        CarromApp app;
        ASSERT_TRUE(app.StartTwoPlayers());
        app.DropQueen();
        app.Gm()->WinScore = c.winScore;
        app.Gm()->RedScore = c.red;
        app.Gm()->BlueScore = c.blue;
        std::vector<Vector2> pieces = {kTopRight};
        if (!c.lastPiece) pieces.push_back(kAside);
        app.SetPieces(pieces, SideEnum::Red);
        ASSERT_TRUE(app.WaitForTurn(SideEnum::Red)) << c.name;
        app.Shoot(app.Red(), app.At(app.Red()) + Vector2(0, -0.8f));
        ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnGameOver") > 0; }, 15)) << c.name;
        EXPECT_EQ(app.Hub().Last("OnGameOver")->Args, c.winner) << c.name;
        app.StepSeconds(3);
        EXPECT_EQ(app.Hub().Count("OnGameOver"), 1) << c.name;
        EXPECT_EQ(ActiveScene(), "HomeScene") << c.name;
    }
}

TEST(CarromMatch, TheTurnBannersAndBluesTrack) {
    for (bool pvp : {true, false}) {
        CarromApp app;
        ASSERT_TRUE(pvp ? app.StartTwoPlayers() : app.StartAgainstBot(framework::BotLevel::Normal));
        EXPECT_EQ(app.Find("BlueSlide")->ActiveSelf(), pvp);
        EXPECT_TRUE(app.Find("RedSlide")->ActiveSelf());
        for (SideEnum side : {SideEnum::Blue, SideEnum::Red}) {
            app.SetPieces({kAside}, side);
            app.StepSeconds(0.15);
            if (side == SideEnum::Red) {
                EXPECT_FALSE(app.Find("CarromCanvas/RedPanel")->ActiveSelf())
                    << "0.2 s after the turn start";
            }
            app.StepSeconds(0.1);
            EXPECT_EQ(app.Find("CarromCanvas/RedPanel")->ActiveSelf(), side == SideEnum::Red);
            EXPECT_EQ(app.Find("CarromCanvas/BluePanel")->ActiveSelf(), side == SideEnum::Blue);
            if (side == SideEnum::Blue) {
                EXPECT_EQ(app.Find("CarromCanvas/BluePanel/BlueBoxTurn")->ActiveSelf(), pvp);
            }
            // The bot's own shot would follow: hand the turn back at once.
            app.Blue()->StopAllCoroutines();
        }
    }
}

// The shared exit button and score line keep off the playing surface, the strikers, the
// knobs' tracks and the turn banners, on screens of several shapes.
TEST(CarromMatch, TheShellKeepsOffTheBoardAndTheControls) {
    for (auto size : {std::pair{1080, 1920}, std::pair{1080, 2160}, std::pair{1440, 1920}}) {
        const std::string on = std::to_string(size.first) + "x" + std::to_string(size.second);
        CarromApp app(1, size.first, size.second);
        ASSERT_TRUE(app.StartPvp());
        std::vector<engine::Rect> parts = {
            app.Find<engine::SpriteRenderer>("Board/Surface")->Bounds(),
            app.Find<engine::SpriteRenderer>("RedSlide")->Bounds(),
            app.Find<engine::SpriteRenderer>("BlueSlide")->Bounds(),
            app.Find("CarromCanvas/RedPanel")->rectTransform()->WorldRect(),
            app.Find("CarromCanvas/BluePanel")->rectTransform()->WorldRect()};
        for (Carrom_Red* s : {app.Red(), static_cast<Carrom_Red*>(app.Blue())})
            parts.push_back(s->Collider->Bounds());
        for (const engine::Rect& shell : {app.ExitRect(), app.ScoreLineRect()})
            for (size_t i = 0; i < parts.size(); ++i)
                EXPECT_FALSE(shell.Overlaps(parts[i])) << "part " << i << " on " << on;
    }
}

// The whole board width stays in view on any screen shape.
TEST(CarromMatch, TheCameraFitsTheBoardWidth) {
    CarromApp app;
    const float width = app.Find<Carrom_FitBoard>("Board")->WidthSprite;
    EXPECT_NEAR(width, 4.2f, 1e-3f);
    EXPECT_NEAR(engine::Camera::Main()->OrthographicSize, width * 1920 / 1080 * 0.5f + 0.5f, 1e-4f);
    struct Case {
        float w, h, expect;
    };
    for (const Case& c :
         {Case{1080, 1920, 4.2333f}, Case{1080, 2340, 5.05f}, Case{1536, 2048, 3.3f}})
        EXPECT_NEAR(Carrom_FitBoard::HalfHeightFor(4.2f, c.w, c.h), c.expect, 1e-3f);
}

// The score of the tutorial's stage changes in its step and comes back when the player
// jumps to that step or opens the tutorial again.
TEST(CarromMatch, TheTutorialScoreChangesAndComesBack) {
    CarromApp app;
    const std::string stage = "GameShell/TutorialContainer/TutorialScore";
    auto* score = app.Find<engine::Text>(stage);
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Hub().Count("OnStartTutorialStep") >= 3; }, 20));
    EXPECT_EQ(score->GetText(), "0 \u2022 0");
    app.StepSeconds(0.4);
    EXPECT_EQ(score->GetText(), "1 \u2022 0");
    ASSERT_TRUE(app.ClickButton("GameShell/TutorialPanel/SelfPopup/NextButton"));
    EXPECT_EQ(score->GetText(), "1 \u2022 0");
    ASSERT_TRUE(app.ClickButton("GameShell/TutorialPanel/SelfPopup/BackButton"));
    EXPECT_EQ(score->GetText(), "0 \u2022 0") << "jumping back to its step";
    app.Find<Carrom_TutorialElement_ShowScore>(stage)->Target->SetText("1 \u2022 0");
    ASSERT_TRUE(app.ClickButton("GameShell/TutorialPanel/SelfPopup/CloseButton"));
    ASSERT_TRUE(app.ClickButton("GameShell/MainMenu/TutorialButton"));
    EXPECT_EQ(score->GetText(), "0 \u2022 0") << "opening the tutorial again";
}

// Whole matches to the panel and home, in both modes.
TEST(CarromMatch, WholeMatchesEndWithOneResultAndGoHome) {
    for (bool pvp : {true, false}) {
        CarromApp app(7);
        ASSERT_TRUE(pvp ? app.StartTwoPlayers() : app.StartAgainstBot(framework::BotLevel::Hard));
        // Red (and blue, with two players) shoots at the piece nearest the middle of the
        // far edge each turn, straight at its centre.
        auto play = [&] {
            for (SideEnum side : {SideEnum::Red, SideEnum::Blue}) {
                if (!pvp && side == SideEnum::Blue) continue;
                Carrom_Red* s = app.Striker(side);
                if (app.Players()->Side != side || !s->IsCanControll ||
                    !s->SelfSpriteRenderer->GetSprite())
                    continue;
                if (s->PosBallList.size() != app.Balls()->BallList.size()) continue;
                Vector2 best = s->PosBallList.empty() ? Vector2() : s->PosBallList[0];
                for (Vector2 p : s->PosBallList)
                    if ((p - app.At(s)).SqrMagnitude() < (best - app.At(s)).SqrMagnitude())
                        best = p;
                app.ShootAt(s, best);
            }
        };
        ASSERT_TRUE(app.StepUntil(
            [&] {
                play();
                return app.Hub().Count("OnGameOver") > 0;
            },
            900))
            << (pvp ? "pvp" : "bot");
        const int red = app.Gm()->RedScore, blue = app.Gm()->BlueScore;
        EXPECT_TRUE(std::max(red, blue) >= 9 || app.Balls()->BallList.empty())
            << red << " " << blue;
        EXPECT_GT(app.TurnStarts(), 4);
        testing::ExpectResultPanelThenHome(app, red >= 9 ? "RED WIN" : "BLUE WIN");
    }
}

}  // namespace
}  // namespace games
