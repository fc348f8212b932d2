/*
 * Runs the two boards of the merge duel and the lines that can end it. A new game empties each
 * board and hangs one fruit at its top; after that a board spawns only when the manager's
 * permission for its side is set, and clears it at once, so one permission gives one fruit. Sounds
 * come in as manager events. Against the bot, the blue board only raises a drop event on a timer,
 * and its fruits do the moving. Each overflow line times how long its side's fruits touch it, then
 * ends the match.
 */
#include "games/board/fruitbattle/boards.h"

#include <algorithm>
#include <string>

#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/board/fruitbattle/fruits.h"
#include "games/board/fruitbattle/game_manager.h"
#include "games/common/contact_names.h"

namespace games {

using engine::Vector2;
using engine::Vector3;
using framework::BotLevel;
using framework::GameConfig;
using framework::PoolingSystem;

namespace {
// Keeps the index inside the table: with 11 entries, tier 14 gives entry 10 and a negative tier
// entry 0. The empty check comes first because std::clamp needs its upper bound not to be below
// its lower one.
template <class T>
T Clamped(const std::vector<T>& list, int index, T fallback) {
    if (list.empty()) return fallback;
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

void Play(engine::AudioClip* clip, float gap = -1, const std::string& name = "") {
    if (!clip) return;  // a board without this clip plays nothing
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip, 1, 1, gap, name);
}
}  // namespace

// ---- the board ----------------------------------------------------------------------------

void FruitBattle_Player::Start() {
    // OnHubNewGame passes on to the virtual OnNewGame, so the red or blue version runs.
    if (auto* hub = framework::CustomEventManager::Instance())
        subs_.Add(hub->OnNewGame, this, &FruitBattle_Player::OnHubNewGame);
    if (auto* gm = FruitBattle_GameManager::Instance()) {
        subs_.Add(gm->OnPlayDropFruitSound, this, &FruitBattle_Player::PlayDrop);
        subs_.Add(gm->OnPlayMergeSound, this, &FruitBattle_Player::PlayMerge);
        subs_.Add(gm->OnPlayThrowSound, this, &FruitBattle_Player::PlayThrow);
        subs_.Add(gm->OnPlayWarningSound, this, &FruitBattle_Player::PlayWarning);
        subs_.Add(gm->OnColliderSound, this, &FruitBattle_Player::PlayCollider);
    }
}

void FruitBattle_Player::PlayDrop() {
    Play(DropSound);
}
void FruitBattle_Player::PlayMerge() {
    Play(MergeSound);
}
void FruitBattle_Player::PlayThrow() {
    Play(ThrowSound);
}
void FruitBattle_Player::PlayWarning() {
    Play(WarningSound, 1, "WarningSound");
}
void FruitBattle_Player::PlayCollider() {
    Play(ColliderSound, 0.1f, "ColliderSound");
}

engine::SpritePtr FruitBattle_Player::GetFruitSpriteList(int e) const {
    return Clamped(FruitSpriteList, e, engine::SpritePtr());
}
int FruitBattle_Player::GetOffSetColliderList(int e) const {
    return Clamped(OffSetColliderList, e, 0);
}
float FruitBattle_Player::GetScaleEffectMerrge(int e) const {
    return Clamped(ScaleEffectList, e, 1.0f);
}
engine::Color FruitBattle_Player::GetColorLineTopList(int e) const {
    return Clamped(ColorLineList, e, engine::Color::white());
}
engine::SpritePtr FruitBattle_Player::GetWaterFruitSpriteList(int e) const {
    return Clamped(WaterFruitSpriteList, e, engine::SpritePtr());
}
engine::SpritePtr FruitBattle_Player::GetCrushedFruitSpriteList(int e) const {
    return Clamped(CrushedFruitSpriteList, e, engine::SpritePtr());
}

// The integer Range leaves out its upper bound: a CurrentMaxExponent of 4 gives tiers 0 to 3. The
// floor of 1 keeps the range from being empty at 0, when the answer is tier 0.
int FruitBattle_Player::GetRandomExponent() const {
    auto* gm = FruitBattle_GameManager::Instance();
    return engine::Random::Range(0, gm ? std::max(1, gm->CurrentMaxExponent) : 1);
}

void FruitBattle_Player::SpawnFruit(int exponent) {
    auto* fruit = PoolingSystem::Spawn<FruitBattle_Fruit>(FruitTemplate);
    if (!fruit) return;
    fruit->transform()->SetParent(transform(), false);
    fruit->transform()->SetLocalScale({1, 1, 1});
    fruit->transform()->SetLocalEulerAngles({0, 0, 180});
    // Has to be set before SetFruit, which shows the aim line only if IsCanTouch is true.
    if (auto* gm = FruitBattle_GameManager::Instance()) gm->IsCanTouch = true;
    fruit->SetFruit(exponent, this, AimLine, IsRed);
    const Vector3 top = SpawnFruitPosition ? SpawnFruitPosition->LocalPosition() : Vector3();
    // RadiusFruit is known only once SetFruit has sized the picture. With the top at 600 and a
    // radius of 50, the centre hangs at 550.
    fruit->transform()->SetLocalPosition({top.x, top.y - fruit->RadiusFruit, 0});
    FruitList.push_back(fruit);
}

void FruitBattle_Player::DespawnAllFruit() {
    for (FruitBattle_Fruit* f : FruitList) PoolingSystem::Despawn(f->gameObject());
    FruitList.clear();
}

void FruitBattle_Player::RemoveFruitFormList(FruitBattle_Fruit* fruit) {
    // Keeps the order of the rest, which GetPosFruit needs to find the oldest; a fruit not in the
    // list changes nothing.
    FruitList.erase(std::remove(FruitList.begin(), FruitList.end(), fruit), FruitList.end());
}

void FruitBattle_Player::SpawnMergeEffect(engine::Transform* spawnPos, int exponent) {
    engine::GameObject* effect = PoolingSystem::Spawn(MergeEffect);
    if (!effect || !spawnPos) return;
    effect->transform()->SetParent(transform(), false);
    const float s = GetScaleEffectMerrge(exponent);
    effect->transform()->SetLocalScale({s, s, s});
    effect->transform()->SetLocalPosition(spawnPos->LocalPosition());
    effect->transform()->SetEulerAngles({0, 0, IsRed ? 0.0f : 180.0f});
    StartCoroutine(DespawnLater(effect));
}

engine::Routine FruitBattle_Player::DespawnLater(engine::GameObject* effect) {
    co_await engine::Wait(kMergeEffectSeconds);
    PoolingSystem::Despawn(effect);
}

Vector2 FruitBattle_Player::GetPosFruit(int exponent) const {
    if (FruitList.empty()) return {};
    // The first match is the oldest. The held fruit is in the list too, at the end, so when no
    // older fruit shares its tier the search finds the held one and it drops where it hangs.
    for (const FruitBattle_Fruit* f : FruitList)
        if (f->Exponent == exponent) return Vector2(f->transform()->LocalPosition());
    const int i = engine::Random::Range(0, static_cast<int>(FruitList.size()));
    return Vector2(FruitList[static_cast<size_t>(i)]->transform()->LocalPosition());
}

void FruitBattle_Player::StartBoard(bool& canSpawn) {
    DespawnAllFruit();
    if (AimLine) AimLine->gameObject()->SetActive(true);
    SpawnFruit(GetRandomExponent());
    // Clears any permission left from before, or the next Update in play would hang a second
    // fruit.
    canSpawn = false;
}

void FruitBattle_Player::SpawnWhenAllowed(bool& canSpawn) {
    auto* gm = FruitBattle_GameManager::Instance();
    if (!gm || !gm->IsGamePlaying || !canSpawn) return;
    SpawnFruit(GetRandomExponent());
    canSpawn = false;
}

// ---- red and blue ----------------------------------------------------------------------

void FruitBattle_RedPlayer::Update() {
    if (auto* gm = FruitBattle_GameManager::Instance()) SpawnWhenAllowed(gm->IsCanSpawnRed);
}

void FruitBattle_RedPlayer::OnNewGame() {
    if (auto* gm = FruitBattle_GameManager::Instance()) StartBoard(gm->IsCanSpawnRed);
}

// Blue derives from red, so this replaces red's Update without calling it; otherwise the blue
// board would spend red's permission.
void FruitBattle_BluePlayer::Update() {
    if (auto* gm = FruitBattle_GameManager::Instance()) SpawnWhenAllowed(gm->IsCanSpawnBlue);
}

void FruitBattle_BluePlayer::OnNewGame() {
    if (auto* gm = FruitBattle_GameManager::Instance()) StartBoard(gm->IsCanSpawnBlue);
    if (!GameConfig::IsPVPMode()) StartCoroutine(BotPlay());
}

namespace {
// The bot's rhythm by level: seconds between moves, and seconds a slide takes.
struct BotRhythm {
    float Interval, Slide;
};
// At each level the wait is longer than the slide, so a slide is over before the next raise.
BotRhythm RhythmOf(BotLevel level) {
    switch (level) {
        case BotLevel::Easy:
            return {3.0f, 1.5f};
        case BotLevel::Hard:
            return {0.7f, 0.5f};
        default:
            return {1.5f, 1.0f};
    }
}
}  // namespace

float FruitBattle_BluePlayer::GetTimeBot() {
    return RhythmOf(GameConfig::BotLevel()).Interval;
}

float FruitBattle_BluePlayer::GetMoveTimeBot() {
    return RhythmOf(GameConfig::BotLevel()).Slide;
}

engine::Routine FruitBattle_BluePlayer::BotPlay() {
    // The level is read at every step.
    for (;;) {
        // The wait comes first. At normal level the first raise is at 1.5 s and its drop at 2.5 s.
        // The next fruit comes at 3.5 s, too late for the raise at 3.0 s, so the one at 4.5 s
        // leads to a drop at 5.5 s.
        co_await engine::Wait(GetTimeBot());
        if (auto* gm = FruitBattle_GameManager::Instance())
            gm->OnBotDropFruit.Raise(GetMoveTimeBot());
    }
}

// ---- the overflow line ------------------------------------------------------------------

void FruiBattle_MidLine::Start() {
    if (LineImage) InitLineColor = LineImage->GetColor();
}

bool FruiBattle_MidLine::IsSide(const engine::Collider2D* other) const {
    return !NamePlayer.empty() && NameHas(other, NamePlayer);
}

void FruiBattle_MidLine::OnTriggerStay2D(engine::Collider2D* other) {
    // Only marks the contact; Update does the timing. Stays are reported again and again, so a
    // fruit still across the line after another has left sets the mark anew.
    if (IsSide(other)) ColliderLine = true;
}

void FruiBattle_MidLine::OnTriggerExit2D(engine::Collider2D* other) {
    // Any one of the side's fruits leaving starts the count over, others inside or not.
    if (!IsSide(other)) return;
    ColliderLine = CheckWarning = Flag = false;
    Timer = 0;
    StopBlink();
}

void FruiBattle_MidLine::StopBlink() {
    // The blink stops before the colour goes back, as a running tween would write over it.
    Blink.Kill();
    if (LineImage) LineImage->SetColor(InitLineColor);
}

void FruiBattle_MidLine::Update() {
    auto* gm = FruitBattle_GameManager::Instance();
    if (!gm || !gm->IsGamePlaying || !ColliderLine) return;
    Timer += engine::Time::DeltaTime();
    // Warns once per count: CheckWarning stays set until an exit clears it. The blink loops
    // without end, 0.25 s each way, so it runs until StopBlink.
    if (Timer > kWarnAfter && !CheckWarning) {
        CheckWarning = Flag = true;
        gm->OnPlayWarningSound.Raise();
        if (LineImage)
            Blink = engine::Tween::ToColor(LineImage, engine::Color::white(), kBlinkSeconds)
                        .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (Timer > kLoseAfter) {
        // Zeroing the timer keeps the next frame from raising the result again. The value passed
        // on stands for the other side: red's line passes false.
        Timer = 0;
        StopBlink();
        gm->EndGame();
        gm->RaiseResult(!IsRed);
    }
}

}  // namespace games
