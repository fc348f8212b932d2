#include "games/chase/piggyinthemiddle/scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/chase/piggyinthemiddle/ball.h"
#include "games/chase/piggyinthemiddle/game_manager.h"
#include "games/chase/piggyinthemiddle/players.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"
#include "games/common/side_walls.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector2;
using engine::Vector3;
using Way = PiggyInTheMiddle_StateEnum;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;
const Color kGrass = Color::Hex("#3E7D4A");
const Color kGrey = Color::Hex("#7A7F8C");

// Sprites are 100 pixels a world unit.
constexpr float kPx = 100;
constexpr float kPasserSize = 0.62f, kGhostSize = 0.64f, kBallSize = 0.36f, kButtonSize = 0.9f;
// The shell's canvas is this many units wide whatever the screen (it follows the width).
constexpr float kShellCanvasWidth = 1080;
// Where a passer holds the ball: a little in front of it, towards the middle.
constexpr float kHands = 0.12f;

// Drawing order: the field, its marks, the passers, the ghosts, the ball, the buttons.
enum Order { kGround = 0, kMarks = 1, kPassers = 3, kGhosts = 4, kBall = 5, kButtons = 6 };

constexpr Way kWays[] = {Way::TopDirection, Way::DownDirection, Way::LeftDirection,
                         Way::RightDirection};

// A side's spot for a way as that side's player sees the field: red looks up the
// screen, blue (at the far end) down it, so blue's top spot is the screen's bottom one.
// The bot's pass rule (away from the red ghost's quarter) reads the ways so.
Vector2 Spot(Way w, bool red) {
    Vector2 p;
    switch (w) {
        case Way::TopDirection:
            p = {0, kPiggyInTheMiddleSpotY};
            break;
        case Way::DownDirection:
            p = {0, -kPiggyInTheMiddleSpotY};
            break;
        case Way::LeftDirection:
            p = {-PiggyInTheMiddleSpotX(), 0};
            break;
        case Way::RightDirection:
            p = {PiggyInTheMiddleSpotX(), 0};
            break;
    }
    return red ? p : -p;
}

std::string PasserName(Way w, bool red) {
    return std::string(red ? "RedPlayer_" : "BluePlayer_") + PiggyInTheMiddleWayName(w);
}

// A pass from `from` to the spot of `w`: the ball flies at the vector times 3, so a third
// of the way between the spots lands it there in one second. The bot's ghost heads for
// the negated vector of the opposite way, which with spots set symmetrically about the
// middle is a point on the way to where the pass is going.
Vector2 PassVector(Way from, Way w, bool red) {
    if (from == w) return {0, 0};
    return (Spot(w, red) - Spot(from, red)) / 3;
}

// The game's pictures are assets/art/PiggyInTheMiddle_NAME.svg.
SpritePtr Art(const std::string& name, Vector2 pixels, SpriteShape shape, Color colour) {
    return Sprite::Named("PiggyInTheMiddle_" + name, pixels, shape, colour);
}

SpritePtr WorldLook(const std::string& name, float world, SpriteShape shape, Color colour) {
    return Art(name, {world * kPx, world * kPx}, shape, colour);
}

Color Deep(Color c) {
    return Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1);
}

// ---- the field ----

void BuildField(engine::SceneMaker& s) {
    const float height = 2 * kPiggyInTheMiddleFieldY;
    s.Sprite("Field", Art("Field", {800, height * kPx}, SpriteShape::Rect, kGrass), {},
             nullptr, kGround);
    // Each player's strip of buttons at their own end.
    const float strip = 5 - kPiggyInTheMiddleFieldY;
    for (bool red : {true, false}) {
        const std::string name = red ? "RedHome" : "BlueHome";
        s.Sprite(name,
                 Art(name, {800, strip * kPx}, SpriteShape::Rect,
                     (red ? kRed : kBlue).WithAlpha(0.22f)),
                 {0, (red ? -1 : 1) * (kPiggyInTheMiddleFieldY + strip / 2), 0}, nullptr, kGround);
    }
    s.Sprite("MiddleMark",
             WorldLook("MiddleMark", 1.2f, SpriteShape::Circle, Color(1, 1, 1, 0.18f)), {}, nullptr,
             kMarks);
    for (Way w : kWays) {
        const Vector2 p = Spot(w, true);
        const std::string name = std::string("Spot_") + PiggyInTheMiddleWayName(w);
        s.Sprite(name, WorldLook(name, 0.8f, SpriteShape::Circle, Color(1, 1, 1, 0.16f)),
                 {p.x, p.y, 0}, nullptr, kMarks);
    }

    // The side walls stand just outside the view and reach half a unit into it, so a
    // ghost against one stays clear of the score line along the left edge; the end walls
    // close the field before the buttons. They stop the ghosts, and the ball bounces off
    // them.
    auto* walls = s.Object("Walls")->AddComponent<PiggyInTheMiddle_FitBorder>();
    walls->EndWallY = kPiggyInTheMiddleFieldY + 0.5f;
    const engine::PhysicsMaterial2D bouncy{"Wall", 0, 1};
    auto wall = [&](const char* name, Vector2 size) {
        return WallBox(s, name, walls->transform(), {}, size, {.Material = &bouncy});
    };
    walls->LeftBorder = wall("LeftBorder", {2, 20});
    walls->RightBorder = wall("RightBorder", {2, 20});
    walls->TopWall = wall("BorderTop", {20, 1});
    walls->BottomWall = wall("BorderBottom", {20, 1});
}

// ---- the ball ----

struct BallParts {
    PiggyInTheMiddle_Ball* Ball = nullptr;
    engine::Collider2D* Bounce = nullptr;
};

BallParts BuildBall(engine::SceneMaker& s) {
    GameObject* home = s.Object("BallTransform");
    GameObject* go =
        s.Sprite("Ball", WorldLook("Ball", kBallSize, SpriteShape::Circle, Color::Hex("#F5E6A8")),
                 {}, home->transform(), kBall);
    auto* rb = AddFloatingCircle(go, {.Radius = kBallSize / 2, .IsTrigger = true, .Drag = 0}).Body;
    // A solid rim that meets only the walls (the scene tells it to ignore everything
    // else), so a ball sent off where no passer stands comes back into play instead of
    // flying off the field for good.
    GameObject* rim = s.Object("BallRim", go->transform());
    auto* bounce = rim->AddComponent<engine::CircleCollider2D>();
    bounce->SetRadius(kBallSize / 2);
    bounce->SetSharedMaterial({"Ball", 0, 1});

    auto* ball = go->AddComponent<PiggyInTheMiddle_Ball>();
    ball->SelfRigidbody2D = rb;
    ball->SelfTransform = go->transform();
    ball->BallTransform = home->transform();
    for (Way w : kWays) {
        ball->RedPlayer.push_back(PasserName(w, true));
        ball->BluePlayer.push_back(PasserName(w, false));
    }
    // A role begins with the ball at an end spot, the farthest from the ghost in the
    // middle: the passers have a moment to pass before it arrives.
    ball->BallPositionList = {Spot(Way::TopDirection, true), Spot(Way::DownDirection, true)};
    ball->Shot = engine::AudioClip::Load("PiggyInTheMiddle_Shot", 0.2f);
    ball->CollisionWithGhost = engine::AudioClip::Load("PiggyInTheMiddle_CollisionWithGhost", 0.4f);
    return {ball, bounce};
}

// ---- the passers ----

template <class T>
T* Passer(engine::SceneMaker& s, Way w, bool red) {
    const std::string name = PasserName(w, red);
    const Color body = red ? kRed : kBlue;
    const Vector2 at = Spot(w, red);
    const SpritePtr stand = WorldLook(name, kPasserSize, SpriteShape::Circle, body);
    GameObject* go = s.Sprite(name, stand, {at.x, at.y, 0}, nullptr, kPassers);
    // It faces the middle; its hands (its first child) are in front of it.
    float turn = 0;
    if (at.y > 0) turn = 180;
    if (at.x < 0) turn = -90;
    if (at.x > 0) turn = 90;
    go->transform()->SetLocalEulerAngles({0, 0, turn});
    s.Object("Hands", go->transform(), {})->transform()->SetLocalPosition({0, kHands, 0});
    auto* trigger = go->AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(kPasserSize / 2);
    trigger->SetIsTrigger(true);

    T* p = go->AddComponent<T>();
    p->GameObjectName = name;
    p->IsRedGhostTurn = !red;
    p->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
    p->ShotAnimationList = {
        WorldLook(name + "_Throw", kPasserSize * 1.12f, SpriteShape::Circle, Deep(body)),
        stand};
    p->TopDirection = PassVector(w, Way::TopDirection, red);
    p->DownDirection = PassVector(w, Way::DownDirection, red);
    p->LeftDirection = PassVector(w, Way::LeftDirection, red);
    p->RightDirection = PassVector(w, Way::RightDirection, red);
    return p;
}

// ---- the pass buttons ----

template <class T>
T* PassButton(engine::SceneMaker& s, Way w, bool red) {
    const std::string name =
        std::string(red ? "RedButton_" : "BlueButton_") + PiggyInTheMiddleWayName(w);
    const Vector2 at = PiggyInTheMiddleButtonAt(w, red);
    const Color colour = red ? kRed : kBlue;
    // The arrow is part of the picture: it points the way the pass goes.
    const SpritePtr normal = WorldLook(name, kButtonSize, SpriteShape::Rounded, colour);
    const SpritePtr grey = WorldLook(name + "_Grey", kButtonSize, SpriteShape::Rounded, kGrey);
    GameObject* go = s.Sprite(name, normal, {at.x, at.y, 0}, nullptr, kButtons);
    // Blue's arrows read the right way up for the player at the far end.
    if (!red) go->transform()->SetLocalEulerAngles({0, 0, 180});
    T* b = go->AddComponent<T>();
    b->IsRedGhostTurn = !red;
    b->GameObjectName = PasserName(w, red);
    b->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
    b->InitSprite = normal;
    b->GreySprite = grey;
    b->ButtonRadius = kButtonSize / 2;
    b->Direction = w;
    return b;
}

// ---- the ghosts and their joysticks ----

template <class T>
T* Ghost(engine::SceneMaker& s, bool red, PiggyInTheMiddle_Joystick* joystick) {
    const std::string name = red ? "RedGhost" : "BlueGhost";
    const Color body = red ? kRed : kBlue;
    std::vector<SpritePtr> run{
        WorldLook(name + "_Run_0", kGhostSize * 0.94f, SpriteShape::Circle, Deep(body)),
        WorldLook(name, kGhostSize, SpriteShape::Circle, Deep(body)),
        WorldLook(name + "_Run_2", kGhostSize * 1.06f, SpriteShape::Circle, Deep(body))};
    GameObject* go = s.Sprite(name, run[1], {}, nullptr, kGhosts);
    auto* rb = AddFloatingCircle(go, {.Radius = kGhostSize / 2 * 0.9f}).Body;
    T* g = go->AddComponent<T>();
    g->SelfRigidbody2D = rb;
    g->MoveRedAnimationList = run;
    g->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
    g->Joystick = joystick;
    g->IsRedGhostTurn = red;
    return g;
}

// The floating picture lives on the canvas, apart from the joystick's own object, which
// the end of a role deactivates: the second role's picture still shows.
template <class T>
T* Joystick(engine::SceneMaker& s, Ui sticks, bool red) {
    const std::string side = red ? "Red" : "Blue";
    T* j = s.Object(side + "Joystick")->AddComponent<T>();
    DressFloatingStick(s, sticks, j, side + "Stick", red ? kRed : kBlue);
    return j;
}

}  // namespace

const char* PiggyInTheMiddleWayName(PiggyInTheMiddle_StateEnum way) {
    switch (way) {
        case Way::TopDirection:
            return "Top";
        case Way::DownDirection:
            return "Down";
        case Way::LeftDirection:
            return "Left";
        case Way::RightDirection:
            return "Right";
    }
    return "";
}

float PiggyInTheMiddleSpotX() {
    return engine::Mathf::Clamp(kViewHalfHeight * engine::Screen::Aspect() - 0.85f, 1.2f, 1.9f);
}

engine::Vector2 PiggyInTheMiddleButtonAt(PiggyInTheMiddle_StateEnum way, bool red) {
    float x = 0;
    switch (way) {
        case Way::LeftDirection:
            x = -1.5f;
            break;
        case Way::TopDirection:
            x = -0.5f;
            break;
        case Way::DownDirection:
            x = 0.5f;
            break;
        case Way::RightDirection:
            x = 1.5f;
            break;
    }
    // A unit between the buttons' centres where the screen is wide enough; on narrower
    // ones the row closes up, and blue's (mirrored to the top) moves aside from the
    // shared exit button in the top right corner.
    const float half = kViewHalfHeight * engine::Screen::Aspect();
    const float exitLeft =
        half - (framework::kExitButtonSize.x + 12) / kShellCanvasWidth * 2 * half - 0.05f;
    const float r = kButtonSize / 2;
    const float gap = std::min(1.0f, (exitLeft - (0.05f - half) - 2 * r) / 3);
    if (red) return {x * gap, -4.4f};
    const float aside = std::min(0.0f, exitLeft - (1.5f * gap + r));
    return {-x * gap + aside, 4.4f};
}

void RegisterPiggyInTheMiddleScene() {
    engine::SceneManager::Register(kPiggyInTheMiddleScene, [] { BuildPiggyInTheMiddleScene(); });
}

void BuildPiggyInTheMiddleScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Piggy In The Middle";
    o.Background = Color::Hex("#1B1F2B");
    o.TutorialSteps = {
        {"Red chases first: drag anywhere on your half to run your ghost into the ball", 3},
        {"Blue passes: tap the arrow of the passer to throw to. Every second the ball stays free "
         "scores for the passers",
         3.5f},
        {"Then the roles swap. After the second catch the higher score wins", 2.5f}};
    framework::BuildGameSceneShell(o);
    engine::SceneMaker s;

    // The manager first: every other part finds it when it starts.
    s.Object("PiggyInTheMiddle_GameManager")->AddComponent<PiggyInTheMiddle_GameManager>();
    BuildField(s);
    const BallParts ball = BuildBall(s);

    std::vector<engine::Collider2D*> notWalls;
    std::vector<PiggyInTheMiddle_BluePlayer*> bluePassers;
    for (Way w : kWays) {
        notWalls.push_back(Passer<PiggyInTheMiddle_RedPlayer>(s, w, true)
                               ->gameObject()
                               ->GetComponent<engine::Collider2D>());
        bluePassers.push_back(Passer<PiggyInTheMiddle_BluePlayer>(s, w, false));
        notWalls.push_back(bluePassers.back()->gameObject()->GetComponent<engine::Collider2D>());
    }

    Ui canvas = s.Canvas("PiggyCanvas", 5);
    Ui sticks = FloatingStickCanvas(s, "PiggyInTheMiddle_Sticks");
    auto* redStick = Joystick<PiggyInTheMiddle_RedJoystick>(s, sticks, true);
    auto* blueStick = Joystick<PiggyInTheMiddle_BlueJoystick>(s, sticks, false);
    auto* redGhost = Ghost<PiggyInTheMiddle_RedGhost>(s, true, redStick);
    auto* blueGhost = Ghost<PiggyInTheMiddle_BlueGhost>(s, false, blueStick);
    blueGhost->Ball = ball.Ball;
    for (auto* p : bluePassers) p->RedGhost = redGhost;
    for (auto* g : {static_cast<PiggyInTheMiddle_RedGhost*>(redGhost),
                    static_cast<PiggyInTheMiddle_RedGhost*>(blueGhost)})
        notWalls.push_back(g->gameObject()->GetComponent<engine::Collider2D>());
    for (engine::Collider2D* c : notWalls) engine::Physics2D::IgnoreCollision(ball.Bounce, c);

    for (Way w : kWays) {
        PassButton<PiggyInTheMiddle_RedButton>(s, w, true);
        PassButton<PiggyInTheMiddle_BlueButton>(s, w, false);
    }

    Ui text = s.Text(canvas, "CountdownText", "", 220, Color::white());
    text.Size(400, 300).Raycast(false);
    auto* countdown =
        s.Object("PiggyInTheMiddle_Countdown")->AddComponent<PiggyInTheMiddle_Countdown>();
    countdown->CountdownText = text.Get<engine::Text>();
    s.Object("PiggyInTheMiddle_Score")->AddComponent<PiggyInTheMiddle_Score>();
}

}  // namespace games
