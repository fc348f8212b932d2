/*
 * Runs the beetles, the disc that carries them and the floating score texts, which talk through
 * the game manager's events. A tongue's contact makes a beetle score, hide itself and raise two
 * events: one lets the disc update its counts and check for a refill after a delay, the other
 * makes a pooled label appear where the beetle was. The disc stands still until the hub announces
 * a new game.
 */
#include "games/reflex/chameleon/turntable.h"

#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/custom_event_manager.h"
#include "framework/pooling_system.h"
#include "games/common/contact_names.h"

namespace games {

// ---- beetles ----

const std::string& Chameleon_OniKabuto::ScoreText(games::OniKabutoEnum kind) {
    // Statics, because the caller gets a reference that has to outlive the call. The numbers
    // repeat the Score values given to the beetles when the scene is built; change both together.
    static const std::string luxury = "<color=#C5B221>+3</color>";
    static const std::string normal = "<color=#FFFFFF>+1</color>";
    static const std::string toxic = "<color=#AE91EB>-1</color>";
    static const std::string none;
    switch (kind) {
        case games::OniKabutoEnum::Luxury:
            return luxury;
        case games::OniKabutoEnum::Normal:
            return normal;
        case games::OniKabutoEnum::Toxic:
            return toxic;
    }
    return none;
}

void Chameleon_OniKabuto::OnTriggerEnter2D(engine::Collider2D* other) {
    if (NameHas(other, "TougeRed"))
        Eat(true);
    else if (NameHas(other, "TougeBlue"))
        Eat(false);
}

void Chameleon_OniKabuto::Eat(bool isRed) {
    auto* gm = Chameleon_GameManager::Instance();
    // Both tongues in one step: the first contact eats it. Once the match is decided
    // nothing more is eaten.
    if (!gm || gm->IsDecided() || !gameObject()->ActiveSelf()) return;
    // The decided check came before this, so the beetle whose points end the match is still hidden
    // and still shows its text.
    gm->SetNewScore(Score, isRed);
    gameObject()->SetActive(false);
    // OniKabutoEnum is the member here; it hides the type of the same name, which is why the type
    // is written with games:: in this class.
    gm->OnChangeNumberOniKabuto.Raise(OniKabutoEnum);
    const std::string& text = ScoreText(OniKabutoEnum);
    if (!text.empty()) gm->OnShowScore.Raise(transform(), text, isRed);
}

// ---- the disc ----

void Chameleon_Turntable::Start() {
    if (auto* hub = framework::Hub())
        subs_.Add(hub->OnNewGame, this, &Chameleon_Turntable::RotateTurnable);
    if (auto* gm = Chameleon_GameManager::Instance())
        subs_.Add(gm->OnChangeNumberOniKabuto, this, &Chameleon_Turntable::OnChangeNumberOniKabuto);
    // Hidden only now, so the scene may build it active.
    if (LuxuryOniKabuto) LuxuryOniKabuto->gameObject()->SetActive(false);
}

void Chameleon_Turntable::RotateTurnable() {
    IsNewGame = true;
    StartCoroutine(ChangeSpeedRotate());
}

// Each step multiplies the current speed, the first a second after the start: 0.22 becomes 0.242,
// 0.266, 0.293, 0.322 and 0.354. A speed set to 0 therefore stays 0.
engine::Routine Chameleon_Turntable::ChangeSpeedRotate() {
    for (int i = 0; i < kSpeedUps; ++i) {
        co_await engine::Wait(1);
        Speed *= kSpeedUpFactor;
    }
}

void Chameleon_Turntable::Update() {
    // Counter-clockwise; it keeps turning after the match has ended.
    if (IsNewGame) transform()->Rotate(0, 0, 360 * Speed * engine::Time::DeltaTime());
}

// A luxury beetle changes neither count, yet eating it starts a check like any other.
void Chameleon_Turntable::OnChangeNumberOniKabuto(games::OniKabutoEnum kind) {
    if (kind == games::OniKabutoEnum::Normal) OniKabutoNumber -= 1;
    if (kind == games::OniKabutoEnum::Toxic) ToxicOniKabutoNumber -= 1;
    StartCoroutine(CheckSpawnOniKabuto());
}

// Each eaten beetle starts its own check, which reads the counts as they are after the delay. Two
// normal beetles eaten 0.2 seconds apart can thus be refilled 0.5 seconds after the first. Once
// three refills have been made, the next check brings a luxury wave whatever the counts are.
engine::Routine Chameleon_Turntable::CheckSpawnOniKabuto() {
    co_await engine::Wait(kRefillDelay);
    if (NumberSpawn >= 3) {
        // A luxury wave: entry 3 gives way to the luxury beetle, the last entry stays as
        // it is.
        for (size_t i = 0; i + 1 < ListOniKabuto.size(); ++i)
            if (!ListOniKabuto[i]->gameObject()->ActiveSelf())
                ListOniKabuto[i]->gameObject()->SetActive(true);
        // Leaves entries 0 to 2 of the four showing, two normal and one toxic, which is what the
        // counts below are set to.
        if (ListOniKabuto.size() > 3) ListOniKabuto[3]->gameObject()->SetActive(false);
        if (LuxuryOniKabuto) LuxuryOniKabuto->gameObject()->SetActive(true);
        NumberSpawn = 0;
        OniKabutoNumber = 2;
        ToxicOniKabutoNumber = 1;
    } else if (OniKabutoNumber <= 0 && ToxicOniKabutoNumber <= 2) {
        // Only the normal beetles hold a refill back: the toxic count starts a wave at 2 or 1 and
        // only falls, so its limit is met with toxic beetles left or gone.
        NumberSpawn += 1;
        for (Chameleon_OniKabuto* bug : ListOniKabuto) bug->gameObject()->SetActive(true);
        OniKabutoNumber = 2;
        ToxicOniKabutoNumber = 2;
    }
}

// ---- floating texts ----

void Chameleon_ScoreText::Start() {
    if (auto* gm = Chameleon_GameManager::Instance())
        subs_.Add(gm->OnShowScore, this, &Chameleon_ScoreText::OnShowScore);
}

void Chameleon_ScoreText::OnShowScore(engine::Transform* bugPos, const std::string& addScoreString,
                                      bool isRedGetScore) {
    auto* label = framework::PoolingSystem::Spawn<engine::Text>(AddScore);
    if (!label || !bugPos) return;
    label->SetText(addScoreString);
    engine::Transform* t = label->transform();
    if (Canvas) t->SetParent(Canvas->transform(), false);
    // Read once, so the label does not follow the turning disc. The position is set after the
    // parent, so the change of parent cannot move it.
    const engine::Vector3 at = bugPos->Position();
    t->SetPosition({at.x, at.y, 0});
    // Blue reads it from the far end. A label reused from blue turns back for red.
    t->SetLocalEulerAngles({0, 0, isRedGetScore ? 0.0f : 180.0f});
    ShowScore(label);
}

// The drift ends after one second and the fade after two, so the label spends its last second on
// the middle line before it goes back to the pool.
void Chameleon_ScoreText::ShowScore(engine::Text* label) {
    engine::Tween::MoveY(label->transform(), 0, kDriftSeconds).SetEase(engine::Ease::Linear);
    engine::Tween::Fade(label, 0.0f, kFadeSeconds).OnComplete([label] {
        framework::PoolingSystem::Despawn(label->gameObject());
        // Opaque again for its next use, while it waits in the pool.
        engine::Tween::Fade(label, 1.0f, kFadeSeconds);
    });
}

}  // namespace games
