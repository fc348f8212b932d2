// Gromax level 3's template: the scrolling background, the two floors' origins, ten
// members (the player's in the middle of the bottom team), the block and bomb templates,
// the joystick over the whole canvas and the texts. Canvas units of the play area.
#include <string>
#include <vector>

#include "challenges/frame/series_scene.h"
#include "challenges/gromax/level_3.h"
#include "engine/scene_builder.h"
#include "framework/palette.h"
#include "games/common/scene_looks.h"

namespace challenges {

namespace {
using engine::Color;
using engine::SpriteShape;
using engine::Ui;
using games::Look;
using games::Picture;

engine::Prefab BlockTemplate(engine::SpritePtr first) {
    return engine::Prefab{"Block", [=](engine::Transform* parent) {
                              engine::SceneMaker s;
                              Ui b = Picture(s, parent, "Block", first, {180, 180});
                              auto* box = b.Add<engine::BoxCollider2D>();
                              box->SetSize({176, 176});
                              box->SetIsTrigger(true);
                              auto* c = b.Add<GromaxChallenge_Level_3_Block>();
                              c->SelfImage = b.Get<engine::Image>();
                              return b.Go();
                          }};
}

engine::Prefab BombTemplate() {
    const engine::SpritePtr flying =
        Look("GromaxL3_Bomb", {56, 56}, SpriteShape::Circle, "#22242E", "*");
    std::vector<engine::SpritePtr> blast;
    for (int i = 0; i < 4; ++i)
        blast.push_back(Look("GromaxL3_Blast" + std::to_string(i), 70.0f + 30 * i,
                             SpriteShape::Circle, i % 2 ? "#FFB627" : "#FF6B35"));
    engine::AudioClip* explosion = engine::AudioClip::Load("GromaxChallenge_Explosion", 0.4f);
    return engine::Prefab{"Bomb", [=](engine::Transform* parent) {
                              engine::SceneMaker s;
                              Ui b = Picture(s, parent, "Bomb", flying, {56, 56});
                              auto* body = b.Add<engine::Rigidbody2D>();
                              body->SetBodyType(engine::RigidbodyType2D::Kinematic);
                              auto* circle = b.Add<engine::CircleCollider2D>();
                              circle->SetRadius(26);
                              circle->SetIsTrigger(true);
                              auto* c = b.Add<GromaxChallenge_Level_3_Bomb>();
                              c->SelfImage = b.Get<engine::Image>();
                              c->InitSprite = flying;
                              c->DestroySpriteList = blast;
                              c->SelfCircleCollider2D = circle;
                              c->Explosion = explosion;
                              c->Velocity = 700;
                              return b.Go();
                          }};
}

struct MemberLooks {
    std::vector<engine::SpritePtr> Border, C1, C2, C3, C4;
};

MemberLooks LooksFor(const std::string& team, const std::string& colour) {
    MemberLooks m;
    const std::string p = "GromaxL3_" + team;
    for (int f = 0; f < 4; ++f) {
        const bool out = f == 3;
        const std::string n = std::to_string(f);
        m.Border.push_back(
            Look(p + "Border" + n, 86, SpriteShape::Circle, out ? "#555555" : "#1E2233"));
        m.C1.push_back(Look(p + "Body" + n, 72, SpriteShape::Circle, out ? "#9A9A9A" : colour,
                            out ? "X" : ""));
        // The face points along the heading: eyes at the top.
        m.C2.push_back(Look(p + "Eyes" + n, {44, 14}, SpriteShape::Rounded,
                            out ? "#9A9A9A" : "#FFFFFF", out ? "" : ". ."));
        m.C3.push_back(Look(p + "Hands" + n, {96, 22}, SpriteShape::Rounded,
                            out ? "#777777" : "#F2C9A0",
                            f == 1   ? "o    "
                            : f == 2 ? "    o"
                                     : ""));
        m.C4.push_back(Look(p + "Feet" + n, {50, 18}, SpriteShape::Rounded,
                            out ? "#777777" : "#3A3F55",
                            f == 1   ? "/ \\"
                            : f == 2 ? "\\ /"
                                     : "| |"));
    }
    return m;
}

GromaxChallenge_Level_3_Player* MakeMember(engine::SceneMaker& s, Ui layer, const std::string& name,
                                           const MemberLooks& l, engine::Vector2 at, bool bottom) {
    Ui root = s.Empty(layer, name).Size(90, 90);
    root.Pos(at.x, at.y);
    Ui feet = Picture(s, root, "Color_4", l.C4[0], {50, 18});
    feet.Pos(0, -34);
    Ui border = Picture(s, root, "Border", l.Border[0], {86, 86});
    Ui hands = Picture(s, root, "Color_3", l.C3[0], {96, 22});
    hands.Pos(0, 6);
    Ui body = Picture(s, root, "Color_1", l.C1[0], {72, 72});
    Ui eyes = Picture(s, root, "Color_2", l.C2[0], {44, 14});
    eyes.Pos(0, 20);
    auto* circle = root.Add<engine::CircleCollider2D>();
    circle->SetRadius(36);
    circle->SetIsTrigger(true);
    auto* m = root.Add<GromaxChallenge_Level_3_Player>();
    m->Border = border.Get<engine::Image>();
    m->Color_1 = body.Get<engine::Image>();
    m->Color_2 = eyes.Get<engine::Image>();
    m->Color_3 = hands.Get<engine::Image>();
    m->Color_4 = feet.Get<engine::Image>();
    m->BorderSpriteList = l.Border;
    m->Color1SpriteList = l.C1;
    m->Color2SpriteList = l.C2;
    m->Color3SpriteList = l.C3;
    m->Color4SpriteList = l.C4;
    m->SelfCircleCollider2D = circle;
    m->IsBottomSide = bottom;
    m->Speed = 260;
    m->Level_1 = layer;
    if (!bottom) root.Rotate(180);
    return m;
}
}  // namespace

engine::Prefab GromaxChallengeLevel3Template() {
    const engine::SpritePtr blockA = Look("GromaxL3_Block0", 180, SpriteShape::Rect, "#C9A66B");
    const engine::SpritePtr blockB = Look("GromaxL3_Block1", 180, SpriteShape::Rect, "#A97C50");
    const engine::Prefab block = BlockTemplate(blockA);
    const engine::Prefab bomb = BombTemplate();
    const MemberLooks red = LooksFor("Red", "#F0684B");
    const MemberLooks blue = LooksFor("Blue", "#6A70BD");
    const engine::SpritePtr sea = Look("GromaxL3_Sea", {1080, 400}, SpriteShape::Rect, "#2F6690",
                                       "~   ~   ~   ~   ~   ~   ~   ~");
    const engine::SpritePtr base =
        Look("GromaxL3_JoyBase", 200, SpriteShape::Circle, Color(1, 1, 1, 0.35f));
    const engine::SpritePtr knob =
        Look("GromaxL3_JoyKnob", 90, SpriteShape::Circle, Color(1, 1, 1, 0.8f));
    const engine::SpritePtr you =
        Look("GromaxL3_You", {96, 44}, SpriteShape::Rounded, "#F5C542", "YOU");
    engine::AudioClip* fall = engine::AudioClip::Load("GromaxChallenge_Fall", 0.5f);
    return engine::Prefab{
        "GromaxChallenge_Level_3", [=](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "GromaxChallenge_Level_3");
            root.Add<GromaxChallenge_Level_3_GameManager>();
            const float H = root.Rect()->Size().y;

            // 0: the background, scrolling left.
            Ui bg = Picture(s, root, "BG", sea, {1080, 400});
            bg.Stretch().Raycast(false);
            bg.Add<GromaxChallenge_Level_3_BG>()->SelfRectTransform = bg.Rect();
            // 1: the floors (the fallen go in before them).
            Ui floors = s.Empty(root, "Floors").Stretch();
            Ui bottom = s.Empty(floors, "BottomSpawnTransform").Anchor({0.5f, 0}).Size(0, 0);
            bottom.Pos(0, 600);
            Ui top = s.Empty(floors, "TopSpawnTransform").Anchor({0.5f, 1}).Size(0, 0);
            top.Pos(0, -360);
            auto* board = floors.Add<GromaxChallenge_Level_3_BoardController>();
            board->BottomSpawnTransform = bottom;
            board->TopSpawnTransform = top;
            board->Block = block;
            board->BlockSprite_0 = blockA;
            board->BlockSprite_1 = blockB;

            Ui spawner = s.Empty(root, "SpawnBomb").Stretch();
            spawner.Add<GromaxChallenge_Level_3_SpawnBomb>()->Bomb = bomb;

            Ui name = Picture(s, root, "PlayerName", you, {96, 44});
            const Color ink = Color::white();
            Ui intro = s.Text(root, "IntroText",
                              "Drag to walk. Everyone throws bombs.\nKnock the blue team off "
                              "their floor!\n\nTouch to start",
                              52, ink);
            intro.Pos(0, 0).Size(1000, 360);
            auto* rim = intro.Add<engine::Outline>();
            rim->EffectColor = framework::kInk;
            rim->EffectDistance = {3, -3};
            Ui counter = s.Text(root, "PlayerRemaningText", "Last team standing wins", 40, ink);
            counter.Anchor({0.5f, 0}).Pos(0, 50).Size(900, 70);
            counter.Add<GromaxChallenge_Level_3_PlayerRemaning>()->PlayerRemaningText =
                counter.Get<engine::Text>();

            // The joystick's rectangle is the whole canvas, so its centre is the canvas's.
            Ui stick = s.Empty(root, "Joystick").Stretch(0, 0, 0, -kSeriesTopBand);
            Ui pad = Picture(s, stick, "JoyStick", base, {200, 200});
            pad.Raycast(false);
            Ui dot = Picture(s, pad, "JoyStickCenter", knob, {90, 90});
            dot.Raycast(false);
            auto* joystick = stick.Add<GromaxChallenge_Level_3_Joystick>();
            joystick->JoyStick = pad;
            joystick->JoyStickRect = pad.Rect();
            joystick->JoyStickCenter = dot.Rect();
            joystick->IntroText = intro;

            // Five members a team on the middle rows of their floor.
            const float ob = -H / 2 + 600, ot = H / 2 - 360;
            const engine::Vector2 places[] = {
                {-450, 90}, {-270, -90}, {-90, -90}, {270, -90}, {450, 90}};
            for (int i = 0; i < 5; ++i) {
                auto* m = MakeMember(s, root, "BottomPlayer" + std::to_string(i), red,
                                     {places[i].x, ob + places[i].y}, true);
                m->BoardController = board;
                m->Fall = fall;
                if (i == 2) {
                    m->IsPlayer = true;
                    m->JoyStick = joystick;
                    m->PlayerName = name.Rect();
                    name.Pos(places[i].x, ob + places[i].y + 140);
                }
                board->PlayerList.push_back(m);
            }
            for (int i = 0; i < 5; ++i) {
                auto* m = MakeMember(s, root, "TopPlayer" + std::to_string(i), blue,
                                     {places[i].x, ot - places[i].y}, false);
                m->BoardController = board;
                m->Fall = fall;
                board->PlayerList.push_back(m);
            }
            return root.Go();
        }};
}

}  // namespace challenges
