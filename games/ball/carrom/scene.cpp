#include "games/ball/carrom/scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/ball/carrom/game_manager.h"
#include "games/ball/carrom/striker.h"
#include "games/ball/carrom/table.h"
#include "games/ball/carrom/tutorial.h"
#include "games/common/board_layout.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;

// Scene values, world units. The baselines (y = ±1.5) and the striker's range along them
// (x within ±1.12) are the strikers' own; the board is laid out around them.
constexpr float kPlayHalf = 1.8f;     // the playing surface, inside the frame
constexpr float kFrame = 0.3f;        // the wooden frame around it
constexpr float kPocketAt = 1.56f;    // pocket centres, on both axes
constexpr float kPocketLook = 0.24f;  // a pocket's drawn radius
constexpr float kPocketCatch = 0.1f;  // its trigger: a piece drops when its centre is near
constexpr float kCoinRadius = 0.15f;
constexpr float kCoinGap = 0.305f;  // centre to centre in the starting rosette
constexpr float kStrikerRadius = 0.2f;
constexpr float kKnobOffset = 0.8f;  // the slide knob, below red's baseline and above blue's
constexpr float kKnobRadius = 0.18f;
constexpr int kWinScore = 9;
constexpr int kCoinPoints = 1;
constexpr int kQueenPoints = 3;

// Physics: a powdered board. Pieces glide under damping and stop dead once slow; edges
// and pieces bounce a little.
constexpr float kStrikerImpulse = 9;  // with the striker's mass of 1: 9 units a second
constexpr float kStrikerMass = 1;
constexpr float kCoinMass = 0.45f;
constexpr float kDrag = 1.4f;
constexpr float kRestSpeed = 0.08f;
const engine::PhysicsMaterial2D kPieceMaterial{"CarromPiece", 0.1f, 0.55f};
const engine::PhysicsMaterial2D kEdgeMaterial{"CarromEdge", 0.1f, 0.7f};

constexpr int kBoardOrder = 0;
constexpr int kMarkOrder = 1;
constexpr int kPocketOrder = 2;
constexpr int kTrackOrder = 3;
constexpr int kCoinOrder = 5;
constexpr int kStrikerOrder = 6;
constexpr int kAimOrder = 7;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// A look `radius` world units across at 100 pixels a unit.
SpritePtr Disc(const std::string& name, float radius, const std::string& hex) {
    return Look(name, 200 * radius, SpriteShape::Circle, hex);
}
SpritePtr Bar(const std::string& name, Vector2 size, const std::string& hex,
              SpriteShape shape = SpriteShape::Rounded) {
    return Look(name, size * 100, shape, hex);
}

void PieceBody(GameObject* go, float radius, float mass) {
    AddFloatingCircle(go, {.Radius = radius,
                           .Material = &kPieceMaterial,
                           .Mass = mass,
                           .Drag = kDrag,
                           .RestSpeed = kRestSpeed});
}

void BuildBoard(engine::SceneMaker& s) {
    const float outer = kPlayHalf + kFrame;
    GameObject* board =
        s.Sprite("Board", Bar("Carrom_Board", {2 * outer, 2 * outer}, "#6B3E1F", SpriteShape::Rect),
                 {}, nullptr, kBoardOrder);
    auto* fit = board->AddComponent<Carrom_FitBoard>();
    fit->SelfSprite = board->GetComponent<engine::SpriteRenderer>();
    s.Sprite("Surface",
             Bar("Carrom_Surface", {2 * kPlayHalf, 2 * kPlayHalf}, "#EBCB8F", SpriteShape::Rect),
             {}, board->transform(), kBoardOrder);
    // The markings: the centre ring and both baselines with their end circles.
    s.Sprite("CentreRing", Disc("Carrom_Ring", 0.88f, "#B8864F"), {}, board->transform(),
             kMarkOrder);
    s.Sprite("CentreFace", Disc("Carrom_RingFace", 0.84f, "#EBCB8F"), {}, board->transform(),
             kMarkOrder);
    for (float y : {Carrom_Red::kRedBaselineY, Carrom_Red::kBlueBaselineY}) {
        const float len = Carrom_Red::kPlaceMaxX - Carrom_Red::kPlaceMinX;
        s.Sprite("Baseline", Bar("Carrom_Baseline", {len, 2 * kStrikerRadius + 0.06f}, "#D9B274"),
                 {0, y, 0}, board->transform(), kMarkOrder);
        for (float x :
             {Carrom_Red::kPlaceMinX - kStrikerRadius, Carrom_Red::kPlaceMaxX + kStrikerRadius})
            s.Sprite("BaselineEnd", Disc("Carrom_BaselineEnd", 0.09f, "#C0392B"), {x, y, 0},
                     board->transform(), kMarkOrder);
    }
    // The edges the pieces bounce off.
    const float t = 0.5f;
    struct Edge {
        const char* name;
        Vector2 at, size;
    };
    for (const Edge& e : {Edge{"BorderLeft", {-kPlayHalf - t / 2, 0}, {t, 2 * outer}},
                          Edge{"BorderRight", {kPlayHalf + t / 2, 0}, {t, 2 * outer}},
                          Edge{"BorderBottom", {0, -kPlayHalf - t / 2}, {2 * outer, t}},
                          Edge{"BorderTop", {0, kPlayHalf + t / 2}, {2 * outer, t}}}) {
        WallBox(s, e.name, nullptr, {e.at.x, e.at.y, 0}, e.size, {.Material = &kEdgeMaterial});
    }
    // The pockets, in the order they report to the bot.
    int n = 0;
    for (Vector2 at : {Vector2{-kPocketAt, kPocketAt}, Vector2{kPocketAt, kPocketAt},
                       Vector2{-kPocketAt, -kPocketAt}, Vector2{kPocketAt, -kPocketAt}}) {
        GameObject* hole =
            s.Sprite("Hole" + std::to_string(++n), Disc("Carrom_Hole", kPocketLook, "#1B1410"),
                     {at.x, at.y, 0}, nullptr, kPocketOrder);
        auto* c = hole->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(kPocketCatch);
        c->SetIsTrigger(true);
        hole->AddComponent<Carrom_Hole>();
    }
}

// The starting rosette: the queen in the middle, six pieces around her and twelve around
// those, light and dark in turn.
std::vector<Carrom_ExtraBall*> BuildPieces(engine::SceneMaker& s) {
    struct Spot {
        Vector2 at;
        bool dark;
    };
    std::vector<Spot> spots;
    for (int k = 0; k < 6; ++k) {
        const float a = engine::Mathf::Deg2Rad * (90 + 60.0f * k);
        spots.push_back({{kCoinGap * std::cos(a), kCoinGap * std::sin(a)}, k % 2 == 1});
    }
    for (int k = 0; k < 12; ++k) {
        const float a = engine::Mathf::Deg2Rad * (90 + 30.0f * k);
        const float r = k % 2 == 0 ? 2 * kCoinGap : kCoinGap * std::sqrt(3.0f);
        spots.push_back({{r * std::cos(a), r * std::sin(a)}, k % 2 == 1});
    }
    std::vector<Carrom_ExtraBall*> pieces;
    auto piece = [&](const std::string& name, Vector2 at, SpritePtr look, int points) {
        GameObject* go = s.Sprite(name, std::move(look), {at.x, at.y, 0}, nullptr, kCoinOrder);
        PieceBody(go, kCoinRadius, kCoinMass);
        auto* b = go->AddComponent<Carrom_ExtraBall>();
        b->AddScore = points;
        pieces.push_back(b);
    };
    piece("Queen", {0, 0}, Disc("Carrom_Queen", kCoinRadius, "#D1344B"), kQueenPoints);
    int n = 0;
    for (const Spot& spot : spots)
        piece("Piece" + std::to_string(++n), spot.at,
              spot.dark ? Disc("Carrom_Dark", kCoinRadius, "#33302C")
                        : Disc("Carrom_Light", kCoinRadius, "#FBF3E2"),
              kCoinPoints);
    return pieces;
}

template <class T>
T* BuildStriker(engine::SceneMaker& s, const std::string& name, float baselineY,
                const std::string& hex) {
    GameObject* go = s.Sprite(name, Disc("Carrom_" + name, kStrikerRadius, hex), {0, baselineY, 0},
                              nullptr, kStrikerOrder);
    PieceBody(go, kStrikerRadius, kStrikerMass);
    auto* striker = go->AddComponent<T>();
    striker->Rigid = go->GetComponent<engine::Rigidbody2D>();
    striker->Collider = go->GetComponent<engine::Collider2D>();
    striker->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
    striker->SelfSprite = striker->SelfSpriteRenderer->GetSprite();
    striker->Speed = kStrikerImpulse;
    striker->MinX = Carrom_Red::kPlaceMinX;
    striker->MaxX = Carrom_Red::kPlaceMaxX;
    striker->HitSound = engine::AudioClip::Load("Carrom_Hit", 0.1f);
    // The aim arrow points along the striker's up, the way it will fly.
    GameObject* arrow = s.Sprite("DirectionEffect", Bar("Carrom_Aim", {0.07f, 0.8f}, "#3A2616"),
                                 {0, kStrikerRadius + 0.46f, 0}, go->transform(), kAimOrder);
    s.Sprite("ArrowHead", Disc("Carrom_AimHead", 0.07f, "#3A2616"), {0, 0.4f, 0},
             arrow->transform(), kAimOrder);
    arrow->SetActive(false);
    striker->DirectionEffect = arrow->transform();
    // The knob slides the striker; it keeps below red's baseline and above blue's.
    const float knobY = baselineY < 0 ? -kKnobOffset : kKnobOffset;
    GameObject* knob =
        s.Sprite("ControllBall",
                 Look("Carrom_" + name + "Knob", 200 * kKnobRadius, SpriteShape::Circle, hex),
                 {0, knobY, 0}, go->transform(), kStrikerOrder);
    knob->SetActive(false);
    striker->ControllBall = knob->transform();
    return striker;
}

GameObject* BuildTrack(engine::SceneMaker& s, const std::string& name, float y) {
    const float len = Carrom_Red::kPlaceMaxX - Carrom_Red::kPlaceMinX + 2 * kKnobRadius;
    return s.Sprite(name, Bar("Carrom_Track", {len, 0.12f}, "#4A4F63"), {0, y, 0}, nullptr,
                    kTrackOrder);
}

// A banner of the turn display at the bottom (red) or top (blue) edge.
Ui Banner(engine::SceneMaker& s, Transform* canvas, const std::string& name,
          const std::string& text, Color colour, bool top, float turn) {
    Ui b = Picture(s, canvas, name,
                   Look("Carrom_" + name, {560, 110}, SpriteShape::Rounded, "#FFFFFF"), {560, 110},
                   colour);
    b.Anchor({0.5f, top ? 1.0f : 0.0f}).Pos(0, top ? -170.0f : 170.0f).Rotate(turn);
    s.Text(b, "Text", text, 56, Color::white()).Stretch();
    return b;
}

void BuildTurnDisplay(engine::SceneMaker& s) {
    // On screens wider than the reference the canvas matches their height, so the banners
    // keep clear of the knobs, which the camera fit brings nearer the edges there.
    Ui canvas = s.Canvas("CarromCanvas", 20, BoardCanvasMatch());
    auto* ui = canvas.Add<Carrom_UIManager>();
    ui->RedPanel = Banner(s, canvas, "RedPanel", "YOUR TURN", kRed, false, 0);
    // Blue's banner reads "BLUE'S TURN" from the red end; in a two-player match blue's own
    // box covers it, turned to the far end.
    Ui blue = Banner(s, canvas, "BluePanel", "BLUE'S TURN", kBlue, true, 0);
    Ui box = Picture(s, blue, "BlueBoxTurn",
                     Look("Carrom_BlueBoxTurn", {560, 110}, SpriteShape::Rounded, "#FFFFFF"),
                     {560, 110}, kBlue);
    box.Rotate(180);
    s.Text(box, "Text", "YOUR TURN", 56, Color::white()).Stretch();
    ui->BluePanel = blue;
    ui->BlueBoxTurn = box;
    ui->RedPanel->SetActive(false);
    ui->BluePanel->SetActive(false);
}

// The how-to-play stage (canvas units): a corner of a board where a striker slides
// along with its knob, flies up at a piece and drops it in a pocket, and the score that
// follows.
void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    using framework::AnimationType;
    Transform* stage = shell.TutorialStage;
    Ui board = Picture(s, stage, "TutorialBoard",
                       Look("Carrom_Board", 620, SpriteShape::Rect, "#6B3E1F"), {620, 620});
    board.Pos(0, 120);
    Picture(s, board, "Surface", Look("Carrom_Surface", 560, SpriteShape::Rect, "#EBCB8F"),
            {560, 560});
    Picture(s, board, "Pocket", Look("Carrom_TutorialHole", 64, SpriteShape::Circle, "#1B1410"),
            {64, 64})
        .Pos(230, 230);
    Ui coin = Picture(s, board, "TutorialPiece",
                      Look("Carrom_TutorialPiece", 40, SpriteShape::Circle, "#FBF3E2"), {40, 40});
    coin.Pos(110, 110);
    auto* drop = coin.Add<framework::TutorialElement_Transform>();
    drop->TutorialStep = 1;
    drop->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::OutQuad, {230, 230, 0}, 0.5f, 1.0f},
        {AnimationType::Scale, engine::Ease::InBack, {0, 0, 1}, 0.2f, 0}};
    Ui striker =
        Picture(s, board, "TutorialStriker",
                Look("Carrom_TutorialStriker", 56, SpriteShape::Circle, "#F0684B"), {56, 56});
    striker.Pos(-120, -200);
    auto* slide = striker.Add<framework::TutorialElement_Transform>();
    slide->TutorialStep = 0;
    slide->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::InOutSine, {-10, -200, 0}, 0.8f, 0.3f}};
    auto* shoot = striker.Add<framework::TutorialElement_Transform>();
    shoot->TutorialStep = 1;
    shoot->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::OutQuad, {60, 60, 0}, 0.6f, 0.4f}};
    Ui knob = Picture(s, stage, "TutorialKnob",
                      Look("Carrom_TutorialKnob", 70, SpriteShape::Circle, "#F0684B"), {70, 70});
    knob.Pos(-120, -260);
    auto* knobSlide = knob.Add<framework::TutorialElement_Transform>();
    knobSlide->TutorialStep = 0;
    knobSlide->ListTweenData = {
        {AnimationType::LocalMove, engine::Ease::InOutSine, {-10, -260, 0}, 0.8f, 0.3f}};
    Ui score = s.Text(stage, "TutorialScore", "0 \u2022 0", 96, Color::white());
    score.Pos(0, -420).Size(600, 140);
    auto* show = score.Add<Carrom_TutorialElement_ShowScore>();
    show->TutorialStep = 2;
    show->Target = score.Get<engine::Text>();
    show->InitText = "0 \u2022 0";
    show->EndText = "1 \u2022 0";
    show->ListTweenData = {{AnimationType::None, engine::Ease::Linear, {}, 0, 0.3f}};
    auto* reset = score.Add<Carrom_TutorialElement_SetTextStepState>();
    reset->TutorialStep = 2;
    reset->SelfText = show->Target;
    reset->InitText = show->InitText;
}
}  // namespace

void BuildCarromScene() {
    framework::GameShellOptions o;
    o.Title = "Carrom";
    o.Background = Color::Hex("#1F2B24");
    o.TutorialSteps = {{"Slide the knob under the board to move your striker along its line", 3},
                       {"Touch your striker, pull back and let go: it flies the other way", 3},
                       {"Every piece you pocket scores for you: 1 point, the red queen 3", 3},
                       {"Pocket one and you shoot again. First to 9 points wins!", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    auto* gm = s.Object("Carrom_GameManager")->AddComponent<Carrom_GameManager>();
    gm->WinScore = kWinScore;
    BuildBoard(s);
    auto* balls = s.Object("Carrom_BallController")->AddComponent<Carrom_BallController>();
    balls->BallList = BuildPieces(s);
    balls->ScoreSound = engine::AudioClip::Load("Carrom_Score", 0.3f);

    BuildTrack(s, "RedSlide", Carrom_Red::kRedBaselineY - kKnobOffset);
    GameObject* blueSlide = BuildTrack(s, "BlueSlide", Carrom_Red::kBlueBaselineY + kKnobOffset);
    auto* red = BuildStriker<Carrom_Red>(s, "RedStriker", Carrom_Red::kRedBaselineY, "#F0684B");
    auto* blue = BuildStriker<Carrom_Blue>(s, "BlueStriker", Carrom_Red::kBlueBaselineY, "#6A70BD");

    GameObject* turns = s.Object("Carrom_PlayerController");
    auto* players = turns->AddComponent<Carrom_PlayerController>();
    players->Red = red;
    players->Blue = blue;
    turns->AddComponent<Carrom_BlueSlide>()->Slide = blueSlide;
    BuildTurnDisplay(s);
}

void RegisterCarromScene() {
    engine::SceneManager::Register(kCarromScene, BuildCarromScene);
}

}  // namespace games
