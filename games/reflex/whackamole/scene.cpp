/*
 * Builds the WhackAMole scene in code and registers its builder with the scene manager. The shell
 * comes first, then the match manager and the bot, the columns, both sides' hammers and the
 * buttons on their own canvas. Positions are stored on the components as unscaled factors, and
 * their Start methods apply the screen's shape; only the buttons are placed in canvas units here.
 * Holes are not built with the scene: each column gets a prefab and instantiates it when a game
 * starts.
 */
#include "games/reflex/whackamole/scene.h"

#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/common/scene_looks.h"
#include "games/reflex/whackamole/bot.h"
#include "games/reflex/whackamole/field.h"
#include "games/reflex/whackamole/game_manager.h"
#include "games/reflex/whackamole/hammers.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

// Scene values (world units; x factors are multiplied by the screen's width over its
// height). The columns stand clear of the score line along the left edge.
constexpr int kColumns = 4;
// Columns, hammers and buttons share these factors, which keeps them in line on any screen. At
// 1080 by 1920 the ratio is 0.5625, so -3 becomes x = -1.6875.
constexpr float kColumnX[kColumns] = {-3, -1, 1, 3};
constexpr float kHammerRestY = 3.3f;  // red's at -3.3, blue's at 3.3
// The far hole is at 1.8, so a swing passes its centre by 0.5. Red travels from -3.3 to 2.3, blue
// from 3.3 to -2.3.
constexpr float kSwingReach = 2.3f;   // a swing runs past the far hole to here
constexpr float kButtonY = 4.2f;
constexpr int kWinScore = 10;
// Numbered from the strip up to the hammer, so a swinging hammer passes over holes, moles and
// effects.
constexpr int kOrderColumn = 1, kOrderHole = 2, kOrderMole = 3, kOrderStun = 4, kOrderEffect = 5,
              kOrderHammer = 6;

Prefab HolePrefab() {
    const SpritePtr hole = Look("WhackAMole_Hole", {84, 48}, SpriteShape::Circle, "#3B2A1E");
    const SpritePtr alive =
        Look("WhackAMole_AliveMole", 70, SpriteShape::Circle, Color::Hex("#9C6B45"));
    const SpritePtr dead =
        Look("WhackAMole_DeadMole", 70, SpriteShape::Circle, Color::Hex("#6E5846"));
    const SpritePtr stun =
        Look("WhackAMole_Stun", 96, SpriteShape::Circle, framework::kAmber.WithAlpha(0.55f));
    engine::AudioClip* sound = engine::AudioClip::Load("WhackAMole_ShowMole", 0.2f);
    // The builder runs later, when a column makes its holes, so it captures the sprites and the
    // clip by value; references to these locals would dangle by then.
    return Prefab{
        "WhackAMole_Hole", [=](Transform* parent) {
            engine::SceneMaker s;
            GameObject* go = s.Sprite("Hole", hole, {}, parent, kOrderHole);
            auto* h = go->AddComponent<WhackAMole_Hole>();
            // The mole rises up the screen out of its hole: its picture's x is up.
            GameObject* mole = s.Object("Mole", go->transform());
            mole->transform()->SetLocalEulerAngles({0, 0, 90});
            // The hit area sits on the object named "Mole" because the hammer's OnTriggerEnter2D
            // looks for that name. It stays in place while the picture slides, since the slide
            // moves only the child.
            mole->AddComponent<engine::CircleCollider2D>()->SetRadius(0.38f);
            GameObject* picture = s.Sprite("MoleObject", alive, {}, mole->transform(), kOrderMole);
            // Cancels the parent's 90 degrees, so the picture stays upright while its local x
            // still points up the screen.
            picture->transform()->SetLocalEulerAngles({0, 0, -90});
            // A child of the picture, so it is hidden whenever the mole is down. OnSetDeathMole
            // starts the stun in every hole of the column, yet it shows only where a mole is up.
            GameObject* stunEf = s.Sprite("StunEF", stun, {}, picture->transform(), kOrderStun);
            stunEf->SetActive(false);
            // Starts down, with its collider inactive too, until ShowMole turns it on.
            mole->SetActive(false);
            h->Mole = mole;
            h->MoleObject = picture->GetComponent<engine::SpriteRenderer>();
            h->EndPosX = 0.2f;
            h->AliveMole = alive;
            h->DeadMole = dead;
            h->ShowMoleAudio = sound;
            h->StunEF = stunEf;
            return go;
        }};
}

// A hammer: a head and a handle, the press and hit area a circle around its middle.
template <class T>
void Hammer(engine::SceneMaker& s, bool red, int column, engine::AudioClip* click) {
    const std::string side = red ? "Red" : "Blue";
    const Color colour = red ? kRed : kBlue;
    GameObject* go = s.Object(side + "Hammer" + std::to_string(column));
    // Kinematic because Swing's tweens set the position directly; forces must not move the hammer.
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* area = go->AddComponent<engine::CircleCollider2D>();
    // With the mole's 0.38, contact begins when the centres are 0.78 apart. A resting hammer at
    // 3.3 is 1.5 from the nearest hole at 1.8, so it touches nothing until it swings.
    area->SetRadius(0.4f);
    area->SetIsTrigger(true);
    GameObject* effect = s.Sprite(
        "Efect", Look("WhackAMole_Swing" + side, 110, SpriteShape::Circle, colour.WithAlpha(0.35f)),
        {}, go->transform(), kOrderEffect);
    s.Sprite("Handle", Look("WhackAMole_Handle", {18, 62}, SpriteShape::Rect, "#C9A16B"),
             {0, -0.18f, 0}, go->transform(), kOrderHammer);
    s.Sprite(
        "Head",
        Look("WhackAMole_Head" + side, {78, 42}, SpriteShape::Rounded, red ? "#F0684B" : "#6A70BD"),
        {0, 0.2f, 0}, go->transform(), kOrderHammer);
    // Blue's hammers face the far end.
    go->transform()->SetLocalEulerAngles({0, 0, red ? 0.0f : 180.0f});
    // T's constructor sets the side and the spin, while position and colours follow red, so the
    // two must agree: WhackAMole_HammerRed with true, WhackAMole_HammerBlue with false.
    auto* h = go->AddComponent<T>();
    h->Hammer = go;
    h->IndexColumn = column;
    h->XPositionHammer = kColumnX[column];
    h->YPositionHammer = red ? -kHammerRestY : kHammerRestY;
    // The sign is opposite to the resting y, so each side swings across the whole field towards
    // the other.
    h->YEndPos = red ? kSwingReach : -kSwingReach;
    h->Efect = effect;
    h->ClickAudio = click;
}

void HammerButton(engine::SceneMaker& s, Ui canvas, bool red, int column,
                  engine::AudioClip* click) {
    const std::string side = red ? "Red" : "Blue";
    const engine::Vector2 size = canvas.Rect()->Size();  // ten world units high, 10 r across
    Ui b = s.Button(canvas, side + "Button" + std::to_string(column), "HIT", {170, 100},
                    red ? kRed : kBlue);
    // Matches the columns' world x: on a 1080 by 1920 canvas a factor of -3 gives 1080 × -3 / 10 =
    // -324, which at 192 units per world unit is -1.6875. Red's y is 1920 × -4.2 / 10 = -806.4.
    b.Pos(size.x * kColumnX[column] / 10, size.y * (red ? -kButtonY : kButtonY) / 10);
    if (!red) b.Rotate(180);  // read from the far end
    auto* wb = b.Add<WhackAMole_Button>();
    wb->Button = b.Get<engine::Button>();
    wb->IsButtonRed = red;
    wb->ColumnIndex = column;
    wb->ClickAudio = click;
}
}  // namespace

void BuildWhackAMoleScene() {
    framework::GameShellOptions o;
    o.Title = "Whack A Mole";
    o.Background = Color::Hex("#4E8A45");
    o.TutorialSteps = {{"Press a hammer, or the button below it, to swing it along its column", 3},
                       {"Hit a mole while it is up to score: only the first hammer counts", 3},
                       {"First to " + std::to_string(kWinScore) + " points wins", 3}};
    framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    auto* gm = s.Object("WhackAMole_GameManager")->AddComponent<WhackAMole_GameManager>();
    gm->WinScore = kWinScore;
    s.Object("WhackAMole_Bot")->AddComponent<WhackAMole_Bot>();

    // One prefab serves all columns; each instantiates it four times, making 16 holes in a game.
    const Prefab hole = HolePrefab();
    const SpritePtr strip = Look("WhackAMole_Column", {96, 460}, SpriteShape::Rounded, "#7A5A3A");
    for (int i = 0; i < kColumns; ++i) {
        GameObject* column =
            s.Sprite("Column" + std::to_string(i), strip, {}, nullptr, kOrderColumn);
        auto* c = column->AddComponent<WhackAMole_Column>();
        // The sprite is made at the origin; the column's Start moves it to its place.
        c->Column = column;
        c->ColumnIndex = i;
        c->XPositionColumn = kColumnX[i];
        c->YPositionColumn = 0;
        c->HolePrefab = hole;
    }

    engine::AudioClip* click = engine::AudioClip::Load("WhackAMole_Click", 0.15f);
    for (int i = 0; i < kColumns; ++i) {
        Hammer<WhackAMole_HammerRed>(s, true, i, click);
        Hammer<WhackAMole_HammerBlue>(s, false, i, click);
    }
    // Match height: ten world units are always 1920 canvas units.
    Ui buttons = s.Canvas("WhackAMole_Buttons", 0, 1);
    for (int i = 0; i < kColumns; ++i) {
        HammerButton(s, buttons, true, i, click);
        HammerButton(s, buttons, false, i, click);
    }
}

void RegisterWhackAMoleScene() {
    engine::SceneManager::Register(kWhackAMoleScene, BuildWhackAMoleScene);
}

}  // namespace games
