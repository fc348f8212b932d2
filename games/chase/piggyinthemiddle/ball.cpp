/*
 * Runs a keep-away match through the manager's events. A pass gives the ball its velocity, a
 * passer's touch puts it at rest in the hands, and a ghost's touch is a catch. The first catch
 * ends the turn, which stops the scoring and starts the countdown; the countdown then swaps the
 * roles, restarts the scoring and brings the ball back. The second catch ends the game.
 */
#include "games/chase/piggyinthemiddle/ball.h"

#include <algorithm>

#include "engine/random.h"
#include "framework/game_config.h"
#include "framework/sound_manager.h"
#include "games/chase/piggyinthemiddle/game_manager.h"

namespace games {

using engine::Vector2;
using framework::GameConfig;

namespace {
PiggyInTheMiddle_GameManager* Manager() {
    return PiggyInTheMiddle_GameManager::Instance();
}
void Play(engine::AudioClip* clip) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip);
}
}  // namespace

// ---- the ball ----

void PiggyInTheMiddle_Ball::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnSetBallDirection, this, &PiggyInTheMiddle_Ball::GetBallDirection);
        subs_.Add(gm->SetBall, this, &PiggyInTheMiddle_Ball::SetBall);
        subs_.Add(gm->OnEndTurn, this, &PiggyInTheMiddle_Ball::OnEndTurn);
        subs_.Add(gm->OnEndGame, this, &PiggyInTheMiddle_Ball::OnEndGame);
        subs_.Add(gm->OnSetRole, this, &PiggyInTheMiddle_Ball::OnSetRole);
    }
    // Hidden only after subscribing: the SetBall event has to reach the ball while it is inactive,
    // as that is what shows it again.
    gameObject()->SetActive(false);
}

void PiggyInTheMiddle_Ball::OnSetRole(bool isRedGhostTurn) {
    IsRedGhostTurn = isRedGhostTurn;
}

void PiggyInTheMiddle_Ball::OnEndTurn(bool) {
    gameObject()->SetActive(false);
}

void PiggyInTheMiddle_Ball::OnEndGame() {
    gameObject()->SetActive(false);
}

void PiggyInTheMiddle_Ball::SetBall() {
    gameObject()->SetActive(true);
    // Without any places the ball still appears, just where it last was.
    if (BallPositionList.empty()) return;
    const Vector2 at = BallPositionList[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(BallPositionList.size())))];
    transform()->SetPosition({at.x, at.y, 0});
}

void PiggyInTheMiddle_Ball::GetBallDirection(Vector2 direction) {
    Direction = direction;
    // Set before the zero check, so a zero vector also halts a moving ball. A direction of (0.5,
    // 1) gives a velocity of (1.5, 3).
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity(direction * 3);
    // A zero vector leaves the ball with its holder, quietly.
    if (Direction.SqrMagnitude() < 1e-10f) return;
    if (auto* gm = Manager()) gm->OnSetSprite.Raise();
    // The bot's passes make no sound.
    if (GameConfig::IsPVPMode() || !IsRedGhostTurn) Play(Shot);
}

void PiggyInTheMiddle_Ball::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    const std::string& name = go->name();
    auto listed = [&name](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (listed(RedPlayer) || listed(BluePlayer)) {
        // Into the passer's hands (its first child), at rest.
        transform()->SetParent(go->transform());
        // The ball and the hand are now children of the same passer, so the hand's local position
        // fits the ball unchanged. This needs the SetParent above to come first.
        if (go->transform()->ChildCount() > 0)
            transform()->SetLocalPosition(go->transform()->GetChild(0)->LocalPosition());
        if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, 0});
        // Against the bot, this turns its ghost from the point a pass named back to the ball
        // itself.
        if (!GameConfig::IsPVPMode())
            if (auto* gm = Manager()) gm->SetTargetBall.Raise();
        return;
    }
    if (name == "RedGhost")
        Catch(true);
    else if (name == "BlueGhost")
        Catch(false);
}

void PiggyInTheMiddle_Ball::Catch(bool redGhost) {
    // The bot's catches make no sound.
    if (redGhost || GameConfig::IsPVPMode()) Play(CollisionWithGhost);
    if (SelfRigidbody2D) SelfRigidbody2D->SetVelocity({0, 0});
    // Counts catches over the whole match: at 1 the roles swap, at 2 the game ends without another
    // countdown.
    Role += 1;
    auto* gm = Manager();
    if (Role == 2) {
        if (gm) gm->EndGame();
        return;
    }
    if (gm) gm->OnEndTurn.Raise(redGhost);
    // Takes the ball out of the passer it may have been caught on, so it no longer moves with that
    // passer.
    if (BallTransform) transform()->SetParent(BallTransform);
}

// ---- the countdown between the roles ----

void PiggyInTheMiddle_Countdown::Start() {
    if (auto* gm = Manager())
        subs_.Add(gm->OnEndTurn, this, &PiggyInTheMiddle_Countdown::OnEndTurn);
}

void PiggyInTheMiddle_Countdown::OnEndTurn(bool isRedGhostTurn) {
    InitTurn = isRedGhostTurn;
    StartCoroutine(Countdown(1));
}

engine::Routine PiggyInTheMiddle_Countdown::Countdown(float step) {
    // Three texts of one step each: with a step of 1, the next role begins 3 seconds after the
    // catch.
    for (const char* text : {"3", "2", "1"}) {
        if (CountdownText) CountdownText->SetText(text);
        co_await engine::Wait(step);
    }
    if (CountdownText) CountdownText->SetText("");
    if (auto* gm = Manager()) {
        // The role goes out before the ball, so the ball knows who chases before anyone can touch
        // it. After the red ghost's turn InitTurn is true, and false is raised: blue chases next.
        gm->OnSetRole.Raise(!InitTurn);
        gm->SetBall.Raise();
    }
}

// ---- the points ----

void PiggyInTheMiddle_Score::Start() {
    if (auto* gm = Manager()) {
        subs_.Add(gm->OnSetRole, this, &PiggyInTheMiddle_Score::OnSetRole);
        // The event carries a flag that OnStop does not take, so the lambda drops it.
        subs_.Add(gm->OnEndTurn, this, [this](bool) { OnStop(); });
        subs_.Add(gm->OnEndGame, this, &PiggyInTheMiddle_Score::OnStop);
    }
}

void PiggyInTheMiddle_Score::OnSetRole(bool isRedGhostTurn) {
    IsRedGhostTurn = isRedGhostTurn;
    // Adds a loop without stopping an earlier one; the stop at the turn's end is what keeps points
    // from counting double.
    StartCoroutine(Scoring(1));
}

void PiggyInTheMiddle_Score::OnStop() {
    StopAllCoroutines();
}

engine::Routine PiggyInTheMiddle_Score::Scoring(float step) {
    for (;;) {
        // The wait comes first, so only full seconds count: a role of 4.5 seconds brings 4 points.
        co_await engine::Wait(step);
        // The passing side scores.
        if (auto* gm = Manager()) gm->SetScore(!IsRedGhostTurn);
    }
}

}  // namespace games
