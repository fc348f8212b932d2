/*
 * Counts hits, asks for snowballs, places the yetis and plays the effects of a hit. StartGame
 * sends the first score and raises OnSpawnSnow for each side, which SnowballFight_SpawnSnow turns
 * into pooled snowballs until OnEndGame closes it. SetScore raises the shake, the score line and,
 * at the mark, the result; bursts come separately through OnSnowballFX. The listeners subscribe in
 * Start, so they miss whatever is raised earlier.
 */
#include "games/fight/snowballfight/match.h"

#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/common/match_result.h"

namespace games {

using engine::Vector3;
using framework::SideEnum;

// ---- the manager -----------------------------------------------------------------------

void SnowballFight_GameManager::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &SnowballFight_GameManager::StartGame);
}

void SnowballFight_GameManager::StartGame() {
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
    OnSpawnSnow.Raise(true);
    OnSpawnSnow.Raise(false);
}

void SnowballFight_GameManager::SetScore(bool isRed) {
    // A second hit in the frame of the deciding one (the snowballs go only at the end
    // of that frame) must neither score nor decide again.
    if (isMatchOver_) return;
    OnShakeCamera.Raise();
    if (isRed)
        ++RedScores;
    else
        ++BlueScores;
    // Goes out before the result, so the score line already has the deciding point: 9 becomes 10,
    // then the match ends.
    if (auto* hub = framework::Hub()) hub->OnSetScore.Raise({RedScores, BlueScores});
    // At or past the mark: a scene that set the mark at 0 or below still ends at the
    // first hit rather than never.
    const auto end = [this] { OnEndGame.Raise(); };
    if (RedScores >= WinScores)
        RaiseGameOverOnce(isMatchOver_, SideEnum::Red, {}, end);
    else if (BlueScores >= WinScores)
        RaiseGameOverOnce(isMatchOver_, SideEnum::Blue, {}, end);
}

// ---- snowballs in ----------------------------------------------------------------------

void SnowballFight_SpawnSnow::Start() {
    if (auto* gm = SnowballFight_GameManager::Instance()) {
        subs_.Add(gm->OnSpawnSnow, this, &SnowballFight_SpawnSnow::SpawnSnow);
        subs_.Add(gm->OnEndGame, this, &SnowballFight_SpawnSnow::OnEndGame);
    }
}

void SnowballFight_SpawnSnow::SpawnSnow(bool isRed) {
    // The flag stays set, so a request raised after the end brings nothing in.
    if (IsEndGame) return;
    if (isRed)
        framework::PoolingSystem::Spawn(RedSnow, {0, -5.5f, 0}, engine::Quaternion());
    else
        framework::PoolingSystem::Spawn(BlueSnow, {0, 5.5f, 0}, engine::Quaternion());
}

// ---- yetis and borders -----------------------------------------------------------------

SnowballFight_FitYeti::SnowballFight_FitYeti() {
    Margin = 4;
    EndWallY = 9;
    Inset = 0.25f;
}

// The scene's pointers are still null in the constructor, so they are handed over here, before
// FitBorder::Start. On a 1080 by 1920 screen the half width is 5 * 1080 / 1920 = 2.8125, which
// puts the yetis at x 2.5625 and the side borders at 6.8125.
void SnowballFight_FitYeti::Start() {
    TopWall = TopBorder;
    BottomWall = BottomBorder;
    Inside = {{LeftRed, false, -4.6f},
              {RightRed, true, -4.6f},
              {LeftBlue, false, 4.6f},
              {RightBLue, true, 4.6f}};
    FitBorder::Start();
}

// ---- the camera shake ------------------------------------------------------------------

SnowballFight_CameraFX::SnowballFight_CameraFX() {
    ShakeTime = 0.15f;
    // Up to 0.3 on x and on y, so at most about 0.42 from rest; the 0 keeps the camera's depth.
    ShakeStrength = {0.3f, 0.3f, 0};
    Vibrato = 10;
    Randomness = 0;
    FadeOut = true;
    Mode = engine::ShakeRandomness::Full;
}

void SnowballFight_CameraFX::Start() {
    if (auto* gm = SnowballFight_GameManager::Instance())
        subs_.Add(gm->OnShakeCamera, this, &SnowballFight_CameraFX::OnShakeCamera);
}

// ---- hit effects -----------------------------------------------------------------------

void SnowballFight_SpawnSnowballFX::Start() {
    if (auto* gm = SnowballFight_GameManager::Instance())
        subs_.Add(gm->OnSnowballFX, this, &SnowballFight_SpawnSnowballFX::OnSnowballFX);
}

void SnowballFight_SpawnSnowballFX::OnSnowballFX(Vector3 position, engine::Quaternion rotation,
                                                 bool isRed) {
    engine::GameObject* fx =
        framework::PoolingSystem::Spawn(isRed ? RedSnowballFX : BlueSnowballFX);
    if (!fx) return;
    // The pieces move in local space, so placing the effect after Spawn has enabled it carries
    // them along.
    fx->transform()->SetPosition(position);
    fx->transform()->SetRotation(rotation);
}

// A reused effect still has its pieces spread and clear from last time, so they are gathered and
// whitened before the new tweens start.
void SnowballFight_RedSnowballFX::OnEnable() {
    engine::GameObject* pieces[3] = {BigSnowballFX, MediumSnowballFX, SmallSnowballFX};
    engine::SpriteRenderer* looks[3] = {BigSnowballSpriteRenderer, MediumSnowballSpriteRenderer,
                                        SmallSnowballSpriteRenderer};
    const Vector3 targets[3] = {{0, -0.5f * Alpha, 0}, {-0.5f, Alpha, 0}, {0.5f, Alpha, 0}};
    for (int i = 0; i < 3; ++i) {
        if (pieces[i]) pieces[i]->transform()->SetLocalPosition({0, 0, 0});
        if (looks[i]) looks[i]->SetColor(engine::Color::white());
    }
    // Must outlast both tweens, the 0.5 s moves and the 0.9 s fades, or the burst would vanish
    // half played.
    Invoke(1, [this] { framework::PoolingSystem::Despawn(gameObject()); });
    for (int i = 0; i < 3; ++i) {
        if (pieces[i]) engine::Tween::LocalMove(pieces[i]->transform(), targets[i], 0.5f);
        if (looks[i]) engine::Tween::Fade(looks[i], 0, 0.9f);
    }
}

}  // namespace games
