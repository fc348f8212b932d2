// Gromax level 3's template: the scrolling background, the two floors' origins, ten
// members (the player's in the middle of the bottom team), the block and bomb templates,
// the joystick over the whole canvas and the texts. Canvas units of the play area.
#include <string>
#include <vector>

#include "challenges/gromax/figure_look.h"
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

// The lambda copies `first`, so the prefab can go on building blocks after this call has returned.
engine::Prefab BlockTemplate(engine::SpritePtr first) {
    return engine::Prefab{"Block", [=](engine::Transform* parent) {
                              engine::SceneMaker s;
                              Ui b = Picture(s, parent, "Block", first, {180, 180});
                              auto* box = b.Add<engine::BoxCollider2D>();
                              // Floor columns and rows are 180 apart, so the pictures meet edge to
                              // edge while the boxes, 2 units smaller on each side, leave a 4-unit
                              // gap. A bomb is 52 across and can still touch two neighbouring
                              // blocks at once.
                              box->SetSize({176, 176});
                              // A trigger reports overlaps without pushing, so blocks never shove
                              // the members or bombs that cross them.
                              box->SetIsTrigger(true);
                              auto* c = b.Add<GromaxChallenge_Level_3_Block>();
                              c->SelfImage = b.Get<engine::Image>();
                              return b.Go();
                          }};
}

// The pictures and the sound are made once per call and copied into the lambda, so all bombs from
// one prefab share them and each adds just its own components.
engine::Prefab BombTemplate() {
    const engine::SpritePtr flying =
        Look("GromaxL3_Bomb", {56, 56}, SpriteShape::Circle, "#22242E", "*");
    std::vector<engine::SpritePtr> blast;
    // The frames grow by 30 from 70 to 160 across (70, 100, 130, 160), with the two colours taking
    // turns.
    for (int i = 0; i < 4; ++i)
        blast.push_back(Look("GromaxL3_Blast" + std::to_string(i), 70.0f + 30 * i,
                             SpriteShape::Circle, i % 2 ? "#FFB627" : "#FF6B35"));
    engine::AudioClip* explosion = engine::AudioClip::Load("GromaxChallenge_Explosion", 0.4f);
    return engine::Prefab{"Bomb", [=](engine::Transform* parent) {
                              engine::SceneMaker s;
                              Ui b = Picture(s, parent, "Bomb", flying, {56, 56});
                              auto* body = b.Add<engine::Rigidbody2D>();
                              // Kinematic keeps gravity and contacts from moving the bomb. The
                              // block template adds no body, so in a bomb and block pair the body
                              // is the bomb's.
                              body->SetBodyType(engine::RigidbodyType2D::Kinematic);
                              auto* circle = b.Add<engine::CircleCollider2D>();
                              // The collider lies 2 units inside the picture's own radius of 28.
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

// Builds what both teams share: the figure, its trigger circle, its side and its speed. The caller
// must still set BoardController and Fall and add the member to the board's PlayerList; the
// player's member also needs its joystick and name label.
GromaxChallenge_Level_3_Player* MakeMember(engine::SceneMaker& s, Ui layer, const std::string& name,
                                           const GromaxFigureLooks& l, engine::Vector2 at,
                                           bool bottom) {
    auto* m = MakeGromaxFigure<GromaxChallenge_Level_3_Player>(s, layer, name, l, at);
    auto* circle = m->gameObject()->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(36);
    circle->SetIsTrigger(true);
    m->SelfCircleCollider2D = circle;
    m->IsBottomSide = bottom;
    m->Speed = 260;
    // Both callers pass the level's root as `layer`, so this holds the root.
    m->Level_1 = layer;
    // Top members get half a turn, so the two teams face opposite ways.
    if (!bottom) m->transform()->SetLocalEulerAngles({0, 0, 180});
    return m;
}
}  // namespace

// The fall sound is loaded once, when the template is made, and copied into the lambda; the rest
// is made anew for each level built.
engine::Prefab GromaxChallengeLevel3Template() {
    engine::AudioClip* fall = engine::AudioClip::Load("GromaxChallenge_Fall", 0.5f);
    return engine::Prefab{
        "GromaxChallenge_Level_3", [=](engine::Transform* parent) {
            // The pictures, hazards' too, are drawn as the level is built.
            const engine::SpritePtr blockA =
                Look("GromaxL3_Block0", 180, SpriteShape::Rect, "#C9A66B");
            const engine::SpritePtr blockB =
                Look("GromaxL3_Block1", 180, SpriteShape::Rect, "#A97C50");
            const engine::Prefab block = BlockTemplate(blockA);
            const engine::Prefab bomb = BombTemplate();
            const GromaxFigureLooks red = MakeGromaxFigureLooks("GromaxL3_Red", "#F0684B");
            const GromaxFigureLooks blue = MakeGromaxFigureLooks("GromaxL3_Blue", "#6A70BD");
            const engine::SpritePtr sea = Look("GromaxL3_Sea", {1080, 400}, SpriteShape::Rect,
                                               "#2F6690", "~   ~   ~   ~   ~   ~   ~   ~");
            const engine::SpritePtr base =
                Look("GromaxL3_JoyBase", 200, SpriteShape::Circle, Color(1, 1, 1, 0.35f));
            const engine::SpritePtr knob =
                Look("GromaxL3_JoyKnob", 90, SpriteShape::Circle, Color(1, 1, 1, 0.8f));
            const engine::SpritePtr you =
                Look("GromaxL3_You", {96, 44}, SpriteShape::Rounded, "#F5C542", "YOU");
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "GromaxChallenge_Level_3");
            root.Add<GromaxChallenge_Level_3_GameManager>();
            // Read from the built root, because the members below are placed from its centre while
            // the floors hang from its edges.
            const float H = root.Rect()->Size().y;

            // 0: the background, scrolling left.
            Ui bg = Picture(s, root, "BG", sea, {1080, 400});
            // Stretch makes the picture fill the root in place of its 1080 by 400, and with
            // raycasts off it takes no touches.
            bg.Stretch().Raycast(false);
            bg.Add<GromaxChallenge_Level_3_BG>()->SelfRectTransform = bg.Rect();
            // 1: the floors (the fallen go in before them).
            Ui floors = s.Empty(root, "Floors").Stretch();
            // Both origins are zero-sized points at the centre of a floor of four 180-unit rows,
            // which reaches 360 each way. The bottom floor thus spans 240 to 960 above the lower
            // edge, and the top one runs from the upper edge to 720 below it.
            Ui bottom = s.Empty(floors, "BottomSpawnTransform").Anchor({0.5f, 0}).Size(0, 0);
            bottom.Pos(0, 600);
            Ui top = s.Empty(floors, "TopSpawnTransform").Anchor({0.5f, 1}).Size(0, 0);
            top.Pos(0, -360);
            // PlayerList is still empty here; the two member loops at the end fill it.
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

            // Made after the intro text, which it hides at the first touch, and before the
            // members, because the player's one keeps a pointer to it.
            auto* joystick =
                MakeGromaxJoystick<GromaxChallenge_Level_3_Joystick>(s, root, "GromaxL3_", intro);

            // Five members a team on the middle rows of their floor.
            const float ob = -H / 2 + 600, ot = H / 2 - 360;
            // Offsets from a floor's centre. `ob` and `ot` repeat the origins above, measured from
            // the root's centre: with H = 1920 they are -360 and 600. A change to the 600 or 360
            // there must be made here too. The x values are column centres, with the fourth column
            // (x = 90) left free, and 90 and -90 are the centres of the two middle rows.
            const engine::Vector2 places[] = {
                {-450, 90}, {-270, -90}, {-90, -90}, {270, -90}, {450, 90}};
            for (int i = 0; i < 5; ++i) {
                auto* m = MakeMember(s, root, "BottomPlayer" + std::to_string(i), red,
                                     {places[i].x, ob + places[i].y}, true);
                m->BoardController = board;
                m->Fall = fall;
                // Index 2 stands at x = -90 in the row farther from the middle; with H = 1920 its
                // y is -450 and the label starts at -310.
                if (i == 2) {
                    m->IsPlayer = true;
                    m->JoyStick = joystick;
                    m->PlayerName = name.Rect();
                    name.Pos(places[i].x, ob + places[i].y + 140);
                }
                // The order matters to code that indexes the list: 0 to 4 are the bottom team with
                // the player at 2, and 5 to 9 are the top team.
                board->PlayerList.push_back(m);
            }
            for (int i = 0; i < 5; ++i) {
                // y is subtracted to mirror the layout, so an offset of 90 is nearer the middle of
                // the screen for both teams.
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
