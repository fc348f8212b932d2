/*
 * Builds the whole PaintFight scene in code: shell, tutorial, surface, controls, aim markers,
 * bucket prefabs, bot and clock. A picture made here is used only where no art of the same name
 * loads. Objects are wired by pointer, so the order counts: joysticks come before the markers that
 * hold them, and markers before the throw buttons that aim at them. The same two splat sprites go
 * to the surface and to the buckets, so a bucket lands on the centre of the splat that is stamped.
 */
#include "games/fight/paintfight/scene.h"

#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/tutorial_elements.h"
#include "games/common/scene_looks.h"
#include "games/fight/paintfight/aiming.h"
#include "games/fight/paintfight/background.h"
#include "games/fight/paintfight/bot.h"
#include "games/fight/paintfight/buckets.h"
#include "games/fight/paintfight/game_manager.h"

namespace games {

namespace {
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Texture2D;
using engine::TexturePtr;
using engine::Transform;
using engine::Ui;
using engine::Vector2;
using engine::Vector3;
using framework::SideEnum;

const Color kRed = framework::kRedSide;
const Color kBlue = framework::kBlueSide;

constexpr int kSplatPixels = 157;  // the splat's size: the bot's spots sit half of it apart
// World units at 100 pixels per unit: 157 / 200 = 0.785.
constexpr float kHalfSplat = kSplatPixels / 200.0f;
constexpr float kControlX = 1.45f, kControlY = 3.9f;

// Clamps before rounding, since a value outside 0 to 255 would wrap in the cast. Half rounds up: a
// coverage of 0.5 gives 127.5 and so 128, which is just short of the alpha above 128 that counts
// as a paint pixel.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 255.0f)));
}

// A round shape with a soft edge of one pixel: alpha from the signed distance to it.
float Cover(float distanceOutside) {
    // Negative distances are inside. Half a pixel or more inside gives 1, half a pixel or more
    // outside gives 0, and the edge itself gives 0.5.
    return std::fmin(std::fmax(0.5f - distanceOutside, 0.0f), 1.0f);
}

// A white ring with a small cross at its centre: the aim marker, tinted by its renderer.
TexturePtr RingPicture(int size) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->Name = "PaintFight_Aim";
    // Pixel centres run from 0 to size - 1, so a size of 157 has its centre on pixel 78 and the
    // picture is symmetric.
    const float c = (static_cast<float>(size) - 1) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Distance to a band five pixels either side of the ring's radius: at size 157 the
            // radius is 0.42 × 157, about 65.9, so the ring is about 10 pixels wide.
            float a = Cover(std::fabs(d - 0.42f * static_cast<float>(size)) - 5);
            const bool cross = (std::fabs(dx) < 2.5f && std::fabs(dy) < 16) ||
                               (std::fabs(dy) < 2.5f && std::fabs(dx) < 16);
            if (cross) a = 1;
            t->SetPixel32(x, y, Color32(255, 255, 255, Byte(a * 255)));
        }
    t->Apply();
    return t;
}

// Art wins over the made picture, which the caller has drawn in either case and which must not be
// null when there is no art. The sprite's rectangle comes from the chosen texture, so art may have
// its own size, but the aim markers assume splats of kSplatPixels.
SpritePtr Picture(const std::string& name, TexturePtr made) {
    TexturePtr art = Sprite::LoadArt(name);
    TexturePtr tex = art ? art : std::move(made);
    return Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(tex->Width()),
                                            static_cast<float>(tex->Height())));
}

engine::Prefab BucketPrefab(bool red, SpritePtr splat) {
    const std::string name = red ? "RedBucket" : "BlueBucket";
    SpritePtr look = Sprite::Named("PaintFight_" + name, {90, 90}, SpriteShape::Rounded,
                                   red ? Color::Hex("#C8553F") : Color::Hex("#4F5FB8"));
    engine::AudioClip* throwSound = engine::AudioClip::Load("PaintFight_Throw", 0.3f);
    // Captures by value, because the prefab is used after BucketPrefab has returned. Each bucket
    // is a new object, but buckets of one side share the look, the splat and the sound.
    return engine::Prefab{name, [=](Transform* parent) {
                              engine::SceneMaker s;
                              GameObject* go = s.Sprite(name, look, {}, parent, 6);
                              PaintFight_RedBucket* b =
                                  red ? go->AddComponent<PaintFight_RedBucket>()
                                      : go->AddComponent<PaintFight_BlueBucket>();
                              b->SelfSpriteRenderer = go->GetComponent<engine::SpriteRenderer>();
                              b->PaintSprite = splat;
                              b->ThrowEffect = throwSound;
                              // Out of the pool only: nothing is thrown at its making.
                              go->SetActive(false);
                              return go;
                          }};
}

PaintFight_Joystick* Joystick(engine::SceneMaker& s, bool red) {
    // The players face each other from opposite ends, so blue's place is red's turned by half a
    // turn: the stick is on the player's left and the throw button on the right for both.
    const Vector3 at = red ? Vector3(-kControlX, -kControlY, 0) : Vector3(kControlX, kControlY, 0);
    auto* j = WorldStick<PaintFight_Joystick>(s, red ? "RedJoystick" : "BlueJoystick", at,
                                              red ? kRed : kBlue);
    j->Side = red ? SideEnum::Red : SideEnum::Blue;
    return j;
}

PaintFight_ThrowPaintBucket* ThrowButton(engine::SceneMaker& s, bool red, Transform* target) {
    const Vector3 at = red ? Vector3(kControlX, -kControlY, 0) : Vector3(-kControlX, kControlY, 0);
    CooldownButtonLook look =
        MakeCooldownButtonLook(s, red ? "RedThrowButton" : "BlueThrowButton", at,
                               red ? kRed : kBlue, "THROW", red ? 0 : 180);
    auto* b = look.Base->AddComponent<PaintFight_ThrowPaintBucket>();
    b->Side = red ? SideEnum::Red : SideEnum::Blue;
    b->ButtonRadius = 0.75f;
    b->CooldownLayer = look.Wipe;
    b->PaintTarget = target;
    return b;
}

// An aim marker at its aim point; the ring shows where the splat will land.
GameObject* AimMarker(engine::SceneMaker& s, bool red, SpritePtr ring, PaintFight_Joystick* stick) {
    const std::string name = red ? "RedPaint" : "BluePaint";
    // Each marker starts with its splat centred in the middle of the other half.
    const Vector3 at = red ? Vector3(-kHalfSplat, 2.5f - kHalfSplat, 0)
                           : Vector3(kHalfSplat, -2.5f + kHalfSplat, 0);
    // The object stands on the corner that is thrown at, and the ring child is shifted by half a
    // splat to the splat's centre. For red the corner is (-0.785, 1.715) and the ring (0, 2.5),
    // the same sum LandingPoint makes.
    GameObject* go = s.Object(name, nullptr, at);
    GameObject* look =
        s.Sprite("Ring", ring,
                 red ? Vector3(kHalfSplat, kHalfSplat, 0) : Vector3(-kHalfSplat, -kHalfSplat, 0),
                 go->transform(), 5);
    look->GetComponent<engine::SpriteRenderer>()->SetColor(
        (red ? Color::Hex("#FFB3A3") : Color::Hex("#B8C0FF")).WithAlpha(0.95f));
    auto* p = go->AddComponent<PaintFight_Paint>();
    p->Side = red ? SideEnum::Red : SideEnum::Blue;
    p->Joystick = stick;
    p->WidthSprite = p->HeightSprite = static_cast<float>(kSplatPixels);
    p->Speed = 3.5f;
    return go;
}

void BuildTutorial(engine::SceneMaker& s, const framework::GameShell& shell) {
    AddTutorialHand(
        s, shell.TutorialStage, "Hand", "drag", {-280, -750}, 0,
        {framework::AnimationType::LocalMove, engine::Ease::InOutSine, {-180, -620, 0}, 0.8f, 0});
    AddTutorialHand(
        s, shell.TutorialStage, "Tap", "hold", {280, -750}, 1,
        {framework::AnimationType::Scale, engine::Ease::OutBack, {1.3f, 1.3f, 1}, 0.4f, 0});
}

}  // namespace

TexturePtr PaintFight_BackgroundPicture() {
    // At 100 pixels per unit this is 8 by 10 units. Row 0 is the bottom, so rows from 500 up are
    // blue's half.
    constexpr int W = 800, H = 1000;
    auto t = std::make_shared<Texture2D>(W, H);
    t->Name = "PaintFight_Background";
    std::vector<Color32> px(static_cast<size_t>(W * H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Blue's half above, red's below, each faintly of its side; a tiled wall.
            const bool top = y >= H / 2;
            float r = top ? 44 : 58, g = top ? 50 : 48, b = top ? 74 : 62;
            if (x % 100 < 3 || y % 100 < 3) {
                r += 12;
                g += 12;
                b += 14;
            }
            // Set last, so it covers the tile seams: rows 496 to 503, four on each side of the
            // middle.
            if (y >= H / 2 - 4 && y < H / 2 + 4) r = 222, g = 218, b = 206;  // the middle line
            px[static_cast<size_t>(y * W + x)] = Color32(Byte(r), Byte(g), Byte(b), 255);
        }
    t->SetPixels32(px);
    t->Apply();
    return t;
}

TexturePtr PaintFight_SplatShape(bool red) {
    const int size = kSplatPixels;
    auto t = std::make_shared<Texture2D>(size, size);
    t->Name = red ? "PaintFight_RedPaint" : "PaintFight_BluePaint";
    // R is 0.485 × 157, about 76.1. The waves add at most 0.19 to 0.80, so the rim stays within
    // 0.99 R, about 75.4 pixels, and inside the 78 from the centre to the edge pixel.
    const float c = (static_cast<float>(size) - 1) / 2, R = 0.485f * static_cast<float>(size);
    const float phase = red ? 0.4f : 1.9f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            // The angle jumps from pi to -pi on the left; whole-number multiples of it in the
            // sines keep the rim closed there.
            const float d = std::sqrt(dx * dx + dy * dy), th = std::atan2(dy, dx);
            // A blob with a wavy rim and five drops around it.
            const float rim =
                R * (0.80f + 0.09f * std::sin(3 * th + phase) +
                     0.06f * std::sin(5 * th + 2 * phase) + 0.04f * std::sin(9 * th + 3 * phase));
            float a = Cover(d - rim);
            for (int k = 0; k < 5; ++k) {
                // Five steps of 1.2566 radians make one full turn; the phase turns the drops
                // differently for each side.
                const float ang = static_cast<float>(k) * 1.2566f + phase * 0.35f + 0.3f;
                const float ddx = dx - 0.9f * R * std::cos(ang),
                            ddy = dy - 0.9f * R * std::sin(ang);
                // Radii cycle through 0.06, 0.075 and 0.09 R. The largest drop reaches 0.9 + 0.09
                // = 0.99 R, so it too stays within the picture.
                const float drop = 0.06f * R + 0.015f * R * static_cast<float>(k % 3);
                // The larger alpha wins, so a drop that overlaps the blob joins it without a seam.
                a = std::fmax(a, Cover(std::sqrt(ddx * ddx + ddy * ddy) - drop));
            }
            t->SetPixel32(x, y, Color32(255, 255, 255, Byte(a * 255)));
        }
    t->Apply();
    return t;
}

void RegisterPaintFightScene() {
    engine::SceneManager::Register(kPaintFightScene, BuildPaintFightScene);
}

void BuildPaintFightScene() {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::TwoPlayer;
    o.Title = "Paint Fight";
    o.Background = Color::Hex("#23283A");
    o.TutorialSteps = {{"Drag on your left to aim at the other half", 3},
                       {"Hold your button to throw paint at your aim", 3},
                       {"Cover more of the other half than your rival before the time is up", 3}};
    framework::GameShell shell = framework::BuildGameSceneShell(o);
    engine::SceneMaker s;
    BuildTutorial(s, shell);

    // The clock and the spawner look the manager up once, in Start, and would stay unsubscribed
    // without it.
    auto* gm = s.Object("PaintFight_GameManager")->AddComponent<PaintFight_GameManager>();
    (void)gm;

    SpritePtr redSplat = Picture("PaintFight_RedPaint", PaintFight_SplatShape(true));
    SpritePtr blueSplat = Picture("PaintFight_BluePaint", PaintFight_SplatShape(false));
    GameObject* background =
        s.Sprite("Background", Picture("PaintFight_Background", PaintFight_BackgroundPicture()), {},
                 nullptr, 0);
    auto* surface = background->AddComponent<PaintFight_Background>();
    surface->SelfSpriteRenderer = background->GetComponent<engine::SpriteRenderer>();
    surface->RedPaintSprite = redSplat;
    surface->BluePaintSprite = blueSplat;
    surface->PaintEffect = engine::AudioClip::Load("PaintFight_Paint", 0.4f);

    SpritePtr ring = Picture("PaintFight_Aim", RingPicture(kSplatPixels));
    PaintFight_Joystick* redStick = Joystick(s, true);
    PaintFight_Joystick* blueStick = Joystick(s, false);
    GameObject* redAim = AimMarker(s, true, ring, redStick);
    GameObject* blueAim = AimMarker(s, false, ring, blueStick);
    // Against the bot, blue's aim point is the bot's: it walks its spots, held inside
    // blue's aiming area like a player's marker.
    blueAim->AddComponent<PaintFight_Bot>();
    ThrowButton(s, true, redAim->transform());
    ThrowButton(s, false, blueAim->transform());

    auto* spawner =
        s.Object("PaintFight_SpawnPaintBucket")->AddComponent<PaintFight_SpawnPaintBucket>();
    spawner->RedBucket = BucketPrefab(true, redSplat);
    spawner->BlueBucket = BucketPrefab(false, blueSplat);

    // The clock in the middle of the middle line, read from both ends.
    Ui canvas = s.Canvas("PaintFightCanvas", 50);
    // The clock's Start fills this in with the whole seconds of TimePlayFloat, here 60.
    Ui clock = s.Text(canvas, "TimeText", "", 64, Color::white());
    clock.Pos(0, 0).Size(200, 110);
    clock.Get<engine::Text>()->Style = engine::FontStyle::Bold;
    auto* outline = clock.Add<engine::Outline>();
    outline->EffectColor = Color(0, 0, 0, 0.8f);
    outline->EffectDistance = {3, -3};
    auto* time = clock.Add<PaintFight_Time>();
    time->TimeText = clock.Get<engine::Text>();
    time->TimePlayFloat = 60;
}

}  // namespace games
