/*
 * Turns a held pointer into opened bags. The tap source converts screen positions to world points
 * and raises them as events, each cell tests the points against its own rectangle, and a hit on an
 * intact bag opens it, which spawns a pooled toy, moves the two bag halves apart and calls OnOpen.
 * Because toys return to a pool and bags can be set up again, SetupToy and Init first stop tweens
 * and undo what an earlier use left behind.
 */
#include "games/solo/blindbag/pieces.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "framework/pooling_system.h"
#include "framework/sound_manager.h"
#include "games/solo/blindbag/controller.h"
#include "games/solo/blindbag/popup_look.h"

namespace games {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {
// Accepts null, as SetAlpha does, so callers can pass pictures that may not be assigned.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->SetColor(g->GetColor().WithAlpha(a));
}
// Searches depth first, each child before its own children, and returns the first match in that
// order. An object named "Glow" without an Image does not end the search; its children are still
// looked at.
engine::Image* FindGlow(engine::Transform* t) {
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        if (c->gameObject()->name() == "Glow")
            if (auto* img = c->gameObject()->GetComponent<engine::Image>()) return img;
        if (auto* img = FindGlow(c)) return img;
    }
    return nullptr;
}
}  // namespace

bool BlindBag_RectHolds(const engine::RectTransform* rect, Vector2 worldPoint) {
    return rect && rect->WorldRect().Contains(worldPoint);
}

// ---- the tap source ---------------------------------------------------------------------

engine::Routine BlindBag_TapController::Measure() {
    co_await engine::NextFrame();
    ScreenWidth = static_cast<float>(engine::Screen::Width());
    ScreenHeight = static_cast<float>(engine::Screen::Height());
    engine::Camera* cam = engine::Camera::Main();
    CameraSize = cam ? cam->OrthographicSize : 5.0f;
    // World units per pixel: an orthographic size of 5 shows 10 units of height, so a screen 2000
    // pixels high gives 0.005. A height of 0 gives 0 instead of a division by zero.
    CameraRatio = ScreenHeight > 0 ? 2 * CameraSize / ScreenHeight : 0;
}

Vector2 BlindBag_TapController::ToWorld(Vector2 screen) const {
    // Puts the screen's centre at the origin. On a 1000 x 2000 screen with ratio 0.005, the corner
    // (1000, 2000) becomes (2.5, 5). The camera's own position is not added, so the result is a
    // world point only for a camera centred on the origin.
    return (screen - Vector2(ScreenWidth, ScreenHeight) / 2) * CameraRatio;
}

void BlindBag_TapController::OnPointerDown(engine::PointerEventData& e) {
    IsTouching = true;
    CurrentTouchPos = IntialTouchPos = ToWorld(e.Position);
    OnStartTouching.Raise(CurrentTouchPos);
}

void BlindBag_TapController::Update() {
    if (!IsTouching) return;
    CurrentTouchPos = ToWorld(engine::Input::PrimaryPointerPosition());
    // Raised on every frame of a touch, even without movement, so a finger dragged over the board
    // opens the bags it passes.
    OnTouching.Raise(CurrentTouchPos);
}

void BlindBag_TapController::OnPointerUp(engine::PointerEventData&) {
    // Ignores a pointer-up that belongs to no touch, such as one arriving after OnDisable has
    // already let go, so listeners get one stop per touch.
    if (!IsTouching) return;
    IsTouching = false;
    OnStopTouching.Raise();
}

void BlindBag_TapController::OnDisable() {
    // A hidden source gets no pointer-up: it lets go rather than touch for ever.
    if (IsTouching) {
        IsTouching = false;
        OnStopTouching.Raise();
    }
}

// ---- the toy ----------------------------------------------------------------------------

void BlindBag_Toy::SetupToy(BlindBag_ToyStyle style, bool special) {
    // Counts down so that the remaining indexes stay right even if a destroyed child leaves the
    // list at once.
    if (MarkHolder)
        for (int i = MarkHolder->ChildCount() - 1; i >= 0; --i)
            engine::Destroy(MarkHolder->GetChild(i)->gameObject());
    MarkAsCollection = false;
    GotReward = false;
    auto* cat = BlindBag_StyleCollections::Instance();
    if (ToyImage) {
        // A reused toy may still be running the scale tweens of MarkToCollection; they have to
        // stop first or they would overwrite the scale set next.
        Tween::Kill(ToyImage->transform());
        ToyImage->transform()->SetLocalScale({1, 1, 1});
        ToyImage->SetSprite(cat ? cat->GetNormalSprite(style) : nullptr);
        // Has to follow SetSprite, because the native size is taken from the sprite.
        ToyImage->SetNativeSize();
    }
    if (ShiningGlow) ShiningGlow->SetSprite(cat ? cat->GetGlowShinningSprite(style) : nullptr);
    Style = style;
    Show(Glow, special);
    // Stops the endless spin and pulse of an earlier use, also when the toy is not special this
    // time; otherwise new ones would run on top of them.
    if (ShiningGlow) Tween::Kill(ShiningGlow->transform());
    if (special) {
        if (Glow) {
            Glow->SetSprite(cat ? cat->GetGlowSprite(style) : nullptr);
            Glow->SetNativeSize();
        }
        if (ShiningGlow) {
            Show(ShiningGlow, true);
            ShiningGlow->transform()->SetLocalScale({1, 1, 1});
            BlindBag_Spin(ShiningGlow->transform(), 3);
            // Swings between scale 1 and 0.75, 1.5 seconds each way, and with -1 loops runs until
            // it is killed.
            Tween::Scale(ShiningGlow->transform(), 0.75f, 1.5f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo);
        }
    } else {
        Show(ShiningGlow, false);
    }
    if (SparkleToCollection) SparkleToCollection->SetActive(false);
}

void BlindBag_Toy::Spark(engine::Transform* parent) {
    if (!Sparkle) return;
    engine::GameObject* s =
        framework::PoolingSystem::Spawn(Sparkle, transform()->Position(), engine::Quaternion::identity());
    s->transform()->SetParent(parent, true);
    // The first sibling is drawn first, which puts the sparkle behind the parent's other children.
    s->transform()->SetAsFirstSibling();
    s->transform()->SetLocalPosition({0, 0, 0});
    s->transform()->SetLocalScale({100, 100, 1});
    // The reference reads as empty once the object is destroyed, so if the scene goes away within
    // the 0.7 seconds the callback does nothing.
    engine::Ref<engine::GameObject> ref(s);
    Tween::DelayedCall(0.7f, [ref] {
        if (ref) framework::PoolingSystem::Despawn(ref.Get());
    });
}

void BlindBag_Toy::MarkToCollection() {
    // Set before the picture is checked, so the toy counts as marked even when it has no image to
    // animate.
    MarkAsCollection = true;
    if (!ToyImage) return;
    engine::Transform* pic = ToyImage->transform();
    Tween::Kill(pic);
    engine::Ref<BlindBag_Toy> self(this);
    // The picture changes to the special sprite when the growth reaches 1.6, so the swap falls on
    // the peak. The toy may be gone by then, hence the check on self.
    Tween::Scale(pic, 1.6f, 0.2f).OnComplete([self, pic] {
        if (!self) return;
        if (self->SparkleToCollection) self->SparkleToCollection->SetActive(true);
        if (auto* cat = BlindBag_StyleCollections::Instance()) {
            self->ToyImage->SetSprite(cat->GetSpecialSprite(self->Style));
            self->ToyImage->SetNativeSize();
        }
        // Five legs between 1.6 and 1.5 take 0.5 seconds and, being an odd number, end at 1.5,
        // from where the last tween returns to 1. With the growth before it the whole effect lasts
        // 0.9 seconds.
        Tween::Scale(pic, 1.5f, 0.1f).SetLoops(5, LoopType::Yoyo).OnComplete([pic] {
            Tween::Scale(pic, 1.0f, 0.2f);
        });
    });
}

// ---- the bag ----------------------------------------------------------------------------

void BlindBag_BlindBag::Awake() {
    // The halves' rest positions are taken before Open can move them; Init puts the halves back
    // there.
    if (LeftSideBagImage) leftRest_ = LeftSideBagImage->transform()->LocalPosition();
    if (RightSideBagImage) rightRest_ = RightSideBagImage->transform()->LocalPosition();
}

void BlindBag_BlindBag::Init(BlindBag_ToyStyle style) {
    Tween::Kill(transform());
    CurrentState = BagState::Intact;
    for (auto [half, rest] : {std::pair{LeftSideBagImage, leftRest_},
                              std::pair{RightSideBagImage, rightRest_}}) {
        if (!half) continue;
        // Two kills are needed: Open binds the move and the turn to the transform but the fade to
        // the image.
        Tween::Kill(half->transform());
        Tween::Kill(half);
        half->transform()->SetLocalPosition(rest);
        half->transform()->SetLocalEulerAngles({0, 0, 0});
        half->SetColor(engine::Color::white());
        half->gameObject()->SetActive(false);
    }
    if (IntactBagImage) {
        IntactBagImage->gameObject()->SetActive(true);
        IntactBagImage->transform()->SetLocalScale({1, 1, 1});
    }
    if (Toy) {
        framework::PoolingSystem::Despawn(Toy->gameObject());
        // Cleared so that another Init before the next Open does not return the same toy to the
        // pool twice.
        Toy = nullptr;
    }
    // Drops the handler of the earlier use, so a new handler has to be assigned after Init, not
    // before.
    OnOpen = nullptr;
    CurrentToyStyle = style;
}

// Does not check or change CurrentState; TryOpen does both before it calls this.
void BlindBag_BlindBag::Open() {
    BlindBag_PlayEffect(SplitSound);
    // Drawn last among its siblings, the opening bag and its toy lie over the neighbours.
    transform()->SetAsLastSibling();
    auto* gc = BlindBag_GameController::Instance();
    const bool special = gc && CurrentToyStyle == gc->SpecialStyle;
    if (ToyPrefab) {
        Toy = framework::PoolingSystem::Spawn<BlindBag_Toy>(ToyPrefab);
        if (Toy) {
            Toy->SetupToy(CurrentToyStyle, special);
            engine::Transform* t = Toy->transform();
            t->SetParent(ToyHolder ? ToyHolder : transform(), false);
            t->SetLocalPosition({0, 0, 0});
            t->SetLocalScale({0, 0, 1});
            t->SetLocalEulerAngles({0, 0, 0});
            // The toy grows from 0 to full size between 0.075 and 0.275 seconds, starting before
            // the halves move at 0.15.
            Tween::Scale(t, 1.0f, 0.2f).SetDelay(0.075f);
            if (Toy->Glow) {
                engine::Transform* g = Toy->Glow->transform();
                Tween::Kill(g);
                g->SetLocalScale({1, 1, 1});
                Tween::Scale(g, special ? 1.6f : 1.2f, 0.2f).SetDelay(0.075f);
                // Starts long after the growth has ended at 0.275 seconds, so the two scale tweens
                // on the glow never pull against each other.
                Tween::Scale(g, 1.0f, 0.12f).SetDelay(0.675f).SetEase(Ease::Linear);
            }
        }
    }
    if (IntactBagImage) IntactBagImage->gameObject()->SetActive(false);
    struct Half {
        engine::Image* Image;
        Vector3 To;
        float Turn;
    };
    for (Half h : {Half{LeftSideBagImage, {-3, -60, 0}, 30}, Half{RightSideBagImage, {25, 80, 0}, -30}}) {
        if (!h.Image) continue;
        h.Image->gameObject()->SetActive(true);
        Tween::LocalMove(h.Image->transform(), h.To, 0.1f).SetDelay(0.15f);
        Tween::LocalRotate(h.Image->transform(), {0, 0, h.Turn}, 0.1f).SetDelay(0.15f);
        // The halves move and turn from 0.15 to 0.25 seconds and fade from 0.325 to 0.525, so they
        // come to rest before they vanish.
        Tween::Fade(h.Image, 0, 0.2f).SetDelay(0.325f);
    }
    if (OnOpen) {
        auto call = OnOpen;  // a handler may set the bag up again
        call();
    }
}

// ---- a board cell -----------------------------------------------------------------------

void BlindBag_BagCell::Start() {
    if (!GlowYellowEffect) GlowYellowEffect = FindGlow(transform());
    // Only the yellow glow is measured, yet DoSparkle uses this size for the green one too.
    if (GlowYellowEffect) StartDeltaSizeGlow = GlowYellowEffect->gameObject()->rectTransform()->SizeDelta();
    if (TapController) subs_.Add(TapController->OnTouching, this, &BlindBag_BagCell::TryOpen);
    SetAlpha(GlowYellowEffect, 0);
    SetAlpha(GlowGreenEffect, 0);
}

void BlindBag_BagCell::TryOpen(Vector2 position) {
    // OnTouching fires on every frame of a touch, so this state test is what keeps a bag from
    // opening again while the finger rests on it.
    if (!BagInside || BagInside->CurrentState != BlindBag_BlindBag::BagState::Intact) return;
    if (!BlindBag_RectHolds(gameObject()->rectTransform(), position)) return;
    // Set before Open, because Open runs OnOpen, whose handler may call Init. Setting it
    // afterwards would mark the freshly prepared bag as opened.
    BagInside->CurrentState = BlindBag_BlindBag::BagState::Opened;
    BagInside->Open();
}

void BlindBag_BagCell::DoSparkle(float time, bool green) {
    engine::Image* glow = green ? GlowGreenEffect : GlowYellowEffect;
    engine::Image* other = green ? GlowYellowEffect : GlowGreenEffect;
    Show(other, false);
    if (!glow) return;
    Show(glow, true);
    engine::RectTransform* r = glow->gameObject()->rectTransform();
    Tween::Kill(glow);
    Tween::Kill(r);
    // A pulse killed halfway leaves the glow at some size in between, so each run starts again
    // from the measured one.
    r->SetSizeDelta(StartDeltaSizeGlow);
    SetAlpha(glow, 0);
    // Divides the time between the two 0.1 second fades into four legs. With time 1.0 each leg
    // lasts 0.2: fade in until 0.1, pulse until 0.9, fade out until 1.0. The time must be above
    // 0.2 for the legs to have a length, and the even number of legs ends at the starting size.
    const float half = (time - 0.2f) / 4;
    Tween::Fade(glow, 1, 0.1f);
    Tween::SizeDelta(r, StartDeltaSizeGlow + Vector2(10, 10), half)
        .SetDelay(0.1f)
        .SetLoops(4, LoopType::Yoyo);
    Tween::Fade(glow, 0, 0.1f).SetDelay(time - 0.1f);
}

}  // namespace games
