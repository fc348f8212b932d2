/*
 * Defines small value types for scalars, vectors, rotations, colours, rectangles and affine
 * transforms, with the short operations inline and the longer ones only declared. Mathf supplies
 * the clamping and interpolation that the other types build on. Vector2 and Vector3 convert into
 * each other implicitly, quaternions rotate Vector3 values, and Matrix4x4 combines translation,
 * rotation and scale into one transform. The types hold plain numbers with no shared state, so
 * they can be copied freely. Angles are in degrees except in the plain trigonometric wrappers of
 * Mathf, which use radians.
 */
#pragma once
// Single-precision math types in the style the game rules are written in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// Declared early because Vector2 has a constructor taking a Vector3, which is defined further
// down.
struct Vector2;
struct Vector3;

// Static scalar helpers. Methods with Angle in their name work in degrees; Sin, Cos, Tan, Atan2
// and Acos work in radians, so convert with Deg2Rad or Rad2Deg.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, a subnormal. It is far too small to serve as a general
    // comparison tolerance; use Approximately for that.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = INFINITY;

    // Expects lo <= hi. NaN fails both comparisons and comes back unchanged, so clamping does not
    // remove it.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) {
        // Equal ends would divide by zero, so they give 0. The ends may run downwards: (20, 10,
        // 15) gives -5 / -10 = 0.5.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    // Returns target itself once it is within reach, so repeated steps land on it exactly: from 0
    // to 10 by 3 gives 3, 6, 9, 10. A negative maxDelta moves away from the target.
    static float MoveTowards(float cur, float target, float maxDelta) {
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + Sign(target - cur) * maxDelta;
    }
    // Unity-style: both values within a tiny relative tolerance.
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value, about 0.001 at 1000. The comparison is
        // strict, so without the Epsilon floor 0 would not even match 0.
        return std::fabs(b - a) <
               std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Sign of 0 is 1, as the game rules expect.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float a, float b) { return std::pow(a, b); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Acos(float v) { return std::acos(v); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Floors before the cast because a cast alone cuts towards zero: -1.5 must give -2, not -1.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Halves go to the even neighbour (banker's rounding), as the rules were written for.
    static float Round(float v) { return std::nearbyint(v); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // x - floor(x / len) * len: always in [0, len).
    static float Repeat(float t, float length) {
        // The floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The
        // Clamp absorbs rounding errors. length must be positive.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Folds t into a period of twice the length, then mirrors the second half: PingPong(7, 5) is 5
    // - |7 - 5| = 3.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed turn from current to target. From 350 to 10 it is 20, from 10 to 350 it is
    // -20, and an exact half turn counts as +180.
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    static float MoveTowardsAngle(float cur, float target, float maxDelta) {
        float d = DeltaAngle(cur, target);
        if (-maxDelta < d && d < maxDelta) return target;
        // Moves towards cur + d rather than target, to go the short way round. The result is not
        // wrapped: from 350 to 10 with maxDelta 15 it is 365.
        return MoveTowards(cur, cur + d, maxDelta);
    }
    static float LerpAngle(float a, float b, float t) {
        // Takes the short way and does not wrap: halfway from 350 to 10 is 360.
        return a + DeltaAngle(a, b) * Clamp01(t);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The curve 3t^2 - 2t^3 is flat at both ends, so motion starts and stops gently; t = 0.25
        // becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static bool IsFinite(float v) { return std::isfinite(v); }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Implicit, so a Vector3 passed where a Vector2 is expected silently loses its z.
    inline Vector2(const Vector3& v);

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unity's rule: vectors shorter than 1e-5 normalise to zero.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = Normalized(); }
    // Index 0 is x and every other index is y; there is no range check.
    float operator[](int i) const { return i == 0 ? x : y; }
    float& operator[](int i) { return i == 0 ? x : y; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) {
        return Vector2(a.x - b.x, a.y - b.y).Magnitude();
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
        float dx = target.x - cur.x, dy = target.y - cur.y;
        float sq = dx * dx + dy * dy;
        // The zero test prevents a division by zero below. The sign test is needed because
        // squaring would hide a negative maxDelta, which is meant to move away from the target.
        if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
        float d = std::sqrt(sq);
        return {cur.x + dx / d * maxDelta, cur.y + dy / d * maxDelta};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLen) {
        float sq = v.SqrMagnitude();
        // Comparing squares avoids a square root for vectors already short enough. (3, 4) limited
        // to 2.5 becomes (1.5, 2).
        if (sq > maxLen * maxLen) {
            float m = std::sqrt(sq);
            return {v.x / m * maxLen, v.y / m * maxLen};
        }
        return v;
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can put the quotient slightly outside [-1, 1], where acos returns NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 from, Vector2 to) {
        float a = Angle(from, to);
        // The sign is that of the 2D cross product: right to up is +90, up to right is -90.
        // Exactly opposite vectors give +180, since Sign(0) is 1.
        float s = Mathf::Sign(from.x * to.y - from.y * to.x);
        return a * s;
    }
    // A quarter turn counterclockwise: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 Reflect(Vector2 dir, Vector2 normal) {
        // The normal must have unit length, or the result is scaled wrongly. (1, -1) against (0,
        // 1) has dot -1, so f is 2 and the result is (1, 1).
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    // Equality with Unity's tolerance (squared distance below 1e-10).
    bool operator==(Vector2 o) const {
        // Closeness does not chain: a may equal b and b equal c while a differs from c, so this
        // equality does not suit hash keys or exact lookups. A vector holding NaN is not equal
        // even to itself.
        float dx = x - o.x, dy = y - o.y;
        return dx * dx + dy * dy < 9.99999944e-11f;
    }
    bool operator!=(Vector2 o) const { return !(*this == o); }
    std::string ToString() const;
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so 2D vectors can be passed to 3D functions; z becomes 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // Same cutoff as Vector2. Very short vectors give zero instead of NaN, and AngleAxis and
        // FromToRotation receive that zero when their inputs have no direction.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = Normalized(); }
    // Index 0 is x, 1 is y, and every other index is z, unchecked.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result. x cross y gives z.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Spherical interpolation of two position vectors: the direction turns by t of the
    // angle between them (about the origin) while the length goes linearly from one to
    // the other. A zero vector or t outside [0, 1] (clamped) falls back to the straight
    // line's ends; opposite vectors turn about an axis at right angles to them.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float sq = d.SqrMagnitude();
        // The same guards as in Vector2::MoveTowards: no division by zero, and no false arrival
        // with a negative maxDelta.
        if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
        return cur + d / std::sqrt(sq) * maxDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLen) {
        float sq = v.SqrMagnitude();
        if (sq > maxLen * maxLen) return v / std::sqrt(sq) * maxLen;
        return v;
    }
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // The axis only decides the sign; the angle is measured between the vectors themselves, not
    // after projecting them onto a plane. Right to up is +90 about forward and -90 about back.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = Angle(from, to);
        Vector3 c = Cross(from, to);
        return a * Mathf::Sign(Dot(axis, c));
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
    std::string ToString() const;
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }
// Defined here because the body reads members of Vector3, which must be complete by this point.
inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Integer pair with exact arithmetic and exact equality, unlike the tolerant comparison of the
// float vectors.
struct Vector2Int {
    int x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }
    Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    Vector2Int operator*(int s) const { return {x * s, y * s}; }
    bool operator==(const Vector2Int&) const = default;
    // Implicit, so integer positions can be used in Vector2 calculations. Integers beyond 2^24 may
    // be rounded in the conversion.
    operator Vector2() const { return Vector2(float(x), float(y)); }
    // The squares are summed as int before the conversion to float, so the sum must fit in an int;
    // components up to 32767 in size always do.
    float Magnitude() const { return std::sqrt(float(x * x + y * y)); }
    int SqrMagnitude() const { return x * x + y * y; }
    std::string ToString() const;
};

// A rotation, held as a unit quaternion. The default value is the identity, not all zeros, so a
// fresh object rotates nothing. The constructor does not normalise, so callers passing raw
// components must supply unit length or call Normalized.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Unity's convention: Z, then X, then Y rotation (applied in that order), degrees.
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion LookRotation2D(Vector2 dir);  // rotation about z that points up toward dir
    // This is the conjugate, which equals the inverse only for unit length.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDeg);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    Vector3 EulerAngles() const;  // each in [0, 360)
    Quaternion Normalized() const;
    // The right-hand rotation acts first: (a * b) * v equals a * (b * v) for unit quaternions. The
    // product is not renormalised, so rounding errors can build up over long chains.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    // Compares the stored numbers rather than the rotation: q and -q turn vectors alike, but their
    // dot is -1 and they count as different. Use Angle to ignore the sign.
    bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f; }
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

// Float channels where 1 is full intensity; the default is opaque white. Arithmetic does not
// clamp, so sums may exceed 1 until ToHex or ToRGBA8 limits them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not pure (1, 1, 0): these values match the bytes 255, 235 and 4.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 8-bit channels, as in Color32.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // The float divisor matters, as integer division would turn every value from 0 to 254 into
        // 0.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; false when malformed.
    static bool TryParseHtml(const std::string& s, Color& out);
    // Malformed text gives white and no error; use TryParseHtml where the caller has to know.
    static Color Hex(const std::string& s);
    std::string ToHex() const;  // "RRGGBB"
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too, so white * 0.5 is half transparent as well as grey. Restore it with
    // WithAlpha if only the brightness should change.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color& o) const {
        // The tolerance is far below one 8-bit step of about 0.0039, so colours from different
        // bytes never compare equal.
        return std::fabs(r - o.r) < 1e-4f && std::fabs(g - o.g) < 1e-4f &&
               std::fabs(b - o.b) < 1e-4f && std::fabs(a - o.a) < 1e-4f;
    }
    uint32_t ToRGBA8() const;
};

// Axis-aligned rectangle stored as its minimum corner and size. Width and height are expected not
// to be negative; with a negative one, Contains is false for every point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const {
        // The minimum edges are inside and the maximum edges outside, so a point on the border
        // between two adjoining rectangles belongs to just one. (0, 0, 2, 2) contains (0, 0) but
        // not (2, 2).
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons, so rectangles that only share an edge do not overlap: (0, 0, 1, 1)
        // and (1, 0, 1, 1) give false.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    bool operator==(const Rect&) const = default;
};

// Column-major 4x4 affine matrix for transforms.
struct Matrix4x4 {
    // Starts as the identity. Columns are stored one after another, so the translation sits in
    // m[12], m[13] and m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Includes the translation and ignores the bottom row without dividing by w, so it holds only
    // for affine matrices.
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // A matrix that cannot be inverted, such as one with a zero scale, yields a result that sends
    // every point to the origin, with no error reported.
    Matrix4x4 Inverse() const;  // general affine inverse
};

}  // namespace engine
