/*
 * Implements the longer operations of the math types: text output, interpolation, rotations,
 * colour conversion and affine matrices. Rotations are mostly built from AngleAxis, which Euler
 * calls three times and EulerAngles later undoes. Near-zero lengths, near-parallel directions and
 * rounding past 1 are caught before a division or acos, so such inputs take a separate branch
 * instead of producing NaN. The rotation and matrix formulas expect unit quaternions.
 */
#include "engine/math.h"

#include <fmt/format.h>

namespace engine {

namespace {
// Unity prints vector components with up to two decimals, dropping trailing zeros
// only when the value is whole: (1, 0), (0.5, 1.25).
std::string Num(float v) {
    if (v == 0) v = 0;  // no "-0"
    float r = std::round(v);
    if (std::fabs(v - r) < 1e-6f) return fmt::format("{}", static_cast<long long>(r));
    // 1.5 becomes "1.50" and then "1.5"; 2.001 becomes "2.00", then "2.", so the bare point has to
    // go as well.
    std::string s = fmt::format("{:.2f}", v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

std::string Vector2::ToString() const { return "(" + Num(x) + ", " + Num(y) + ")"; }
std::string Vector3::ToString() const {
    return "(" + Num(x) + ", " + Num(y) + ", " + Num(z) + ")";
}
std::string Vector2Int::ToString() const { return fmt::format("({}, {})", x, y); }

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float la = a.Magnitude(), lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    const Vector3 na = a / la, nb = b / lb;
    // Length and direction are blended separately: from (2, 0, 0) to (0, 4, 0) at t = 0.5 the
    // direction is at 45 degrees and the length is 3.
    const float len = la + (lb - la) * t;
    const float cosTheta = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(cosTheta);
    // For tiny angles sin(theta) is close to zero and the weights below would divide by it; a
    // straight blend is accurate enough here.
    if (theta < 1e-4f) return LerpUnclamped(na, nb, t).Normalized() * len;
    if (Mathf::PI - theta < 1e-4f) {
        // Opposite: any axis at right angles will do; the one nearest z keeps vectors of
        // the XY plane in that plane.
        Vector3 axis = Vector3(0, 0, 1) - na * na.z;
        // When na lies along z the projection above vanishes, so the axis is taken from x instead.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3(1, 0, 0) - na * na.x;
        return Quaternion::AngleAxis(theta * t * Mathf::Rad2Deg, axis.Normalized()) * na * len;
    }
    const float s = std::sin(theta);
    const Vector3 dir = na * (std::sin((1 - t) * theta) / s) + nb * (std::sin(t * theta) / s);
    return dir.Normalized() * len;
}

// Uses the half angle: 90 degrees about z gives (0, 0, 0.707, 0.707). The axis may have any length
// except nearly zero, where Normalized returns a zero vector and the result is no longer a unit
// quaternion.
Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // q = qy * qx * qz  (z applied first, then x, then y)
    Quaternion qx = AngleAxis(ex, {1, 0, 0});
    Quaternion qy = AngleAxis(ey, {0, 1, 0});
    Quaternion qz = AngleAxis(ez, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::LookRotation2D(Vector2 dir) {
    // Counterclockwise is positive, so a dir of (1, 0) gives -90 degrees. A zero dir gives an
    // angle of 0 and thus the identity.
    return Euler(0, 0, Vector2::SignedAngle(Vector2::up(), dir));
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q*
    Vector3 u(x, y, z);
    // Expanded form of the product, valid only for a unit quaternion. For 90 degrees about z and v
    // = (1, 0, 0), t is (0, 1.414, 0), t * w adds (0, 1, 0) and the last cross product adds (-1,
    // 0, 0), giving (0, 1, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value; the min keeps rounding from
    // pushing acos out of its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Angles below about 0.16 degrees are reported as exactly 0, which RotateTowards relies on to
    // avoid dividing by a tiny angle.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close quaternions make sin(th) too small to divide by, so they use the normalised straight
    // blend.
    if (d > 0.9995f) return Lerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb)
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDeg) {
    float ang = Angle(from, to);
    if (ang == 0) return to;
    // With 90 degrees between them and maxDeg 30, t is 1/3. A negative maxDeg is clamped to 0 by
    // Slerp, so the result stays at from.
    return Slerp(from, to, std::min(1.0f, maxDeg / ang));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions the cross product and 1 + d both vanish, so a half turn about some
    // perpendicular axis is used; the second choice covers a lying along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross({1, 0, 0}, a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross({0, 1, 0}, a);
        return AngleAxis(180, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product with 1 + d is a scaled half-angle quaternion: x to y gives (0, 0, 1, 1),
    // normalised to 90 degrees about z.
    return Quaternion(c.x, c.y, c.z, 1 + d).Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    Quaternion q = Normalized();
    float sx = 2.0f * (q.w * q.x - q.y * q.z);
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float ex, ey, ez;
    // With x at 90 or -90 degrees, y and z turn about the same line and cannot be told apart, so z
    // is set to 0 and y carries the whole turn.
    if (std::fabs(sx) > 0.99999f) {
        ex = std::copysign(90.0f, sx);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z)) *
             Mathf::Rad2Deg;
        ez = 0;
    } else {
        // asin covers only -90 to 90, so other angles for the same rotation may come back:
        // Euler(100, 0, 0) reads as (80, 180, 180).
        ex = std::asin(sx) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y)) *
             Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z)) *
             Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next
        // line.
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 359.9999f) a = 0;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

bool Color::TryParseHtml(const std::string& s, Color& out) {
    std::string h = s;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < h.size() / 2; ++i) {
        unsigned b = 0;
        for (int k = 0; k < 2; ++k) {
            char c = h[i * 2 + k];
            b <<= 4;
            if (c >= '0' && c <= '9') b |= c - '0';
            else if (c >= 'a' && c <= 'f') b |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') b |= c - 'A' + 10;
            else return false;
        }
        v[i] = b;
    }
    // out is written only after every digit has parsed; Hex depends on this to keep its white
    // default on bad input.
    out = FromBytes(v[0], v[1], v[2], v[3]);
    return true;
}

Color Color::Hex(const std::string& s) {
    Color c = white();
    TryParseHtml(s, c);
    return c;
}

std::string Color::ToHex() const {
    // Clamping first keeps every channel to two digits: 1.5 gives FF, and 0.5 rounds 127.5 up to
    // 128, or 80.
    auto b = [](float f) { return static_cast<int>(std::lround(Mathf::Clamp01(f) * 255)); };
    return fmt::format("{:02X}{:02X}{:02X}", b(r), b(g), b(this->b));
}

uint32_t Color::ToRGBA8() const {
    auto b = [](float f) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(f) * 255)); };
    // Red takes the highest byte and alpha the lowest, so opaque red is 0xFF0000FF. The member
    // needs this-> because the lambda hides its name.
    return (b(r) << 24) | (b(g) << 16) | (b(this->b) << 8) | b(a);
}

// Scales first, then rotates, then translates: each of the first three columns is a rotated axis
// times its scale, and the fourth is t.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x,
          wy = w * y, wz = w * z;
    r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.At(1, 0) = (2 * (xy + wz)) * s.x;
    r.At(2, 0) = (2 * (xz - wy)) * s.x;
    r.At(0, 1) = (2 * (xy - wz)) * s.y;
    r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.At(2, 1) = (2 * (yz + wx)) * s.y;
    r.At(0, 2) = (2 * (xz + wy)) * s.z;
    r.At(1, 2) = (2 * (yz - wx)) * s.z;
    r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    r.At(3, 0) = r.At(3, 1) = r.At(3, 2) = 0;
    r.At(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            // Row times column, so o acts on a point first and this matrix second.
            for (int k = 0; k < 4; ++k) s += At(i, k) * o.At(k, j);
            r.At(i, j) = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column, so it suits directions and offsets; Inverse also uses it to
// carry the translation back.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Affine: invert the 3x3 part, then the translation.
    float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    // Cofactors of the first row, used both for the determinant and as the first column of the
    // inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix4x4 r;
    if (std::fabs(det) < 1e-20f) {
        // Degenerate (a zero scale): nothing maps back; keep the translation out.
        r.At(0, 0) = r.At(1, 1) = r.At(2, 2) = 0;
        r.At(0, 3) = r.At(1, 3) = r.At(2, 3) = 0;
        return r;
    }
    float inv = 1.0f / det;
    r.At(0, 0) = A * inv;
    r.At(0, 1) = -(b * i - c * h) * inv;
    r.At(0, 2) = (b * f - c * e) * inv;
    r.At(1, 0) = B * inv;
    r.At(1, 1) = (a * i - c * g) * inv;
    r.At(1, 2) = -(a * f - c * d) * inv;
    r.At(2, 0) = C * inv;
    r.At(2, 1) = -(a * h - b * g) * inv;
    r.At(2, 2) = (a * e - b * d) * inv;
    Vector3 t(At(0, 3), At(1, 3), At(2, 3));
    // Undoing p' = M p + t gives p = M^-1 p' - M^-1 t. With scale 2 and translation 6, the inverse
    // has scale 0.5 and translation -3.
    Vector3 it = r.MultiplyVector(t);
    r.At(0, 3) = -it.x;
    r.At(1, 3) = -it.y;
    r.At(2, 3) = -it.z;
    return r;
}

}  // namespace engine
