/*
 * Runs a level in which a joystick-steered runner and a crowd of bots cross a scrolling track
 * while fireballs fly in from the sides and rocks fall from above. The controller spawns the
 * runners, and the first primary press raises OnNewGame on the shared level manager and sets
 * IsNewGame, which the runners and the scrolling check every frame. The spawner announces each
 * hazard through OnNotiWarningZone, and the bots choose from that whether to run, wait or
 * sidestep. A hazard's trigger puts a runner out, while passing the height of WinZone brings it
 * home. The main runner's arrival wins, and its loss or the sixth bot out loses. The end goes
 * through EndLevel, whose OnEndGame halts hazards and spawner.
 */
#include "challenges/gromax/level_2.h"

#include <algorithm>
#include <cmath>

#include "challenges/frame/gromax.h"
#include "challenges/gromax/runner_look.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/contact_names.h"
#include "games/common/frame_loop.h"
#include "games/common/scene_looks.h"

namespace challenges {

using framework::SinglePlayerWinEnum;
using Trap = Trap_GromaxChallenge_Level_2_State;

namespace {
void PlayOnce(engine::AudioClip* clip) {
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(clip, 1, 1, -1, "");
}
void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
// A null sprite from FrameAt leaves the current picture showing instead of blanking the image.
void ShowFrame(engine::Image* image, const std::vector<engine::SpritePtr>& list, int i) {
    if (!image) return;
    if (engine::SpritePtr s = games::FrameAt(list, i)) image->SetSprite(std::move(s));
}
// Exact comparison on purpose: there is no dead zone here, so the slightest drag counts as
// steering.
bool IsZero(engine::Vector2 v) {
    return v.x == 0 && v.y == 0;
}
// Pooled objects can come back with the scale of their last use, so the scale is set again after
// parenting. The position is left to the caller, which must set it on every spawn.
engine::GameObject* SpawnUnder(const engine::Prefab& prefab, engine::Transform* parent) {
    engine::GameObject* go = framework::PoolingSystem::Spawn(prefab);
    if (!go) return nullptr;
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalScale({1, 1, 1});
    return go;
}
}  // namespace

// The frame rate is a setting of the whole application, not of this level alone.
GameManager_GromaxChallenge_Level_2::GameManager_GromaxChallenge_Level_2() {
    engine::Application::SetTargetFrameRate(60);
}

// ---- runner ----------------------------------------------------------------------------

void Player_GromaxChallenge_Level_2::SetData(bool isBot, engine::Color color,
                                             GameController_GromaxChallenge_Level_2* gameController,
                                             JoyStick_GromaxChallenge_Level_2* joyStick) {
    CanMove = true;
    IsBot = isBot;
    JoyStick = joyStick;
    GameController = gameController;
    // Works on a copy, so that adding the body image does not grow DeadImageList each time the
    // runner is set up. Null entries are skipped by SetColor.
    std::vector<engine::Image*> tinted = DeadImageList;
    tinted.push_back(Color1Image);
    SetColor(tinted, color);
    Show(Tag, !isBot);
    // Bots cycle their walking bursts from the moment they stand on the track.
    if (isBot) StartCoroutine(ChangeBotMove());
}

void Player_GromaxChallenge_Level_2::SetColor(const std::vector<engine::Image*>& frameImageList,
                                              engine::Color color) {
    for (engine::Image* image : frameImageList)
        if (image) image->SetColor(color);
}

void Player_GromaxChallenge_Level_2::Start() {
    manager_ = GameManager_GromaxChallenge_Level_2::Of(this);
    if (manager_)
        subs_.Add(manager_->OnNotiWarningZone, this,
                  &Player_GromaxChallenge_Level_2::OnNotiWarningZone);
    engine::Camera* cam = engine::Camera::Main();
    // Half the visible width in world units, less a margin of 0.3. With an orthographic size of 5
    // and an aspect of 0.5 this gives 2.5 - 0.3 = 2.2. It must not be negative, because Move
    // clamps to the range from -MaxX to MaxX.
    MaxX = (cam ? cam->OrthographicSize : 5) * engine::Screen::Aspect() - 0.3f;
}

void Player_GromaxChallenge_Level_2::Update() {
    if (!manager_ || !GameController || !CanMove || IsInWinZone || !manager_->IsNewGame) return;
    if (IsBot) {
        // A bot in its pause does not reach BotMove, so it does not react to a hazard until the
        // next burst begins.
        if (IsMovingBot) {
            // Set before BotMove because BotMove may turn it off again for a bot that waits out a
            // hazard.
            IsCanRunAnimation = true;
            BotMove();
        } else {
            IsCanRunAnimation = false;
        }
        return;
    }
    const engine::Vector2 d = JoyStick ? JoyStick->NormalizeJoyStickDragVector : engine::Vector2{};
    // Two switches must agree: the runner's own CanMove, checked above, and the controller's,
    // which is set at the first press and cleared when the main runner arrives.
    if (!IsZero(d) && GameController->CanMove) {
        IsCanRunAnimation = true;
        Move(d, 0, 1);
    } else {
        IsCanRunAnimation = false;
    }
}

// Takes one step in world units, turns the picture to face it and checks for the finish. A speed
// of 0 still turns the runner, which BotMove uses for bots that stand and wait.
void Player_GromaxChallenge_Level_2::Move(engine::Vector2 direction, float, float speed) {
    // The arguments are x then y, so 0 degrees is straight up and angles grow clockwise: {1, 0}
    // gives 90. Euler z grows counterclockwise, hence the minus sign on the next line.
    RotatioZ = std::atan2(direction.x, direction.y) * 57.2957795f;
    if (Root) Root->SetLocalEulerAngles({0, 0, -RotatioZ});
    engine::Transform* t = transform();
    engine::Vector3 p = t->Position();
    p.x += direction.x * speed * engine::Time::DeltaTime();
    p.y += direction.y * speed * engine::Time::DeltaTime();
    p.x = std::clamp(p.x, -MaxX, MaxX);
    t->SetPosition(p);
    StartAnimation();
    // Compares world heights, since runner and finish line may hang under different parents. The
    // flags are set before InWinZone so that later steps and warnings already find this runner
    // finished.
    if (GameController && GameController->WinZone &&
        t->Position().y > GameController->WinZone->Position().y) {
        CanMove = false;
        IsInWinZone = true;
        InWinZone();
    }
}

void Player_GromaxChallenge_Level_2::BotMove() {
    switch (TrapState) {
        case Trap::None:
            Move({0, 1}, 0, 1);
            return;
        case Trap::FireBall:
            IsCanRunAnimation = IsFireBall;
            Move({0, 1}, 0, IsFireBall ? 2.5f : 0);
            return;
        case Trap::RockBall: {
            IsCanRunAnimation = IsRockBall;
            // A rock at x = 300 sends the bot left and one at x = -300 sends it right. A rock
            // exactly in the middle counts as right of centre, so the bot goes left.
            const engine::Vector2 away =
                PosXOrY >= 0 ? engine::Vector2{-1, 0} : engine::Vector2{1, 0};
            Move(away, 0, IsRockBall ? 2.5f : 0);
            return;
        }
    }
}

// Cycles 3 seconds of walking and half a second of rest until the runner's coroutines are stopped.
// It also runs before the first press, when Update ignores the flag, so the level may start at any
// point of the cycle.
engine::Routine Player_GromaxChallenge_Level_2::ChangeBotMove() {
    for (;;) {
        IsMovingBot = true;
        co_await engine::Wait(3);
        IsMovingBot = false;
        co_await engine::Wait(0.5f);
    }
}

void Player_GromaxChallenge_Level_2::OnNotiWarningZone(Trap state, float posXOrY) {
    if (out_ || IsInWinZone) return;
    StartCoroutine(ChangeState(state, posXOrY));
}

engine::Routine Player_GromaxChallenge_Level_2::ChangeState(Trap state, float posXOrY) {
    // A random delay of up to 0.3 seconds keeps the bots from all reacting in the same frame.
    co_await engine::Wait(engine::Random::Range(0.0f, 0.3f));
    TrapState = state;
    PosXOrY = posXOrY;
    // Absolute values first, as the bots always have: a hazard mirrored about the middle
    // counts as near too.
    if (state == Trap::RockBall) {
        // Near means within 200 local units across the track. With the rock at -300, a bot at -150
        // differs by 150 and runs, while a bot at 50 differs by 250 and stays.
        IsRockBall =
            std::fabs(std::fabs(PosXOrY) - std::fabs(transform()->LocalPosition().x)) < 200;
        co_await engine::Wait(engine::Random::Range(1.5f, 2.0f));
    } else if (state == Trap::FireBall) {
        // This one compares world heights, because the spawner sends the fireball's world y,
        // whereas for a rock it sends a local x. The two thresholds are therefore in different
        // units.
        IsFireBall = std::fabs(std::fabs(PosXOrY) - std::fabs(transform()->Position().y)) < 1.2f;
        co_await engine::Wait(engine::Random::Range(3.5f, 4.5f));
    }
    // Back to plain walking once the reaction time is over; without this the bot would keep
    // sprinting or standing.
    TrapState = Trap::None;
}

void Player_GromaxChallenge_Level_2::StartAnimation() {
    // One animation routine per runner: a step while one runs lets it go on.
    if (animation_ && IsRoutineRunning(animation_)) return;
    animation_ = StartCoroutine(MoveAnimation(0.1f));
}

engine::Routine Player_GromaxChallenge_Level_2::MoveAnimation(float seconds) {
    // The flag is read once per picture, so the routine ends at the first wake-up that finds it
    // false. If it is false at the start, as for a waiting bot, no picture changes at all.
    while (IsCanRunAnimation) {
        ShowNextRunnerFrame(*this);
        co_await engine::Wait(seconds);
    }
}

// Called from Move, after IsInWinZone is set. Stopping the coroutines ends the bot's bursts, any
// hazard reaction and the animation, and the disabled collider keeps later hazards from touching a
// runner who is home.
void Player_GromaxChallenge_Level_2::InWinZone() {
    StopAllCoroutines();
    if (CircleCollider2D) CircleCollider2D->SetEnabled(false);
    IsMovingBot = false;
    if (!GameController) return;
    // Every arrival is counted here, the main runner's too. For the main runner
    // MainPlayerInWinzone then replaces the text with the full target.
    GameController->SetTargetText();
    GameController->RemovePlayer(this);
    GameController->PlayDeadOrWinSound(false);
    if (IsBot) return;
    CanMove = false;
    // Also stops the track, since the controller's Update scrolls only while its CanMove holds.
    GameController->CanMove = false;
    GameController->IsMainInWinZone = true;
    GameController->MainPlayerInWinzone(true);
}

// Puts the runner out at most once: out_ is set first, so a second contact cannot count the same
// bot twice. A bot adds to the count in CheckDead, while the main runner ends the level at once.
void Player_GromaxChallenge_Level_2::OnDead() {
    if (out_) return;
    out_ = true;
    // Also drops a hazard reaction still waiting in ChangeState, and the out_ test in
    // OnNotiWarningZone keeps a new one from starting.
    StopAllCoroutines();
    Show(FrameObject, false);
    Show(Dead, true);
    IsMovingBot = false;
    IsCanRunAnimation = false;
    if (GameController && GameController->ParentPlayerDead)
        transform()->SetParent(GameController->ParentPlayerDead, true);
    if (GameController) GameController->RemovePlayer(this);
    if (GameController) GameController->PlayDeadOrWinSound(true);
    CanMove = false;
    if (!GameController) return;
    if (IsBot)
        GameController->CheckDead();
    else
        GameController->MainPlayerInWinzone(false);
}

void Player_GromaxChallenge_Level_2::OnTriggerEnter2D(engine::Collider2D* other) {
    // Fireballs and rocks are both spawned from FireBallPrefab, so one test on the name serves for
    // both.
    if (out_ || IsInWinZone || !games::NameHas(other, "Fire")) return;
    OnDead();
    if (CircleCollider2D) CircleCollider2D->SetEnabled(false);
}

// ---- controller ------------------------------------------------------------------------

void GameController_GromaxChallenge_Level_2::Start() {
    manager_ = GameManager_GromaxChallenge_Level_2::Of(this);
    if (!manager_) engine::Debug::LogError("Fireball run: the level copy has no manager");
    SpawnPlayer();
    if (auto* tap = GromaxChallenge_TapController::Instance())
        subs_.Add(tap->OnStartTouching, this,
                  &GameController_GromaxChallenge_Level_2::OnStartTouching);
}

void GameController_GromaxChallenge_Level_2::SpawnPlayer() {
    // The main runner takes the last colour and bot i colour i: a list too short for the
    // bots is scene data to fix, and the runners it leaves out run in white.
    const size_t bots = SpawnBotTransformList.size();
    if (ColorList.empty() || ColorList.size() < bots)
        engine::Debug::LogError(engine::Format(
            "Fireball run: {0} colours for {1} bots and the main runner", ColorList.size(), bots));
    // The parent is set before the world position, so the runner lands on its marker whatever the
    // parent's offset. The result is null if the pool gives nothing or the object has no runner
    // component, and callers skip it.
    auto spawn = [this](engine::Transform* parent,
                        engine::Transform* at) -> Player_GromaxChallenge_Level_2* {
        engine::GameObject* go = framework::PoolingSystem::Spawn(PlayerPrefab);
        if (!go) return nullptr;
        go->transform()->SetParent(parent, false);
        if (at) go->transform()->SetPosition(at->Position());
        return go->GetComponent<Player_GromaxChallenge_Level_2>();
    };
    PlayerMain = spawn(transform(), SpawnPlayerTransform);
    if (PlayerMain) {
        // With 20 colours for 19 bots, the bots take 0 to 18 and the main runner 19. With exactly
        // 19, no error is logged and the main runner shares the last bot's colour.
        PlayerMain->SetData(false, ColorList.empty() ? engine::Color::white() : ColorList.back(),
                            this, JoyStick);
        PlayerList.push_back(PlayerMain);
    }
    for (size_t i = 0; i < bots; ++i) {
        // Bots hang under the track and are carried along when it scrolls; the main runner hangs
        // under the controller and is not.
        Player_GromaxChallenge_Level_2* bot = spawn(ObstaclesTransform, SpawnBotTransformList[i]);
        if (!bot) continue;
        bot->SetData(true, i < ColorList.size() ? ColorList[i] : engine::Color::white(), this,
                     JoyStick);
        PlayerList.push_back(bot);
    }
}

void GameController_GromaxChallenge_Level_2::OnStartTouching(engine::Vector2) {
    // A second finger does not start the level.
    if (CheckOneTime || !engine::Input::PrimaryPointerWentDown()) return;
    CheckOneTime = true;
    CoolDownTemp();
}

// Listeners of OnNewGame run while IsNewGame is still false, so they must not rely on it. Without
// a manager only the rules text disappears and play does not begin.
void GameController_GromaxChallenge_Level_2::CoolDownTemp() {
    if (LawText) LawText->gameObject()->SetActive(false);
    if (!manager_) return;
    manager_->OnNewGame.Raise();
    manager_->IsNewGame = true;
    CanMove = true;
}

void GameController_GromaxChallenge_Level_2::Update() {
    if (!manager_ || !manager_->IsNewGame || !CanMove || !JoyStick || !ObstaclesTransform) return;
    const engine::Vector2 d = JoyStick->NormalizeJoyStickDragVector;
    // The track scrolls only while the drag is mainly upward. {0.6, 0.8} becomes {0, 1} and
    // scrolls; {0.8, 0.6} becomes {1, 0} and moves the runner alone.
    if (IsZero(d) || ConvertToVector2Int(d) != engine::Vector2Int{0, 1}) return;
    engine::Vector3 p = ObstaclesTransform->LocalPosition();
    if (p.y >= 1500) return;
    p.y -= 180 * engine::Time::DeltaTime();
    ObstaclesTransform->SetLocalPosition(p);
}

// Reduces a direction to its stronger axis. Equal parts count as vertical, and a zero vector would
// come out as {0, -1}, so the caller tests for zero first.
engine::Vector2Int GameController_GromaxChallenge_Level_2::ConvertToVector2Int(
    engine::Vector2 direction) {
    if (std::fabs(direction.x) - std::fabs(direction.y) > 0) return {direction.x > 0 ? 1 : -1, 0};
    return {0, direction.y > 0 ? 1 : -1};
}

void GameController_GromaxChallenge_Level_2::SetTargetText() {
    ++PlayerCount;
    if (TargetText) TargetText->SetText(engine::Format("{0}/{1}", PlayerCount, Target));
}

void GameController_GromaxChallenge_Level_2::CheckTarget(bool isMainDead) {
    MainPlayerInWinzone(!isMainDead);
}

void GameController_GromaxChallenge_Level_2::PlayDeadOrWinSound(bool isDead) {
    PlayOnce(isDead ? PlayerDeadSound : PlayerInWinzoneSound);
}

// Counts bots only, as the main runner's loss goes straight to MainPlayerInWinzone. The fifth bot
// out changes nothing and the sixth loses the level.
void GameController_GromaxChallenge_Level_2::CheckDead() {
    ++DeadCount;
    if (DeadCount >= 6) EndLevel(SinglePlayerWinEnum::Lose);
}

void GameController_GromaxChallenge_Level_2::MainPlayerInWinzone(bool isInWinzone) {
    // The text must be written before EndLevel, while ended_ still tells whether the level was
    // already decided. With a Target of 15 and 3 arrivals, a win reads 15/15 and a loss 3/15.
    if (!ended_ && TargetText)
        TargetText->SetText(engine::Format("{0}/{1}", isInWinzone ? Target : PlayerCount, Target));
    EndLevel(isInWinzone ? SinglePlayerWinEnum::Win : SinglePlayerWinEnum::Lose);
}

void GameController_GromaxChallenge_Level_2::RemovePlayer(Player_GromaxChallenge_Level_2* runner) {
    PlayerList.erase(std::remove(PlayerList.begin(), PlayerList.end(), runner), PlayerList.end());
}

void GameController_GromaxChallenge_Level_2::EndLevel(SinglePlayerWinEnum result) {
    // The callback raises OnEndGame before it clears IsNewGame, so listeners still see the game as
    // running.
    RaiseLevelResultOnce(this, ended_, result, [this] {
        if (!manager_) return;
        manager_->OnEndGame.Raise();
        manager_->IsNewGame = false;
    });
}

// ---- warning zone ------------------------------------------------------------------------

void Warning_GromaxChallenge_Level_2::OnEnable() {
    // Started on enabling, not in Start, so that a zone taken from the pool again gets a fresh
    // countdown.
    StartCoroutine(DesSpawnWarningZone());
}

void Warning_GromaxChallenge_Level_2::SetData(bool isLeft) {
    // Absolute: a reused zone points the way of this flight, whatever its last one was.
    if (DirectionImage)
        DirectionImage->transform()->SetLocalEulerAngles(
            {0, 0, TemplateTurn + (isLeft ? 180.0f : 0)});
}

engine::Routine Warning_GromaxChallenge_Level_2::DesSpawnWarningZone() {
    co_await engine::Wait(TimeDesSpawn);
    framework::PoolingSystem::Despawn(gameObject());
}

// ---- hazard ------------------------------------------------------------------------------

void Fire_GromaxChallenge_Level_2::Start() {
    manager_ = GameManager_GromaxChallenge_Level_2::Of(this);
    if (manager_) subs_.Add(manager_->OnEndGame, this, &Fire_GromaxChallenge_Level_2::OnEndTurn);
}

void Fire_GromaxChallenge_Level_2::OnEnable() {
    // Each flight lasts 3 seconds from the moment the hazard is enabled, whether or not it has hit
    // anyone.
    StartCoroutine(DesSpawnFireBall(3));
}

// Sets up one flight of a pooled hazard that may last have flown as the other kind. Picture, turn,
// collider radius and speed are therefore all set anew for either kind.
void Fire_GromaxChallenge_Level_2::SetData(bool isLeftDir, bool isRockBall,
                                           GameController_GromaxChallenge_Level_2* controller) {
    GameController = controller;
    IsLeftDir = isLeftDir;
    IsRockBall = isRockBall;
    IsCanRunAnimation_Fire = true;
    IsCanRunAnimation_Rock = true;
    // OnEndTurn leaves Speed at 0, so a reused hazard would hang still without this.
    Speed = InitSpeed;
    // Absolute turns: a reused hazard faces the way of this flight.
    float turn = 0;
    if (isRockBall) {
        ShowFrame(SelfImage, RockStateSpriteList, 0);
        turn = 90;
        StartCoroutine(MoveAnimation_Rock(0.1f));
        if (Collider) Collider->SetRadius(100);
    } else {
        ShowFrame(SelfImage, FireStateSpriteList, 0);
        turn = isLeftDir ? 180 : 0;
        if (Collider) Collider->SetRadius(120);
        StartCoroutine(MoveAnimation_Fire(0.1f));
    }
    if (SelfImage) SelfImage->transform()->SetLocalEulerAngles({0, 0, TemplateTurn + turn});
}

void Fire_GromaxChallenge_Level_2::Update() {
    if (Speed == 0) return;
    // isLeftDir names the side the fireball starts from: true flies right, false flies left. A
    // rock ignores it and falls straight down.
    const engine::Vector2 d = IsRockBall  ? engine::Vector2{0, -1}
                              : IsLeftDir ? engine::Vector2{1, 0}
                                          : engine::Vector2{-1, 0};
    engine::Vector3 p = transform()->Position();
    p.x += d.x * Speed * engine::Time::DeltaTime();
    p.y += d.y * Speed * engine::Time::DeltaTime();
    p.z = 0;
    transform()->SetPosition(p);
}

engine::Routine Fire_GromaxChallenge_Level_2::MoveAnimation_Fire(float seconds) {
    for (;;) {
        co_await engine::Wait(seconds);
        // Tested after the wait, so a routine left from a fireball flight ends itself once the
        // object is set up as a rock. MoveAnimation_Rock does the same the other way round.
        if (!IsCanRunAnimation_Fire || IsRockBall) co_return;
        if (++IndexRedSpriteRenderer_Fire >= static_cast<int>(FireStateSpriteList.size()))
            IndexRedSpriteRenderer_Fire = 0;
        ShowFrame(SelfImage, FireStateSpriteList, IndexRedSpriteRenderer_Fire);
    }
}

engine::Routine Fire_GromaxChallenge_Level_2::MoveAnimation_Rock(float seconds) {
    for (;;) {
        co_await engine::Wait(seconds);
        if (!IsCanRunAnimation_Rock || !IsRockBall) co_return;
        if (++IndexRedSpriteRenderer_Rock >= static_cast<int>(RockStateSpriteList.size()))
            IndexRedSpriteRenderer_Rock = 0;
        ShowFrame(SelfImage, RockStateSpriteList, IndexRedSpriteRenderer_Rock);
    }
}

engine::Routine Fire_GromaxChallenge_Level_2::DesSpawnFireBall(float timeDesSpawn) {
    co_await engine::Wait(timeDesSpawn);
    IsCanRunAnimation_Fire = false;
    IsCanRunAnimation_Rock = false;
    framework::PoolingSystem::Despawn(gameObject());
}

// Freezes the hazard where it is. Stopping the coroutines cancels its return to the pool as well,
// so it stays in view after the level ends.
void Fire_GromaxChallenge_Level_2::OnEndTurn() {
    Speed = 0;
    StopAllCoroutines();
}

// ---- spawner -----------------------------------------------------------------------------

void ObstacleController_GromaxChallenge_level_2::Start() {
    manager_ = GameManager_GromaxChallenge_Level_2::Of(this);
    // A positive Ratio from the scene is kept; otherwise the screen's aspect is used to place
    // fireballs beyond the side edges.
    if (Ratio <= 0) Ratio = engine::Screen::Aspect();
    if (!manager_) return;
    subs_.Add(manager_->OnNewGame, this,
              &ObstacleController_GromaxChallenge_level_2::OnNewTurnSpawnWarningZone);
    subs_.Add(manager_->OnEndGame, this, &ObstacleController_GromaxChallenge_level_2::OnEndTurn);
}

void ObstacleController_GromaxChallenge_level_2::Update() {
    if (!IsNewTurn) return;
    CoolDownSapawn += engine::Time::DeltaTime();
    // Starts a new hazard about every 3.1 seconds. A fireball's routine waits 2 seconds between
    // warning and launch, so it has finished before the next one starts.
    if (CoolDownSapawn >= 3.1f) {
        StartCoroutine(SpawnWarningZone());
        CoolDownSapawn = 0;
    }
}

void ObstacleController_GromaxChallenge_level_2::OnEndTurn() {
    IsNewTurn = false;
    // Also cancels a fireball that has been announced but not yet launched.
    StopAllCoroutines();
}

// Launches one hazard. A first draw of 6 or more shows a warning zone and sends a fireball along
// it 2 seconds later; a lower draw drops a rock at once, without a zone.
engine::Routine ObstacleController_GromaxChallenge_level_2::SpawnWarningZone() {
    if (engine::Random::Range(0, 10) >= 6) {
        const int d = engine::Random::Range(0, 10);
        const float h = engine::Random::Range(-4.5f, 4.5f);
        engine::GameObject* zone = SpawnUnder(WarningZonePrefab, ObstaclesParent);
        if (!zone) co_return;
        zone->transform()->SetPosition({0, h, 0});
        // The zone's flag means flying left, the opposite of the fireball's flag below, which
        // means starting from the left. A draw of 7 gives true here and false there: the ball
        // starts on the right and flies left.
        if (auto* w = zone->GetComponent<Warning_GromaxChallenge_Level_2>()) w->SetData(d >= 5);
        if (manager_)
            manager_->OnNotiWarningZone.Raise(Trap::FireBall, zone->transform()->Position().y);
        PlayOnce(WarningSound);
        co_await engine::Wait(2);
        // The zone has gone back to the pool by now and keeps its place there.
        const float y = zone->transform()->Position().y;
        engine::GameObject* ball = SpawnUnder(FireBallPrefab, ObstaclesParent);
        if (!ball) co_return;
        // Starts 3 units outside the side edge of a view with a half height of 5. With a Ratio of
        // 0.5 the edges are at -2.5 and 2.5, and the ball starts at -5.5 or 5.5.
        ball->transform()->SetPosition({d < 5 ? Ratio * -5 - 3 : Ratio * 5 + 3, y, 0});
        if (auto* f = ball->GetComponent<Fire_GromaxChallenge_Level_2>())
            f->SetData(d < 5, false, GameController);
        PlayOnce(FireBallSound);
    } else {
        engine::GameObject* rock = SpawnUnder(FireBallPrefab, transform());
        if (!rock) co_return;
        const int half = engine::Screen::Width() / 2;
        // Half the screen's pixel width is used directly as a range of local units around the
        // spawner: a width of 1080 gives a range from -540 to 540.
        const int x = engine::Random::Range(-half, half);
        rock->transform()->SetLocalPosition({static_cast<float>(x), 2000, 0});
        // Sends the local x, the measure ChangeState compares with each runner's own local x.
        if (manager_)
            manager_->OnNotiWarningZone.Raise(Trap::RockBall, rock->transform()->LocalPosition().x);
        if (auto* f = rock->GetComponent<Fire_GromaxChallenge_Level_2>())
            f->SetData(true, true, GameController);
        PlayOnce(RockBallSound);
    }
}

}  // namespace challenges
