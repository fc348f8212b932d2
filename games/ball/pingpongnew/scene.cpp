#include "games/ball/pingpongnew/scene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "games/ball/pingpongnew/ball.h"
#include "games/ball/pingpongnew/game_manager.h"
#include "games/ball/pingpongnew/pads.h"
#include "games/common/scene_looks.h"
#include "games/common/table_tennis_look.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector2;

// Scene values, world units. The camera shows 8 units above and below the middle, so
// the bot's home (6.88) lies behind blue's end of the table and the view's edges well
// beyond both ends.
constexpr float kViewHalfHeight = 8;
// Two thirds of the view across, at most 3: clear of the score line's band on every
// screen shape.
float TableHalfWidth() {
    return std::min(3.0f, 2.0f / 3.0f * kViewHalfHeight * engine::Screen::Aspect());
}
constexpr float kTableHalfHeight = 5.5f;
constexpr float kServeY = 5.0f;  // over the server's own half
constexpr float kPadSize = 1.3f;
constexpr float kPadHomeY = 6.88f;
constexpr float kBallSize = 0.45f;
constexpr float kFingerGap = 0.9f;  // the pad sits this far ahead of its finger

// Sorting orders.
constexpr int kTable = 0, kLines = 1, kMarks = 3, kPads = 5, kBallOrder = 8;

// A round picture `size` world units across, at 100 pixels a unit.
engine::SpritePtr Disc(const std::string& name, float size, Color colour) {
    return Look(name, size * 100, SpriteShape::Circle, colour);
}

void BuildTable(engine::SceneMaker& s) {
    // Every piece is centred on the table's centre, the middle of the view. Each picture
    // is squeezed over its piece (the table is narrower on narrow screens) and tinted
    // the piece's colour.
    bool first = true;
    for (const TableTennisPart& p :
         TableTennisTableParts(2 * TableHalfWidth(), 2 * kTableHalfHeight, 0.08f)) {
        const int order = first ? kTable : p.OnTable ? kLines : kLines + 1;
        first = false;
        const Vector2 covered = p.Size * 100, drawn = TableTennisArtPixels(p, covered);
        GameObject* go =
            s.Sprite(p.Name, Look(TableTennisArtName(p), drawn, SpriteShape::Rect, "#FFFFFF"),
                     {p.At.x, p.At.y, 0}, nullptr, order);
        go->transform()->SetLocalScale({covered.x / drawn.x, covered.y / drawn.y, 1});
        go->GetComponent<engine::SpriteRenderer>()->SetColor(p.Colour);
    }
}

PingpongNew_Pad* Pad(engine::SceneMaker& s, bool red) {
    const std::string name = red ? "RedPad" : "BluePad";
    GameObject* go = s.Sprite(
        name,
        Disc("PingpongNew_" + name, kPadSize, red ? framework::kRedSide : framework::kBlueSide),
        {0, red ? -kPadHomeY : kPadHomeY, 0}, nullptr, kPads);
    s.Sprite("Grip",
             Disc("PingpongNew_" + name + "Grip", kPadSize * kTableTennisGripShare,
                  TableTennisGrip(red)),
             {}, go->transform(), kPads + 1);
    auto* pad = go->AddComponent<PingpongNew_Pad>();
    pad->Side = red ? framework::SideEnum::Red : framework::SideEnum::Blue;
    // Ahead of the finger, toward the table, so the finger does not hide it.
    pad->Offset = {0, red ? kFingerGap : -kFingerGap};
    return pad;
}

Prefab LandingMark() {
    // The pictures are made with the scene, so a mark's first landing draws nothing anew.
    const engine::SpritePtr ring = Disc("PingpongNew_MarkRing", 0.9f, Color(1, 1, 1, 0.55f));
    const engine::SpritePtr dot = Disc("PingpongNew_MarkDot", 0.35f, Color::Hex("#F5C542"));
    return Prefab{
        "PingpongNew_Effect", [=](Transform* parent) {
            engine::SceneMaker s;
            GameObject* mark = s.Object("PingpongNew_Effect", parent);
            auto* effect = mark->AddComponent<PingpongNew_Effect>();
            effect->FadeTime = 0.5f;
            for (const auto& [name, look] : {std::pair{"Ring", ring}, std::pair{"Dot", dot}}) {
                GameObject* go = s.Sprite(name, look, {}, mark->transform(), kMarks);
                effect->EffectList.push_back(go->GetComponent<engine::SpriteRenderer>());
            }
            return mark;
        }};
}
}  // namespace

void BuildPingpongNewScene() {
    framework::GameShellOptions o;
    o.Title = "Pingpong New";
    o.TutorialSteps = {{"Slide your finger to move your paddle; swing it through the ball", 3},
                       {"The ball flies in an arc and lands where your swing sends it", 3},
                       {"Land it on the other half; hit it back once it has bounced on yours", 3},
                       {"The loser of a point serves the next. First to 7 wins", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    if (shell.MainCamera) shell.MainCamera->OrthographicSize = kViewHalfHeight;

    engine::SceneMaker s;
    auto* manager = s.Object("PingpongNew_GameManager")->AddComponent<PingpongNew_GameManager>();
    manager->WinScore = 7;
    BuildTable(s);
    Pad(s, true);
    Pad(s, false);

    GameObject* ballObject =
        s.Sprite("Ball", Disc("PingpongNew_Ball", kBallSize, TableTennisBallColour()),
                 {0, -kServeY, 0}, nullptr, kBallOrder);
    auto* line = ballObject->AddComponent<engine::LineRenderer>();
    line->SetWidth(0.3f, 0.04f);
    line->SetColors(Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0));
    line->SortingOrder = kBallOrder - 1;
    auto* tail = ballObject->AddComponent<framework::ProjectileTail>();
    tail->SelfLineRenderer = line;
    tail->MaxPosition = 8;
    auto* ball = ballObject->AddComponent<PingpongNew_Ball>();
    ball->InitPos_Red = {0, -kServeY};
    ball->InitPos_Blue = {0, kServeY};
    ball->CollisionDistance = 0.9f;
    ball->TableHalfWidth = TableHalfWidth();
    ball->TableHalfHeight = kTableHalfHeight;
    ball->FlyUpTime = 0.5f;
    ball->Tail = tail;
    ball->EffectObject = LandingMark();
    ball->HidPadSound = engine::AudioClip::Load("PingpongNew_Pad", 0.12f);
    ball->HitTableSound = engine::AudioClip::Load("PingpongNew_Table", 0.12f);
}

void RegisterPingpongNewScene() {
    engine::SceneManager::Register(kPingpongNewScene, BuildPingpongNewScene);
}

}  // namespace games
