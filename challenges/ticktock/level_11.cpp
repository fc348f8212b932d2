/*
 * Plays a single knife throw at an apple that rides on a turning log. A tap starts a tween that
 * carries the knife up and then hangs it on the log. If the knife's collider meets the apple on
 * the way, the apple's component calls Hit; otherwise CheckAfterSticking finds the apple still
 * there and calls Miss, as the clock does when it runs out. IsEndGame makes the first of these
 * outcomes final. Taps work from the start, while the log and the clock wait for OnNewGame.
 */
#include "challenges/ticktock/level_11.h"

#include "challenges/frame/level.h"
#include "challenges/frame/ticktock.h"
#include "engine/format.h"
#include "engine/physics.h"
#include "engine/scene_builder.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "framework/custom_event_manager.h"
#include "framework/palette.h"
#include "framework/sound_manager.h"

namespace challenges {

using Level11 = TiktokChallenge_Level_11;

void Level11::Start() {
    if (auto* hub = framework::Hub()) subs_.Add(hub->OnNewGame, this, &Level11::OnNewGame);
    if (auto* tap = TickTockChallenge_TapController::Instance())
        subs_.Add(tap->OnStartTouching, this, &Level11::OnStartTouching);
}

void Level11::OnNewGame() {
    // Set even when the level is already over, so the log turns from the start of play in either
    // case.
    StartGame = true;
    // A throw made during the countdown may have ended the level already: no clock then.
    if (!IsEndGame)
        StartCoroutine(SecondsClock(
            TimeRemaing, TimeText, false, [this] { return IsEndGame; },
            [this] {
                // Miss leaves CanTouch alone, because its other caller comes after a throw, which
                // has already cleared it. Here the knife may still be unthrown, so it is locked
                // first.
                CanTouch = false;
                Miss();
            }));
}

void Level11::Update() {
    if (!StartGame) return;
    const float dt = engine::Time::DeltaTime();
    if (WoodRectTransform) {
        engine::Vector3 e = WoodRectTransform->LocalEulerAngles();
        // The turning doesn't depend on IsEndGame, so the log goes on after a win or a loss.
        WoodRectTransform->SetLocalEulerAngles({e.x, e.y, e.z + kTurnSpeed * dt});
    }
    if (!MoveParabol) return;
    // Counts the seconds since the apple burst, not the level's time. It advances once per frame,
    // before both halves move, so they share one vertical speed and stay mirrored.
    TotalTime += dt;
    auto fly = [&](engine::Transform* half, engine::Vector2 d) {
        if (!half) return;
        const engine::Vector3 p = half->Position();
        half->SetPosition(
            {p.x + Range * d.x * dt, p.y + (Range * d.y - kGravity * TotalTime) * dt, p.z});
    };
    // With Range 3 and gravity 10 a half rises at 3 units a second at first, stops rising after
    // 0.3 seconds and falls at 3 after 0.6, while its sideways speed stays 3.
    fly(AppleRightPart, RightDirection);
    fly(AppleLeftPart, LeftDirection);
}

void Level11::OnStartTouching(engine::Vector2) {
    if (!CanTouch || !KnifeRectTransform || !WoodRectTransform) return;
    // Cleared at once and never set again, which is what limits the level to one throw.
    CanTouch = false;
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(ThrowSound, 1, 1, -1, "");
    // In the template's layout the knife goes from -560 to 250 - 360 = -110, that is 450 units in
    // a quarter second. Its tip ends at 10, which is 40 units inside the log's lower edge at -30.
    // An apple straight below the log reaches down to -105, so it is met after about 0.19 seconds,
    // before the knife sticks.
    engine::Tween::AnchorPosY(KnifeRectTransform,
                              WoodRectTransform->AnchoredPosition().y - kStickBelow, 0.25f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(gameObject())
        .OnComplete([this] {
            // Stuck: it turns with the log from now on, behind the log's other children.
            KnifeRectTransform->SetParent(WoodRectTransform, true);
            KnifeRectTransform->SetAsFirstSibling();
            StartCoroutine(CheckAfterSticking());
        });
}

engine::Routine Level11::CheckAfterSticking() {
    // The pause leaves time for a contact made on landing to be reported. Knife and apple both
    // hang on the log by now, so its turning can't bring them together.
    co_await engine::Wait(0.2f);
    // An apple still switched on means that it wasn't hit. After a win, or once the clock has run
    // out, Miss does nothing.
    if (AppleImage && AppleImage->gameObject()->ActiveSelf()) Miss();
}

void Level11::Hit() {
    if (IsEndGame) return;
    const engine::Vector3 at = AppleImage ? AppleImage->transform()->Position() : engine::Vector3{};
    // The halves are moved to the apple before they are shown, or they would appear for a moment
    // where the template put them.
    for (engine::Transform* half : {AppleLeftPart, AppleRightPart})
        if (half) {
            half->SetPosition(at);
            half->gameObject()->SetActive(true);
        }
    MoveParabol = true;
    // Set before the result goes out, so a listener that led back to Hit or Miss would find the
    // level over.
    IsEndGame = true;
    RaiseLevelResultOnce(this, ended_, framework::SinglePlayerWinEnum::Win);
}

void Level11::Miss() {
    if (IsEndGame) return;
    IsEndGame = true;
    RaiseLevelResultOnce(this, ended_, framework::SinglePlayerWinEnum::Lose);
    const engine::Color grey(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);
    for (engine::Image* img : {WoodImage, AppleImage, KnifeImage})
        if (img) img->SetColor(grey);
}

void TiktokChallenge_Level_11_Apple::OnTriggerEnter2D(engine::Collider2D*) {
    // After the end a contact changes nothing.
    if (!Level || Level->IsEndGame) return;
    Level->Hit();
    // This is the sign CheckAfterSticking looks for; the component sits on the same object as
    // AppleImage.
    gameObject()->SetActive(false);
}

// ---- the template ----------------------------------------------------------------------

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;

// The log's radius is 280, so the apple's centre lies 20 outside the wood and its inner 35 units
// overlap it.
constexpr float kLogSize = 560, kAppleSize = 110, kAppleRim = 300;
}  // namespace

engine::Prefab TickTockChallengeLevel11Template() {
    engine::AudioClip* whoosh = engine::AudioClip::Load("TickTockChallenge_KnifeThrow", 0.25f);
    return engine::Prefab{
        "TickTockChallenge_Level_11", [whoosh](engine::Transform* parent) {
            engine::SceneMaker s;
            Ui root = LevelRoot(s, parent, "TickTockChallenge_Level_11");
            s.Panel(root, "Wall", Color::Hex("#E9DDCB")).Raycast(false);
            // The text has to match TimeRemaing below, since nothing in this level rewrites it
            // before play starts.
            Ui time = s.Text(root, "TimeText", "00:20", 120, framework::kInk);
            time.Anchor({0.5f, 1}).Pos(0, -120).Size(700, 160);
            s.Text(root, "Hint", "Throw the knife into the apple!", 54, framework::kInk)
                .Anchor({0.5f, 0})
                .Pos(0, 110)
                .Size(960, 100)
                .Raycast(false);
            // The knife first: the log is drawn over it until it sticks (and then it is
            // the log's first child, still behind the wood).
            Ui knife =
                s.Image(root, "Knife",
                        Sprite::Named("TickTockChallenge_Knife", {44, 240}, SpriteShape::Rounded),
                        {44, 240}, Color::Hex("#C7CED8"));
            knife.Pos(0, -560).Raycast(false);
            s.Image(knife, "Handle",
                    Sprite::Named("TickTockChallenge_KnifeHandle", {60, 120}, SpriteShape::Rounded),
                    {60, 120}, Color::Hex("#5B3A24"))
                .Anchor({0.5f, 0})
                .Pos(0, -50)
                .Raycast(false);
            // A 2D trigger contact needs a rigid body on one of the two sides. Kinematic leaves
            // the motion to the tween, free of gravity.
            auto* body = knife.Add<engine::Rigidbody2D>();
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            knife.Add<engine::BoxCollider2D>()->SetSize({40, 240});

            Ui log = s.Image(
                root, "Wood",
                Sprite::Named("TickTockChallenge_Log", {kLogSize, kLogSize}, SpriteShape::Circle),
                {kLogSize, kLogSize}, Color::Hex("#9C6B3E"));
            log.Pos(0, 250).Raycast(false);
            s.Image(log, "Rings",
                    Sprite::Named("TickTockChallenge_LogRings", {380, 380}, SpriteShape::Circle),
                    {380, 380}, Color::Hex("#C08A55"))
                .Raycast(false);
            // As a child of the log the apple is carried round with it and needs no motion of its
            // own.
            Ui apple = s.Image(log, "Apple",
                               Sprite::Named("TickTockChallenge_Apple", {kAppleSize, kAppleSize},
                                             SpriteShape::Circle),
                               {kAppleSize, kAppleSize}, Color::Hex("#D7263D"));
            apple.Pos(0, kAppleRim).Raycast(false);
            auto* appleCollider = apple.Add<engine::CircleCollider2D>();
            appleCollider->SetRadius(kAppleSize / 2);
            appleCollider->SetIsTrigger(true);
            auto halfApple = [&](const std::string& name) {
                // The halves belong to the root, not the log, so their flight isn't bent by its
                // turning. They stay hidden until Hit.
                Ui h = s.Image(root, name,
                               Sprite::Named("TickTockChallenge_AppleHalf",
                                             {kAppleSize / 2, kAppleSize}, SpriteShape::Rounded),
                               {kAppleSize / 2, kAppleSize}, Color::Hex("#F4E1B5"));
                h.Raycast(false).Active(false);
                return h;
            };
            Ui left = halfApple("AppleLeftPart");
            Ui right = halfApple("AppleRightPart");

            auto* level = root.Add<TiktokChallenge_Level_11>();
            level->WoodRectTransform = log.Rect();
            level->WoodImage = log.Get<engine::Image>();
            level->AppleImage = apple.Get<engine::Image>();
            level->KnifeImage = knife.Get<engine::Image>();
            level->KnifeRectTransform = knife.Rect();
            level->AppleLeftPart = left;
            level->AppleRightPart = right;
            level->TimeRemaing = 20;
            level->TimeText = time.Get<engine::Text>();
            level->ThrowSound = whoosh;
            level->Range = 3;
            // Without this link the apple ignores every contact, and a throw could only lose.
            apple.Add<TiktokChallenge_Level_11_Apple>()->Level = level;
            return root.Go();
        }};
}

}  // namespace challenges
