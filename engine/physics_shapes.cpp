// Collider geometry to Box2D shapes. Box2D aborts on degenerate polygons, so every
// piece is checked here first: welded corners, a real area, at most eight corners.
#include <algorithm>
#include <cmath>

#include "engine/physics_internal.h"

namespace engine {

namespace {

constexpr float kMinEdge = b2_linearSlop;
constexpr float kMinArea = 1e-5f;
constexpr float kMinRadius = 1e-4f;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

// Counter-clockwise convex hull without collinear points (Andrew's monotone chain).
std::vector<b2Vec2> Hull(std::vector<b2Vec2> p) {
    std::sort(p.begin(), p.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end(), [](b2Vec2 a, b2Vec2 b) { return a == b; }), p.end());
    if (p.size() < 3) return {};
    std::vector<b2Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h;
}

// Drops corners closer than Box2D's weld distance to the one before.
void Weld(std::vector<b2Vec2>& p) {
    std::vector<b2Vec2> out;
    for (const b2Vec2& v : p)
        if (out.empty() || b2DistanceSquared(v, out.back()) >= kMinEdge * kMinEdge) out.push_back(v);
    while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) < kMinEdge * kMinEdge) out.pop_back();
    p.swap(out);
}

bool IsConvex(const std::vector<b2Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float ShapeBuilder::LinearScale() const { return std::sqrt(std::fabs(A.Det())); }

void ShapeBuilder::EmitConvex(std::vector<b2Vec2> pts, float radius) {
    for (const b2Vec2& v : pts)
        if (!Finite(v)) return;
    if (!std::isfinite(radius)) return;
    std::vector<b2Vec2> h = Hull(std::move(pts));
    Weld(h);
    if (h.size() < 3 || SignedArea(h) < kMinArea) return;
    auto emit = [&](const b2Vec2* v, int n) {
        std::vector<b2Vec2> piece(v, v + n);
        if (SignedArea(piece) < kMinArea) return;
        PhysShape s;
        s.kind = PhysShape::Kind::Polygon;
        s.count = n;
        std::copy(v, v + n, s.pts);
        s.radius = radius;
        Out->push_back(s);
    };
    int n = static_cast<int>(h.size());
    if (n <= b2_maxPolygonVertices) {
        emit(h.data(), n);
        return;
    }
    // A convex polygon with many corners: fans of at most eight corners from corner 0.
    for (int i = 1; i < n - 1; i += b2_maxPolygonVertices - 2) {
        b2Vec2 piece[b2_maxPolygonVertices];
        int m = 0;
        piece[m++] = h[0];
        for (int j = i; j < n && m < b2_maxPolygonVertices; ++j) piece[m++] = h[static_cast<size_t>(j)];
        if (m >= 3) emit(piece, m);
    }
}

void ShapeBuilder::AddCircle(Vector2 center, float radius) {
    b2Vec2 p = A.Apply(center);
    float r = radius * std::max(A.X.Length(), A.Y.Length());
    if (!Finite(p) || !std::isfinite(r) || r < kMinRadius) return;
    PhysShape s;
    s.kind = PhysShape::Kind::Circle;
    s.pts[0] = p;
    s.count = 1;
    s.radius = r;
    Out->push_back(s);
}

void ShapeBuilder::AddBox(Vector2 center, Vector2 size, float edgeRadius) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    b2Vec2 c[4] = {A.Apply({center.x - hx, center.y - hy}), A.Apply({center.x + hx, center.y - hy}),
                   A.Apply({center.x + hx, center.y + hy}), A.Apply({center.x - hx, center.y + hy})};
    const float radius = b2_polygonRadius + edgeRadius * LinearScale();
    // A box stays a parallelogram under the collider's map (turned over by a mirroring
    // one): one piece as it is, without the general path's work buffers, so a box that
    // a tween scales is rebuilt every step at no allocation. One too thin or too flat
    // for Box2D (its opposite sides come in pairs, so welding would leave two corners)
    // is left out, as is one with a corner that is not finite.
    if (A.Det() < 0) std::swap(c[1], c[3]);
    if (!std::isfinite(radius)) return;
    for (int i = 0; i < 4; ++i)
        if (!Finite(c[i]) || b2DistanceSquared(c[i], c[(i + 1) % 4]) < kMinEdge * kMinEdge) return;
    if (Cross(c[0], c[1], c[3]) < kMinArea) return;
    PhysShape s;
    s.kind = PhysShape::Kind::Polygon;
    s.count = 4;
    std::copy(c, c + 4, s.pts);
    s.radius = radius;
    Out->push_back(s);
}

void ShapeBuilder::AddPolygon(const std::vector<Vector2>& points, Vector2 offset) {
    std::vector<b2Vec2> p;
    p.reserve(points.size());
    for (Vector2 v : points) {
        b2Vec2 w = A.Apply(v + offset);
        if (!Finite(w)) return;
        p.push_back(w);
    }
    Weld(p);
    if (p.size() < 3) return;
    float area = SignedArea(p);
    if (std::fabs(area) < kMinArea) return;
    if (area < 0) std::reverse(p.begin(), p.end());  // a mirrored object turns the path over
    if (IsConvex(p)) {
        EmitConvex(p, b2_polygonRadius);
        return;
    }
    // Ear clipping into triangles.
    std::vector<b2Vec2> rest = p;
    size_t guard = rest.size() * rest.size() + 8;
    while (rest.size() > 3 && guard-- > 0) {
        size_t n = rest.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            b2Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;
            bool inside = false;
            for (size_t j = 0; j < n && !inside; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                inside = InTriangle(rest[j], a, b, c);
            }
            if (inside) continue;
            EmitConvex({a, b, c}, b2_polygonRadius);
            rest.erase(rest.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-crossing path: keep what was clipped
    }
    if (rest.size() == 3) EmitConvex(rest, b2_polygonRadius);
}

void ShapeBuilder::AddEdges(const std::vector<Vector2>& points, Vector2 offset, float edgeRadius) {
    float radius = b2_polygonRadius + edgeRadius * LinearScale();
    if (!std::isfinite(radius)) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        b2Vec2 a = A.Apply(points[i] + offset), b = A.Apply(points[i + 1] + offset);
        if (!Finite(a) || !Finite(b) || b2Distance(a, b) < kMinEdge) continue;
        PhysShape s;
        s.kind = PhysShape::Kind::Edge;
        s.pts[0] = a;
        s.pts[1] = b;
        s.count = 2;
        s.radius = radius;
        Out->push_back(s);
    }
}

}  // namespace engine
