/*
 * Animates values over time. Factories fill a pooled core, modifiers shape it, and the handle they
 * return finds it again by pointer, serial and epoch, so a stale handle does nothing. Start values
 * are normally read when the delay ends, so a tween continues from wherever its property then is.
 * Each frame Update steps the root tweens, turning elapsed time into a loop, an eased progress and
 * a written value; a sequence moves a playhead over its nested cores and renders them itself. Kill
 * marks a core, and Compact recycles it once no walk over the active list is running.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/random.h"

namespace engine {

namespace detail {

enum class Kind : uint8_t { Tweener, Sequence, Callback };
// Where a tweener's value goes.
enum class Prop : uint8_t {
    Generic,
    Position,
    LocalPosition,
    AnchoredPos,
    SizeDelta,
    Rotation,
    LocalRotation,
    LocalScale,
};
// How a tweener computes its value.
enum class Plug : uint8_t { Value, Euler, Path, Jump, Shake };

// One entry on a sequence's timeline. At is in seconds from the sequence's start; for a tween it
// marks where its delay begins, not its first movement.
struct SeqItem {
    TweenCore* T = nullptr;  // null: a callback
    double At = 0;
    std::function<void()> Fn;
    bool Done = false;  // the nested tween reached its end in this loop
};

// The whole state of one tween, whatever its kind. Cores are reused, and Recycle resets them by
// assigning a fresh TweenCore, so each default here must suit a new tween.
struct TweenCore {
    // Raised when the core is killed and again when it is recycled, so handles to an earlier use
    // no longer match.
    uint32_t Serial = 1;
    bool Active = false;
    bool Playing = true;
    bool Started = false;
    bool Nested = false;
    // Worked out by Update for the current frame only, to sort tweens whose delay ends now behind
    // the running ones.
    bool StartingNow = false;
    bool Doomed = false;  // a nested target died: the root goes silently
    // This tween is counted in an entry of homes_ and must give that count back exactly once.
    bool HasHome = false;
    // From has already stored both ends, so Startup must not read the start again.
    bool FromApplied = false;
    bool Relative = false;
    bool IgnoreTimeScale = false;
    // The playhead stands at the start of a loop not yet played. GotoSeq then also fires callbacks
    // lying exactly at its starting point, which its bounds would otherwise leave out.
    bool LoopFresh = true;
    // Already on the free list. A nested core goes there together with its sequence, and Compact
    // must not recycle it a second time.
    bool InFree = false;
    long long BornFrame = -1;  // a tween starts counting in the frame after it is made

    Kind K = Kind::Tweener;
    Prop P = Prop::Generic;
    Plug G = Plug::Value;
    uint8_t N = 0;     // value components
    uint8_t Mask = 0;  // components written
    RotateMode Rotate = RotateMode::Shortest;

    double Duration = 0;
    double Delay = 0;
    double DelayElapsed = 0;
    // Play time after the delay, counted over all loops.
    double Elapsed = 0;
    int Loops = 1;
    LoopType Loop = LoopType::Restart;
    int LoopIndex = 0;

    Ease EaseType = Ease::Unset;
    float Overshoot = kDefaultOvershoot;
    float Period = kDefaultPeriod;
    AnimationCurve Curve;

    float Start[4] = {};
    float End[4] = {};
    float Change[4] = {};

    Object* Obj = nullptr;  // whose property is driven
    // ObjLife and TargetLife each hold a reference of their own, even when both belong to the same
    // object.
    Life* ObjLife = nullptr;
    Object* Target = nullptr;  // what Kill(target) finds
    Life* TargetLife = nullptr;
    std::string Id;

    std::function<void(float*)> Get;
    std::function<void(const float*)> Set;
    std::function<void()> OnStartFn, OnUpdateFn, OnCompleteFn, OnKillFn, CallbackFn;

    // paths and shakes
    std::vector<Vector3> Points;
    // Running distance from the start at each sample of the path, beginning with 0. A linear path
    // has one entry per point, a curved one Resolution entries per segment.
    std::vector<float> Lengths;
    PathType PathKind = PathType::Linear;
    int Resolution = 10;
    // jumps
    float Power = 0;
    int Jumps = 1;
    // shakes
    Vector3 Strength;
    int Vibrato = 10;
    float Randomness = 90;
    bool FadeOut = true;
    ShakeRandomness ShakeMode = ShakeRandomness::Full;

    // sequences
    std::vector<SeqItem> Items;
    // Where the last added tween begins, which is the time Join uses.
    double LastAt = 0;
    // PrevLoop and PrevDp say where the last render left the playhead; the next one walks on from
    // there so that it passes over everything in between.
    int PrevLoop = 0;
    double PrevDp = 0;
    TweenCore* Parent = nullptr;
};

struct HandleAccess {
    template <class H>
    static H Make(TweenCore* c, uint32_t epoch) {
        // The serial and epoch are copied at this moment, and both must still match whenever the
        // handle is used.
        H h;
        h.core_ = c;
        h.serial_ = c->Serial;
        h.epoch_ = epoch;
        return h;
    }
    static TweenCore* Get(const TweenHandle& h) { return h.Core(); }
    // The core even when its tween is nested (still alive), for sequences.
    static TweenCore* Raw(const TweenHandle& h) { return h.Core(); }
};

}  // namespace detail

using detail::Kind;
using detail::Plug;
using detail::Prop;
using detail::SeqItem;
using detail::TweenCore;

namespace {

// Tolerance for comparing times. Ten steps of 0.1 add up to slightly less than 1 in double
// precision, and without it such a tween would need one more frame to finish.
constexpr double kEps = 1e-6;
constexpr double kInf = std::numeric_limits<double>::infinity();

TweenSystem* g_current = nullptr;
uint32_t g_epochs = 0;

// Nested tweens are stopped through the outermost sequence, so code deep in a render checks the
// root's Active and Doomed flags.
TweenCore* Root(TweenCore* c) {
    while (c->Parent) c = c->Parent;
    return c;
}

int PlayCount(const TweenCore* c) {
    return c->Loops < 0 ? -1 : std::max(1, c->Loops);
}

// Play time of all loops without the delay. It is infinite for an endless tween, so the elapsed
// time never reaches it.
double Full(const TweenCore* c) {
    int n = PlayCount(c);
    return n < 0 ? kInf : c->Duration * n;
}

double FullWithDelay(const TweenCore* c) {
    return c->Delay + Full(c);
}

// Having no life is not the same as being dead: a tween bound to nothing runs on.
bool Dead(const Life* l) {
    return l && !l->Alive;
}

// An unchecked cast: the caller must know from P that the driven object is a Transform.
Transform* AsTransform(TweenCore* c) {
    return static_cast<Transform*>(c->Obj);
}
RectTransform* AsRect(TweenCore* c) {
    return static_cast<RectTransform*>(c->Obj);
}

void Put3(float* o, Vector3 v) {
    o[0] = v.x;
    o[1] = v.y;
    o[2] = v.z;
}

// Leaves the output untouched when a generic tween has no getter, so callers pass an array that is
// already zeroed.
void GetValue(TweenCore* c, float* o) {
    switch (c->P) {
        case Prop::Generic:
            if (c->Get) c->Get(o);
            break;
        case Prop::Position:
            Put3(o, AsTransform(c)->Position());
            break;
        case Prop::LocalPosition:
            Put3(o, AsTransform(c)->LocalPosition());
            break;
        case Prop::AnchoredPos: {
            Vector2 v = AsRect(c)->AnchoredPosition();
            o[0] = v.x;
            o[1] = v.y;
            break;
        }
        case Prop::SizeDelta: {
            Vector2 v = AsRect(c)->SizeDelta();
            o[0] = v.x;
            o[1] = v.y;
            break;
        }
        case Prop::Rotation:
            Put3(o, AsTransform(c)->EulerAngles());
            break;
        case Prop::LocalRotation:
            Put3(o, AsTransform(c)->LocalEulerAngles());
            break;
        case Prop::LocalScale:
            Put3(o, AsTransform(c)->LocalScale());
            break;
    }
}

void SetAll(TweenCore* c, const float* v) {
    switch (c->P) {
        case Prop::Generic:
            if (c->Set) c->Set(v);
            break;
        case Prop::Position:
            AsTransform(c)->SetPosition({v[0], v[1], v[2]});
            break;
        case Prop::LocalPosition:
            AsTransform(c)->SetLocalPosition({v[0], v[1], v[2]});
            break;
        case Prop::AnchoredPos:
            AsRect(c)->SetAnchoredPosition({v[0], v[1]});
            break;
        case Prop::SizeDelta:
            AsRect(c)->SetSizeDelta({v[0], v[1]});
            break;
        case Prop::Rotation:
            AsTransform(c)->SetEulerAngles({v[0], v[1], v[2]});
            break;
        case Prop::LocalRotation:
            AsTransform(c)->SetLocalEulerAngles({v[0], v[1], v[2]});
            break;
        case Prop::LocalScale:
            AsTransform(c)->SetLocalScale({v[0], v[1], v[2]});
            break;
    }
}

// Writes the masked components, keeping the others as they are now (so a tween of x
// and one of y can run together).
void SetValue(TweenCore* c, const float* v) {
    // With three components full is 7. MoveY has mask 2, so it reads the position, replaces
    // component 1 and writes all three back; Move has mask 7 and writes directly.
    const uint8_t full = static_cast<uint8_t>((1u << c->N) - 1);
    if ((c->Mask & full) == full) {
        SetAll(c, v);
        return;
    }
    float cur[4] = {};
    GetValue(c, cur);
    for (int i = 0; i < c->N; ++i)
        if (c->Mask & (1u << i)) cur[i] = v[i];
    SetAll(c, cur);
}

void SetVector3(TweenCore* c, Vector3 p) {
    float v[4] = {p.x, p.y, p.z, 0};
    SetValue(c, v);
}

float EaseOf(const TweenCore* c, float p) {
    return EvaluateEase(c->EaseType, p, c->Overshoot, c->Period,
                        c->EaseType == Ease::Custom ? &c->Curve : nullptr);
}

// ---- paths ----

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    // At u = 0 this gives p1 and at u = 1 it gives p2, so the curve passes through the waypoints;
    // p0 and p3 only bend it.
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 CurvePoint(const TweenCore* c, int seg, float u) {
    const auto& P = c->Points;
    int m = static_cast<int>(P.size()) - 1;
    // The first and last segments have no outer neighbour, so the end point stands in for it. seg
    // must lie between 0 and m - 1.
    Vector3 p0 = P[std::max(0, seg - 1)], p1 = P[seg], p2 = P[seg + 1],
            p3 = P[std::min(m, seg + 2)];
    return CatmullRom(p0, p1, p2, p3, u);
}

// Measures the path once at the start, so that PathPoint can turn progress into distance and move
// at an even speed however unevenly the waypoints are spaced.
void BuildPath(TweenCore* c) {
    auto& P = c->Points;
    auto& L = c->Lengths;
    L.clear();
    int m = static_cast<int>(P.size()) - 1;
    L.push_back(0);
    if (m < 1) return;
    if (c->PathKind == PathType::Linear) {
        for (int i = 1; i <= m; ++i) L.push_back(L.back() + Vector3::Distance(P[i - 1], P[i]));
        return;
    }
    int res = std::max(1, c->Resolution);
    Vector3 prev = P[0];
    for (int s = 0; s < m; ++s)
        for (int k = 1; k <= res; ++k) {
            // The last sample of a segment is the waypoint itself rather than a computed point, so
            // rounding does not build up from one segment to the next.
            Vector3 q = k == res ? P[s + 1] : CurvePoint(c, s, static_cast<float>(k) / res);
            L.push_back(L.back() + Vector3::Distance(prev, q));
            prev = q;
        }
}

// Progress is a share of the length, not of the waypoints. For linear points at x = 0, 3 and 4 the
// table is 0, 3, 4; e = 0.5 gives d = 2, which is two thirds of the way along the first segment.
Vector3 PathPoint(const TweenCore* c, float e) {
    const auto& P = c->Points;
    const auto& L = c->Lengths;
    int m = static_cast<int>(P.size()) - 1;
    // A path of one point or of no length has no direction to follow and rests on its last point.
    // An ease that overshoots 1 is held at the end too.
    if (m < 1 || e >= 1 || L.back() <= 0) return P.back();
    if (e <= 0) return P[0];
    float d = e * L.back();
    // Index of the last table entry at or before d.
    int j = static_cast<int>(std::upper_bound(L.begin(), L.end(), d) - L.begin()) - 1;
    // Keeps j + 1 inside the table when rounding puts d at its very end.
    j = std::clamp(j, 0, static_cast<int>(L.size()) - 2);
    float span = L[j + 1] - L[j];
    // Two equal waypoints give a span of 0, which must not be divided by.
    float f = span > 0 ? (d - L[j]) / span : 0;
    if (c->PathKind == PathType::Linear) return Vector3::LerpUnclamped(P[j], P[j + 1], f);
    int res = std::max(1, c->Resolution);
    // Table entries become segments again. With a resolution of 10, j = 23 and f = 0.5 give g =
    // 2.35: segment 2 at u = 0.35.
    float g = (static_cast<float>(j) + f) / res;
    int seg = std::min(m - 1, static_cast<int>(g));
    return CurvePoint(c, seg, g - static_cast<float>(seg));
}

// ---- shakes ----

void BuildShake(TweenCore* c) {
    // The shake is a row of n + 1 offsets, with n the vibrato per second times the duration: 10
    // over 0.5 seconds gives 5. The first and last stay zero, so the object leaves from home and
    // comes back to it; two is the least that leaves room for a swing between them.
    int n = std::max(
        2, static_cast<int>(static_cast<float>(c->Vibrato) * static_cast<float>(c->Duration)));
    float r = std::clamp(c->Randomness, 0.0f, 180.0f);
    auto& O = c->Points;
    O.assign(static_cast<size_t>(n) + 1, Vector3());
    float first = Random::Range(0.0f, 360.0f);
    float ang = first;
    for (int i = 1; i < n; ++i) {
        float f = 1;
        if (c->ShakeMode == ShakeRandomness::Full) {
            // Each swing goes roughly to the side opposite the last one, and the random part adds
            // up, so the direction wanders over the whole circle.
            if (i > 1) ang += 180 + Random::Range(-r, r);
            // Fades in even steps: with n = 5 the four swings have strengths 1, 0.8, 0.6 and 0.4.
            if (c->FadeOut) f = static_cast<float>(n - i + 1) / n;
        } else {
            // Measured from the first angle each time, with a quarter of the random range, so the
            // swings stay near one line instead of wandering.
            ang = first + 180.0f * static_cast<float>(i - 1) + Random::Range(-r, r) * 0.25f;
            // Follows a quarter of a cosine: with n = 5 it falls from 1 to about 0.38 at the
            // fourth swing, staying strong for longer than the even fade.
            if (c->FadeOut) f = std::cos(static_cast<float>(i - 1) / (n - 1) * Mathf::PI * 0.5f);
        }
        float a = ang * Mathf::Deg2Rad;
        // Y and z share the sine, so they swing together in proportion to their strengths.
        Vector3 dir(std::cos(a), std::sin(a), std::sin(a));
        O[i] = Vector3::Scale(dir, c->Strength) * f;
    }
}

Vector3 ShakeOffset(const TweenCore* c, float e) {
    const auto& O = c->Points;
    int n = static_cast<int>(O.size()) - 1;
    if (n < 1 || e >= 1 || e <= 0) return Vector3();
    // Moves in a straight line between neighbouring offsets: n = 5 and e = 0.5 give s = 2.5,
    // halfway from offset 2 to offset 3.
    float s = e * n;
    int i = std::min(n - 1, static_cast<int>(s));
    return Vector3::LerpUnclamped(O[i], O[i + 1], s - static_cast<float>(i));
}

// Splits a play time (without the delay) into a loop and a time within it.
void SplitTime(const TweenCore* c, double t, int& loop, double& local) {
    double d = c->Duration;
    int plays = PlayCount(c);
    // With no duration there is nothing to divide by: the tween is at once in its last loop, and
    // LoopProgress counts that loop as finished.
    if (d <= 0) {
        loop = plays > 0 ? plays - 1 : 0;
        local = 0;
        return;
    }
    loop = static_cast<int>(std::floor(t / d));
    local = t - loop * d;
    // The very end belongs to the last loop, not to the start of another. With a duration of 2 and
    // three loops, t = 5 is loop 2 at 1, while t = 6 would be loop 3 at 0 and becomes loop 2 at 2.
    if (plays > 0 && loop >= plays) {
        loop = plays - 1;
        local = d;
    }
    if (loop < 0) {
        loop = 0;
        local = 0;
    }
}

// Progress in [0, 1] of a loop, mirrored on the way back of a yoyo.
float LoopProgress(const TweenCore* c, int loop, double local) {
    // A loop without length is complete. For a yoyo of two such loops the mirroring below turns
    // that into 0, so it ends where it began.
    float p = c->Duration > 0 ? static_cast<float>(local / c->Duration) : 1.0f;
    p = std::clamp(p, 0.0f, 1.0f);
    if (c->Loop == LoopType::Yoyo && (loop % 2) == 1) p = 1 - p;
    return p;
}

// Empties the slot before calling, so a callback that kills or completes its own tween cannot run
// itself again. The local copy also keeps the function alive while it runs, whatever happens to
// the core.
template <class F>
void CallOnce(std::function<void()>& slot, F&& after) {
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    after();
}

}  // namespace

// ---- the system ------------------------------------------------------------------------

TweenSystem::TweenSystem() {
    g_current = this;
    epoch_ = ++g_epochs;
}

TweenSystem::~TweenSystem() {
    // A newer system may have taken over already and must stay current.
    if (g_current == this) g_current = nullptr;
    for (TweenCore* c : all_) {
        if (c->ObjLife) c->ObjLife->Release();
        if (c->TargetLife) c->TargetLife->Release();
        c->ObjLife = c->TargetLife = nullptr;
    }
    for (Home& h : homes_)
        if (h.L) h.L->Release();
    // all_ owns the cores, whether active, nested or free; the other lists only point at them.
    for (TweenCore* c : all_) delete c;
}

TweenSystem& TweenSystem::Get() {
    return World::Get().GetSystem<TweenSystem>();
}
TweenSystem* TweenSystem::Current() {
    return g_current;
}

TweenCore* TweenSystem::NewCore() {
    TweenCore* c;
    if (!free_.empty()) {
        c = free_.back();
        free_.pop_back();
    } else {
        c = new TweenCore();
        all_.push_back(c);
    }
    c->Active = true;
    c->InFree = false;
    c->BornFrame = World::Get().FrameCount();
    // This can reallocate the list, which is why walks that run callbacks go by index up to a size
    // taken beforehand.
    active_.push_back(c);
    return c;
}

// Resets a core, and with a sequence all that is nested in it, and puts it on the free list. It
// must not run while a walk or a callback may still use the core, so it is left to Compact.
void TweenSystem::Recycle(TweenCore* c) {
    for (SeqItem& it : c->Items)
        if (it.T) Recycle(it.T);
    // Has to come before the life is released, because ReleaseHome finds its entry by ObjLife.
    if (c->HasHome) ReleaseHome(c, false);
    if (c->ObjLife) c->ObjLife->Release();
    if (c->TargetLife) c->TargetLife->Release();
    // The serial must survive the reset. Starting again at 1 would let an old handle match the
    // core's next tween.
    uint32_t serial = c->Serial + 1;
    // Keep the buffers' capacity so a reused tween allocates nothing.
    std::vector<Vector3> points = std::move(c->Points);
    std::vector<float> lengths = std::move(c->Lengths);
    std::vector<SeqItem> items = std::move(c->Items);
    AnimationCurve curve = std::move(c->Curve);
    std::string id = std::move(c->Id);
    *c = TweenCore();
    points.clear();
    lengths.clear();
    items.clear();
    id.clear();
    c->Points = std::move(points);
    c->Lengths = std::move(lengths);
    c->Items = std::move(items);
    c->Curve = std::move(curve);
    c->Id = std::move(id);
    c->Serial = serial;
    c->InFree = true;
    free_.push_back(c);
}

// Filters the list in place and keeps its order, since that order decides which of two tweens on
// one property writes last.
void TweenSystem::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r) {
        TweenCore* c = active_[r];
        // Both tests are needed: a nested core met before its sequence still says Nested, while
        // one met after it has been reset and says InFree.
        if (c->Nested || c->InFree) continue;  // owned by its sequence now, or recycled with it
        if (!c->Active) {
            Recycle(c);
            continue;
        }
        active_[w++] = c;
    }
    active_.resize(w);
}

void TweenSystem::OnSceneUnloading() {
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenCore* c = active_[i];
        // Tweens with an object or target are left alone: Advance ends them once it is dead, and
        // those on surviving objects keep running.
        if (c->Active && !c->Nested && !c->ObjLife && !c->TargetLife) Kill(c, false);
    }
    if (!updating_) Compact();  // silent kills run no callbacks, so nothing re-enters
}

void TweenSystem::OnTweens() {
    World& w = World::Get();
    Update(w.deltaTime, w.unscaledDeltaTime);
}

void TweenSystem::Update(double dt, double udt) {
    // The flag also covers KillWhere, so a callback can neither step the tweens a second time nor
    // have cores recycled under a running walk.
    if (updating_) return;
    updating_ = true;
    // Tweens that callbacks add from here on lie beyond n and are not visited in this pass.
    const size_t n = active_.size();
    // A tween made during this frame has played for no time yet: it starts counting
    // from the next frame, so one of d seconds made at t ends at t + d.
    const long long frame = World::Get().FrameCount();
    // The later-started tween wins: those whose delay ends now move behind the ones
    // already running, so they write their property last.
    bool seenStarting = false, reorder = false;
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = active_[i];
        double step = c->IgnoreTimeScale ? udt : dt;
        // Predicts the delay test that Advance makes below with the same step and tolerance; the
        // two must stay in agreement, or the order would be wrong for the frame.
        c->StartingNow = c->Active && !c->Nested && c->Playing && !c->Started && c->BornFrame != frame &&
                         c->DelayElapsed + step + kEps >= c->Delay;
        if (c->StartingNow)
            seenStarting = true;
        else if (seenStarting && c->Active && c->Started)
            reorder = true;
    }
    if (reorder) {
        // A stable split: running tweens first, then the starting ones, each group in its old
        // order. If A starts now and stood before B, which is running, the list becomes B, A and
        // A's value stands.
        scratch_.clear();
        for (size_t i = 0; i < n; ++i)
            if (!active_[i]->StartingNow) scratch_.push_back(active_[i]);
        for (size_t i = 0; i < n; ++i)
            if (active_[i]->StartingNow) scratch_.push_back(active_[i]);
        std::copy(scratch_.begin(), scratch_.end(), active_.begin());
    }
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = active_[i];
        // The object may still be checked next frame; nothing is lost by leaving a newborn tween
        // untouched here.
        if (c->BornFrame == frame) continue;
        Advance(c, c->IgnoreTimeScale ? udt : dt);
    }
    updating_ = false;
    Compact();
}

// ---- rendering ---------------------------------------------------------------------------

namespace {

void RenderAt(TweenSystem& sys, TweenCore* c, int loop, double local, bool callbacks);

void RenderTime(TweenSystem& sys, TweenCore* c, double t, bool callbacks) {
    int loop;
    double local;
    SplitTime(c, t, loop, local);
    RenderAt(sys, c, loop, local, callbacks);
}

// Turns eased progress into a value and writes it. inc is the number of finished loops to add for
// incremental looping, and 0 for the other loop types.
void ApplyTweener(TweenCore* c, float e, int inc) {
    switch (c->G) {
        case Plug::Value:
        case Plug::Euler: {
            float v[4];
            // Incremental loops pile up: from 0 with a change of 2, the middle of loop 2 gives 0 +
            // 2 * 2.5 = 5. An ease may also take e outside 0 to 1, which simply extends the line.
            for (int i = 0; i < c->N; ++i) {
                // The ends are written as given, without rounding. It matters for angles too: a
                // turn from 350 to 10 has a change of 20 and so finishes on 10, not 370.
                if (inc == 0 && e == 1)
                    v[i] = c->End[i];
                else if (inc == 0 && e == 0)
                    v[i] = c->Start[i];
                else
                    v[i] = c->Start[i] + c->Change[i] * (static_cast<float>(inc) + e);
            }
            SetValue(c, v);
            break;
        }
        case Plug::Path:
            SetVector3(c, PathPoint(c, e));
            break;
        case Plug::Jump: {
            Vector3 s(c->Start[0], c->Start[1], c->Start[2]);
            Vector3 ch(c->Change[0], c->Change[1], c->Change[2]);
            // Lands on the exact end, without height, however the hops were rounded.
            if (e >= 1) {
                SetVector3(c, {c->End[0], c->End[1], c->End[2]});
                break;
            }
            Vector3 p = s + ch * e;
            // f is the phase within one hop and 4f(1 - f) a parabola that peaks at 1. With two
            // jumps, e = 0.25 gives f = 0.5, the top of the first hop, at a height of Power.
            float f = e * static_cast<float>(std::max(1, c->Jumps));
            f -= std::floor(f);
            p.y += c->Power * 4 * f * (1 - f);
            SetVector3(c, p);
            break;
        }
        case Plug::Shake: {
            // Start holds the resting place stored by AcquireHome. Offsets are added to that and
            // not to the current position, so the swings do not drift.
            Vector3 home(c->Start[0], c->Start[1], c->Start[2]);
            if (e >= 1 || e <= 0)
                SetVector3(c, home);
            else
                SetVector3(c, home + ShakeOffset(c, e));
            break;
        }
    }
}

void GotoSeq(TweenSystem& sys, TweenCore* s, double from, double to, bool callbacks);

// Shows a tween at a point of one of its loops. A tweener can be rendered at any time directly; a
// sequence has to be walked there, because its callbacks and nested tweens depend on what the
// playhead passes.
void RenderAt(TweenSystem& sys, TweenCore* c, int loop, double local, bool callbacks) {
    c->LoopIndex = loop;
    if (c->K == Kind::Callback) return;
    float p = LoopProgress(c, loop, local);
    float e = EaseOf(c, p);
    if (c->K == Kind::Tweener) {
        ApplyTweener(c, e, c->Loop == LoopType::Incremental ? loop : 0);
        return;
    }
    // A sequence: walk the playhead from where it was, loop by loop.
    const double d = c->Duration;
    const bool yoyo = c->Loop == LoopType::Yoyo;
    TweenCore* root = Root(c);
    // A sequence's ease and yoyo bend the playhead itself, so everything nested speeds up, slows
    // down or runs backwards with it.
    double dp = d * e;
    // Goes back to the start without callbacks and forgets which items were finished, so the loops
    // can be played again from the first one.
    if (loop < c->PrevLoop) {  // rewound by an enclosing sequence
        GotoSeq(sys, c, c->PrevDp, 0, false);
        c->PrevLoop = 0;
        c->PrevDp = 0;
        c->LoopFresh = true;
        for (SeqItem& it : c->Items) it.Done = false;
    }
    // Each loop that was passed is played to its end, so a long frame loses no callbacks. With a
    // duration of 1, going from 0.8 to 2.3 plays 0.8 to 1, then all of loop 1, then loop 2 up to
    // 0.3.
    while (c->PrevLoop < loop) {
        double endDp = (yoyo && c->PrevLoop % 2 == 1) ? 0 : d;
        GotoSeq(sys, c, c->PrevDp, endDp, callbacks);
        // A callback may have killed the root, or a nested object may have died; neither leaves
        // anything to render.
        if (!root->Active || root->Doomed) return;
        ++c->PrevLoop;
        if (!yoyo) {
            // Runs silently back to 0 so nested tweens put their start values back before the next
            // pass. Clearing Done lets their completion callbacks fire again in that pass.
            GotoSeq(sys, c, endDp, 0, false);
            for (SeqItem& it : c->Items) it.Done = false;
            c->PrevDp = 0;
            c->LoopFresh = true;
        } else {
            // A yoyo turns round where it stands. LoopFresh stays unset, so a callback at the
            // turning point fires once and not again on the way out.
            c->PrevDp = endDp;
        }
    }
    GotoSeq(sys, c, c->PrevDp, dp, callbacks);
    c->PrevDp = dp;
}

// Renders one nested tween. localT counts from the item's At and still includes the tween's own
// delay.
void RenderNested(TweenSystem& sys, TweenCore* s, SeqItem& it, double localT, bool forward,
                  bool callbacks) {
    TweenCore* n = it.T;
    TweenCore* root = Root(s);
    // One dead object ends the whole sequence. Only a mark is set here, as the walk is still
    // running; the root is killed by its caller, without callbacks.
    if (Dead(n->ObjLife) || Dead(n->TargetLife)) {
        root->Doomed = true;
        return;
    }
    if (!n->Started) {
        // A nested tween starts when the playhead first gets past its delay going forward, and
        // reads its start value then, after the items before it have moved the object. One that
        // has not started has nothing to undo on the way back.
        if (!forward || localT + kEps < n->Delay) return;
        sys.Startup(n);
        if (!root->Active) return;
    }
    double full = Full(n);
    // A playhead before the start gives 0, so rewinding writes the start value back.
    double t = std::clamp(localT - n->Delay, 0.0, full);
    bool atEnd = t + kEps >= full;
    if (atEnd) t = full;
    n->Elapsed = t;
    RenderTime(sys, n, t, callbacks);
    if (!root->Active || root->Doomed) return;
    if (callbacks && n->OnUpdateFn) n->OnUpdateFn();
    if (!root->Active) return;
    // Back inside the tween, so reaching its end again counts as a new completion.
    if (!atEnd) {
        it.Done = false;
        return;
    }
    // Done limits completion to once per pass. Silent passes set it as well, so their callbacks
    // are not made up for later.
    if (forward && !it.Done) {
        it.Done = true;
        if (callbacks) {
            // Called in place rather than through CallOnce, since a looping sequence needs these
            // functions again.
            if (n->CallbackFn) n->CallbackFn();
            if (!root->Active) return;
            if (n->OnCompleteFn) n->OnCompleteFn();
        }
    }
}

// Moves the playhead and renders the items it touches: in time order going forward and in reverse
// going back. When two items drive one property, the later one has the last word on the way out
// and the earlier one on the way back.
void GotoSeq(TweenSystem& sys, TweenCore* s, double from, double to, bool callbacks) {
    TweenCore* root = Root(s);
    auto& items = s->Items;
    if (to >= from) {
        // Taken and cleared before any callback runs, so only the first step of a loop counts as
        // fresh.
        bool fresh = s->LoopFresh;
        s->LoopFresh = false;
        for (size_t i = 0; i < items.size(); ++i) {
            SeqItem& it = items[i];
            if (!it.T) {
                // The step excludes its start and includes its end, so a callback at 1 fires in
                // the step from 0.5 to 1 and not in the step from 1 to 1.5. The fresh case adds
                // those at the starting point, such as a callback at 0.
                bool hit = (it.At > from + kEps && it.At <= to + kEps) ||
                           (fresh && std::fabs(it.At - from) <= kEps);
                if (callbacks && hit && it.Fn) {
                    std::function<void()>& fn = it.Fn;
                    fn();
                }
            } else {
                double st = it.At, en = it.At + FullWithDelay(it.T);
                if (to + kEps < st) continue;
                // An item that lies behind is skipped once it is done. One that was jumped over is
                // still shown at its end: a step from 0.5 to 3 renders an item from 1 to 2 at its
                // local time 1, completing it.
                if (from > en + kEps && it.Done) continue;
                RenderNested(sys, s, it, std::min(to, en) - st, true, callbacks);
            }
            if (!root->Active || root->Doomed) return;
        }
    } else {
        for (size_t i = items.size(); i-- > 0;) {
            SeqItem& it = items[i];
            if (!it.T) {
                // The bounds are the mirror of those going forward: the target is included and the
                // starting point is not.
                if (callbacks && it.At + kEps >= to && it.At + kEps < from && it.Fn) it.Fn();
            } else {
                double st = it.At, en = it.At + FullWithDelay(it.T);
                if (from + kEps < st) continue;
                // Items that end before the target are not reached by the rewind and keep their
                // final values.
                if (to > en + kEps) continue;
                RenderNested(sys, s, it, std::max(0.0, to - st), false, callbacks);
            }
            if (!root->Active || root->Doomed) return;
        }
    }
}

}  // namespace

// Runs when the delay ends, or earlier when completion is forced, and fixes everything that
// depends on the state at that moment: start values, changes, path lengths and shake offsets.
void TweenSystem::Startup(TweenCore* c) {
    c->Started = true;
    switch (c->K) {
        case Kind::Sequence: {
            double d = c->Duration;
            // An item at 1 with a delay of 0.5 and two loops of 2 seconds ends at 5.5, and the
            // sequence must last at least that long.
            for (const SeqItem& it : c->Items)
                if (it.T) d = std::max(d, it.At + FullWithDelay(it.T));
            c->Duration = d;
            if (d <= 0 && c->Loops < 0) c->Loops = 1;  // an empty endless sequence would spin
            c->PrevLoop = 0;
            c->PrevDp = 0;
            c->LoopFresh = true;
            break;
        }
        case Kind::Callback:
            break;
        case Kind::Tweener: {
            float cur[4] = {};
            switch (c->G) {
                case Plug::Value:
                case Plug::Euler:
                    if (!c->FromApplied) {
                        GetValue(c, cur);
                        for (int i = 0; i < c->N; ++i) {
                            c->Start[i] = cur[i];
                            // The end becomes absolute here: an end of 2 on a current value of 3
                            // is stored as 5.
                            if (c->Relative) c->End[i] += cur[i];
                        }
                    }
                    for (int i = 0; i < c->N; ++i) {
                        float ch = c->End[i] - c->Start[i];
                        // The plain difference from 350 to 10 is -340; the shortest way is 20.
                        // Relative turns and the other modes keep the plain difference, so they
                        // can make full turns.
                        if (c->G == Plug::Euler && c->Rotate == RotateMode::Shortest &&
                            !c->Relative)
                            ch = Mathf::DeltaAngle(c->Start[i], c->End[i]);
                        c->Change[i] = ch;
                    }
                    break;
                case Plug::Path:
                    GetValue(c, cur);
                    // Slot 0 was reserved by PathTween. Relative waypoints are offsets from this
                    // start, not from one another.
                    c->Points[0] = {cur[0], cur[1], cur[2]};
                    if (c->Relative)
                        for (size_t i = 1; i < c->Points.size(); ++i) c->Points[i] += c->Points[0];
                    BuildPath(c);
                    break;
                case Plug::Jump:
                    GetValue(c, cur);
                    for (int i = 0; i < 3; ++i) {
                        c->Start[i] = cur[i];
                        if (c->Relative) c->End[i] += cur[i];
                        c->Change[i] = c->End[i] - c->Start[i];
                    }
                    break;
                case Plug::Shake:
                    // The start is the shared resting place and not the current position, which
                    // another shake may have displaced.
                    AcquireHome(c);
                    BuildShake(c);
                    break;
            }
            break;
        }
    }
    // Last, so OnStart finds the tween ready. It may kill the tween, and callers therefore check
    // Active afterwards.
    CallOnce(c->OnStartFn, [] {});
}

// Steps one root tween: wait out the delay, start, render, then run the callbacks in a fixed
// order: OnUpdate, the delayed call, OnComplete, OnKill.
void TweenSystem::Advance(TweenCore* c, double dt) {
    if (!c->Active || c->Nested || !c->Playing) return;
    // Tested before anything is read or written, as the driven object may have been destroyed
    // since the last frame.
    if (Dead(c->ObjLife) || Dead(c->TargetLife)) {
        Kill(c, false);
        return;
    }
    bool justStarted = false;
    if (!c->Started) {
        c->DelayElapsed += dt;
        if (c->DelayElapsed + kEps < c->Delay) return;
        // Time beyond the delay counts as play time. With a delay of 0.5 and frames of 0.2, the
        // third frame starts the tween and already plays 0.1 of it.
        dt = std::max(0.0, c->DelayElapsed - c->Delay);
        Startup(c);
        justStarted = true;
        if (!c->Active) return;
    }
    // A stopped clock renders nothing, but the frame in which a tween starts does even with no
    // time left over, so one without duration still finishes.
    if (dt <= 0 && !justStarted) return;
    c->Elapsed += dt;
    const double full = Full(c);
    const bool done = c->Elapsed + kEps >= full;
    // Held to the exact end, so the last render does not overshoot or fall short.
    if (done) c->Elapsed = full;
    RenderTime(*this, c, c->Elapsed, true);
    if (c->Doomed) {
        Kill(c, false);
        return;
    }
    // Any callback may kill this tween, so Active is tested again after each one before the next
    // step.
    if (!c->Active) return;
    if (c->OnUpdateFn) c->OnUpdateFn();
    if (!c->Active || !done) return;
    CallOnce(c->CallbackFn, [] {});
    if (!c->Active) return;
    CallOnce(c->OnCompleteFn, [] {});
    Kill(c, true);
}

// Jumps to the end and finishes as Advance would, without OnUpdate. A tween still waiting is
// started first, since its ends are not known before that.
void TweenSystem::CompleteCore(TweenCore* c) {
    if (!c->Active || c->Nested) return;
    if (!c->Started) {
        Startup(c);
        if (!c->Active) return;
    }
    if (Dead(c->ObjLife) || Dead(c->TargetLife)) {
        Kill(c, false);
        return;
    }
    int loop;
    double local;
    // Goes to the end of the last loop, so a yoyo with an even number of loops completes at its
    // start value.
    if (c->Loops >= 0) {
        c->Elapsed = Full(c);
        SplitTime(c, c->Elapsed, loop, local);
    } else {
        // An endless tween has no last loop, so the current one is finished: with a duration of 2
        // and 5 seconds elapsed it ends loop 2, at 6.
        SplitTime(c, c->Elapsed, loop, local);
        local = c->Duration;
        c->Elapsed = (loop + 1) * c->Duration;
    }
    // Callbacks inside a sequence stay silent when it is completed this way; the sequence's own
    // OnComplete still runs below.
    RenderAt(*this, c, loop, local, false);
    if (!c->Active) return;
    if (c->Doomed) {
        Kill(c, false);
        return;
    }
    CallOnce(c->CallbackFn, [] {});
    if (!c->Active) return;
    CallOnce(c->OnCompleteFn, [] {});
    Kill(c, true);
}

// Ends a root tween, with OnKill only if callbacks are wanted. The core is merely marked here,
// because the caller may be in the middle of a walk or a callback; Compact recycles it later.
void TweenSystem::Kill(TweenCore* c, bool callbacks) {
    if (!c->Active) return;
    // Set before any callback, so a second Kill from inside one returns at once.
    c->Active = false;
    ++c->Serial;
    dirty_ = true;
    // Inert handles for everything inside, and shaken objects back home.
    struct Walk {
        static void Run(TweenSystem& sys, TweenCore* s) {
            for (SeqItem& it : s->Items) {
                if (!it.T) continue;
                if (it.T->Active) {
                    it.T->Active = false;
                    ++it.T->Serial;
                }
                if (it.T->HasHome) sys.ReleaseHome(it.T, true);
                Run(sys, it.T);
            }
        }
    };
    Walk::Run(*this, c);
    if (c->HasHome) ReleaseHome(c, true);
    if (callbacks) CallOnce(c->OnKillFn, [] {});
}

// Shakes of the same object share one resting place. A shake that begins while another is in full
// swing would otherwise take the displaced position for home and leave the object there.
void TweenSystem::AcquireHome(TweenCore* c) {
    Transform* t = AsTransform(c);
    Home* h = nullptr;
    for (Home& e : homes_)
        if (e.L == c->ObjLife) h = &e;
    if (!h) {
        Home e;
        e.T = t;
        e.L = t->GetLife();
        // The entry keeps its own reference, so it can still ask whether the object is alive.
        e.L->AddRef();
        e.Position = t->LocalPosition();
        homes_.push_back(e);
        h = &homes_.back();
    }
    ++h->Count;
    Put3(c->Start, h->Position);
    c->HasHome = true;
}

// Gives back one shake's count. Clearing HasHome first makes a repeated call harmless.
void TweenSystem::ReleaseHome(TweenCore* c, bool restore) {
    if (!c->HasHome) return;
    c->HasHome = false;
    Transform* t = AsTransform(c);
    for (size_t i = 0; i < homes_.size(); ++i) {
        Home& h = homes_[i];
        if (h.L != c->ObjLife) continue;
        // Another shake still needs the entry; the last one to leave moves the object back, and
        // only if it is alive.
        if (--h.Count > 0) return;
        if (restore && h.L->Alive) t->SetLocalPosition(h.Position);
        h.L->Release();
        homes_.erase(homes_.begin() + static_cast<long>(i));
        return;
    }
}

int TweenSystem::ActiveRoots() const {
    int n = 0;
    for (TweenCore* c : active_)
        if (c->Active && !c->Nested) ++n;
    return n;
}

// Kills or completes each root the predicate accepts, a null predicate accepting all. Nested
// tweens are passed over, since they end with their sequence.
int TweenSystem::KillWhere(bool (*match)(const TweenCore*, const void*), const void* arg,
                           bool complete) {
    int count = 0;
    // Tweens created by the callbacks below lie beyond n and survive the call.
    const size_t n = active_.size();
    // Callbacks may kill more; the list is compacted once this walk is over.
    const bool outer = !updating_;
    updating_ = true;
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = active_[i];
        if (!c->Active || c->Nested || (match && !match(c, arg))) continue;
        ++count;
        if (complete)
            CompleteCore(c);
        else
            Kill(c, true);
    }
    if (outer) {
        updating_ = false;
        Compact();
    }
    return count;
}

int TweenSystem::SetPlayingAll(bool playing) {
    int count = 0;
    for (TweenCore* c : active_)
        if (c->Active && !c->Nested && c->Playing != playing) {
            c->Playing = playing;
            ++count;
        }
    return count;
}

// ---- handles -------------------------------------------------------------------------------

TweenCore* TweenHandle::Core() const {
    TweenSystem* s = g_current;
    // The order matters: cores are deleted with their system, so the epoch has to match before
    // core_ may be followed. Active is tested last, for a core that has been killed but not
    // recycled.
    if (!s || !core_ || s->Epoch() != epoch_ || core_->Serial != serial_ || !core_->Active)
        return nullptr;
    return core_;
}

bool TweenHandle::IsActive() const {
    return Core() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenCore* c = Core();
    if (!c) return false;
    // A nested tween stands still whenever a sequence around it is paused.
    for (TweenCore* p = c; p; p = p->Parent)
        if (!p->Playing) return false;
    return true;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    TweenCore* c = Core();
    if (!c) return 0;
    // With a duration of 2 and 5 seconds played, this is 5 with loops and 1 without.
    if (includeLoops || c->Duration <= 0) return static_cast<float>(c->Elapsed);
    int loop;
    double local;
    SplitTime(c, c->Elapsed, loop, local);
    return static_cast<float>(local);
}

float TweenHandle::Duration(bool includeLoops) const {
    TweenCore* c = Core();
    if (!c) return 0;
    double d = c->Duration;
    // An unstarted sequence has not had its length settled by Startup, so the same calculation is
    // made here without storing it.
    if (c->K == Kind::Sequence && !c->Started)
        for (const SeqItem& it : c->Items)
            if (it.T) d = std::max(d, it.At + FullWithDelay(it.T));
    if (!includeLoops) return static_cast<float>(d);
    int plays = PlayCount(c);
    return plays < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(d * plays);
}

int TweenHandle::CompletedLoops() const {
    TweenCore* c = Core();
    if (!c || c->Duration <= 0) return 0;
    // The tolerance lets a quotient of 1.9999999 count as two loops.
    return static_cast<int>(std::floor(c->Elapsed / c->Duration + kEps));
}

void TweenHandle::Kill(bool complete) {
    TweenCore* c = Core();
    // A nested tween cannot be ended alone; its sequence still holds and renders it.
    if (!c || c->Nested) return;
    if (complete)
        g_current->CompleteCore(c);
    else
        g_current->Kill(c, true);
}

void TweenHandle::Complete() {
    TweenCore* c = Core();
    if (!c || c->Nested) return;
    g_current->CompleteCore(c);
}

void TweenHandle::Pause() {
    // Advance never looks at a nested tween's own flag, so the change is limited to roots.
    if (TweenCore* c = Core(); c && !c->Nested) c->Playing = false;
}

void TweenHandle::Play() {
    if (TweenCore* c = Core(); c && !c->Nested) c->Playing = true;
}

void TweenHandle::TogglePause() {
    if (TweenCore* c = Core(); c && !c->Nested) c->Playing = !c->Playing;
}

// ---- modifiers ---------------------------------------------------------------------------

namespace {
// Modifiers that shape the timeline only apply before the tween's first update.
TweenCore* Unstarted(const TweenHandle& h, const char* what) {
    TweenCore* c = detail::HandleAccess::Get(h);
    if (!c) return nullptr;
    // Once nested, a tween's length is already counted in its sequence, and changing it would
    // leave the two in disagreement.
    if (c->Started || c->Nested) {
        Debug::LogWarning(
            Format("Tween: {0} ignored once the tween has started or joined a sequence", what));
        return nullptr;
    }
    return c;
}
}  // namespace

template <class Self>
Self& TweenModifiers<Self>::SetEase(Ease ease) {
    if (TweenCore* c = Unstarted(*this, "SetEase")) {
        // Custom needs a curve, which this overload does not receive, so it falls back to the
        // unset ease.
        c->EaseType = ease == Ease::Custom ? Ease::Unset : ease;
        // Puts the defaults back, so values from an earlier SetEase do not linger.
        c->Overshoot = kDefaultOvershoot;
        c->Period = kDefaultPeriod;
    }
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::SetEase(Ease ease, float overshoot, float period) {
    if (TweenCore* c = Unstarted(*this, "SetEase")) {
        c->EaseType = ease == Ease::Custom ? Ease::Unset : ease;
        c->Overshoot = overshoot;
        c->Period = period;
    }
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::SetEase(const AnimationCurve& curve) {
    if (TweenCore* c = Unstarted(*this, "SetEase")) {
        c->EaseType = Ease::Custom;
        c->Curve = curve;
    }
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::SetDelay(float seconds) {
    if (TweenCore* c = Unstarted(*this, "SetDelay")) c->Delay = std::max(0.0f, seconds);
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Unstarted(*this, "SetLoops")) {
        // Any negative count means endless, and 0 is played once.
        c->Loops = loops < 0 ? -1 : std::max(1, loops);
        c->Loop = type;
        // A sequence has no single change that could be added up from loop to loop, so it restarts
        // instead.
        if (c->K == Kind::Sequence && type == LoopType::Incremental) c->Loop = LoopType::Restart;
    }
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::SetRelative(bool relative) {
    // From has already turned both ends into absolute values, so there is nothing left to be
    // relative to.
    if (TweenCore* c = Unstarted(*this, "SetRelative"); c && !c->FromApplied)
        c->Relative = relative;
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::From(bool relative) {
    TweenCore* c = Unstarted(*this, "From");
    if (!c || c->FromApplied) return self();
    if (c->K != Kind::Tweener || (c->G != Plug::Value && c->G != Plug::Euler)) {
        Debug::LogWarning("Tween: From works on value tweens only");
        return self();
    }
    if (Dead(c->ObjLife)) return self();
    float cur[4] = {};
    // From reads the current value now rather than when the delay ends, because it becomes the end
    // of the tween.
    GetValue(c, cur);
    for (int i = 0; i < c->N; ++i) {
        // With a current value of 5, From on an end of 2 runs from 2 to 5; relative, it runs from
        // 7 to 5.
        c->Start[i] = (relative || c->Relative) ? cur[i] + c->End[i] : c->End[i];
        c->End[i] = cur[i];
    }
    c->Relative = false;
    c->FromApplied = true;
    // Shown at once, so the object waits out any delay at its new start and does not jump when the
    // tween begins.
    SetValue(c, c->Start);
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::SetUpdate(bool ignoreTimeScale) {
    // May be changed at any time, but matters on roots only: what is nested follows the playhead
    // of its sequence.
    if (TweenCore* c = detail::HandleAccess::Get(*this)) c->IgnoreTimeScale = ignoreTimeScale;
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::SetTarget(Object* target) {
    if (TweenCore* c = detail::HandleAccess::Get(*this)) {
        // The new reference is taken before the old one is dropped, so setting the same target
        // again cannot let go of its life in between.
        if (target) target->GetLife()->AddRef();
        if (c->TargetLife) c->TargetLife->Release();
        c->Target = target;
        c->TargetLife = target ? target->GetLife() : nullptr;
    }
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::SetId(std::string id) {
    if (TweenCore* c = detail::HandleAccess::Get(*this)) c->Id = std::move(id);
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::OnStart(std::function<void()> fn) {
    if (TweenCore* c = detail::HandleAccess::Get(*this)) c->OnStartFn = std::move(fn);
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::OnUpdate(std::function<void()> fn) {
    if (TweenCore* c = detail::HandleAccess::Get(*this)) c->OnUpdateFn = std::move(fn);
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = detail::HandleAccess::Get(*this)) c->OnCompleteFn = std::move(fn);
    return self();
}

template <class Self>
Self& TweenModifiers<Self>::OnKill(std::function<void()> fn) {
    if (TweenCore* c = detail::HandleAccess::Get(*this)) c->OnKillFn = std::move(fn);
    return self();
}

// The bodies above are templates defined in this source file, so the two versions that other files
// link to have to be generated here.
template class TweenModifiers<Tween>;
template class TweenModifiers<Sequence>;

// ---- creation ------------------------------------------------------------------------------

namespace {

TweenCore* NewTweener(float duration) {
    TweenCore* c = TweenSystem::Get().NewCore();
    c->K = Kind::Tweener;
    c->Duration = std::max(0.0f, duration);
    return c;
}

Tween Handle(TweenCore* c) {
    return detail::HandleAccess::Make<Tween>(c, TweenSystem::Get().Epoch());
}

void BindObject(TweenCore* c, Object* obj) {
    // Two references, one for ObjLife and one for TargetLife, because they are released
    // separately. The core must be new, with neither set.
    obj->GetLife()->AddRef();
    obj->GetLife()->AddRef();
    c->Obj = c->Target = obj;
    c->ObjLife = c->TargetLife = obj->GetLife();
}

// Builds a tween on a getter and setter. No object is bound, so unless an owner or target is set
// later, it is killed when the scene unloads.
Tween Generic(int n, uint8_t mask, std::function<void(float*)> get,
              std::function<void(const float*)> set, const float* end, float duration) {
    TweenCore* c = NewTweener(duration);
    c->P = Prop::Generic;
    c->G = Plug::Value;
    c->N = static_cast<uint8_t>(n);
    c->Mask = mask;
    c->Get = std::move(get);
    c->Set = std::move(set);
    for (int i = 0; i < n; ++i) c->End[i] = end[i];
    return Handle(c);
}

// An inert handle for a missing target, with a clear error.
Tween Missing(const char* what) {
    Debug::LogError(Format("Tween: {0} of a missing target", what));
    return Tween();
}

// Binds the transform and sets the property together, which the unchecked casts in GetValue and
// SetAll rely on.
Tween OnTransform(Transform* t, Prop p, int n, uint8_t mask, const float* end, float duration,
                  Plug plug = Plug::Value) {
    TweenCore* c = NewTweener(duration);
    BindObject(c, t);
    c->P = p;
    c->G = plug;
    c->N = static_cast<uint8_t>(n);
    c->Mask = mask;
    for (int i = 0; i < n; ++i) c->End[i] = end[i];
    return Handle(c);
}

Tween Vec3Tween(Transform* t, Prop p, Vector3 v, uint8_t mask, float d, const char* what) {
    if (!t) return Missing(what);
    float e[3] = {v.x, v.y, v.z};
    return OnTransform(t, p, 3, mask, e, d);
}

Tween AxisTween(Transform* t, Prop p, int axis, float v, float d, const char* what) {
    if (!t) return Missing(what);
    // The zeros are never written: axis 1 gives mask 2, and SetValue keeps the other two
    // components as they are.
    float e[3] = {0, 0, 0};
    e[axis] = v;
    return OnTransform(t, p, 3, static_cast<uint8_t>(1u << axis), e, d);
}

Tween Vec2Tween(RectTransform* t, Prop p, Vector2 v, uint8_t mask, float d, const char* what) {
    if (!t) return Missing(what);
    float e[2] = {v.x, v.y};
    return OnTransform(t, p, 2, mask, e, d);
}

}  // namespace

// Ties a getter and setter tween to an object, so it stops before calling them once the object is
// dead, and lets Kill find it by that object. SetTarget takes the second reference.
Tween& Tween::BindOwner(Object* owner) {
    if (TweenCore* c = Core(); c && owner) {
        owner->GetLife()->AddRef();
        c->Obj = owner;
        c->ObjLife = owner->GetLife();
        SetTarget(owner);
    }
    return *this;
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                float duration) {
    // A missing getter counts as 0 and a missing setter is skipped, so the tween still runs its
    // time and its callbacks.
    return Generic(
        1, 0x1, [g = std::move(getter)](float* o) { o[0] = g ? g() : 0; },
        [s = std::move(setter)](const float* v) {
            if (s) s(v[0]);
        },
        &end, duration);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                float duration) {
    float e[2] = {end.x, end.y};
    return Generic(
        2, 0x3,
        [g = std::move(getter)](float* o) {
            Vector2 v = g ? g() : Vector2();
            o[0] = v.x;
            o[1] = v.y;
        },
        [s = std::move(setter)](const float* v) {
            if (s) s({v[0], v[1]});
        },
        e, duration);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                float duration) {
    float e[3] = {end.x, end.y, end.z};
    return Generic(
        3, 0x7, [g = std::move(getter)](float* o) { Put3(o, g ? g() : Vector3()); },
        [s = std::move(setter)](const float* v) {
            if (s) s({v[0], v[1], v[2]});
        },
        e, duration);
}

namespace {
std::function<void(float*)> ColorGetter(std::function<Color()> g) {
    return [g = std::move(g)](float* o) {
        Color c = g ? g() : Color();
        o[0] = c.r;
        o[1] = c.g;
        o[2] = c.b;
        o[3] = c.a;
    };
}
std::function<void(const float*)> ColorSetter(std::function<void(Color)> s) {
    return [s = std::move(s)](const float* v) {
        if (s) s(Color(v[0], v[1], v[2], v[3]));
    };
}
}  // namespace

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                float duration) {
    float e[4] = {end.r, end.g, end.b, end.a};
    return Generic(4, 0xF, ColorGetter(std::move(getter)), ColorSetter(std::move(setter)), e,
                   duration);
}

Tween Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                     float endAlpha, float duration) {
    float e[4] = {0, 0, 0, endAlpha};
    // Mask 8 is component 3 alone. The colour is read again for each write, so its other parts may
    // be changed by something else meanwhile.
    return Generic(4, 0x8, ColorGetter(std::move(getter)), ColorSetter(std::move(setter)), e,
                   duration);
}

Tween Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    TweenCore* c = TweenSystem::Get().NewCore();
    c->K = Kind::Callback;
    // The wait is stored as the duration, not as a delay, so the call happens when the tween ends.
    // Completing it early runs the function at once; killing it drops the function.
    c->Duration = std::max(0.0f, delay);
    c->EaseType = Ease::Linear;
    c->IgnoreTimeScale = ignoreTimeScale;
    c->CallbackFn = std::move(fn);
    return Handle(c);
}

Tween Tween::Move(Transform* t, Vector3 end, float d) {
    return Vec3Tween(t, Prop::Position, end, 0x7, d, "Move");
}
Tween Tween::MoveX(Transform* t, float end, float d) {
    return AxisTween(t, Prop::Position, 0, end, d, "MoveX");
}
Tween Tween::MoveY(Transform* t, float end, float d) {
    return AxisTween(t, Prop::Position, 1, end, d, "MoveY");
}
Tween Tween::MoveZ(Transform* t, float end, float d) {
    return AxisTween(t, Prop::Position, 2, end, d, "MoveZ");
}
Tween Tween::LocalMove(Transform* t, Vector3 end, float d) {
    return Vec3Tween(t, Prop::LocalPosition, end, 0x7, d, "LocalMove");
}
Tween Tween::LocalMoveX(Transform* t, float end, float d) {
    return AxisTween(t, Prop::LocalPosition, 0, end, d, "LocalMoveX");
}
Tween Tween::LocalMoveY(Transform* t, float end, float d) {
    return AxisTween(t, Prop::LocalPosition, 1, end, d, "LocalMoveY");
}
Tween Tween::LocalMoveZ(Transform* t, float end, float d) {
    return AxisTween(t, Prop::LocalPosition, 2, end, d, "LocalMoveZ");
}
Tween Tween::AnchorPos(RectTransform* t, Vector2 end, float d) {
    return Vec2Tween(t, Prop::AnchoredPos, end, 0x3, d, "AnchorPos");
}
Tween Tween::AnchorPosX(RectTransform* t, float end, float d) {
    return Vec2Tween(t, Prop::AnchoredPos, {end, 0}, 0x1, d, "AnchorPosX");
}
Tween Tween::AnchorPosY(RectTransform* t, float end, float d) {
    return Vec2Tween(t, Prop::AnchoredPos, {0, end}, 0x2, d, "AnchorPosY");
}
Tween Tween::SizeDelta(RectTransform* t, Vector2 end, float d) {
    return Vec2Tween(t, Prop::SizeDelta, end, 0x3, d, "SizeDelta");
}
Tween Tween::SizeDeltaX(RectTransform* t, float end, float d) {
    return Vec2Tween(t, Prop::SizeDelta, {end, 0}, 0x1, d, "SizeDeltaX");
}
Tween Tween::SizeDeltaY(RectTransform* t, float end, float d) {
    return Vec2Tween(t, Prop::SizeDelta, {0, end}, 0x2, d, "SizeDeltaY");
}

Tween Tween::Rotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    if (!t) return Missing("Rotate");
    float e[3] = {euler.x, euler.y, euler.z};
    Tween tw = OnTransform(t, Prop::Rotation, 3, 0x7, e, d, Plug::Euler);
    // Set before the first update, as Startup uses the mode to work out the change.
    if (TweenCore* c = tw.Core()) c->Rotate = mode;
    return tw;
}

Tween Tween::LocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    if (!t) return Missing("LocalRotate");
    float e[3] = {euler.x, euler.y, euler.z};
    Tween tw = OnTransform(t, Prop::LocalRotation, 3, 0x7, e, d, Plug::Euler);
    if (TweenCore* c = tw.Core()) c->Rotate = mode;
    return tw;
}

Tween Tween::Scale(Transform* t, Vector3 end, float d) {
    return Vec3Tween(t, Prop::LocalScale, end, 0x7, d, "Scale");
}
Tween Tween::Scale(Transform* t, float end, float d) {
    return Vec3Tween(t, Prop::LocalScale, {end, end, end}, 0x7, d, "Scale");
}
Tween Tween::ScaleX(Transform* t, float end, float d) {
    return AxisTween(t, Prop::LocalScale, 0, end, d, "ScaleX");
}
Tween Tween::ScaleY(Transform* t, float end, float d) {
    return AxisTween(t, Prop::LocalScale, 1, end, d, "ScaleY");
}
Tween Tween::ScaleZ(Transform* t, float end, float d) {
    return AxisTween(t, Prop::LocalScale, 2, end, d, "ScaleZ");
}

namespace {
Tween PathTween(Transform* t, Prop p, std::vector<Vector3> waypoints, float d, PathType type,
                int resolution) {
    if (!t) return Missing("Path");
    // Paths take their end from the points, so the end values go unused.
    float none[3] = {0, 0, 0};
    Tween tw = OnTransform(t, p, 3, 0x7, none, d, Plug::Path);
    TweenCore* c = detail::HandleAccess::Get(tw);
    c->Points.clear();
    c->Points.push_back(Vector3());  // the start, taken when the tween starts
    // Without waypoints the path is its start alone, and the object stays where it is.
    c->Points.insert(c->Points.end(), waypoints.begin(), waypoints.end());
    c->PathKind = type;
    c->Resolution = std::max(1, resolution);
    return tw;
}

Tween JumpTween(Transform* t, Prop p, Vector3 end, float power, int jumps, float d) {
    if (!t) return Missing("Jump");
    float e[3] = {end.x, end.y, end.z};
    Tween tw = OnTransform(t, p, 3, 0x7, e, d, Plug::Jump);
    TweenCore* c = detail::HandleAccess::Get(tw);
    c->Power = power;
    c->Jumps = std::max(1, jumps);
    return tw;
}

Tween ShakeTween(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut, ShakeRandomness mode) {
    if (!t) return Missing("ShakePosition");
    float none[3] = {0, 0, 0};
    // Local position is the one property homes_ stores and restores, so shakes must drive that and
    // no other.
    Tween tw = OnTransform(t, Prop::LocalPosition, 3, 0x7, none, d, Plug::Shake);
    TweenCore* c = detail::HandleAccess::Get(tw);
    // An ease would squeeze the swings together in one part of the shake and stretch them in
    // another.
    c->EaseType = Ease::Linear;
    c->Strength = strength;
    c->Vibrato = std::max(0, vibrato);
    c->Randomness = randomness;
    c->FadeOut = fadeOut;
    c->ShakeMode = mode;
    return tw;
}
}  // namespace

Tween Tween::Path(Transform* t, std::vector<Vector3> w, float d, PathType type, int res) {
    return PathTween(t, Prop::Position, std::move(w), d, type, res);
}
Tween Tween::LocalPath(Transform* t, std::vector<Vector3> w, float d, PathType type, int res) {
    return PathTween(t, Prop::LocalPosition, std::move(w), d, type, res);
}
Tween Tween::Jump(Transform* t, Vector3 end, float power, int jumps, float d) {
    return JumpTween(t, Prop::Position, end, power, jumps, d);
}
Tween Tween::LocalJump(Transform* t, Vector3 end, float power, int jumps, float d) {
    return JumpTween(t, Prop::LocalPosition, end, power, jumps, d);
}

Tween Tween::ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness,
                           bool fadeOut, ShakeRandomness mode) {
    // A single strength shakes x and y and leaves depth alone.
    return ShakeTween(t, d, {strength, strength, 0}, vibrato, randomness, fadeOut, mode);
}
Tween Tween::ShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut, ShakeRandomness mode) {
    return ShakeTween(t, d, strength, vibrato, randomness, fadeOut, mode);
}
Tween Tween::ShakePosition(Camera* cam, float d, float strength, int vibrato, float randomness,
                           bool fadeOut, ShakeRandomness mode) {
    // A null camera is passed on as a null transform, which gives the logged error and an inert
    // handle.
    return ShakeTween(cam ? cam->transform() : nullptr, d, {strength, strength, 0}, vibrato,
                      randomness, fadeOut, mode);
}
Tween Tween::ShakePosition(Camera* cam, float d, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut, ShakeRandomness mode) {
    return ShakeTween(cam ? cam->transform() : nullptr, d, strength, vibrato, randomness, fadeOut,
                      mode);
}

// ---- global operations ------------------------------------------------------------------

int Tween::KillAll(bool complete) {
    TweenSystem* s = TweenSystem::Current();
    // Without a current system there is nothing to kill, and the count is 0.
    return s ? s->KillWhere(nullptr, nullptr, complete) : 0;
}

int Tween::PauseAll() {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->SetPlayingAll(false) : 0;
}

int Tween::PlayAll() {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->SetPlayingAll(true) : 0;
}

int Tween::Kill(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    if (!s || !target) return 0;
    // KillWhere takes a plain function pointer, so the lambda captures nothing and the target
    // travels through arg.
    auto match = [](const TweenCore* c, const void* arg) {
        const Object* t = static_cast<const Object*>(arg);
        // The life is checked first because the cast below would read the target, which may be
        // gone.
        if (!c->Target || !c->TargetLife || !c->TargetLife->Alive) return false;
        if (c->Target == t) return true;
        // Asking for a game object also finds tweens whose target is one of its components. The
        // reverse does not hold: asking for a component leaves tweens on its game object alone.
        auto* go = dynamic_cast<const GameObject*>(t);
        auto* comp = dynamic_cast<const Component*>(c->Target);
        return go && comp && comp->gameObject() == go;
    };
    return s->KillWhere(match, target, complete);
}

int Tween::KillById(std::string_view id, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    if (!s) return 0;
    auto match = [](const TweenCore* c, const void* arg) {
        return c->Id == *static_cast<const std::string_view*>(arg);
    };
    return s->KillWhere(match, &id, complete);
}

int Tween::ActiveCount() {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->ActiveRoots() : 0;
}

// ---- sequences ---------------------------------------------------------------------------

Sequence Sequence::Create() {
    TweenCore* c = TweenSystem::Get().NewCore();
    c->K = Kind::Sequence;
    // Keeps the playhead in step with time unless an ease is set on purpose.
    c->EaseType = Ease::Linear;
    return detail::HandleAccess::Make<Sequence>(c, TweenSystem::Get().Epoch());
}

Sequence::operator Tween() const {
    TweenCore* c = Core();
    // The new handle refers to the same core, so either one controls the sequence.
    return c ? detail::HandleAccess::Make<Tween>(c, epoch_) : Tween();
}

namespace {

TweenCore* OpenSequence(const TweenHandle& h, const char* what) {
    TweenCore* s = detail::HandleAccess::Get(h);
    if (!s) return nullptr;
    if (s->Started) {
        Debug::LogWarning(Format("Sequence: {0} ignored once the sequence has started", what));
        return nullptr;
    }
    return s;
}

void InsertItem(TweenCore* s, SeqItem item) {
    // Items stay sorted by time, which GotoSeq relies on, and those at the same time keep the
    // order in which they were added.
    auto it = std::upper_bound(s->Items.begin(), s->Items.end(), item.At,
                               [](double at, const SeqItem& x) { return at < x.At; });
    s->Items.insert(it, std::move(item));
}

// Moves an unstarted root tween into a sequence, which from then on decides its time. Returns
// false and changes nothing if the tween cannot be taken.
bool AddTween(TweenCore* s, const TweenHandle& h, double at) {
    TweenCore* t = detail::HandleAccess::Get(h);
    if (!t) return false;
    if (t == s || t->Nested || t->Started) {
        Debug::LogWarning(
            "Sequence: only a tween that has not started and is in no sequence can be added");
        return false;
    }
    // Refuses a sequence that already contains s, since the chain of parents would become a ring
    // and Root would never end.
    for (TweenCore* p = s; p; p = p->Parent)
        if (p == t) return false;
    if (t->Loops < 0) {
        Debug::LogWarning("Sequence: endless loops inside a sequence play once");
        // An endless item would make the sequence infinitely long, and nothing after it could be
        // reached.
        t->Loops = 1;
    }
    if (t->K == Kind::Sequence) {
        // The inner length has to be settled now, because the outer sequence's duration is
        // computed from it below.
        double d = t->Duration;
        for (const SeqItem& it : t->Items)
            if (it.T) d = std::max(d, it.At + FullWithDelay(it.T));
        t->Duration = d;
    }
    t->Nested = true;
    t->Parent = s;
    TweenSystem::Get().MarkDirty();  // the core leaves the root list at the next compaction
    SeqItem item;
    item.T = t;
    item.At = std::max(0.0, at);
    InsertItem(s, std::move(item));
    s->LastAt = std::max(0.0, at);
    // Appending 2 seconds to an empty sequence gives duration 2 and LastAt 0. Joining 3 seconds
    // then begins at 0 and makes the duration 3, so the next Append begins at 3.
    s->Duration = std::max(s->Duration, s->LastAt + FullWithDelay(t));
    return true;
}

}  // namespace

// The sequence's own end (intervals included) is kept in Duration as items arrive.
Sequence& Sequence::Append(const TweenHandle& t) {
    if (TweenCore* s = OpenSequence(*this, "Append")) AddTween(s, t, s->Duration);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& t) {
    if (TweenCore* s = OpenSequence(*this, "Join")) AddTween(s, t, s->LastAt);
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& t) {
    if (TweenCore* s = OpenSequence(*this, "Insert")) AddTween(s, t, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenCore* s = OpenSequence(*this, "AppendInterval"))
        s->Duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenCore* s = OpenSequence(*this, "PrependInterval");
    if (!s || seconds <= 0) return *this;
    // Everything already placed moves back together, callbacks too, so their spacing is unchanged.
    for (SeqItem& it : s->Items) it.At += seconds;
    s->LastAt += seconds;
    s->Duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenCore* s = OpenSequence(*this, "AppendCallback")) {
        SeqItem item;
        // Placed at the current end without touching LastAt, so a Join after it still lines up
        // with the last tween.
        item.At = s->Duration;
        item.Fn = std::move(fn);
        InsertItem(s, std::move(item));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (TweenCore* s = OpenSequence(*this, "InsertCallback")) {
        double when = std::max(0.0f, at);
        SeqItem item;
        item.At = when;
        item.Fn = std::move(fn);
        InsertItem(s, std::move(item));
        // A callback beyond the end stretches the sequence, or the playhead would never reach it.
        s->Duration = std::max(s->Duration, when);
    }
    return *this;
}

}  // namespace engine
