#pragma once
// Tweens: a property of a target animated over time, and sequences of them.
//
//   Tween::Move(transform(), {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land();
//   }); Sequence s = Sequence::Create(); s.Append(Tween::Scale(transform(), 1.2f,
//   0.1f)).AppendInterval(0.2f).AppendCallback(Pop);
//
// Tweens advance once per frame in the tween phase, by scaled time (or real time after
// SetUpdate(true)). A handle is weak: once its tween has completed or been killed every
// call on it does nothing. A tween keeps running while its target is hidden and dies,
// without callbacks, once its target (or the object whose property it drives) is
// destroyed. When two tweens drive one property, the one that started later wins.
// A tween with no target at all (a plain Tween::To or DelayedCall) ends, silently,
// when its scene is unloaded, since its callbacks may reach that scene's objects;
// give it a persistent target to keep it across loads.
// Modifiers (ease, delay, loops, relative, from) take effect only before the tween's
// first update; callbacks can be set at any time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

class Camera;
class Sequence;

enum class LoopType { Restart, Yoyo, Incremental };
// Shortest: each Euler angle turns the short way. Beyond360: the angles are
// interpolated by value, so 0 to 720 turns twice.
enum class RotateMode { Shortest, Beyond360 };
enum class PathType { Linear, CatmullRom };
// Full: each step of a shake picks a fresh direction; Harmonic: the steps swing back
// and forth around the home position with a smooth fall-off.
enum class ShakeRandomness { Full, Harmonic };

// Per-type access used by the colour and fade shortcuts. Renderers specialise these
// (engine/tween_shortcuts.h): TweenColorAccess<T> has Get(T*) -> Color and
// Set(T*, Color); TweenAlphaAccess<T> has Get(T*) -> float and Set(T*, float).
template <class T>
struct TweenColorAccess;
template <class T>
struct TweenAlphaAccess;

namespace detail {
struct TweenCore;
struct HandleAccess;
}  // namespace detail

// Operations every handle has. Calls on an inert handle do nothing and read as idle.
class TweenHandle {
  public:
    TweenHandle() = default;

    bool IsActive() const;
    // Active and not paused (waiting out a delay counts as playing).
    bool IsPlaying() const;
    // Seconds played, without the delay; within the current loop when !includeLoops.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or every loop (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Stops the tween where it is (or at its end, with its completion callback, when
    // `complete`). Its kill callback runs.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop for endless loops), runs the
    // completion callback, then kills.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();

    bool operator==(const TweenHandle& o) const { return core_ == o.core_ && serial_ == o.serial_; }

  protected:
    friend struct detail::HandleAccess;
    detail::TweenCore* Core() const;  // null when inert
    detail::TweenCore* core_ = nullptr;
    uint32_t serial_ = 0;
    uint32_t epoch_ = 0;
};

// The chaining modifiers, returning the handle's own type.
template <class Self>
class TweenModifiers : public TweenHandle {
  public:
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = kDefaultPeriod);
    Self& SetEase(const AnimationCurve& curve);
    Self& SetDelay(float seconds);
    // `loops` < 0 loops forever; 0 and 1 both mean one play.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Plays from the given value to the current one; the target jumps to it at once.
    Self& From(bool relative = false);
    // true: advances by real time, unaffected by the time scale.
    Self& SetUpdate(bool ignoreTimeScale);
    // What Tween::Kill(target) finds, and an object whose destruction kills the tween.
    Self& SetTarget(Object* target);
    Self& SetId(std::string id);

    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);
    Self& OnKill(std::function<void()> fn);

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenModifiers<Tween> {
  public:
    using TweenHandle::Kill;

    // ---- generic values ----
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
    // Only the alpha of a colour property.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                         float endAlpha, float duration);

    // `fn` after `delay` seconds (game time, or real time when `ignoreTimeScale`).
    // Give it a target (SetTarget) when it uses an object that may be destroyed first.
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

    // ---- transforms ----
    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);
    static Tween AnchorPos(RectTransform* t, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* t, float end, float duration);
    static Tween AnchorPosY(RectTransform* t, float end, float duration);
    static Tween SizeDelta(RectTransform* t, Vector2 end, float duration);
    static Tween SizeDeltaX(RectTransform* t, float end, float duration);
    static Tween SizeDeltaY(RectTransform* t, float end, float duration);
    // Euler angles in degrees: world rotation, or local rotation.
    static Tween Rotate(Transform* t, Vector3 euler, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform* t, Vector3 euler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration);
    static Tween ScaleX(Transform* t, float end, float duration);
    static Tween ScaleY(Transform* t, float end, float duration);
    static Tween ScaleZ(Transform* t, float end, float duration);
    // From the position at the start through every waypoint at an even pace. The
    // curved path passes through the points; `resolution` samples per segment set
    // how evenly it is paced.
    static Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                      PathType type = PathType::Linear, int resolution = 10);
    static Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                           PathType type = PathType::Linear, int resolution = 10);
    // Hops to `end` in `numJumps` arcs `power` high (on y).
    static Tween Jump(Transform* t, Vector3 end, float power, int numJumps, float duration);
    static Tween LocalJump(Transform* t, Vector3 end, float power, int numJumps, float duration);

    // Shakes the local position around a home position: the position the object had
    // when the first of its overlapping shakes started. It always ends exactly there,
    // also when a shake is killed, and overlapping shakes share the one home. A float
    // strength shakes x and y; at least two steps are made whatever the vibrato.
    static Tween ShakePosition(Transform* t, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);
    static Tween ShakePosition(Camera* camera, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);
    static Tween ShakePosition(Camera* camera, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);

    // ---- colour and alpha of anything with a TweenColorAccess / TweenAlphaAccess ----
    template <class T>
    static Tween ToColor(T* target, Color end, float duration) {
        Tween tw = To([target] { return TweenColorAccess<T>::Get(target); },
                      [target](Color c) { TweenColorAccess<T>::Set(target, c); }, end, duration);
        return tw.BindOwner(target);
    }
    template <class T>
    static Tween Fade(T* target, float endAlpha, float duration) {
        Tween tw =
            To([target] { return TweenAlphaAccess<T>::Get(target); },
               [target](float a) { TweenAlphaAccess<T>::Set(target, a); }, endAlpha, duration);
        return tw.BindOwner(target);
    }

    // ---- every tween ----
    // Each returns how many root tweens it touched. Tweens inside sequences follow
    // their sequence.
    static int KillAll(bool complete = false);
    static int PauseAll();
    static int PlayAll();
    // Tweens whose target is `target`, or one of its components when it is an object.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int ActiveCount();  // root tweens alive
    static Ease DefaultEase() { return Ease::OutQuad; }

  private:
    Tween& BindOwner(Object* owner);  // the tween dies with `owner`, which is its target
};

class Sequence : public TweenModifiers<Sequence> {
  public:
    static Sequence Create();

    // Adds a tween that has not started yet; it is then driven by the sequence and
    // its own delay and loops are part of its place in the timeline.
    Sequence& Append(const TweenHandle& t);
    // At the same time as the tween added last.
    Sequence& Join(const TweenHandle& t);
    Sequence& Insert(float at, const TweenHandle& t);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    operator Tween() const;
};

// Advances every tween once per frame (the frame's tween phase).
class TweenSystem : public System {
  public:
    TweenSystem();
    ~TweenSystem() override;
    void OnTweens() override;
    void OnSceneUnloading() override;
    // One update by explicit time steps (the frame passes its scaled and real deltas).
    void Update(double deltaTime, double unscaledDeltaTime);

    static TweenSystem& Get();
    static TweenSystem* Current();

    detail::TweenCore* NewCore();
    void Kill(detail::TweenCore* c, bool callbacks);
    void CompleteCore(detail::TweenCore* c);
    void Startup(detail::TweenCore* c);
    int ActiveRoots() const;
    int KillWhere(bool (*match)(const detail::TweenCore*, const void*), const void* arg,
                  bool complete);
    int SetPlayingAll(bool playing);
    uint32_t Epoch() const { return epoch_; }
    void MarkDirty() { dirty_ = true; }

    // Shake homes, shared by overlapping shakes of one transform.
    void AcquireHome(detail::TweenCore* c);
    void ReleaseHome(detail::TweenCore* c, bool restore);

  private:
    void Advance(detail::TweenCore* c, double dt);
    void Compact();
    void Recycle(detail::TweenCore* c);

    std::vector<detail::TweenCore*> active_;  // root tweens, in the order they started
    std::vector<detail::TweenCore*> scratch_;
    std::vector<detail::TweenCore*> free_;
    std::vector<detail::TweenCore*> all_;
    struct Home {
        Transform* T = nullptr;
        Life* L = nullptr;
        Vector3 Position;
        int Count = 0;
    };
    std::vector<Home> homes_;
    bool updating_ = false;
    bool dirty_ = false;
    uint32_t epoch_ = 0;
};

}  // namespace engine
