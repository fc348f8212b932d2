/*
 * Turns fingers and clicks into OnRedMove and OnBlueMove events that carry the button's Direction;
 * the buttons move nothing themselves. Start hooks a button to the game manager, whose block and
 * game-over events just set flags. ClickButton weighs those flags and the cooldown, and a press
 * that passes goes to the side's PlayerMove, which raises the event and restarts the cooldown. The
 * two kinds differ in what leads to ClickButton: a hit test on each frame of a touch, or a click
 * hooked up when play starts.
 */
#include "games/chase/crossyroad/buttons.h"

#include "engine/log.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "games/chase/crossyroad/game_manager.h"

namespace games {

using framework::TouchRegionType;

namespace {

// The side's four block events set a button's two flags.
void ListenToBlocks(engine::Subscriptions& subs, engine::Component* owner, bool red, bool& up,
                    bool& down) {
    auto* gm = CrossyRoad_GameManager::Instance();
    // Without a manager the flags keep their defaults: forward free, backward blocked.
    if (!gm) return;
    bool* u = &up;
    bool* d = &down;
    // The lambdas hold addresses of the button's own flags, so these subscriptions must not
    // outlive the button. Both buttons of a side hear all four events and keep both flags;
    // IsUpButton later picks the one that counts.
    subs.Add(red ? gm->OnBlockRedButtonDown : gm->OnBlockBlueButtonDown, owner, [d] { *d = true; });
    subs.Add(red ? gm->OnUnLockRedButtonDown : gm->OnUnLockBlueButtonDown, owner,
             [d] { *d = false; });
    subs.Add(red ? gm->OnBlockRedButtonUp : gm->OnBlockBlueButtonUp, owner, [u] { *u = true; });
    subs.Add(red ? gm->OnUnLockRedButtonUp : gm->OnUnLockBlueButtonUp, owner, [u] { *u = false; });
}

}  // namespace

// ---- touch buttons ----

CrossyRoad_ButtonBaseNew::CrossyRoad_ButtonBaseNew() {
    BindAt = JoystickBindTime::StartCountdown;
    // MoveCooldown is a reference to the base's Cooldown, so this sets the base's value too.
    MoveCooldown = 0.3f;
}

CrossyRoad_GameManager* CrossyRoad_ButtonBaseNew::Manager() const {
    return CrossyRoad_GameManager::Instance();
}

void CrossyRoad_ButtonBaseNew::Start() {
    ActionButton::Start();  // the touches, from the countdown
    if (auto* gm = Manager())
        blockSubs_.Add(gm->OnGameOver, this, &CrossyRoad_ButtonBaseNew::OnGameOver);
    Renderer = CooldownLayer;
}

void CrossyRoad_ButtonBaseNew::SubscribeBlocks(bool red) {
    ListenToBlocks(blockSubs_, this, red, IsBlockButtonUp, IsBlockButtonDown);
}

void CrossyRoad_ButtonBaseNew::OnTouchScreen(engine::Vector2 touchPosition) {
    // This runs on every frame of a touch, so the timer is what spaces out a held finger's
    // presses: with 0.3 s, a finger held for 1.1 s presses at 0, 0.3, 0.6 and 0.9 s.
    if (CooldownTimer > 0) return;
    if (InSquare(touchPosition)) ClickButton();
}

void CrossyRoad_ButtonBaseNew::ClickButton() {
    if (IsGameOver || IsBlocked() || CooldownTimer > 0) return;
    engine::Debug::Log("ClickButton");
    PlayerMove();
}

CrossyRoad_RedButtonNew::CrossyRoad_RedButtonNew() {
    Side = framework::SideEnum::Red;
    // Both quarters of the half are heard, so the hit test, not the region, decides which button a
    // finger presses.
    Region = TouchRegionType::RedLeft;
    SecondRegion = TouchRegionType::RedRight;
}

void CrossyRoad_RedButtonNew::Start() {
    CrossyRoad_ButtonBaseNew::Start();
    SubscribeBlocks(true);
}

void CrossyRoad_RedButtonNew::PlayerMove() {
    engine::Debug::Log("1");
    if (auto* gm = Manager()) gm->OnRedMove.Raise(Direction);
    // Each button runs its own timer, so the side's other button can still ask for a hop
    // meanwhile.
    CooldownTimer = MoveCooldown;
}

CrossyRoad_BlueButtonNew::CrossyRoad_BlueButtonNew() {
    Side = framework::SideEnum::Blue;
    Region = TouchRegionType::BlueLeft;
    SecondRegion = TouchRegionType::BlueRight;
    // Against the bot it hides for the match and hears no touches.
    HideInBotMode = true;
}

void CrossyRoad_BlueButtonNew::Start() {
    CrossyRoad_ButtonBaseNew::Start();
    SubscribeBlocks(false);
}

void CrossyRoad_BlueButtonNew::PlayerMove() {
    engine::Debug::Log("1");
    if (auto* gm = Manager()) gm->OnBlueMove.Raise(Direction);
    CooldownTimer = MoveCooldown;
}

// ---- canvas buttons ----

CrossyRoad_GameManager* CrossyRoad_Button::Manager() const {
    return CrossyRoad_GameManager::Instance();
}

void CrossyRoad_Button::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnStartGame, this, &CrossyRoad_Button::OnStartGame);
        subs_.Add(gm->OnGameOver, this, &CrossyRoad_Button::OnGameOver);
    }
}

void CrossyRoad_Button::SubscribeBlocks(bool red) {
    ListenToBlocks(subs_, this, red, IsBlockButtonUp, IsBlockButtonDown);
}

void CrossyRoad_Button::OnStartGame() {
    // Hooked here and not in Start, so a click before play asks for nothing.
    if (Button) subs_.Add(Button->OnClick, this, &CrossyRoad_Button::ClickButton);
}

void CrossyRoad_Button::ClickButton() {
    if (IsGameOver || (IsUpButton ? IsBlockButtonUp : IsBlockButtonDown) || CooldownTimer > 0)
        return;
    PlayerMove();
}

void CrossyRoad_Button::Update() {
    // Readiness is tested as "> 0", so falling below zero does no harm. PlayerMove assigns the
    // cooldown instead of adding it: a timer at -2 becomes 0.3 after a press, not -1.7.
    CooldownTimer -= engine::Time::DeltaTime();
}

void CrossyRoad_RedButton::Start() {
    CrossyRoad_Button::Start();
    SubscribeBlocks(true);
}

void CrossyRoad_RedButton::PlayerMove() {
    if (auto* gm = Manager()) gm->OnRedMove.Raise(Direction);
    CooldownTimer = MoveCooldown;
}

void CrossyRoad_BlueButton::Start() {
    CrossyRoad_Button::Start();
    SubscribeBlocks(false);
}

void CrossyRoad_BlueButton::PlayerMove() {
    if (auto* gm = Manager()) gm->OnBlueMove.Raise(Direction);
    CooldownTimer = MoveCooldown;
}

void CrossyRoad_ButtonManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnStartCountdown, this, &CrossyRoad_ButtonManager::OnStartCountdown);
}

void CrossyRoad_ButtonManager::OnStartCountdown() {
    if (framework::GameConfig::IsPVPMode()) return;
    if (BlueButtonUp) BlueButtonUp->SetActive(false);
    if (BlueButtonDown) BlueButtonDown->SetActive(false);
}

}  // namespace games
