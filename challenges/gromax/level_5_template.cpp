// Gromax level 5's template: a board of 4 × 5 round blocks with their neighbours (up,
// down, left, right) and its border ring, the play area around it, the two strike markers,
// the saw, three figures (the player's and two bots) with their health bars, the joystick
// over the whole canvas and the texts. Canvas units of the play area.
#include <string>
#include <vector>

#include "challenges/gromax/figure_look.h"
#include "challenges/gromax/level_5.h"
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

constexpr int kColumns = 4, kRows = 5;
// Discs are 210 wide on a step of 230, which leaves gaps of 20 between neighbours.
constexpr float kStep = 230, kBoardY = -60;

// Centres the grid on x = 0 and y = kBoardY. Column 0, row 0 gives (-1.5 * 230, -60 - 2 * 230) =
// (-345, -520), the bottom left block, and column 3, row 4 gives (345, 400), the top right.
engine::Vector2 BlockAt(int c, int r) {
    return {(c - (kColumns - 1) / 2.0f) * kStep, kBoardY + (r - (kRows - 1) / 2.0f) * kStep};
}

// Loads the pictures and the sound once, outside the lambda, which captures them by value, so
// pooled copies of a marker share them.
engine::Prefab MarkerTemplate(const std::string& name, const std::string& colour,
                              const std::string& flash) {
    const engine::SpritePtr init = Look("GromaxL5_" + name, 120, SpriteShape::Circle, colour);
    std::vector<engine::SpritePtr> frames;
    // Four frames, 160, 200, 240 and 280 wide, alternate white and the flash colour. ShowSprite
    // takes over each frame's own size, which makes the strike swell.
    for (int i = 0; i < 4; ++i)
        frames.push_back(Look("GromaxL5_" + name + "Strike" + std::to_string(i), 160.0f + 40 * i,
                              SpriteShape::Circle, i % 2 ? flash : "#FFFFFF"));
    engine::AudioClip* boom = engine::AudioClip::Load("GromaxChallenge_Strike", 0.4f);
    return engine::Prefab{name, [=](engine::Transform* parent) {
                              engine::SceneMaker s;
                              Ui m = Picture(s, parent, name, init, {120, 120});
                              // The marker must not catch touches meant for the joystick.
                              m.Raycast(false);
                              // The text starts empty because ChangeTimeText fills it when the
                              // marker is used.
                              Ui t = s.Text(m, "TimeText", "", 56, framework::kInk);
                              t.Stretch();
                              auto* l = m.Add<GromaxChallenge_Level_5_Lightning>();
                              l->SelfImage = m.Get<engine::Image>();
                              l->SelfRectTransform = m.Rect();
                              l->InitSprite = init;
                              l->DestroySpriteList = frames;
                              l->TimeText = t.Get<engine::Text>();
                              l->Explosion = boom;
                              return m.Go();
                          }};
}

GromaxChallenge_Level_5_Player* MakeFigure(engine::SceneMaker& s, Ui root, const std::string& name,
                                           const std::string& colour, engine::Vector2 at) {
    auto* f = MakeGromaxFigure<GromaxChallenge_Level_5_Player>(
        s, root, name, MakeGromaxFigureLooks("GromaxL5_" + name, colour), at);
    // The blocks and the play zone have colliders but no bodies, so the figure brings the body to
    // those contacts. Kinematic keeps physics from pushing it, since code sets its position.
    f->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(
        engine::RigidbodyType2D::Kinematic);
    auto* circle = f->gameObject()->AddComponent<engine::CircleCollider2D>();
    // With a radius of 30 against a block's 100, a figure is hit when its centre is within 130 of
    // a struck block's centre. Standing in the middle of the next block, 230 away, is clear of it.
    circle->SetRadius(30);
    circle->SetIsTrigger(true);
    f->SelfCircleCollider2D = circle;
    return f;
}
}  // namespace

// Nothing is built until the prefab's function runs with a parent. Order matters inside it: later
// siblings are drawn over earlier ones, and some parts need pointers to parts made before them.
engine::Prefab GromaxChallengeLevel5Template() {
    return engine::Prefab{
        "GromaxChallenge_Level_5", [=](engine::Transform* parent) {
            // The pictures, hazards' too, are drawn as the level is built.
            const engine::SpritePtr disc =
                Look("GromaxL5_Block", 210, SpriteShape::Circle, "#8D99AE");
            const engine::SpritePtr warn =
                Look("GromaxL5_Warning", 210, SpriteShape::Circle, Color(1, 0.25f, 0.2f, 0.55f));
            const engine::SpritePtr saw =
                Look("GromaxL5_Saw", 110, SpriteShape::Circle, "#C0C6CF", "*");
            const engine::SpritePtr you =
                Look("GromaxL5_You", {96, 44}, SpriteShape::Rounded, "#F5C542", "YOU");
            const engine::SpritePtr barBack =
                Look("GromaxL5_HPBack", {84, 16}, SpriteShape::Rect, "#1E2233");
            const engine::SpritePtr barFill =
                Look("GromaxL5_HPFill", {80, 12}, SpriteShape::Rect, "#3DDC84");
            const engine::Prefab lightning = MarkerTemplate("Lightning", "#FFD23F", "#FFE066");
            const engine::Prefab bomb = MarkerTemplate("Bomb", "#FF6B35", "#FFB627");
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "GromaxChallenge_Level_5");
            // The manager sits on the root, the common parent of the parts that look it up with
            // Of.
            root.Add<GromaxChallenge_Level_5_GameManager>();
            // 0: the ground; 1: the board (figures that walk off go in before it).
            s.Panel(root, "Ground", Color::Hex("#1B263B")).Raycast(false);
            // Stretched over the root, the board gives its blocks the same frame as the figures
            // and the saw, so their anchored positions can be compared and copied directly.
            Ui board = s.Empty(root, "Board").Stretch();
            std::vector<GromaxChallenge_Level_5_Block*> blocks;
            std::vector<engine::RectTransform*> rects;
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    // The name must contain "Block", because OnTriggerEnter2D recognises a strike
                    // by it. Numbers run row by row, so column 1, row 2 is Block9, and the vectors
                    // below keep the same order.
                    Ui b = Picture(s, board, "Block" + std::to_string(r * kColumns + c), disc,
                                   {210, 210});
                    b.Pos(BlockAt(c, r).x, BlockAt(c, r).y).Raycast(false);
                    Ui w = Picture(s, b, "Warning", warn, {210, 210});
                    // The warning starts hidden, since Warned() reads its active state and bots
                    // would avoid a block where it shows.
                    w.Raycast(false).Active(false);
                    auto* circle = b.Add<engine::CircleCollider2D>();
                    circle->SetRadius(100);
                    circle->SetIsTrigger(true);
                    // Off until a strike opens it, otherwise walking over the block would already
                    // cost health.
                    circle->SetEnabled(false);
                    auto* block = b.Add<GromaxChallenge_Level_5_Block>();
                    block->SelfCircleCollider2D = circle;
                    block->Warning = w;
                    blocks.push_back(block);
                    rects.push_back(b.Rect());
                }
            // Neighbours are linked in a second pass because a block may need ones made after it:
            // block 0 needs 1 and 4.
            std::vector<GromaxChallenge_Level_5_Block*> ring;
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    auto* b = blocks[r * kColumns + c];
                    // Left, right, below and above, with places off the grid dropped. Corner block
                    // 0 gets two neighbours and an inner block four, so a strike covers three to
                    // five blocks.
                    const int near[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
                    for (const auto& n : near)
                        if (n[0] >= 0 && n[0] < kColumns && n[1] >= 0 && n[1] < kRows)
                            b->BlockNearList.push_back(blocks[n[1] * kColumns + n[0]]);
                    // The ring holds 14 of the 20 blocks. Two strikes warn at most 10, so a bot on
                    // this board always finds an unwarned border block.
                    if (r == 0 || r == kRows - 1 || c == 0 || c == kColumns - 1) ring.push_back(b);
                }
            // Off this rectangle a figure is out.
            Ui zone = s.Empty(root, "PlayZone").Size(kColumns * kStep, kRows * kStep);
            zone.Pos(0, kBoardY);
            auto* box = zone.Add<engine::BoxCollider2D>();
            box->SetSize({kColumns * kStep, kRows * kStep});
            box->SetIsTrigger(true);

            // Stretched like the board, so that Strike can give a marker its block's anchored
            // position unchanged.
            Ui markers = s.Empty(root, "SpawnLightning").Stretch();
            auto* spawner = markers.Add<GromaxChallenge_Level_5_SpawnLightning>();
            // The full board can be struck, while bots are given only the ring to walk to.
            spawner->BlockList = blocks;
            spawner->Lightning = lightning;
            spawner->Bomb = bomb;

            Ui name = Picture(s, root, "PlayerName", you, {96, 44});
            Ui intro = s.Text(root, "IntroText",
                              "Drag to walk. Leave the warned blocks\nbefore the strike, dodge "
                              "the saw,\nstay on the board!\n\nTouch to start",
                              50, Color::white());
            intro.Pos(0, 640).Size(1040, 330);
            // The first text must agree with the counter's starting value of 3, as the counter
            // writes nothing until a figure goes out.
            Ui counter = s.Text(root, "PlayerRemaningText", "3/1", 56, Color::white());
            counter.Anchor({0.5f, 1}).Pos(0, -60).Size(400, 80);
            counter.Add<GromaxChallenge_Level_5_PlayerRemaning>()->PlayerRemaningText =
                counter.Get<engine::Text>();

            // Made before the figures because the player's figure needs the pointer.
            auto* joystick =
                MakeGromaxJoystick<GromaxChallenge_Level_5_Joystick>(s, root, "GromaxL5_", intro);

            // The saw, over the figures.
            const engine::Vector2 sawAt = BlockAt(2, 2);
            // The player starts at (-115, -520) on the bottom row and the bots in the two top
            // corners; the saw starts near the middle at (115, -60).
            const engine::Vector2 places[] = {BlockAt(1, 0), BlockAt(0, 4), BlockAt(3, 4)};
            const char* colours[] = {"#F0684B", "#6A70BD", "#2EC4B6"};
            for (int i = 0; i < 3; ++i) {
                auto* f = MakeFigure(s, root, i == 0 ? "Player" : "Bot" + std::to_string(i),
                                     colours[i], places[i]);
                // Set while building, before Start uses it to decide who listens for strikes.
                f->IsPlayer = i == 0;
                // Replaces the default of 250 and leaves the player 20 units a second faster than
                // the bots.
                f->Speed = i == 0 ? 280 : 260;
                f->BlockBorderList = ring;
                // The bar is a sibling of its figure, not a child, so it does not move along by
                // itself. Update carries it, and the 80 here and the 140 for the name must match
                // the offsets used there.
                Ui bg = Picture(s, root, "HPBarBG" + std::to_string(i), barBack, {84, 16});
                bg.Pos(places[i].x, places[i].y + 80);
                Ui fill = Picture(s, bg, "HPBar", barFill, {80, 12});
                // An inset of 2 on each side leaves 80 by 12 inside the 84 by 16 back. The fill is
                // tied to the back's edges, which lets OnTriggerEnter2D shorten it from the right.
                fill.Stretch(2, 2, 2, 2);
                f->HPBarBG = bg.Rect();
                f->HPBar = fill.Rect();
                // Bots keep a null joystick and name plate; Update leaves their branch before it
                // would use either.
                if (i == 0) {
                    f->JoyStick = joystick;
                    f->PlayerName = name.Rect();
                    name.Pos(places[i].x, places[i].y + 140);
                }
            }
            // The name is what OnTriggerEnter2D looks for.
            Ui sawUi = Picture(s, root, "Saw", saw, {110, 110});
            sawUi.Pos(sawAt.x, sawAt.y).Raycast(false);
            sawUi.Add<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            auto* sawCircle = sawUi.Add<engine::CircleCollider2D>();
            // Slightly smaller than the picture's radius of 55, so the outer rim does not hit.
            // Together with a figure's 30, contact begins at 80 between centres.
            sawCircle->SetRadius(50);
            sawCircle->SetIsTrigger(true);
            auto* sawC = sawUi.Add<GromaxChallenge_Level_5_Saw>();
            sawC->BlockList = rects;
            // The saw is made after the figures, so they get their pointer to it here. Without it
            // the bots would see no saw direction and choose among all unwarned border blocks.
            for (auto* f : root.Go()->GetComponentsInChildren<GromaxChallenge_Level_5_Player>(true))
                f->Saw = sawUi.Rect();
            return root.Go();
        }};
}

}  // namespace challenges
