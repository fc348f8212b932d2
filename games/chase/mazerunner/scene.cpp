/*
 * Registers and builds two scenes: the match with its how-to-play panel, and the map editor. Small
 * helpers make the cell pictures, pieces and framed boards, and one set of grid constants serves
 * all three mazes, so a cell has the same local position in each. The builders only create
 * objects, give components their settings and link them to one another; play and editing then run
 * in those components. Order counts: later siblings lie over earlier ones, and the match makes its
 * manager before the board and runners.
 */
#include "games/chase/mazerunner/scene.h"

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/chase/mazerunner/editor.h"
#include "games/chase/mazerunner/game_manager.h"
#include "games/chase/mazerunner/looks.h"
#include "games/chase/mazerunner/maze_board.h"
#include "games/chase/mazerunner/runners.h"
#include "games/chase/mazerunner/tutorial.h"
#include "games/common/scene_looks.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::Sprite;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// One set of colours for the match, the panel and the editor, so a side or the goal looks the same
// in each.
const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;
const Color kFrame = Color::Hex("#2E3340");
const Color kGoalGold = framework::kAmber;

// Cells in x and in y. MazeRunner_ParseMap refuses a layout that is not width columns of height
// cells, so changing either number turns away maps drawn for the old size.
constexpr int kWidth = 12, kHeight = 16;
// The pitch between cell middles in the board's unscaled local units. With it cell (0, 0) lies at
// (-352, -480) and cell (11, 15) at (352, 480). A runner's default speed of 256 units a second
// crosses one cell in 0.25 s, so a new pitch also changes the pace of play.
constexpr float kPixel = 64;
// Cell (0, 0) of a 12 by 16 grid whose middle is the board's origin.
constexpr Vector2 kPos00{-(kWidth - 1) / 2.0f * kPixel, -(kHeight - 1) / 2.0f * kPixel};

// A cell's picture: an image that takes no pointer (touches go to the halves).
Prefab BlockPicture(const std::string& name) {
    // The name is captured by copy because the prefab can be instantiated long after this call has
    // returned. The image gets no sprite here; the sprites go to the maze component through
    // MazeSpriteTypeList.
    return Prefab{name, [name](Transform* parent) {
                      engine::SceneMaker s;
                      // A unit over the pitch, so neighbouring cells leave no seam between them.
                      return s.Image(parent, name, nullptr, {kPixel + 1, kPixel + 1}).Raycast(false).Go();
                  }};
}

// `picture` is the art's name: one runner, goal or mark picture serves the match, the
// how-to-play panel and the editor.
Ui Piece(engine::SceneMaker& s, Transform* parent, const std::string& name, const std::string& picture, float size,
         SpriteShape shape, Color colour) {
    // The size is passed twice: once for the sprite's own shape and once for the rectangle that
    // shows it, so the art is drawn unstretched.
    return Picture(s, parent, name, Sprite::Named(picture, {size, size}, shape, colour), {size, size});
}

// The board's frame of cells and, over it, a holder in the same local frame for what
// stands on the cells (cells come from the pool later and would otherwise cover it).
struct BoardLayers {
    // Both holders get the same size, position and scale, so one local position means the same
    // cell in either.
    Ui Cells, Pieces;
};
// Builds from back to front: frame, cells, pieces. The frame is 796 by 1052 before scaling, which
// leaves a border of 14 units around the 768 by 1024 grid. The scale is applied to whole holders,
// so code that places things on cells works in unscaled units.
BoardLayers Board(engine::SceneMaker& s, Transform* parent, const std::string& name, Vector2 at, float scale) {
    Picture(s, parent, name + "Frame", Sprite::Named("MazeRunner_Frame", {100, 100}, SpriteShape::Rect, kFrame),
            {kWidth * kPixel + 28, kHeight * kPixel + 28})
        .Pos(at.x, at.y)
        .Scale(scale);
    // Braced initialisers run left to right, so Cells is created before Pieces and lies under it.
    // Swapping the two would put the pieces beneath the blocks.
    BoardLayers l{s.Empty(parent, name), s.Empty(parent, name + "Pieces")};
    for (Ui* u : {&l.Cells, &l.Pieces}) u->Size(kWidth * kPixel, kHeight * kPixel).Pos(at.x, at.y).Scale(scale);
    return l;
}

// ---- the match ----

MazeRunner_Player* Runner(engine::SceneMaker& s, Transform* pieces, bool red, MazeRunner_MazeBoard* board,
                          MazeRunner_JoyStick* stick) {
    // The player component sits on the holder and moves it; the visible disc is a child. Hiding
    // the disc therefore leaves the component's own object active, able to hear the new game that
    // shows the disc.
    const std::string side = red ? "Red" : "Blue";
    Ui holder = s.Empty(pieces, side).Size(kPixel, kPixel);
    Ui look = Piece(s, holder, side + "Display", "MazeRunner_" + side, 50, SpriteShape::Circle, red ? kRed : kBlue);
    // Hidden until MazeRunner_Player::OnNewGame switches SelfDisplay on.
    look.Active(false);
    auto* p = holder.Add<MazeRunner_Player>();
    p->SelfDisplay = look;
    p->SideEnum = red ? framework::SideEnum::Red : framework::SideEnum::Blue;
    // Set for blue in every mode; ReadsJoystick decides at each update whether the stick counts.
    p->Joystick = stick;
    p->MazeBoard = board;
    return p;
}

// Three steps of the how-to-play panel over its maze: red walks its first cells, blue
// walks all the way to the goal, the goal marker beats. Without the map the panel shows
// its texts alone.
void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    using framework::AnimationType;
    // Half size: the grid takes 384 by 512 units of the panel.
    constexpr float kScale = 0.5f;
    const Vector2 at{0, -150};
    BoardLayers layers = Board(s, shell.TutorialStage, "TutorialMaze", at, kScale);
    auto* maze = layers.Cells.Add<MazeRunner_CreateMazeTutorial>();
    maze->MazeId = kMazeRunnerTutorialMaze;
    maze->BlockPrefab = BlockPicture("TutorialBlock");
    maze->MazeSpriteTypeList = MazeRunner_BlockSprites();
    maze->Pos_0_0 = kPos00;
    maze->DistanceBetween2Block = kPixel;

    // The map is loaded here as well as named to the maze component, because the goal marker and
    // the walkers need its cells and routes while the panel is being built.
    const std::optional<MazeRunner_MapData> map = MazeRunner_LoadMap(kMazeRunnerTutorialMaze, kWidth, kHeight);
    // MazeRunner_LoadMap has already logged the reason, so nothing more is reported.
    if (!map) return;
    // Gives a position in the local frame of layers.Pieces, before kScale. Cell (2, 0) gives (-352
    // + 2 * 64, -480), which is (-224, -480).
    auto cellAt = [](Vector2Int c) {
        return Vector3(kPos00.x + kPixel * static_cast<float>(c.x), kPos00.y + kPixel * static_cast<float>(c.y), 0);
    };
    Ui goal = Piece(s, layers.Pieces, "TutorialGoal", "MazeRunner_Goal", 56, SpriteShape::Rounded, kGoalGold);
    goal.Rect()->SetLocalPosition(cellAt(map->GoalPos));
    // What differs between the two demonstration pieces. Step is the index of the panel text
    // during which the piece walks.
    struct Walker {
        const char* Name;
        const char* Picture;
        Color Colour;
        Vector2Int Start;
        MazeRunner_Route Route;
        int Step;
    };
    // A shortest way with both ends included. If there is none it is empty, and red then just
    // stands at its start.
    MazeRunner_Route redWay = MazeRunner_FindRoute(*map, map->StartPos_Red, map->GoalPos);
    // Five cells are the start and four moves, enough to show the steering without giving away the
    // way to the goal.
    if (redWay.size() > 5) redWay.resize(5);
    for (const Walker& w : {Walker{"TutorialRed", "MazeRunner_Red", kRed, map->StartPos_Red, redWay, 0},
                            Walker{"TutorialBlue", "MazeRunner_Blue", kBlue, map->StartPos_Blue, map->Solution_Hard, 1}}) {
        Ui piece = Piece(s, layers.Pieces, w.Name, w.Picture, 50, SpriteShape::Circle, w.Colour);
        piece.Rect()->SetLocalPosition(cellAt(w.Start));
        auto* walk = piece.Add<framework::TutorialElement_Transform>();
        walk->TutorialStep = w.Step;
        // Starts at 1 because the piece is already placed at its start, which is the first cell of
        // a way from MazeRunner_FindRoute. An empty route adds no moves. Only the first move
        // carries the 0.3.
        for (size_t i = 1; i < w.Route.size(); ++i)
            walk->ListTweenData.push_back(
                {AnimationType::LocalMove, engine::Ease::Linear, cellAt(w.Route[i]), 0.12f, i == 1 ? 0.3f : 0});
        // Each step starts from the look it shows first.
        for (int step : {0, 1, 2}) {
            // One for each of the three steps, also those in which this piece does not walk.
            // Otherwise red would still stand four cells on when the text moves to blue's walk,
            // and both would be out of place when the panel starts over.
            auto* reset = piece.Add<framework::TutorialElement_SetStepState>();
            reset->TutorialStep = step;
            reset->InitPosition = cellAt(w.Start);
        }
    }
    auto* beat = goal.Add<framework::TutorialElement_Transform>();
    beat->TutorialStep = 2;
    // Two beats, each up to 1.4 and back. The last entry returns to scale 1, so the marker, which
    // has no reset element of its own, ends as it began.
    beat->ListTweenData = {{AnimationType::Scale, engine::Ease::OutQuad, {1.4f, 1.4f, 1}, 0.25f, 0.2f},
                           {AnimationType::Scale, engine::Ease::OutQuad, {1, 1, 1}, 0.25f, 0},
                           {AnimationType::Scale, engine::Ease::OutQuad, {1.4f, 1.4f, 1}, 0.25f, 0},
                           {AnimationType::Scale, engine::Ease::OutQuad, {1, 1, 1}, 0.25f, 0}};
}

// ---- the editor ----

Ui Command(engine::SceneMaker& s, Ui canvas, const std::string& name, const std::string& label, Vector2 at,
           float width, Color colour = Color::Hex("#3D7BD9")) {
    return s.Button(canvas, name, label, {width, 90}, colour).Pos(at.x, at.y);
}

engine::Toggle* OpeningToggle(engine::SceneMaker& s, Ui canvas, const std::string& name, const std::string& label,
                              Vector2 at) {
    Ui box = s.Image(canvas, name, Sprite::Named("MazeRunner_Toggle", {220, 90}, SpriteShape::Rounded),
                     {220, 90}, Color::Hex("#5A5F6E"))
                 .Pos(at.x, at.y);
    // The toggle sits on the box. The label above it takes no pointer, so a click on the word
    // still reaches the toggle.
    auto* toggle = box.Add<engine::Toggle>();
    toggle->Checkmark = Picture(s, box, "Checkmark", Sprite::Named("MazeRunner_ToggleOn", {200, 70}, SpriteShape::Rounded),
                                {200, 70}, framework::kGoGreen)
                            .Get<engine::Image>();
    s.Text(box, "Label", label, 40, Color::white()).Stretch().Raycast(false);
    return toggle;
}

}  // namespace

// Hands over the two builders without running them; nothing is created by this call.
void RegisterMazeRunnerScene() {
    engine::SceneManager::Register(kMazeRunnerScene, [] { BuildMazeRunnerScene(); });
    engine::SceneManager::Register(kMazeRunnerEditorScene, [] { BuildMazeRunnerEditorScene(); });
}

void BuildMazeRunnerScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Maze Runner";
    o.Background = Color::Hex("#1B1F2B");
    // The order fixes the step numbers used in BuildTutorial: 0 is red's walk, 1 blue's walk, 2
    // the beating goal. A step inserted here needs those numbers moved too. The texts are only
    // words: the number of rounds to win is not set by them.
    o.TutorialSteps = {
        {"Drag anywhere on your half: your runner steps one cell that way through the maze", 2.5f},
        {"Reach the star first to win the round; a new maze is drawn for the next one", 3.5f},
        {"The first to win 2 rounds wins the match", 2}};
    // Comes before BuildTutorial, which puts its maze under the shell's TutorialStage.
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    // The manager first: the board and the runners find it when they start.
    auto* gm = s.Object("MazeRunner_GameManager")->AddComponent<MazeRunner_GameManager>();
    // The runners turn cells into positions and back through the manager, so its size and pitch
    // must agree with the Pos_0_0 and DistanceBetween2Block given to the board below. Different
    // values would set the pieces off the drawn cells.
    gm->BoardWidth = kWidth;
    gm->BoardHeight = kHeight;
    gm->Pixel = kPixel;

    Ui canvas = s.Canvas("MazeCanvas");
    BoardLayers layers = Board(s, canvas, "MazeBoard", {0, 0}, kMazeRunnerBoardScale);
    auto* board = layers.Cells.Add<MazeRunner_MazeBoard>();
    board->BlockPrefab = BlockPicture("MazeBlock");
    board->MazeSpriteTypeList = MazeRunner_BlockSprites();
    board->Pos_0_0 = kPos00;
    board->DistanceBetween2Block = kPixel;
    Ui goal = Piece(s, layers.Pieces, "Goal", "MazeRunner_Goal", 56, SpriteShape::Rounded, kGoalGold);
    // Starts hidden, like the runners' discs; the board holds the pointer to it.
    goal.Active(false);
    board->Goal = goal;

    // Each player's stick at their own edge, the blue one turned to face its player.
    auto* redStick = WorldStick<MazeRunner_RedJoyStick>(s, "RedJoystick", {0, -kMazeRunnerStickY, 0}, kRed);
    auto* blueStick = WorldStick<MazeRunner_BlueJoyStick>(s, "BlueJoystick", {0, kMazeRunnerStickY, 0}, kBlue, "", 180);
    // The links go both ways: a runner asks the board which ways are open, and the board holds
    // both runners. The board and the sticks must therefore exist before this.
    board->Red = Runner(s, layers.Pieces, true, board, redStick);
    board->Blue = Runner(s, layers.Pieces, false, board, blueStick);
    // The bot shares blue's object, so bot and player move the same transform. Only one drives it
    // in a match: ReadsJoystick refuses blue's stick against the bot, and the bot's SetData,
    // OnNewGame and OnChangeScore do nothing in a two-player match. It is added in both modes
    // because the mode is checked at run time.
    board->BlueBot = board->Blue->gameObject()->AddComponent<MazeRunner_Bot>();
}

void BuildMazeRunnerEditorScene() {
    engine::SceneMaker s;
    s.Camera(Color::Hex("#1B1F2B"));
    Ui canvas = s.Canvas("EditorCanvas");
    auto* editor = s.Object("MazeRunner_GenerateMap")->AddComponent<MazeRunner_GenerateMap>();
    // The same grid as the match, so a map drawn here has the size the match loads.
    editor->BoardWidth = kWidth;
    editor->BoardHeight = kHeight;
    editor->Pos_0_0 = kPos00;
    editor->DistanceBetween2Block = kPixel;
    editor->MazeSpriteTypeList = MazeRunner_BlockSprites();

    Ui state = s.Text(canvas, "StateText", "", 56, Color::white(), engine::TextAnchor::MiddleLeft);
    state.Pos(-60, 880).Size(900, 90).Raycast(false);
    editor->StateText = state.Get<engine::Text>();

    Ui input = s.Image(canvas, "MapNoInput", Sprite::Named("MazeRunner_Input", {220, 90}, SpriteShape::Rounded),
                       {220, 90})
                   .Pos(-400, 790);
    // Both texts stretch over the box and take no pointer, so a click anywhere on it reaches the
    // field.
    auto* field = input.Add<engine::InputField>();
    field->TextComponent = s.Text(input, "Text", "", 48, framework::kInk).Stretch().Raycast(false).Get<engine::Text>();
    field->Placeholder =
        s.Text(input, "Placeholder", "map no.", 40, Color::Hex("#8A8F9C")).Stretch().Raycast(false).Get<engine::Text>();
    // Nine digits reach at most 999999999, which fits a 32-bit int, the type a map number is kept
    // in.
    field->CharacterLimit = 9;
    editor->MapNoInput = field;
    editor->LoadMapButton = Command(s, canvas, "LoadMapButton", "LOAD", {-170, 790}, 200).Get<engine::Button>();
    editor->SaveMapButton = Command(s, canvas, "SaveMapButton", "SAVE", {50, 790}, 200).Get<engine::Button>();
    editor->InitDefaultMapButton =
        Command(s, canvas, "InitDefaultMapButton", "NEW MAP", {320, 790}, 300).Get<engine::Button>();

    editor->EnablePathModeButton =
        Command(s, canvas, "EnablePathModeButton", "PATH MODE", {-360, 680}, 300).Get<engine::Button>();
    Ui drop = s.Image(canvas, "PathTypeDropDown", Sprite::Named("MazeRunner_Dropdown", {340, 90}, SpriteShape::Rounded),
                      {340, 90})
                  .Pos(-20, 680);
    auto* dropdown = drop.Add<engine::Dropdown>();
    // The order must stay that of MazeRunner_MapData::RouteOfOption, which knows a route only by
    // its index: 0 to 4 Easy, 5 to 7 Normal, 8 Hard. Solution_Normal_1 is sixth counting from 0,
    // so option 6. Reordering the names would make a label stand for another route.
    dropdown->Options = {"Solution_Easy_0",   "Solution_Easy_1",   "Solution_Easy_2",
                         "Solution_Easy_3",   "Solution_Easy_4",   "Solution_Normal_0",
                         "Solution_Normal_1", "Solution_Normal_2", "Solution_Hard"};
    dropdown->ItemHeight = 72;
    dropdown->CaptionText = s.Text(drop, "Label", "", 36, framework::kInk).Stretch().Raycast(false).Get<engine::Text>();
    editor->PathTypeDropDown = dropdown;
    editor->SetPathButton = Command(s, canvas, "SetPathButton", "SET PATH", {330, 680}, 260).Get<engine::Button>();

    // The grid, and over it the markers of the goal and both starts.
    constexpr float kGridY = 52;
    // Container and markers have equal size and position, so a cell's local position is valid in
    // both. The markers are a separate, later sibling so that cells added to the container
    // afterwards cannot cover them.
    Ui board = s.Empty(canvas, "BoardContainer").Size(kWidth * kPixel, kHeight * kPixel).Pos(0, kGridY);
    Ui markers = s.Empty(canvas, "Markers").Size(kWidth * kPixel, kHeight * kPixel).Pos(0, kGridY);
    editor->BoardContainer = board;
    editor->Goal = Piece(s, markers, "Goal", "MazeRunner_Goal", 44, SpriteShape::Rounded, kGoalGold).Active(false);
    editor->RedPlayer = Piece(s, markers, "RedPlayer", "MazeRunner_Red", 40, SpriteShape::Circle, kRed).Active(false);
    editor->BluePlayer = Piece(s, markers, "BluePlayer", "MazeRunner_Blue", 40, SpriteShape::Circle, kBlue).Active(false);
    // Captures nothing and makes its own SceneMaker, since the prefab outlives this function and
    // its local maker.
    editor->BlockPrefab = Prefab{"GenerateBlock", [](Transform* parent) {
                                     engine::SceneMaker m;
                                     // Blank until a map is drawn on it.
                                     Ui cell = m.Button(parent, "GenerateBlock", "", {kPixel + 1, kPixel + 1},
                                                        Color::white(),
                                                        Sprite::Named("MazeRunner_EditorCell", {kPixel, kPixel},
                                                                            SpriteShape::Rect, Color::Hex("#3A3F4C")));
                                     auto* block = cell.Add<MazeRunner_GenerateBlock>();
                                     // Button and image are those of the cell's own object, so the
                                     // click and the picture belong to the same square; the mark
                                     // is a small child on top.
                                     block->SelfButton = cell.Get<engine::Button>();
                                     block->SelfImage = cell.Get<engine::Image>();
                                     block->Mark = Piece(m, cell, "Mark", "MazeRunner_Mark", 14, SpriteShape::Circle,
                                                         Color::Hex("#3D7BD9"))
                                                       .Go();
                                     return cell.Go();
                                 }};

    // The rows below hang from the grid's bottom edge: 52 - 512 - 80 = -540 for the toggles, then
    // -660 for the buttons and -780 for the help text. Moving or resizing the grid carries them
    // along, but not the rows above it, whose heights are fixed numbers.
    const float y = kGridY - kHeight * kPixel / 2 - 80;
    // Left to right in the order of Vect4Int's members: up, down, left, right. The middles are 260
    // apart and the boxes 220 wide, which leaves gaps of 40.
    editor->Toggle_Up = OpeningToggle(s, canvas, "Toggle_Up", "UP", {-390, y});
    editor->Toggle_Down = OpeningToggle(s, canvas, "Toggle_Down", "DOWN", {-130, y});
    editor->Toggle_Left = OpeningToggle(s, canvas, "Toggle_Left", "LEFT", {130, y});
    editor->Toggle_Right = OpeningToggle(s, canvas, "Toggle_Right", "RIGHT", {390, y});
    editor->SetGoalButton = Command(s, canvas, "SetGoalButton", "SET GOAL", {-340, y - 120}, 300, framework::kAmber)
                                .Get<engine::Button>();
    editor->SetRedButton = Command(s, canvas, "SetRedButton", "SET RED", {0, y - 120}, 300, kRed).Get<engine::Button>();
    editor->SetBlueButton = Command(s, canvas, "SetBlueButton", "SET BLUE", {340, y - 120}, 300, kBlue)
                                .Get<engine::Button>();
    s.Text(canvas, "Help",
           "Arrow keys flip the toggles; a click gives a cell their openings.\nPATH MODE, click the cells of a route, "
           "SET PATH stores it.",
           30, Color::Hex("#C8CCD6"))
        .Pos(0, y - 240)
        .Size(1060, 110)
        .Raycast(false);
}

}  // namespace games
