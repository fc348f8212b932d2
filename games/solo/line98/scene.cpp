/*
 * Builds the colour-lines scene in code and registers the builder with the scene manager. The
 * builder makes the framework shell first, then one canvas with the score, the board and the
 * boosters, and last fills the shell's tutorial stage. One set of ball sprites is made per build
 * and shared by the cell template and the tutorial, so both show the same balls. The game's own
 * components are attached here and handed their images, sprites, sounds and measures; the rules of
 * play live in those components.
 */
#include "games/solo/line98/scene.h"

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/ease.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/touch_controller.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/solo/line98/ball.h"
#include "games/solo/line98/boosters.h"
#include "games/solo/line98/displays.h"
#include "games/solo/line98/game_manager.h"
#include "games/solo/line98/matrix_controller.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;

// Scene values in canvas units (1080 x 1920 reference; the board's own units are the
// same).
constexpr float kGrid = 117;
constexpr float kTableOffsetY = 150;  // the board's centre above the screen's
constexpr float kTile = 109;          // a cell's square, a little under the grid
constexpr float kBigBall = 92;
constexpr float kSmallBall = 38;
// 9 x 117 = 1053, and the frame adds 24 to make 1077, which just fits the 1080 reference width. A
// larger grid would push the frame off the sides.
constexpr float kBoardSide = 9 * kGrid;
// 150 - 526.5 - 130 = -506.5. The bar is 170 high, so its top lies at -421.5, clear of the frame's
// lower edge at -388.5.
constexpr float kBoostersY = kTableOffsetY - kBoardSide / 2 - 130;  // under the board
// 150 + 526.5 + 110 = 786.5. The text box is 150 high, so its bottom lies at 711.5, just above the
// frame's top at 688.5.
constexpr float kScoreY = kTableOffsetY + kBoardSide / 2 + 110;     // over it

const Color kBack = Color::Hex("#24283A");
const Color kFrame = Color::Hex("#3A4060");
const Color kTileColour = Color::Hex("#D9DCE6");

// Name goes into the sprite names, so Red gives Line98_BigRed and Line98_SmallRed; renaming an
// entry renames both sprites. The order matters too, since the tutorial picks its small balls by
// index.
struct BallColour {
    Line98_ColorEnum Colour;
    const char* Name;
    const char* Hex;
};
// Seven colours that stay apart on the light cells.
const BallColour kColours[] = {{Line98_ColorEnum::Red, "Red", "#E53935"},
                               {Line98_ColorEnum::Orange, "Orange", "#FB8C00"},
                               {Line98_ColorEnum::Yellow, "Yellow", "#FDD835"},
                               {Line98_ColorEnum::Green, "Green", "#43A047"},
                               {Line98_ColorEnum::Blue, "Blue", "#1E88E5"},
                               {Line98_ColorEnum::Pink, "Pink", "#F06292"},
                               {Line98_ColorEnum::Purple, "Purple", "#6A1B9A"}};

// What every cell shows, shared by the 81 copies of the template.
struct Looks {
    Line98_SpriteDict Small, Big;
    SpritePtr None;
    SpritePtr Break[4];
};

std::shared_ptr<const Looks> MakeLooks() {
    auto looks = std::make_shared<Looks>();
    for (const BallColour& c : kColours) {
        looks->Big[c.Colour] =
            Look(std::string("Line98_Big") + c.Name, kBigBall, SpriteShape::Circle, c.Hex);
        looks->Small[c.Colour] =
            Look(std::string("Line98_Small") + c.Name, kSmallBall, SpriteShape::Circle, c.Hex);
    }
    // Alpha 0 makes this circle invisible, so an empty cell still has a sprite of its own instead
    // of a null one.
    looks->None = Look("Line98_None", kSmallBall, SpriteShape::Circle, Color(1, 1, 1, 0));
    // A white burst that grows and fades.
    const float sizes[] = {100, 112, 96, 70};
    // Paired with the sizes by index: the burst starts at 100 wide and 0.95 opaque, peaks at 112,
    // and ends at 70 and 0.25. The peak stays under the grid of 117, so bursts in neighbouring
    // cells do not overlap.
    const float alphas[] = {0.95f, 0.75f, 0.5f, 0.25f};
    for (int i = 0; i < 4; ++i)
        looks->Break[i] = Look("Line98_Break" + std::to_string(i + 1), sizes[i],
                               SpriteShape::Circle, Color(1, 1, 1, alphas[i]));
    return looks;
}

Prefab BallPrefab(std::shared_ptr<const Looks> looks) {
    // The lambda holds its own shared pointer, so the sprites outlive the scene builder, which has
    // returned by the time the cells are made at start.
    return Prefab{"Ball", [looks](Transform* parent) {
                      engine::SceneMaker s;
                      // A new cell begins as an empty one, with the transparent sprite at
                      // small-ball size, until a state is set on it.
                      Ui cell = Picture(s, parent, "Ball", looks->None, {kSmallBall, kSmallBall});
                      auto* ball = cell.Add<Line98_Ball>();
                      ball->SelfImage = cell.Get<engine::Image>();
                      ball->SelfRectTransform = cell.Rect();
                      ball->SmallSpriteDict = looks->Small;
                      ball->BigSpriteDict = looks->Big;
                      ball->None = looks->None;
                      ball->BreakSprite1 = looks->Break[0];
                      ball->BreakSprite2 = looks->Break[1];
                      ball->BreakSprite3 = looks->Break[2];
                      ball->BreakSprite4 = looks->Break[3];
                      return cell.Go();
                  }};
}

// A booster: its word, and the video mark in its corner (bright when a video is ready).
template <class Booster>
void BuildBooster(engine::SceneMaker& s, Ui bar, const std::string& name, const std::string& word,
                  float x, Color colour) {
    Ui button = s.Button(bar, name, word, {300, 150}, colour,
                         Sprite::Named("Line98_" + name, {300, 150}, SpriteShape::Rounded))
                    .Pos(x, 0);
    framework::MakeLabelLegible(button);
    // The icon is created without a sprite; the component below receives both versions, for a
    // video ready and not ready.
    Ui icon = Picture(s, button, "AdsIcon", nullptr, {96, 64});
    icon.Pos(125, 58);
    // Any type passed as Booster needs the four members set below: the button, the icon image and
    // the two icon sprites.
    auto* b = button.Add<Booster>();
    b->SelfButton = button.Get<engine::Button>();
    b->AdsIconImage = icon.Get<engine::Image>();
    b->AdsAvailSprite = Look("Line98_AdsAvail", {96, 64}, SpriteShape::Rounded, "#4CAF6E", "AD");
    b->AdsNotAvailSprite =
        Look("Line98_AdsNotAvail", {96, 64}, SpriteShape::Rounded, "#8A8F9E", "AD");
}
// The tutorial's demonstration: a ball sent two cells on, five of a colour that break, and
// three small balls that come after a move that broke nothing.
void BuildTutorial(engine::SceneMaker& s, Transform* stage, const Looks& looks) {
    const SpritePtr tile = Look("Line98_Tile", kTile, SpriteShape::Rounded, kTileColour);
    for (int i = -1; i <= 1; ++i)
        Picture(s, stage, "TutorialTile" + std::to_string(i + 1), tile, {kTile, kTile})
            .Pos(i * kGrid, 160);
    Ui ball = Picture(s, stage, "TutorialBall", looks.Big.at(Line98_ColorEnum::Red),
                      {kBigBall, kBigBall});
    // Starts on the left tile at x = -117 and ends on the right one at 117, which is the two cells
    // of travel.
    ball.Pos(-kGrid, 160);
    auto* travel = ball.Add<framework::TutorialElement_Transform>();
    travel->TutorialStep = 0;
    travel->ListTweenData = {
        {framework::AnimationType::LocalMove, engine::Ease::Linear, {kGrid, 160, 0}, 0.4f, 1.2f}};
    // The hand covers the same stretch as the ball, 130 units lower, so it does not hide it.
    AddTutorialHand(
        s, stage, "TutorialHand", "TAP", {-kGrid, 30}, 0,
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {kGrid, 30, 0}, 0.5f, 0.6f});
    for (int i = 0; i < 5; ++i) {
        Ui five = Picture(s, stage, "TutorialLine" + std::to_string(i),
                          looks.Big.at(Line98_ColorEnum::Blue), {kBigBall, kBigBall});
        // i - 2 centres the five: x runs -234, -117, 0, 117, 234.
        five.Pos((i - 2) * kGrid, -120);
        auto* fade = five.Add<framework::TutorialElement_Fade_Image>();
        fade->TutorialStep = 1;
        fade->ListTweenData = {
            {framework::AnimationType::Fade, engine::Ease::OutQuad, {}, 0.4f, 0.8f}};
        fade->SelfImage = five.Get<engine::Image>();
        fade->EndValueAlpha = 0;
        // These balls start opaque and fade out to 0; the small ones below do the reverse.
        fade->InitAlphaAtStartTutorial = 1;
    }
    for (int i = 0; i < 3; ++i) {
        // Every second entry of the colour table gives Red, Yellow and Blue. The image is created
        // with alpha 0, so nothing shows before its step fades it in.
        Ui sown = Picture(s, stage, "TutorialSown" + std::to_string(i),
                          looks.Small.at(kColours[i * 2].Colour), {kSmallBall, kSmallBall},
                          Color(1, 1, 1, 0));
        sown.Pos((i - 1) * kGrid, -300);
        auto* appear = sown.Add<framework::TutorialElement_Fade_Image>();
        appear->TutorialStep = 2;
        // The last value grows with i, 0.5, 0.8, 1.1, so the three balls appear one after another
        // instead of together.
        appear->ListTweenData = {
            {framework::AnimationType::Fade, engine::Ease::OutQuad, {}, 0.3f, 0.5f + 0.3f * i}};
        appear->SelfImage = sown.Get<engine::Image>();
        appear->EndValueAlpha = 1;
        appear->InitAlphaAtStartTutorial = 0;
    }
}
}  // namespace

void BuildLine98Scene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::SinglePlayer;
    o.Title = "Line 98";
    o.Revive = false;
    o.Background = kBack;
    // A text's place in this list is the step number used in BuildTutorial: 0 the travel, 1 the
    // break, 2 the sowing. The fourth text has no animation there. Reordering the texts means
    // renumbering the elements.
    o.TutorialSteps = {
        {"Tap a big ball, then a free cell: it travels there if a way is open", 3},
        {"Five or more of one colour in a row, a column or a diagonal break: a point each", 3},
        {"A move that breaks nothing grows the small balls and sows three more", 3},
        {"The game ends when every cell holds a big ball. Undo takes back a move, Bomb breaks "
         "one colour",
         3}};
    // Comes before the rest because the tutorial at the end is built on the stage this returns.
    framework::GameShell shell = framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    s.Object("Line98_GameManager")->AddComponent<Line98_GameManager>();
    Ui canvas = s.Canvas("Line98Canvas", 0);
    canvas.Add<framework::AutoCanvas>();
    canvas.Add<Line98_Touch>();

    Ui score = s.Text(canvas, "ScoreText", "<color=#F0684B>0</color>", 110, Color::white());
    score.Pos(0, kScoreY).Size(600, 150);
    // The score is display only, so it must not catch touches; the frame below is set the same
    // way.
    score.Get<engine::Text>()->RaycastTarget = false;
    score.Add<Line98_ScoreText>()->ScoreText = score.Get<engine::Text>();

    // The board: a frame, the 81 squares, and over them the cells made at start.
    Ui board = s.Empty(canvas, "Board").Pos(0, kTableOffsetY).Size(kBoardSide, kBoardSide);
    s.Image(
         board, "Frame",
         Sprite::Named("Line98_Frame", {kBoardSide + 24, kBoardSide + 24}, SpriteShape::Rect, kFrame),
         {kBoardSide + 24, kBoardSide + 24})
        .Raycast(false);
    Ui tiles = s.Empty(board, "Tiles").Size(kBoardSide, kBoardSide);
    SpritePtr tile = Look("Line98_Tile", kTile, SpriteShape::Rounded, kTileColour);
    for (int i = 0; i < line98::kSize; ++i)
        for (int j = 0; j < line98::kSize; ++j) {
            const engine::Vector2 at = line98::CellPosition(i, j, kGrid);
            // Squares are numbered row by row, so row 2, column 3 is Tile_21. The test support
            // finds a cell by this path and number, so the names and the order must stay as they
            // are.
            Picture(s, tiles, "Tile_" + std::to_string(i * line98::kSize + j), tile, {kTile, kTile})
                .Pos(at.x, at.y);
        }
    // Created after the squares so that the balls are drawn over them.
    Ui balls = s.Empty(board, "Balls").Size(kBoardSide, kBoardSide);
    auto* matrix = board.Add<Line98_MatrixController>();
    std::shared_ptr<const Looks> looks = MakeLooks();
    matrix->Ball = BallPrefab(looks);
    matrix->BallParent = balls;
    // The same spacing that placed the squares, and below it the same offset that placed the
    // board. Change the shared constants, not one use of them, or balls and squares drift apart.
    matrix->GridSize = kGrid;
    matrix->TableOffsetY = kTableOffsetY;
    matrix->ChooseBall = engine::AudioClip::Load("Line98_ChooseBall", 0.1f);
    matrix->MovingBall = engine::AudioClip::Load("Line98_MovingBall", 0.2f);
    matrix->Score = engine::AudioClip::Load("Line98_Score", 0.4f);

    // The boosters; a tap on them never reaches the board.
    Ui bar = s.Empty(canvas, "Boosters").Pos(0, kBoostersY).Size(kBoardSide, 170);
    bar.Add<framework::GameTouchShield>();
    // With centres at -220 and 220 and a width of 300, the two buttons leave a gap of 140 between
    // them.
    BuildBooster<Line98_UndoButton>(s, bar, "UndoButton", "UNDO", -220, framework::kBlueSide);
    BuildBooster<Line98_BombButton>(s, bar, "BombButton", "BOMB", 220, framework::kRedSide);

    BuildTutorial(s, shell.TutorialStage, *looks);
}

void RegisterLine98Scene() {
    // Passes the builder itself without calling it, so registering creates no objects here.
    engine::SceneManager::Register(kLine98Scene, BuildLine98Scene);
}

}  // namespace games
