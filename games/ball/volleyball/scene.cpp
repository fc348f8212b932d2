/*
 * Builds the whole volleyball scene in code and registers the builder with the scene manager.
 * BuildVolleyballScene lays down the shared game shell, then the court, the edges, the manager,
 * the ball spawner, the controller and the two hit buttons. Balls and players are not placed here:
 * the spawner and the controller receive prefabs, whose functions make an object when called.
 * Objects are wired together through plain pointers, so each has to exist before another is given
 * its address.
 */
#include "games/ball/volleyball/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "games/ball/volleyball/button.h"
#include "games/ball/volleyball/controller.h"
#include "games/ball/volleyball/court.h"
#include "games/ball/volleyball/game_manager.h"
#include "games/ball/volleyball/players.h"
#include "games/common/scene_bodies.h"
#include "games/common/scene_looks.h"
#include "games/common/side_walls.h"

namespace games {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Vector3;

// Scene values (world units, sorting orders).
constexpr float kReach = 0.9f;   // a player's reach radius
// 84 pixels make a picture 0.84 units wide, well inside the 1.8 unit circle of reach.
constexpr float kPlayerPx = 84;  // a player's picture, in pixels at 100 a unit
constexpr float kBallPx = 100;   // drawn at the ball's rest scale of 0.5
constexpr float kHitCooldown = 0.45f;
// The reach disc at 2 lies under the player at 5, with the serve halo between them at 4. The court
// at -20 stays beneath everything else placed here.
constexpr int kCourtOrder = -20, kAreaOrder = 2, kPlayerOrder = 5, kButtonOrder = 3;
// As a trigger the ball reports what it touches without bouncing off it, and with no drag it keeps
// its speed in flight.
const FloatingCircleOptions kBallBody{
    .IsTrigger = true, .FreezeRotation = false, .Drag = 0, .AngularDrag = 0};

SpritePtr Disc(const std::string& name, float px, const std::string& hex,
               const std::string& label = "") {
    return Look(name, px, SpriteShape::Circle, hex, label);
}

// The picture and clips are loaded once, outside the function, which captures them by value; they
// must outlive this call because balls are made later.
Prefab BallPrefab() {
    SpritePtr ball = Disc("Volleyball_Ball", kBallPx, "#FFF4DC");
    engine::AudioClip* win = engine::AudioClip::Load("Volleyball_Win", 0.4f);
    engine::AudioClip* lose = engine::AudioClip::Load("Volleyball_Lose", 0.4f);
    return Prefab{"Ball", [=](Transform* parent) {
                      engine::SceneMaker s;
                      GameObject* go =
                          s.Sprite("Ball", ball, {}, parent, Volleyball_Ball::kRestingOrder);
                      auto* body = AddFloatingCircle(go, kBallBody).Body;
                      auto* b = go->AddComponent<Volleyball_Ball>();
                      // The component does not look up its own parts here, so the body and
                      // renderer just made are handed to it.
                      b->Rigidbody2D = body;
                      b->SpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
                      b->WinSound = win;
                      b->LoseSound = lose;
                      b->SpeedBall = 4;
                      return go;
                  }};
}

// Every player comes from this one prefab and carries the pictures of both sides; SetData later
// picks the set that fits its side.
Prefab PlayerPrefab() {
    // The head shows which way the player faces: towards the ball.
    SpritePtr red = Disc("Volleyball_Red", kPlayerPx, "#F0684B");
    SpritePtr blue = Disc("Volleyball_Blue", kPlayerPx, "#6A70BD");
    SpritePtr redHit = Disc("Volleyball_RedHit", kPlayerPx, "#FFC2B3");
    SpritePtr blueHit = Disc("Volleyball_BlueHit", kPlayerPx, "#C5C8F0");
    // Each run cycle is a darker disc followed by the standing picture, so a running player
    // flickers between the two.
    const std::vector<SpritePtr> redRun = {Disc("Volleyball_RedRun1", kPlayerPx, "#D9553A"), red};
    const std::vector<SpritePtr> blueRun = {Disc("Volleyball_BlueRun1", kPlayerPx, "#555AA6"),
                                            blue};
    // The disc's radius equals the reach: 2 * 0.9 * 100 = 180 pixels, or 1.8 units across. It has
    // to follow kReach, or the marker would no longer show where CheckBall allows a hit.
    SpritePtr area = Disc("Volleyball_AreaHit", 2 * kReach * 100, "#FFFFFF");
    // A halo round the server, whichever way it faces.
    SpritePtr serve = Disc("Volleyball_AreaHitNewBall", 140, "#F5C542");
    engine::AudioClip* hit = engine::AudioClip::Load("Volleyball_Hit", 0.15f);
    return Prefab{
        "Volleyballer", [=](Transform* parent) {
            engine::SceneMaker s;
            GameObject* go = s.Sprite("Volleyballer", red, {}, parent, kPlayerOrder);
            // Being a child at the player's own centre, the marker moves along with the player,
            // and so does the centre of reach that CheckBall reads from it.
            GameObject* areaHit = s.Sprite("AreaHit", area, {}, go->transform(), kAreaOrder);
            areaHit->GetComponent<engine::SpriteRenderer>()->SetColor(Color(1, 1, 1, 0.22f));
            areaHit->SetActive(false);
            GameObject* serveMark =
                s.Sprite("AreaHitNewBall", serve, {}, go->transform(), kPlayerOrder - 1);
            // Both markers start hidden. This one is 140 pixels wide behind an 84 pixel player, so
            // a ring of 28 pixels shows when it is switched on.
            serveMark->SetActive(false);
            auto* p = go->AddComponent<Volleyball_Volleyballer>();
            p->SpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
            p->RedSprite = red;
            p->BlueSprite = blue;
            p->RedHitSprite = redHit;
            p->BlueHitSprite = blueHit;
            p->MoveRedAnimationList = redRun;
            p->MoveBlueAnimationList = blueRun;
            p->AreaHit = areaHit;
            p->AreaHitNewBall = serveMark;
            p->RVolleyballer = kReach;
            p->HitSound = hit;
            return go;
        }};
}

void HitButton(engine::SceneMaker& s, const std::string& name, Vector3 at, const std::string& hex,
               framework::SideEnum side) {
    GameObject* button =
        s.Sprite(name, Disc("Volleyball_" + name, 110, hex, "HIT"), at, nullptr, kButtonOrder);
    // Blue's button is turned half round so that HIT reads upright from the far end; the wipe is
    // its child and turns with it.
    if (side == framework::SideEnum::Blue) button->transform()->SetLocalEulerAngles({0, 0, 180});
    // The wipe closes round the button as the cooldown runs out.
    GameObject* wipe =
        s.Sprite(name + "Cooldown", Disc("Volleyball_" + name + "Cooldown", 110, "#FFFFFF"), {},
                 button->transform(), kButtonOrder + 1);
    wipe->GetComponent<engine::SpriteRenderer>()->SetColor(Color(1, 1, 1, 0.35f));
    auto* b = button->AddComponent<Volleyball_ButtonSkill>();
    b->Side = side;
    b->MoveCooldown = kHitCooldown;
    b->CooldownLayer = wipe->GetComponent<engine::SpriteRenderer>();
}
}  // namespace

void BuildVolleyballScene() {
    framework::GameShellOptions o;
    o.Title = "Volleyball";
    o.TutorialSteps = {{"Your players move by themselves: you only decide when to hit", 3},
                       {"Tap your half when the ball reaches your marked player", 3},
                       {"The ball leaving over your edge is the other side's point", 3},
                       {"The winner of a point serves: first to 7 wins", 3}};
    framework::BuildGameSceneShell(o);

    engine::SceneMaker s;
    // The court: sand in both halves, each tinted by its side, and the net. Each piece is
    // drawn at its width on a 9:16 screen and stretched across this one, so the pictures
    // fill the court on every screen shape.
    const float halfW = SideWallX(0);
    // The extra 0.2 lets each piece run 0.1 past both sides of the view.
    const float drawnWidth = 2 * SideWallX(0, 9.0f / 16) + 0.2f;
    auto court = [&](const std::string& name, float y, float height, const std::string& hex) {
        GameObject* go = s.Sprite(
            name,
            Look("Volleyball_" + name, {drawnWidth * 100, height * 100}, SpriteShape::Rect, hex),
            {0, y, 0}, nullptr, kCourtOrder);
        // Only x is stretched, by this screen's width over the drawn one: 1 on a 9:16 screen and
        // more on a wider one. Heights and line thickness stay as drawn.
        go->transform()->SetLocalScale({(2 * halfW + 0.2f) / drawnWidth, 1, 1});
        return go;
    };
    // Each half is 5 units tall and centred 2.5 from the net, so the two meet at y = 0 and reach
    // to -5 and 5.
    court("CourtRed", -2.5f, 5, "#E7C9A0");
    court("CourtBlue", 2.5f, 5, "#D6CFB8");
    court("CourtLineRed", -4.5f, 0.04f, "#FFFFFF");
    court("CourtLineBlue", 4.5f, 0.04f, "#FFFFFF");
    // The shadow spans -0.14 to 0.02 and the net -0.05 to 0.05, which leaves a strip of shadow
    // showing on red's side.
    court("NetShadow", -0.06f, 0.16f, "#8C7A5C");
    court("Net", 0, 0.1f, "#F5F5F5");

    // The edges: top and bottom just outside the view, the side pairs placed at start.
    GameObject* upper = WallBox(s, "UpperBorder", nullptr, {0, 5.8f, 0}, {30, 1});
    // The box is 1 unit tall, so its inner face is at -5.3, just past the view's edge at -5.
    // PointFor looks for "Bottom" and the other border names, so renaming an edge here would
    // change who scores.
    GameObject* bottom = WallBox(s, "BottomBorder", nullptr, {0, -5.8f, 0}, {30, 1});
    auto* fit = s.Object("Volleyball_FitBorder")->AddComponent<Volleyball_FitBorder>();
    fit->UpperBorder = upper;
    fit->BottomBorder = bottom;
    // Each side edge covers its half and a little of the neighbouring edges, so the
    // court has no gap at its corners.
    fit->RedLeftBorder = WallBox(s, "RedLeftBorder", nullptr, {-6, -2.5f, 0}, {1, 5.6f});
    // A height of 5.6 centred at -2.5 spans -5.3 to 0.3: it meets the bottom edge's inner face and
    // overlaps blue's side edge round the net. The x of 6 holds only until the borders are placed
    // at start.
    fit->RedRightBorder = WallBox(s, "RedRightBorder", nullptr, {6, -2.5f, 0}, {1, 5.6f});
    fit->BlueLeftBorder = WallBox(s, "BlueLeftBorder", nullptr, {-6, 2.5f, 0}, {1, 5.6f});
    fit->BlueRightBorder = WallBox(s, "BlueRightBorder", nullptr, {6, 2.5f, 0}, {1, 5.6f});

    auto* gm = s.Object("Volleyball_GameManager")->AddComponent<Volleyball_GameManager>();
    // The tutorial text above also says 7, so the two have to change together.
    gm->WinScore = 7;
    auto* spawner = s.Object("Volleyball_SpawnBall")->AddComponent<Volleyball_SpawnBall>();
    spawner->BallPrefabs = BallPrefab();
    auto* controller =
        s.Object("Volleyball_GameController")->AddComponent<Volleyball_GameController>();
    // The controller gets the same spawner that holds the ball prefab, so the spawner is made
    // first.
    controller->SpawnBall = spawner;
    controller->VolleyballerPrefab = PlayerPrefab();

    // Each button in its player's right-hand corner (blue's faces the far end).
    HitButton(s, "RedButtonSkill", {halfW - 0.6f, -4.35f, 0}, "#F0684B", framework::SideEnum::Red);
    // Red's place mirrored on both axes. The button's radius is 0.55 units, so an inset of 0.6
    // leaves 0.05 between it and the side of the court.
    HitButton(s, "BlueButtonSkill", {-(halfW - 0.6f), 4.35f, 0}, "#6A70BD",
              framework::SideEnum::Blue);
}

void RegisterVolleyballScene() {
    // Passes the builder itself without calling it, so nothing is built at registration.
    engine::SceneManager::Register(kVolleyballScene, BuildVolleyballScene);
}

}  // namespace games
