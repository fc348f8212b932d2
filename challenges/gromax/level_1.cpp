/*
 * Runs a race in which a step taken on red puts a runner out: the lights write the current colour
 * to the manager, and runners read it as they step. The controller spawns the runners, turns the
 * first press into the manager's OnNewGame, scrolls the track during a touch and settles win or
 * lose. Runners call back into it when they arrive or go out, and each ending passes through
 * EndLevel, whose OnEndGame stops the routines of all three classes. All three look for the
 * manager among their parents, so they must sit below it.
 */
#include "challenges/gromax/level_1.h"

#include <algorithm>

#include "challenges/frame/gromax.h"
#include "challenges/gromax/runner_look.h"
#include "engine/camera.h"
#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/common/frame_loop.h"

namespace challenges {

using framework::SinglePlayerWinEnum;
using Light = LightState_GromaxChallenge_Level_1;

namespace {
void PlayOnce(engine::AudioClip* clip) {
    if (auto* s = framework::SoundManager::Instance()) s->PlayEffect(clip, 1, 1, -1, "");
}
void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

// ---- runner ----------------------------------------------------------------------------

void RedLightGreenLightRunner::SetData(bool isBot, engine::Color color,
                                       RedLightGreenLightController* gameController) {
    CanMove = true;
    IsBot = isBot;
    // The tint goes to a copy of DeadImageList plus Color1Image, so the runner keeps its colour
    // when OnDead swaps the looks, and the list itself stays as wired.
    std::vector<engine::Image*> tinted = DeadImageList;
    tinted.push_back(Color1Image);
    SetColorFrame(tinted, color);
    GameController = gameController;
    Show(Tag, !isBot);
}

void RedLightGreenLightRunner::SetColorFrame(const std::vector<engine::Image*>& frameList,
                                             engine::Color color) {
    for (engine::Image* image : frameList)
        if (image) image->SetColor(color);
}

void RedLightGreenLightRunner::Start() {
    manager_ = GetComponentInParent<RedLightGreenLightManager>();
    if (manager_) {
        subs_.Add(manager_->OnNewGame, this, &RedLightGreenLightRunner::OnNewGame);
        subs_.Add(manager_->OnMoveBot, this, &RedLightGreenLightRunner::OnMoveBot);
        subs_.Add(manager_->OnEndGame, this, &RedLightGreenLightRunner::OnEndGame);
    }
    if (auto* tap = GromaxChallenge_TapController::Instance()) {
        subs_.Add(tap->OnTouching, this, &RedLightGreenLightRunner::OnTouching);
        subs_.Add(tap->OnStopTouching, this, &RedLightGreenLightRunner::OnStopTouching);
    }
}

void RedLightGreenLightRunner::Update() {
    if (!IsBot || !manager_) return;
    // In the first version the burst flag decides here between a step and a still picture. In the
    // revised one BotMove switches the animation off when the burst ends.
    if (!manager_->Revised()) {
        if (CanMove && !IsInWinZone && manager_->IsNewGame && !CheckOneTime) {
            if (IsMovingBot)
                Move();
            else
                IsCanRunAnimation = false;
        }
    } else if (CanMove && manager_->IsNewGame && IsMovingBot) {
        IsCanRunAnimation = true;
        Move();
    }
}

void RedLightGreenLightRunner::OnTouching(engine::Vector2) {
    if (!manager_ || !GameController) return;
    if (!CanMove || !manager_->IsNewGame || !GameController->IsPlayerCanMove) return;
    if (!manager_->Revised() && (IsInWinZone || CheckOneTime)) return;
    if (manager_->Revised()) IsCanRunAnimation = true;
    Move();
}

void RedLightGreenLightRunner::OnStopTouching() {
    IsCanRunAnimation = false;
}

void RedLightGreenLightRunner::Move() {
    if (!manager_ || !GameController) return;
    // The light is tested before the position changes, so a step on red puts the runner out where
    // it stands.
    if (manager_->StateLight == Light::RedLight) {
        if (!manager_->Revised()) CheckOneTime = true;
        OnDead();
        return;
    }
    engine::Transform* t = transform();
    engine::Vector3 p = t->LocalPosition();
    // The main runner's parent does not scroll, so its step and the track's scroll add up: in the
    // first version 180 + 180 canvas units per second, which covers the template's 2520 units to
    // the finish in 7 seconds of holding.
    p.y += manager_->StepSpeed() * engine::Time::DeltaTime();
    t->SetLocalPosition(p);
    // StartAnimation needs this flag on already, or the routine would end at its first test. In
    // the revised version Update and OnTouching set it before calling Move.
    if (!manager_->Revised()) IsCanRunAnimation = true;
    StartAnimation();
    // The marker moves down with the track, so the line is worked out afresh at each step. Both
    // sides are world heights, unlike the local step above.
    if (t->Position().y > GameController->FinishLine()) InWinZone();
}

void RedLightGreenLightRunner::StartAnimation() {
    // One animation routine per runner: a step while one runs (every frame of a held
    // finger) lets it go on instead of starting another.
    if (animation_ && IsRoutineRunning(animation_)) return;
    animation_ = StartCoroutine(MoveAnimation(0.1f));
}

engine::Routine RedLightGreenLightRunner::MoveAnimation(float seconds) {
    while (IsCanRunAnimation) {
        ShowNextRunnerFrame(*this);
        co_await engine::Wait(seconds);
    }
}

void RedLightGreenLightRunner::OnNewGame() {
    if (IsBot) StartCoroutine(BotMove());
}

void RedLightGreenLightRunner::OnMoveBot() {
    StartCoroutine(BotMove());
}

// Runs one burst for the light now shown. A light change starts another without stopping the last,
// and whichever ends first clears IsMovingBot for both: a 3-second green burst whose light turns
// yellow after 2 is cut short by the yellow burst's end.
engine::Routine RedLightGreenLightRunner::BotMove() {
    if (!manager_) co_return;
    switch (manager_->StateLight) {
        case Light::GreenLight:
            IsMovingBot = true;
            co_await engine::Wait(engine::Random::Range(1.0f, 4.0f));
            break;
        case Light::YellowLight:
            IsMovingBot = true;
            // Yellow lasts 0.5 seconds, so a draw such as 0.52 can leave the flag on when red
            // comes, and the bot's next Update then steps on red and puts it out.
            co_await engine::Wait(engine::Random::Range(0.25f, 0.53f));
            break;
        case Light::RedLight:
            // Red leaves IsMovingBot as it is, so a burst still on carries into the red light.
            co_return;
    }
    IsMovingBot = false;
    if (manager_->Revised()) IsCanRunAnimation = false;
}

void RedLightGreenLightRunner::InWinZone() {
    // This also stops a burst before it can clear IsMovingBot. A later light change may set that
    // flag again, so it is IsInWinZone, or CanMove in the revised version, that keeps an arrived
    // bot from stepping on and being counted twice.
    StopAllCoroutines();
    const bool revised = manager_->Revised();
    if (revised) {
        IsCanRunAnimation = false;
        CanMove = false;
    } else {
        IsInWinZone = true;
        IsMovingBot = false;
    }
    // A bot's arrival just raises the count, which CheckTarget reads later. For the main runner
    // the win below then replaces the text, for example 4/15 by 15/15.
    GameController->SetTargetText();
    GameController->PlayDeadOrWinSound(false);
    if (IsBot) return;
    if (!revised) {
        GameController->IsMainInWinZone = true;
        CanMove = false;
        GameController->CanMove = false;
    }
    GameController->MainInWinZoneOrDead(false);
}

void RedLightGreenLightRunner::OnDead() {
    // A second call would count the same bot twice in DeadCount.
    if (out_) return;
    out_ = true;
    StopAllCoroutines();
    Show(FrameObject, false);
    Show(Dead, true);
    if (GameController) GameController->RemovePlayer(this);
    CanMove = false;
    if (manager_ && !manager_->Revised()) IsMovingBot = false;
    if (!IsBot && GameController) {
        // The revised version loses outright here. In the first the arrivals decide, so with 15 of
        // 15 already over the line it is still a win.
        if (manager_ && manager_->Revised())
            GameController->MainInWinZoneOrDead(true);
        else
            GameController->CheckTarget(true);
    }
    // In the template this parent lies on the track, so a bot that is out scrolls along with the
    // ground.
    if (GameController && GameController->ParentPlayerDead)
        transform()->SetParent(GameController->ParentPlayerDead, true);
    if (GameController) GameController->PlayDeadOrWinSound(true);
    if (IsBot && GameController) GameController->CheckDead();
    if (manager_ && manager_->Revised()) IsCanRunAnimation = false;
}

void RedLightGreenLightRunner::OnEndGame() {
    StopAllCoroutines();
    // Revised runners keep CanMove and are held by IsNewGame, which EndLevel turns off right after
    // this event.
    if (manager_ && !manager_->Revised()) CanMove = false;
}

// ---- controller ------------------------------------------------------------------------

void RedLightGreenLightController::Start() {
    manager_ = GetComponentInParent<RedLightGreenLightManager>();
    if (!manager_) engine::Debug::LogError("Red light, green light: the level copy has no manager");
    SpawnPlayer();
    if (auto* tap = GromaxChallenge_TapController::Instance()) {
        subs_.Add(tap->OnStartTouching, this, &RedLightGreenLightController::OnStartTouching);
        subs_.Add(tap->OnTouching, this, &RedLightGreenLightController::OnTouching);
        subs_.Add(tap->OnStopTouching, this, &RedLightGreenLightController::OnStopTouching);
    }
    if (manager_) subs_.Add(manager_->OnEndGame, this, &RedLightGreenLightController::OnEndGame);
}

void RedLightGreenLightController::SpawnPlayer() {
    // The main runner takes the last colour and bot i colour i: a list too short for the
    // bots is scene data to fix, and the runners it leaves out run in white.
    const size_t bots = SpawnBotTransformList.size();
    if (ColorList.empty() || ColorList.size() < bots)
        engine::Debug::LogError(
            engine::Format("Red light, green light: {0} colours for {1} bots and the main runner",
                           ColorList.size(), bots));
    auto colorAt = [this](size_t i) {
        return i < ColorList.size() ? ColorList[i] : engine::Color::white();
    };
    auto spawn = [this](engine::Transform* parent,
                        engine::Transform* at) -> RedLightGreenLightRunner* {
        engine::GameObject* go = framework::PoolingSystem::Spawn(PlayerPrefabs);
        if (!go) return nullptr;
        go->transform()->SetParent(parent, false);
        // The marker gives a world position, so it is applied after the parent is set.
        if (at) go->transform()->SetPosition(at->Position());
        return go->GetComponent<RedLightGreenLightRunner>();
    };
    if (RedLightGreenLightRunner* main = spawn(transform(), SpawnPlayerTransform))
        main->SetData(false, ColorList.empty() ? engine::Color::white() : ColorList.back(), this);
    for (size_t i = 0; i < bots; ++i) {
        RedLightGreenLightRunner* bot = spawn(ObstaclesTransform, SpawnBotTransformList[i]);
        if (!bot) continue;
        bot->SetData(true, colorAt(i), this);
        PlayerList.push_back(bot);
    }
}

void RedLightGreenLightController::OnStartTouching(engine::Vector2) {
    if (CheckOneTime) return;
    CheckOneTime = true;
    CoolDownTemp();
}

void RedLightGreenLightController::CoolDownTemp() {
    if (LawText) LawText->gameObject()->SetActive(false);
    if (CoolDownText) CoolDownText->gameObject()->SetActive(true);
    StartCoroutine(CoolDown());
    if (!manager_) return;
    // Bots and lights start their routines during this event, but no runner steps until IsNewGame
    // is on.
    manager_->OnNewGame.Raise();
    manager_->IsNewGame = true;
    if (!manager_->Revised()) CanMove = true;
}

engine::Routine RedLightGreenLightController::CoolDown() {
    // Makes 31 passes of one second, so the zero stays up for a second before the result is
    // judged.
    for (int t = 30; t >= 0; --t) {
        if (CoolDownText) CoolDownText->SetText(ClockText(t, "Time "));
        co_await engine::Wait(1);
    }
    CheckTarget(true);
}

void RedLightGreenLightController::OnTouching(engine::Vector2) {
    if (!manager_ || !manager_->IsNewGame) return;
    if (!manager_->Revised() && !CanMove) return;
    // Runners test this flag in their own OnTouching. If their handler runs before this one, the
    // first step waits for the next touch event.
    IsPlayerCanMove = true;
    if (ObstaclesTransform) {
        engine::Vector3 p = ObstaclesTransform->LocalPosition();
        p.y -= manager_->ScrollSpeed() * engine::Time::DeltaTime();
        ObstaclesTransform->SetLocalPosition(p);
    }
}

void RedLightGreenLightController::OnStopTouching() {
    IsPlayerCanMove = false;
}

float RedLightGreenLightController::FinishLine() const {
    const float drop = manager_ ? manager_->FinishLineDrop() : 0;
    return (WinZone ? WinZone->Position().y : 0) - drop;
}

void RedLightGreenLightController::SetTargetText() {
    ++PlayerCount;
    if (TargetText) TargetText->SetText(engine::Format("{0}/{1}", PlayerCount, Target));
}

void RedLightGreenLightController::ShowTargetOfTarget() {
    if (TargetText) TargetText->SetText(engine::Format("{0}/{1}", Target, Target));
}

void RedLightGreenLightController::CheckTarget(bool) {
    // The argument is not read: with Target at 15, 14 arrivals lose and 15 win, whoever calls.
    EndLevel(PlayerCount < Target ? SinglePlayerWinEnum::Lose : SinglePlayerWinEnum::Win);
}

void RedLightGreenLightController::PlayDeadOrWinSound(bool isDead) {
    PlayOnce(isDead ? PlayerDeadSound : PlayerInWinzoneSound);
}

void RedLightGreenLightController::CheckDead() {
    ++DeadCount;
    if (!manager_) return;
    if (!manager_->Revised()) {
        // The template places 19 bots and the main runner, so six bots out leave 14 runners, one
        // short of the default Target.
        if (DeadCount >= 6) EndLevel(SinglePlayerWinEnum::Lose);
    } else if (DeadCount >= 5) {
        if (!ended_) ShowTargetOfTarget();
        EndLevel(SinglePlayerWinEnum::Win);
    }
}

void RedLightGreenLightController::RemovePlayer(RedLightGreenLightRunner* runner) {
    PlayerList.erase(std::remove(PlayerList.begin(), PlayerList.end(), runner), PlayerList.end());
}

void RedLightGreenLightController::MainInWinZoneOrDead(bool isDead) {
    // The revised version's text after its main runner goes out was the default Target
    // written as a number; Target itself reads right for any scene value.
    if (!ended_) ShowTargetOfTarget();
    EndLevel(isDead ? SinglePlayerWinEnum::Lose : SinglePlayerWinEnum::Win);
}

void RedLightGreenLightController::EndLevel(SinglePlayerWinEnum result) {
    RaiseLevelResultOnce(this, ended_, result, [this] {
        if (!manager_) return;
        // Handlers run while IsNewGame is still true and stop the clock, the light cycle and the
        // bursts. Clearing the flag afterwards ends stepping and scrolling.
        manager_->OnEndGame.Raise();
        manager_->IsNewGame = false;
    });
}

void RedLightGreenLightController::OnEndGame() {
    StopAllCoroutines();
}

// ---- lights ----------------------------------------------------------------------------

void RedLightGreenLightLights::Start() {
    manager_ = GetComponentInParent<RedLightGreenLightManager>();
    if (manager_) {
        subs_.Add(manager_->OnNewGame, this, &RedLightGreenLightLights::OnNewGame);
        subs_.Add(manager_->OnEndGame, this, &RedLightGreenLightLights::OnEndGame);
    }
    engine::Camera* cam = engine::Camera::Main();
    // Half the view's width in world units, less a margin: size 5 and an aspect of 0.5625 give
    // 2.8125 - 0.3 = 2.5125. SpawnLight adds 0.2 back, which puts the lights 0.1 inside the edge.
    MaxX = (cam ? cam->OrthographicSize : 5) * engine::Screen::Aspect() - 0.3f;
    SpawnLight();
}

void RedLightGreenLightLights::SpawnLight() {
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* go = framework::PoolingSystem::Spawn(LightPrefabs);
        if (!go) continue;
        engine::Transform* t = go->transform();
        const float spawnedY = t->Position().y;
        t->SetParent(ObstaclesParent, true);
        t->SetLocalScale({1, 1, 1});
        // Sides alternate while each light stands one unit higher, so lights on the same side are
        // two units apart. Those on the right are turned by 180 degrees.
        const bool left = i % 2 == 1;
        t->SetPosition({left ? -(MaxX + 0.2f) : MaxX + 0.2f, spawnedY + static_cast<float>(i), 0});
        if (!left) t->SetLocalEulerAngles({0, 0, 180});
        if (auto* image = go->GetComponent<engine::Image>()) LightList.push_back(image);
    }
}

void RedLightGreenLightLights::OnNewGame() {
    StartCoroutine(AutoLight());
}

engine::Routine RedLightGreenLightLights::AutoLight() {
    int s = static_cast<int>(Light::GreenLight);
    for (;;) {
        ChaneColorLight(s);
        co_await engine::Wait(GetTimeRandom(s));
        // Relies on the enum's values 0, 1, 2 being in cycle order; after red, (2 + 1) % 3 is
        // green again. The loop has no exit of its own and runs until OnEndGame stops it.
        s = (s + 1) % 3;
    }
}

void RedLightGreenLightLights::ChaneColorLight(int id) {
    if (manager_) {
        // Must be set before the event, because BotMove reads it to choose the burst.
        manager_->StateLight = static_cast<Light>(id);
        manager_->OnMoveBot.Raise();
    }
    PlayOnce(SwitchLightSound);
    // The sprite list follows the enum's order too. Without a sprite for this light the pictures
    // stay as they are, while the rules already follow the new colour.
    if (engine::SpritePtr sprite = games::FrameAt(LightSpriteList, id))
        for (engine::Image* image : LightList) image->SetSprite(sprite);
}

float RedLightGreenLightLights::GetTimeRandom(int id) {
    switch (static_cast<Light>(id)) {
        case Light::YellowLight:
            return 0.5f;
        case Light::GreenLight:
            return engine::Random::Range(2.0f, 4.0f);
        case Light::RedLight:
            return engine::Random::Range(1.0f, 2.0f);
    }
    // Reached just for an id outside the enum, which AutoLight does not produce.
    return 1;
}

void RedLightGreenLightLights::OnEndGame() {
    StopAllCoroutines();
}

}  // namespace challenges
