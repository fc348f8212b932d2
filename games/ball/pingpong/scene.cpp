#include "games/ball/pingpong/scene.h"

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/ball/pingpong/ball.h"
#include "games/ball/pingpong/game_manager.h"
#include "games/ball/pingpong/pads.h"
#include "games/common/scene_looks.h"
#include "games/common/table_tennis_look.h"

namespace games {

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Ui;

// Scene values.
constexpr float kBallSize = 56;
constexpr float kPadSize = 180;
// The ball's red serving place, in canvas heights (blue's is mirrored): clear of the
// menu's title while the menu shows over the table.
constexpr float kRedServeY = -0.2f;
constexpr float kPadHomeY = 0.375f;  // the pads' homes, in canvas heights from the centre

// A round picture, its art "PingPong_<look>"; `color` tints it (white where the picture
// has its own colours).
Ui Circle(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
          const std::string& look, float size, Color color = Color::white()) {
    Ui u =
        s.Image(parent, name, Look("PingPong_" + look, size, SpriteShape::Circle, Color::white()),
                {size, size}, color);
    u.Raycast(false);
    return u;
}

// A piece of the table: its picture squeezed over the piece and tinted its colour.
Ui Piece(engine::SceneMaker& s, engine::Transform* parent, const TableTennisPart& p) {
    Ui u = s.Image(
        parent, p.Name,
        Look(TableTennisArtName(p), TableTennisArtPixels(p, p.Size), SpriteShape::Rect, "#FFFFFF"),
        p.Size, p.Colour);
    u.Raycast(false);
    return u;
}

void BuildTable(engine::SceneMaker& s, Ui canvas, float width, float height) {
    // The top first, on the canvas; its lines on it; the net over it.
    const std::vector<TableTennisPart> parts = TableTennisTableParts(0.74f * width, height, 10);
    Ui table = Piece(s, canvas, parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        const TableTennisPart& p = parts[i];
        Piece(s, p.OnTable ? table : canvas, p).Pos(p.At.x, p.At.y);
    }
}
}  // namespace

void BuildPingPongScene() {
    framework::GameShellOptions o;
    o.Title = "Ping Pong";
    o.TutorialSteps = {{"Slide your finger to move your paddle", 3},
                       {"Hit the ball after it bounces on your side", 3},
                       {"The serve changes every two points", 3},
                       {"First to 7 points wins", 3}};
    framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    s.Object("PingPong_GameManager")->AddComponent<PingPong_GameManager>();

    Ui canvas = s.Canvas("PingPongCanvas", 0);
    auto* canvasComponent = canvas.Get<engine::Canvas>();
    const engine::Vector2 size = canvas.Rect()->Size();
    const float H = size.y;
    BuildTable(s, canvas, size.x, H);

    // The pads come before the ball, so their speed is measured before the ball's hit test.
    Ui red = Circle(s, canvas, "RedPad", "RedPad", kPadSize);
    red.Pos(0, -kPadHomeY * H);
    Circle(s, red, "Grip", "RedGrip", kPadSize * kTableTennisGripShare);
    auto* player = red.Add<PingPong_PlayerScripts>();
    player->Canvas = canvasComponent;

    Ui blue = Circle(s, canvas, "BluePad", "BluePad", kPadSize);
    blue.Pos(0, kPadHomeY * H);
    Circle(s, blue, "Grip", "BlueGrip", kPadSize * kTableTennisGripShare);
    auto* bot = blue.Add<PingPong_BotScripts>();
    bot->Canvas = canvasComponent;
    bot->Speed = 900;  // 900, 1125 and 1350 units a second by level

    Ui tail = s.Empty(canvas, "BallTail");
    auto* line = tail.Add<engine::LineRenderer>();
    line->SetWidth(0.22f, 0.04f);
    line->SetColors(Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0));

    Ui ballObject = s.Empty(canvas, "Ball").Size(kBallSize, kBallSize);
    ballObject.Pos(0, kRedServeY * H);
    Ui shadow = Circle(s, ballObject, "Shadow", "Shadow", kBallSize, TableTennisShadowColour());
    shadow.Pos(10, -12);
    std::vector<engine::GameObject*> effects;
    const Color effectColors[2] = {Color(1, 1, 1, 0.7f), Color::Hex("#F5C542").WithAlpha(0.6f)};
    for (int i = 0; i < 2; ++i) {
        const std::string effect = "BounceEffect" + std::to_string(i + 1);
        Ui e = Circle(s, ballObject, effect, effect,
                      kBallSize * (2.6f - 0.8f * static_cast<float>(i)), effectColors[i]);
        e.Active(false);
        effects.push_back(e);
    }
    Ui visible = Circle(s, ballObject, "BallImage", "BallImage", kBallSize);

    auto* ball = ballObject.Add<PingPong_BallScripts>();
    ball->BallTransform = visible;
    ball->ShadowTransform = shadow;
    ball->EffectList = effects;
    ball->Canvas = canvasComponent;
    // A serve bounces about 2 x 0.44 x 0.5 = 0.44 canvas heights down the table, on the
    // receiver's half from anywhere a pad can stand; the ball crosses the whole table
    // in 2 seconds against the easy bot and in 1.3 against the hard one.
    ball->SpeedFactor_1 = 0.5f;
    ball->SpeedFactor_2 = 0.42f;
    ball->TimeToScale = 0.44f;
    ball->ScaleUp = {1.45f, 1.45f, 0};
    ball->ScaleDown = {0.6f, 0.6f, 0};
    ball->CollisionWithTableSound = engine::AudioClip::Load("PingPongTable", 0.12f);
    ball->CollisionWithPadSound = engine::AudioClip::Load("PingPongPad", 0.12f);

    // The trail draws under the ball but moves after it.
    auto* trail = tail.Add<PingPong_BallTailScripts>();
    trail->Lr = line;
    trail->BallTransform = visible;
}

void RegisterPingPongScene() {
    engine::SceneManager::Register(kPingPongScene, BuildPingPongScene);
}

}  // namespace games
