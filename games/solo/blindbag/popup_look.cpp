/*
 * Drives the tweens the game's popups share. Opening and closing run two separate tracks, the
 * dimming picture and the body, and either may be null. Each track first kills its target's
 * running tweens, so a popup reopened halfway through closing does not have two animations pulling
 * at it.
 */
#include "games/solo/blindbag/popup_look.h"

#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/sound_manager.h"

namespace games {

using engine::Tween;

void BlindBag_OpenPopup(engine::Image* grey, engine::Transform* body, const BlindBag_PopupTimes& t) {
    if (grey) {
        grey->gameObject()->SetActive(true);
        Tween::Kill(grey);
        grey->SetColor(grey->GetColor().WithAlpha(0));
        Tween::Fade(grey, t.Dim, t.DimFade);
    }
    if (body) {
        body->gameObject()->SetActive(true);
        Tween::Kill(body);
        if (t.GrowAfter < 0) {
            body->SetLocalScale({1, 1, 1});
        } else {
            body->SetLocalScale({0, 0, 1});
            Tween::Scale(body, 1.0f, t.Grow).SetDelay(t.GrowAfter);
        }
    }
}

void BlindBag_ClosePopup(engine::Image* grey, engine::Transform* body, const BlindBag_PopupTimes& t,
                         std::function<void()> faded) {
    if (body) {
        Tween::Kill(body);
        // The completion tests this reference before use, because the object may be destroyed
        // before the shrink ends.
        engine::Ref<engine::GameObject> b(body->gameObject());
        Tween::Scale(body, 0.0f, t.Shrink).OnComplete([b] {
            if (b) b->SetActive(false);
        });
    }
    if (grey) {
        Tween::Kill(grey);
        engine::Ref<engine::GameObject> g(grey->gameObject());
        Tween::Fade(grey, 0, t.CloseFade).SetDelay(t.CloseFadeAfter).OnComplete([g, faded] {
            if (g) g->SetActive(false);
            if (faded) faded();
        });
    } else if (faded) {
        // With no dimming picture there is no fade to wait for, so the callback runs at once, even
        // while the body still shrinks.
        faded();
    }
}

void BlindBag_PlayEffect(engine::AudioClip* clip) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlayEffect(clip, 1, 1);
}

void BlindBag_Spin(engine::Transform* t, float seconds) {
    Tween::Kill(t);
    t->SetLocalEulerAngles({0, 0, 0});
    Tween::LocalRotate(t, {0, 0, 180}, seconds, engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void BlindBag_Pulse(engine::Transform* t, float to, float each) {
    // Nothing is killed here, so a transform that also spins must have its spin started first: the
    // spin's kill would end the pulse.
    Tween::Scale(t, to, each).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace games
