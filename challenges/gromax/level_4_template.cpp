// Gromax level 4's template: the arena's ground, the four walls, five cars (the player's
// at the bottom, four bots around it), the meteor spot and bomb templates under their
// spawner (drawn over the cars), the intro, the counter and the joystick over the whole
// canvas. Canvas units of the play area.
#include <string>
#include <vector>

#include "challenges/frame/series_scene.h"
#include "challenges/gromax/figure_look.h"
#include "challenges/gromax/level_4.h"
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

// The deadly circles' radius, as drawn and as felt.
constexpr float kHazardRadius = 125;
// Canvas units per world unit on the reference screen (1920 units over 10 world units).
constexpr float kUnitsPerWorld = 192;

// Four circles growing by 25 units, 210, 235, 260 and 285 across, going from pale yellow to red.
// The last two reach past the 250 unit deadly circle.
std::vector<engine::SpritePtr> Blast(const std::string& name) {
    std::vector<engine::SpritePtr> frames;
    const char* colours[] = {"#FFF3B0", "#FFB627", "#FF6B35", "#E63946"};
    for (int i = 0; i < 4; ++i)
        frames.push_back(Look(name + std::to_string(i), 2 * kHazardRadius - 40 + 25.0f * i,
                              SpriteShape::Circle, colours[i]));
    return frames;
}

// Starts empty and fills its parent, so the count sits in the middle of the hazard; the hazard's
// own routine writes the text.
Ui CountdownText(engine::SceneMaker& s, Ui parent) {
    Ui t = s.Text(parent, "TimeText", "", 72, Color::white());
    t.Stretch();
    auto* rim = t.Add<engine::Outline>();
    rim->EffectColor = framework::kInk;
    rim->EffectDistance = {3, -3};
    return t;
}

// The sprites and the sound are made once here and captured by value, so every spot built from
// this prefab shares them.
engine::Prefab WarningZoneTemplate() {
    const engine::SpritePtr mark =
        Look("GromaxL4_Spot", 2 * kHazardRadius, SpriteShape::Circle, Color(1, 0.25f, 0.2f, 0.4f));
    const engine::SpritePtr rock = Look("GromaxL4_Meteor", 90, SpriteShape::Circle, "#7B4B2A", "*");
    std::vector<engine::SpritePtr> fly;
    const char* flames[] = {"#FF6B35", "#FFB627", "#E63946"};
    for (int i = 0; i < 3; ++i)
        fly.push_back(Look("GromaxL4_MeteorFly" + std::to_string(i), 100.0f + 8 * i,
                           SpriteShape::Circle, flames[i], "*"));
    // Entry 0 is the resting rock and the blast follows from entry 1. The spot's code relies on
    // this order, both for its reset and for where the blast begins.
    std::vector<engine::SpritePtr> strike = {rock};
    for (const engine::SpritePtr& f : Blast("GromaxL4_MeteorBlast")) strike.push_back(f);
    engine::AudioClip* boom = engine::AudioClip::Load("GromaxChallenge_Explosion", 0.4f);
    return engine::Prefab{
        "WarningZone", [=](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui z = Picture(s, parent, "WarningZone", mark, {2 * kHazardRadius, 2 * kHazardRadius});
            // The marks let touches through, so a hazard under the finger does not interrupt the
            // steering.
            z.Raycast(false);
            auto* circle = z.Add<engine::CircleCollider2D>();
            circle->SetRadius(kHazardRadius);
            circle->SetIsTrigger(true);
            // The trigger has the same radius as the drawn mark but stays off through the
            // countdown; the strike switches it on.
            circle->SetEnabled(false);
            Ui time = CountdownText(s, z);
            // An empty holder without size flies to the spot's centre, while the picture inside it
            // can be shifted on its own: off to one side in flight, centred for the blast.
            Ui meteor = s.Empty(z, "Meteor").Size(0, 0);
            Ui image = Picture(s, meteor, "MeteroImage", rock, {90, 90});
            image.Raycast(false);
            // Hidden until two seconds into the countdown.
            meteor.Active(false);
            auto* c = z.Add<GromaxChallenge_Level_4_WarningZone>();
            c->WarningZoneCircleCollider2D = circle;
            c->Meteor = meteor;
            c->MeteroImage = image.Get<engine::Image>();
            c->FlyMeteorAnimationList = fly;
            c->DestroyMeteorAnimationList = strike;
            c->TimeText = time.Get<engine::Text>();
            c->Explosion = boom;
            return z.Go();
        }};
}

// Built like the meteor spot, except that the bomb lies in place from the start, so its picture is
// never hidden.
engine::Prefab BombTemplate() {
    const engine::SpritePtr ring = Look("GromaxL4_BombRing", 2 * kHazardRadius, SpriteShape::Circle,
                                        Color(1, 0.55f, 0.1f, 0.3f));
    const engine::SpritePtr bomb = Look("GromaxL4_Bomb", 96, SpriteShape::Circle, "#22242E", "*");
    // The same order as the meteor's list: the resting picture first, then the four blast frames.
    std::vector<engine::SpritePtr> frames = {bomb};
    for (const engine::SpritePtr& f : Blast("GromaxL4_BombBlast")) frames.push_back(f);
    engine::AudioClip* boom = engine::AudioClip::Load("GromaxChallenge_Explosion", 0.4f);
    return engine::Prefab{
        "Bomb", [=](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui b = s.Empty(parent, "Bomb").Size(2 * kHazardRadius, 2 * kHazardRadius);
            // The ring is a picture of its own, so it keeps marking the full danger circle while
            // the bomb's picture changes sprite and size.
            Picture(s, b, "Ring", ring, {2 * kHazardRadius, 2 * kHazardRadius}).Raycast(false);
            // The trigger sits on a child, not on the object with the bomb component, which
            // therefore gets a direct reference to it below.
            Ui zone = s.Empty(b, "BombZone").Stretch();
            auto* circle = zone.Add<engine::CircleCollider2D>();
            circle->SetRadius(kHazardRadius);
            circle->SetIsTrigger(true);
            circle->SetEnabled(false);
            Ui image = Picture(s, b, "BombImage", bomb, {96, 96});
            image.Raycast(false);
            // Added after the bomb's picture, so the count is drawn on top of it.
            Ui time = CountdownText(s, b);
            auto* c = b.Add<GromaxChallenge_Level_4_Bomb>();
            c->BombCircleCollider2D = circle;
            c->BombImage = image.Get<engine::Image>();
            c->DestroyBombAnimationList = frames;
            c->TimeText = time.Get<engine::Text>();
            c->Explosion = boom;
            return b.Go();
        }};
}

// A car seen from above, its front up: body, windscreen, wheels; a dynamic body with a
// solid box that the walls and the other cars push back.
GromaxChallenge_Level_4_Car* MakeCar(engine::SceneMaker& s, Ui parent, const std::string& name,
                                     const std::string& colour, engine::Vector2 at) {
    const engine::SpritePtr wheel =
        Look("GromaxL4_Wheel", {18, 30}, SpriteShape::Rounded, "#1E2233");
    // Only the body differs in colour from car to car, so its look carries the car's name; the
    // other parts look the same on all of them.
    const engine::SpritePtr body =
        Look("GromaxL4_Car" + name, {72, 120}, SpriteShape::Rounded, colour);
    const engine::SpritePtr glass =
        Look("GromaxL4_Glass", {54, 26}, SpriteShape::Rounded, "#BFE3F2");
    const engine::SpritePtr lights =
        Look("GromaxL4_Lights", {60, 10}, SpriteShape::Rounded, "#FFF3B0");
    Ui car = s.Empty(parent, name).Size(80, 124);
    car.Pos(at.x, at.y);
    // The wheels come first so that the body covers their inner edges. A wheel spans 29 to 47
    // units from the middle and the body ends at 36, so 11 units of it show.
    for (float x : {-38.0f, 38.0f})
        for (float y : {-36.0f, 36.0f}) Picture(s, car, "Wheel", wheel, {18, 30}).Pos(x, y);
    Picture(s, car, "Body", body, {72, 120});
    Picture(s, car, "Glass", glass, {54, 26}).Pos(0, 22);
    Picture(s, car, "Lights", lights, {60, 10}).Pos(0, 54);
    auto* rb = car.Add<engine::Rigidbody2D>();
    // The arena is seen from above, so nothing may fall down the screen.
    rb->SetGravityScale(0);
    // A collision may shift a car but not spin it; the heading is left to the car's own code.
    rb->SetFreezeRotation(true);
    // Strong drag makes the push from a collision die out quickly.
    rb->SetDrag(8);
    auto* box = car.Add<engine::BoxCollider2D>();
    // The box follows the body and not the wheels, which stick out 10 units past it on each side.
    box->SetSize({74, 118});
    auto* c = car.Add<GromaxChallenge_Level_4_Car>();
    c->SelfRectTransform = car.Rect();
    c->SelfRigidbody2D = rb;
    return c;
}

// Has a collider but no rigid body, so it stays put when a car drives into it. It has no picture.
Ui Wall(engine::SceneMaker& s, Ui parent, const std::string& name, engine::Vector2 size) {
    Ui w = s.Empty(parent, name).Size(size.x, size.y);
    w.Add<engine::BoxCollider2D>()->SetSize(size);
    return w;
}
}  // namespace

engine::Prefab GromaxChallengeLevel4Template() {
    engine::AudioClip* drive = engine::AudioClip::Load("GromaxChallenge_CarMove", 0.2f);
    return engine::Prefab{
        "GromaxChallenge_Level_4", [=](engine::Transform* parent) {
            // The pictures, hazards' too, are drawn as the level is built.
            const engine::SpritePtr lane =
                Look("GromaxL4_Lane", {16, 90}, SpriteShape::Rect, "#5B5F7D");
            const engine::SpritePtr you =
                Look("GromaxL4_You", {96, 44}, SpriteShape::Rounded, "#F5C542", "YOU");
            // Both hazard prefabs are made once per level build and handed to the spawner further
            // down.
            const engine::Prefab spot = WarningZoneTemplate();
            const engine::Prefab bomb = BombTemplate();
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "GromaxChallenge_Level_4");
            // The hazards and their spawner reach this manager through Of, to announce spots and
            // to hear when the level starts and ends.
            root.Add<GromaxChallenge_Level_4_GameManager>();
            const float H = root.Rect()->Size().y;

            s.Panel(root, "Ground", Color::Hex("#3D405B")).Raycast(false);
            // Two columns of lane marks, one every 220 units from 80 above the bottom edge. At a
            // height of 1920 that is nine per column, from -880 to 880.
            for (float x : {-270.0f, 270.0f})
                for (float y = -H / 2 + 80; y < H / 2; y += 220)
                    Picture(s, root, "Lane", lane, {16, 90}).Pos(x, y).Raycast(false);

            // The walls' centres are fitted to the screen at start; until then (the physics
            // may step once before) they already stand about there, off the cars. Their
            // sizes reach past the corners; the top one also reaches down to the frame's
            // band, so no car drives under it.
            const float W = root.Rect()->Size().x, half = kUnitsPerWorld / 2;
            Ui walls = s.Empty(root, "Borders").Stretch();
            auto* fit = walls.Add<GromaxChallenge_Level_4_FitBorder>();
            Ui left = Wall(s, walls, "LeftBorder", {kUnitsPerWorld, 4000});
            Ui right = Wall(s, walls, "RightBorder", {kUnitsPerWorld, 4000});
            // The extra thickness is twice the band because the centre is moved up by one band:
            // the lower face then lies exactly at H / 2 here. Once the centre is fitted to the
            // screen, that face hangs one band below the screen's top edge.
            Ui top = Wall(s, walls, "TopBorder", {4000, kUnitsPerWorld + 2 * kSeriesTopBand});
            Ui bottom = Wall(s, walls, "BottomBorder", {4000, kUnitsPerWorld});
            // Each centre lies half a wall's thickness outside the play area, so the inner face is
            // flush with its edge. At a width of 1080 the centre is at -636 and the face at -540.
            left.Pos(-W / 2 - half, 0);
            right.Pos(W / 2 + half, 0);
            top.Pos(0, H / 2 + kSeriesTopBand + half);
            bottom.Pos(0, -H / 2 - half);
            fit->LeftBorder = left;
            fit->RightBorder = right;
            fit->TopBorder = top;
            fit->BottomBorder = bottom;

            // Entry 0 is the player's place and the rest are the bots'. The colours below go by
            // the same index, so both lists must have an entry for each car.
            const engine::Vector2 places[] = {
                {0, -480}, {-330, 380}, {330, 380}, {-360, -140}, {360, -140}};
            const char* colours[] = {"#F0684B", "#6A70BD", "#2EC4B6", "#9B5DE5", "#3DDC84"};
            GromaxChallenge_Level_4_Car* player = nullptr;
            std::vector<GromaxChallenge_Level_4_Car*> cars;
            for (int i = 0; i < 5; ++i) {
                auto* car = MakeCar(s, root, i == 0 ? "PlayerCar" : "BotCar" + std::to_string(i),
                                    colours[i], places[i]);
                car->IsPlayer = i == 0;
                // Canvas units per second: the player gains 90 units each second on a bot chasing
                // from behind.
                car->Speed = i == 0 ? 420 : 330;
                car->Move = drive;
                if (i == 0) player = car;
                cars.push_back(car);
            }
            // The label hangs on the root and not on the car, so it stays upright when the car
            // turns. The car therefore has to move it along, using the reference set below.
            Ui name = Picture(s, root, "PlayerName", you, {96, 44});
            // 140 units above the car, the same distance the label keeps while driving.
            name.Pos(places[0].x, places[0].y + 140).Raycast(false);
            player->PlayerName = name.Rect();
            // Each bot gets the player's object as the target of its chase.
            for (auto* car : cars)
                if (!car->IsPlayer) car->PlayerRectTransform = player->gameObject();

            // Handed to the joystick below and gone from the screen after the first touch.
            Ui intro = s.Text(root, "IntroText",
                              "Drag to drive. Meteors and bombs hit\nthe marked spots on \"I\": be "
                              "elsewhere!\nTwo bots out and you win.\n\nTouch to start",
                              48, Color::white());
            intro.Pos(0, 120).Size(1040, 360);
            auto* rim = intro.Add<engine::Outline>();
            rim->EffectColor = framework::kInk;
            rim->EffectDistance = {3, -3};

            // Comes after the cars so that the hazards, which are placed under it, are drawn over
            // them.
            Ui hazards = s.Empty(root, "SpawnWarningZone").Stretch();
            auto* spawner = hazards.Add<GromaxChallenge_Level_4_SpawnWarningZone>();
            // Both prefabs must be set before the spawner's Start, which fills the pool from them.
            spawner->WarningZone = spot;
            spawner->Bomb = bomb;

            // Cars left, then the number at which the player wins: with five cars, two bots out
            // make it 3/3.
            Ui counter = s.Text(root, "CarRemaningText", "5/3", 56, Color::white());
            counter.Anchor({0.5f, 1}).Pos(0, -60).Size(400, 80);
            counter.Add<GromaxChallenge_Level_4_CarRemaning>()->CarRemaningText =
                counter.Get<engine::Text>();

            // Made last so that it lies over everything else and gets the touches first. The
            // player's car reads its steering from it.
            player->JoyStick =
                MakeGromaxJoystick<GromaxChallenge_Level_4_Joystick>(s, root, "GromaxL4_", intro);
            return root.Go();
        }};
}

}  // namespace challenges
