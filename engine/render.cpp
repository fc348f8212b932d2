/*
 * Turns the scene's renderers and canvases into painter calls, once per frame. OnRender asks the
 * backend for a painter and runs RenderScene between BeginFrame and Present; RenderScene gathers
 * what is visible, sorts it for each camera and calls each item's Draw. Sprites and particles end
 * up in DrawSprite, lines and trails in DrawStrip, and both build triangles in a Mesh that is
 * flushed once per shape. Geometry stays in local or world units with y up until the camera
 * projection, where y is turned to point down for the painter.
 */
#include "engine/render.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui.h"

namespace engine {

// ---- sorting layers and materials --------------------------------------------------------

namespace {
// A name's position in this list is its sorting value, so reordering the names changes what is
// drawn over what.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
// Borrowed, not owned: nothing here deletes it. While it is null OnRender does nothing and
// ReadFrame returns an empty frame.
RenderBackend* g_backend = nullptr;
}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    auto& l = LayerNames();
    l = names;
    // The lookup below falls back on "Default" without a further check, so the list must contain
    // it. {"Back", "Front"} becomes {"Default", "Back", "Front"} with the values 0, 1 and 2.
    if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
}
int SortingLayer::GetLayerValueFromName(const std::string& name) {
    auto& l = LayerNames();
    auto it = std::find(l.begin(), l.end(), name);
    // An unknown name sorts as "Default", which need not be 0: with {"Back", "Default"} it gives
    // 1.
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}
std::vector<std::string> SortingLayer::Layers() { return LayerNames(); }

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
// The property name is ignored here, in the getter and in SetColor: each name reaches the one main
// texture or colour.
void Material::SetTextureOffset(const std::string&, Vector2 offset) { MainTextureOffset = offset; }
Vector2 Material::GetTextureOffset(const std::string&) const { return MainTextureOffset; }
void Material::SetColor(const std::string&, Color c) { MainColor = c; }
// Minus one means that no angle was set and DrawSprite leaves the shape whole. A negative value
// that was set is raised to 0, which hides the sprite instead.
float Material::ClipAngle() const {
    auto it = floats_.find("_ClipAngle");
    return it == floats_.end() ? -1.0f : std::max(0.0f, it->second);
}

Affine2 Affine2::Of(const Matrix4x4& m, const Camera& cam, int screenHeight) {
    auto f = [&](Vector3 p) {
        Vector3 s = cam.WorldToScreenPoint(m.MultiplyPoint(p));
        return Vector2(s.x, static_cast<float>(screenHeight) - s.y);
    };
    // Three projected points fix the whole map: where the local origin lands, and how far one unit
    // along local x and y moves on screen. This is exact as long as the projection keeps parallel
    // lines parallel. The flip in f turns y 100 on a screen 1080 high into 980.
    Affine2 a;
    a.O = f({0, 0, 0});
    a.X = f({1, 0, 0}) - a.O;
    a.Y = f({0, 1, 0}) - a.O;
    return a;
}

// ---- sprite geometry ------------------------------------------------------------------------

namespace {

struct PV {
    Vector2 P;
    float U, V;  // texture coordinates, v up
};

// A part of the local rectangle with the texture coordinates of its edges, as fractions of the
// sprite. U0 may be greater than U1, and V0 than V1, which mirrors the picture within the piece.
struct Piece {
    Rect L;
    float U0, V0, U1, V1;
};

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Clips a polygon to the left side of every edge of a convex counter-clockwise polygon.
std::vector<PV> ClipConvex(std::vector<PV> poly, const std::vector<Vector2>& clip) {
    // Each pass cuts the polygon along one edge's line and hands the rest to the next pass. It
    // ends early once nothing is left, and the empty result is then ignored by Mesh::Fan.
    for (size_t e = 0; e < clip.size() && !poly.empty(); ++e) {
        Vector2 a = clip[e], b = clip[(e + 1) % clip.size()];
        Vector2 ab = b - a;
        std::vector<PV> out;
        out.reserve(poly.size() + 2);
        for (size_t i = 0; i < poly.size(); ++i) {
            const PV& p = poly[i];
            const PV& q = poly[(i + 1) % poly.size()];
            float dp = Cross(ab, p.P - a), dq = Cross(ab, q.P - a);
            if (dp >= 0) out.push_back(p);
            // The side from p to q crosses the line, so a new corner is put at the crossing, with
            // its texture coordinates blended alike. Distances of 3 and -1 give t = 3 / 4. The
            // signs differ here, so the divisor cannot be zero.
            if ((dp >= 0) != (dq >= 0)) {
                float t = dp / (dp - dq);
                out.push_back({p.P + (q.P - p.P) * t, p.U + (q.U - p.U) * t, p.V + (q.V - p.V) * t});
            }
        }
        poly.swap(out);
    }
    return poly;
}

Vector2 Dir(float deg) {
    float r = deg * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

// Convex wedges (each at most 180 degrees) covering [a0, a1] around c.
std::vector<std::vector<Vector2>> Wedges(Vector2 c, float a0, float a1, float radius) {
    std::vector<std::vector<Vector2>> out;
    // Sweeps over 180 degrees are cut up because ClipConvex needs a convex mask: 270 degrees
    // become wedges of 180 and 90. The small tolerance stops rounding from adding an empty last
    // wedge.
    while (a1 - a0 > 1e-4f) {
        float b = std::min(a1, a0 + 180.0f);
        std::vector<Vector2> w{c};
        // Arc points are at most 45 degrees apart, so the straight sides between them come no
        // nearer to c than about 0.92 of the radius. The radius must therefore reach well past the
        // shape being cut, or the mask would trim its corners.
        int steps = std::max(1, static_cast<int>(std::ceil((b - a0) / 45.0f)));
        for (int i = 0; i <= steps; ++i) w.push_back(c + Dir(a0 + (b - a0) * i / steps) * radius);
        out.push_back(std::move(w));
        a0 = b;
    }
    return out;
}

// Gathers the triangles of one shape so that they go out in a single call with a single texture.
// Indices count from the start of V, so both lists must be emptied together.
class Mesh {
public:
    std::vector<Vertex2D> V;
    std::vector<int> I;
    // Maps a convex polygon to the screen and fans triangles out from its first corner: four
    // corners give 0,1,2 and 0,2,3. Texture coordinates go from fractions of the sprite to
    // fractions of the whole texture through uvBase, and v is turned over last. A polygon with
    // fewer than three corners adds nothing.
    void Fan(const std::vector<PV>& poly, const Affine2& a, Color32 col, const Rect& uvBase) {
        if (poly.size() < 3) return;
        int base = static_cast<int>(V.size());
        for (const PV& p : poly) {
            Vector2 s = a.Apply(p.P);
            float u = uvBase.x + p.U * uvBase.width;
            float v = uvBase.y + p.V * uvBase.height;
            V.push_back({s.x, s.y, col, u, 1.0f - v});
        }
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
            I.push_back(base);
            I.push_back(base + i);
            I.push_back(base + i + 1);
        }
    }
    void Flush(Painter& p, const Texture2D* tex) {
        if (!I.empty()) p.DrawTriangles(tex, V.data(), static_cast<int>(V.size()), I.data(), static_cast<int>(I.size()));
        V.clear();
        I.clear();
    }
};

// Splits [a, b] of a repeating coordinate into pieces within one repeat each.
void SplitRepeat(float a, float b, std::vector<std::pair<float, float>>& out) {
    out.clear();
    if (b - a <= 1e-6f) return;
    // From 0.5 to 2.25 the pieces are 0.5 to 1, 1 to 2 and 2 to 2.25. The boundary is counted up
    // from k rather than taken from a again, so a rounded value cannot make the loop stand still.
    float k = std::floor(a);
    while (a < b - 1e-6f) {
        float next = std::min(b, k + 1);
        out.push_back({a, next});
        a = next;
        k += 1;
    }
}

// Cuts L into a grid of three by three: corners keep the border size, edges stretch along one axis
// and the middle along both. The first four numbers are borders in local units, the last four the
// same borders as fractions of the sprite.
void AddSlices(std::vector<Piece>& pieces, const Rect& L, float bl, float bb, float br, float bt, float ul,
               float ub, float ur, float ut) {
    // Borders that do not fit shrink together.
    float sx = (bl + br) > L.width && (bl + br) > 0 ? L.width / (bl + br) : 1;
    // A height of 1 with borders of 1 and 3 gives 0.25, so they shrink to 0.25 and 0.75 and fill
    // the height exactly.
    float sy = (bb + bt) > L.height && (bb + bt) > 0 ? L.height / (bb + bt) : 1;
    bl *= sx;
    br *= sx;
    bb *= sy;
    bt *= sy;
    float xs[4] = {L.xMin(), L.xMin() + bl, L.xMax() - br, L.xMax()};
    float ys[4] = {L.yMin(), L.yMin() + bb, L.yMax() - bt, L.yMax()};
    // These cuts are not shrunk with the drawn borders, so a corner that lacks room shows its
    // whole picture squeezed rather than cropped.
    float us[4] = {0, ul, 1 - ur, 1};
    float vs[4] = {0, ub, 1 - ut, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border, or a middle used up by the borders, leaves a strip without area,
            // which is dropped here.
            if (xs[i + 1] - xs[i] <= 1e-7f || ys[j + 1] - ys[j] <= 1e-7f) continue;
            pieces.push_back({Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]), us[i], vs[j], us[i + 1], vs[j + 1]});
        }
}

Color32 ToC32(Color c) { return Color32::From(c); }

}  // namespace

// Works in local units to the end: the rectangle is cut into pieces, each piece is cut by the
// mask, and Mesh::Fan alone applies the transform. Rotation and scale therefore need no care in
// the steps between.
void DrawSprite(Painter& painter, const Affine2& a, const SpriteDraw& d) {
    if (a.Degenerate() || d.Local.width == 0 || d.Local.height == 0) return;
    const Sprite* s = d.SpriteRef;
    const Texture2D* tex = nullptr;
    Rect uvBase(0, 0, 1, 1);
    Color col = d.Tint;
    bool textured = false;
    bool rounded = false;
    if (s && s->Texture) {
        tex = s->Texture.get();
        float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
        // From pixels to fractions of the texture: a rectangle at x 64 and 32 wide in a texture of
        // 256 gives 0.25 and 0.125.
        uvBase = Rect(s->TextureRect.x / tw, s->TextureRect.y / th, s->TextureRect.width / tw, s->TextureRect.height / th);
        textured = true;
    } else if (s) {
        // A sprite without a texture is drawn in its own colour times the tint. With no sprite at
        // all, the tint alone fills the plain rectangle.
        col = s->LookColor * d.Tint;
        if (s->Shape == SpriteShape::Circle) tex = CircleTexture();
        if (s->Shape == SpriteShape::Rounded) {
            tex = RoundedTexture();
            rounded = true;
        }
    }
    if (col.a <= 0.0f) return;
    Color32 c32 = ToC32(col);

    // 1. Pieces of the local rectangle with their texture coordinates (0..1 of the sprite).
    std::vector<Piece> pieces;
    const Rect& L = d.Local;
    if (rounded) {
        // The corner is a fifth of the shorter side, so two of them take at most two fifths and
        // AddSlices has no need to shrink them. A 3 by 1 card at 100 pixels per unit gets corners
        // of 0.2 units, or 20 pixels.
        float b = std::min(std::fabs(L.width), std::fabs(L.height)) * 0.2f;
        // A texture whose corner has the drawn corner's size in pixels: a large card's
        // corner is as smooth as a small button's.
        const int px = static_cast<int>(std::lround(b * std::min(a.ScaleX(), a.ScaleY())));
        tex = RoundedTexture(px);
        // The cut is placed at r texels, so RoundedTexture must hold its corner to the same range
        // of 2 to 256, or the slices would miss the curve's end.
        const int r = std::clamp(px, 2, 256);
        float ub = static_cast<float>(r) / static_cast<float>(tex->Width());
        AddSlices(pieces, L, b, b, b, b, ub, ub, ub, ub);
    } else if (textured && d.DrawMode == SpriteDraw::Mode::Sliced && !s->Border.IsZero()) {
        // Borders are stored in pixels and needed in two measures. With 0.01 units per pixel, a
        // border of 8 in a sprite 32 wide is drawn 0.08 units wide and takes 0.25 of the picture.
        Vector2 px = s->TextureRect.size();
        float k = d.UnitsPerPixel;
        AddSlices(pieces, L, s->Border.Left * k, s->Border.Bottom * k, s->Border.Right * k, s->Border.Top * k,
                  s->Border.Left / px.x, s->Border.Bottom / px.y, s->Border.Right / px.x, s->Border.Top / px.y);
    } else if (textured && d.DrawMode == SpriteDraw::Mode::Tiled) {
        Vector2 tile = s->TextureRect.size() * d.UnitsPerPixel;
        if (tile.x <= 1e-6f || tile.y <= 1e-6f) return;
        // The small amount taken off keeps rounding from adding a sliver: a ratio of 3.00001 gives
        // three tiles, not four.
        int nx = static_cast<int>(std::ceil(L.width / tile.x - 1e-4f));
        int ny = static_cast<int>(std::ceil(L.height / tile.y - 1e-4f));
        if (static_cast<long long>(nx) * ny > 4096) {  // absurd tiling: draw it stretched
            pieces.push_back({L, 0, 0, 1, 1});
        } else {
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    // The last tile of a row or column is cropped, not squeezed. With a width of
                    // 2.5 and tiles of 1, the third is 0.5 wide and shows the picture only up to u
                    // 0.5.
                    float x0 = L.xMin() + i * tile.x, y0 = L.yMin() + j * tile.y;
                    float w = std::min(tile.x, L.xMax() - x0), h = std::min(tile.y, L.yMax() - y0);
                    pieces.push_back({Rect(x0, y0, w, h), 0, 0, w / tile.x, h / tile.y});
                }
        }
    } else if (textured && (d.UvOffset != Vector2(0, 0) || d.UvScale != Vector2(1, 1))) {
        // A scrolled or scaled texture repeats: one piece per repeat.
        std::vector<std::pair<float, float>> us, vs;
        float u0 = d.UvOffset.x, u1 = d.UvOffset.x + d.UvScale.x;
        float v0 = d.UvOffset.y, v1 = d.UvOffset.y + d.UvScale.y;
        // A negative scale runs the texture backwards. The splitting works on ascending ranges, so
        // the direction is remembered here and put back on each piece.
        bool fu = u1 < u0, fv = v1 < v0;
        SplitRepeat(std::min(u0, u1), std::max(u0, u1), us);
        SplitRepeat(std::min(v0, v1), std::max(v0, v1), vs);
        // A scale of zero leaves one of the lists empty, so the loops below do not run and never
        // divide by a zero du or dv. Past the limit nothing is drawn, unlike tiling, which falls
        // back to one stretched piece.
        if (us.size() * vs.size() > 4096) return;
        float du = std::max(u0, u1) - std::min(u0, u1), dv = std::max(v0, v1) - std::min(v0, v1);
        for (auto [va, vb] : vs)
            for (auto [ua, ub] : us) {
                float fx0 = (ua - std::min(u0, u1)) / du, fx1 = (ub - std::min(u0, u1)) / du;
                float fy0 = (va - std::min(v0, v1)) / dv, fy1 = (vb - std::min(v0, v1)) / dv;
                // Mirrors the piece's place within the rectangle. With offset 0 and scale -2, the
                // range -2 to -1 moves from the left half to the right half, and its u then runs
                // from 1 down to 0.
                if (fu) std::swap(fx0, fx1), fx0 = 1 - fx0, fx1 = 1 - fx1;
                if (fv) std::swap(fy0, fy1), fy0 = 1 - fy0, fy1 = 1 - fy1;
                // The repeat's whole number is taken off so that u and v stay within the sprite.
                // Coordinates past 1 would read neighbouring pictures when the sprite is one part
                // of a larger texture.
                float k = std::floor(ua + 1e-6f), kv = std::floor(va + 1e-6f);
                Rect r(L.xMin() + std::min(fx0, fx1) * L.width, L.yMin() + std::min(fy0, fy1) * L.height,
                       std::fabs(fx1 - fx0) * L.width, std::fabs(fy1 - fy0) * L.height);
                float pu0 = ua - k, pu1 = ub - k, pv0 = va - kv, pv1 = vb - kv;
                if (fu) std::swap(pu0, pu1);
                if (fv) std::swap(pv0, pv1);
                pieces.push_back({r, pu0, pv0, pu1, pv1});
            }
    } else {
        pieces.push_back({L, 0, 0, 1, 1});
    }

    // 2. The mask: a filled part or a pie.
    std::vector<std::vector<Vector2>> masks;
    bool masked = false;
    Vector2 c = L.center();
    // More than twice the diagonal, so a wedge around any point of the rectangle, even with
    // straight sides for an arc, reaches past the farthest corner.
    float radius = 2.0f * std::sqrt(L.width * L.width + L.height * L.height) + 1.0f;
    // A fill takes precedence: ClipAngle is looked at only when FillMethod is negative. An amount
    // of 0 draws nothing and 1 needs no mask.
    if (d.FillMethod >= 0) {
        float f = Mathf::Clamp01(d.FillAmount);
        if (f <= 0) return;
        if (f < 1) {
            masked = true;
            if (d.FillMethod == 0 || d.FillMethod == 1) {
                Rect r = L;
                // Method 0 fills along x and the other along y, from the low side unless the
                // origin is 1. A width of 2 filled to 0.25 leaves a strip of 0.5, which origin 1
                // moves to the right edge.
                if (d.FillMethod == 0) {
                    r.width = L.width * f;
                    if (d.FillOrigin == 1) r.x = L.xMax() - r.width;
                } else {
                    r.height = L.height * f;
                    if (d.FillOrigin == 1) r.y = L.yMax() - r.height;
                }
                masks.push_back({{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}});
            } else {
                float lo = 0, hi = 0, sweep = 0;
                Vector2 centre = c;
                // The remainder of a negative number is negative in C++, so 4 is added to keep the
                // table index within 0 to 3: -1 becomes 3.
                int o = ((d.FillOrigin % 4) + 4) % 4;
                // A full turn about the centre, starting at the bottom, right, top or left for
                // origins 0 to 3. Angles grow counter-clockwise, so a clockwise fill ends at the
                // start angle: origin 2 at 0.25 covers 0 to 90 degrees, the upper right quarter.
                if (d.FillMethod == 4) {
                    static const float starts[4] = {-90, 0, 90, 180};
                    hi = starts[o];
                    lo = hi;
                    sweep = 360 * f;
                    if (d.FillClockwise) masks = Wedges(centre, hi - sweep, hi, radius);
                    else masks = Wedges(centre, lo, lo + sweep, radius);
                } else {
                    // A half turn about the middle of one edge: bottom, left, top or right. From
                    // the bottom the range is 0 to 180 degrees, and a clockwise fill of 0.5 starts
                    // at the left and covers 90 to 180. Each origin needs its angle and its centre
                    // at the same index.
                    if (d.FillMethod == 3) {
                        static const float his[4] = {180, 90, 0, -90};
                        hi = his[o];
                        lo = hi - 180;
                        sweep = 180 * f;
                        Vector2 centres[4] = {{c.x, L.yMin()}, {L.xMin(), c.y}, {c.x, L.yMax()}, {L.xMax(), c.y}};
                        centre = centres[o];
                    } else {
                        // A quarter turn about a corner: bottom left, top left, top right, bottom
                        // right. The 90 degrees that start at each angle face into the rectangle,
                        // so the two tables must keep the same order.
                        static const float los[4] = {0, -90, 180, 90};
                        lo = los[o];
                        hi = lo + 90;
                        sweep = 90 * f;
                        Vector2 centres[4] = {{L.xMin(), L.yMin()}, {L.xMin(), L.yMax()}, {L.xMax(), L.yMax()}, {L.xMax(), L.yMin()}};
                        centre = centres[o];
                    }
                    if (d.FillClockwise) masks = Wedges(centre, hi - sweep, hi, radius);
                    else masks = Wedges(centre, lo, lo + sweep, radius);
                }
            }
        }
    } else if (d.ClipAngle >= 0) {
        // The visible part runs clockwise from the top: 90 degrees shows 0 to 90, the upper right
        // quarter. Zero hides the shape and 360 or more leaves it whole.
        float angle = std::min(d.ClipAngle, 360.0f);
        if (angle <= 0) return;
        if (angle < 360) {
            masked = true;
            masks = Wedges(c, 90 - angle, 90, radius);
        }
    }

    // 3. Triangles.
    Mesh mesh;
    // Sums of opposite edges, so that mx - x mirrors about the middle: between -1 and 3 the sum is
    // 2, and -1 maps to 3. The mask is not mirrored, so a fill keeps its direction on a flipped
    // sprite.
    float mx = L.xMin() + L.xMax(), my = L.yMin() + L.yMax();
    for (const Piece& p : pieces) {
        std::vector<PV> poly{{{p.L.xMin(), p.L.yMin()}, p.U0, p.V0},
                             {{p.L.xMax(), p.L.yMin()}, p.U1, p.V0},
                             {{p.L.xMax(), p.L.yMax()}, p.U1, p.V1},
                             {{p.L.xMin(), p.L.yMax()}, p.U0, p.V1}};
        // Flips mirror the drawn shape inside its rectangle.
        if (d.FlipX)
            for (PV& v : poly) v.P.x = mx - v.P.x;
        if (d.FlipY)
            for (PV& v : poly) v.P.y = my - v.P.y;
        if (!masked) {
            mesh.Fan(poly, a, c32, uvBase);
        } else {
            // The wedges of one mask meet only along their borders, so a translucent colour is not
            // laid down twice where a piece is cut by both.
            for (const auto& m : masks) mesh.Fan(ClipConvex(poly, m), a, c32, uvBase);
        }
    }
    mesh.Flush(painter, tex);

    // 4. The placeholder's label.
    if (s && !textured && d.DrawLabel && !s->Label.empty()) {
        float sx = a.ScaleX(), sy = a.ScaleY();
        float wpx = std::fabs(L.width) * sx, hpx = std::fabs(L.height) * sy;
        // The label takes about a third of the drawn height, up to 64 pixels, and is left out
        // below 6. If it is wider than nine tenths of the shape it is scaled down: 35 pixels
        // measuring 200 in a width of 100 becomes 15. That can fall below 6, hence the second
        // test.
        int px = static_cast<int>(std::min(hpx * 0.35f, 64.0f));
        if (px >= 6) {
            Vector2 m = painter.MeasureText(s->Label, px, true);
            if (m.x > wpx * 0.9f && m.x > 0) {
                px = static_cast<int>(px * wpx * 0.9f / m.x);
                m = painter.MeasureText(s->Label, px, true);
            }
            if (px >= 6 && sx > 0 && sy > 0) {
                // Weighs the channels by how bright they look, to put dark text on light shapes
                // and white text on the others.
                float lum = 0.299f * col.r + 0.587f * col.g + 0.114f * col.b;
                Color tc = lum > 0.6f ? Color(0.1f, 0.1f, 0.12f, col.a) : Color(1, 1, 1, col.a);
                // The measured pixels are turned back into local units so that the corners pass
                // through the same transform as the shape and the label turns with it. Flips are
                // not applied, so the text stays readable.
                float w = m.x / sx, h = m.y / sy;
                Vector2 corners[4] = {a.Apply({c.x - w / 2, c.y + h / 2}), a.Apply({c.x + w / 2, c.y + h / 2}),
                                      a.Apply({c.x + w / 2, c.y - h / 2}), a.Apply({c.x - w / 2, c.y - h / 2})};
                painter.DrawText(s->Label, px, true, corners, ToC32(tc));
            }
        }
    }
}

// Draws a ribbon through the points: they are projected, pushed apart sideways by half the width,
// and joined by one quad per segment. There must be a width and a colour for each point, since
// both lists are read by the same index.
void DrawStrip(Painter& painter, const Camera& cam, int screenHeight, const std::vector<Vector3>& world,
               const std::vector<float>& widths, const std::vector<Color>& colors, bool loop,
               const Material* material) {
    size_t n = world.size();
    if (n < 2) return;
    std::vector<Vector2> pts(n);
    for (size_t i = 0; i < n; ++i) {
        Vector3 s = cam.WorldToScreenPoint(world[i]);
        pts[i] = {s.x, static_cast<float>(screenHeight) - s.y};
    }
    Rect pr = cam.PixelRect();
    // Pixels per world unit: a view 1080 pixels high with a size of 5 shows 10 units, so 108.
    // Widths are therefore world units.
    float pxPerUnit = cam.OrthographicSize > 0 ? pr.height / (2 * cam.OrthographicSize) : 1;
    std::vector<Vector2> pos = pts;
    std::vector<float> w = widths;
    std::vector<Color> col = colors;
    // The first point is repeated at the end, so the closing segment is drawn by the same loops as
    // the others. From here m is one more than the count of world.
    if (loop) {
        pos.push_back(pos[0]);
        w.push_back(w[0]);
        col.push_back(col[0]);
    }
    size_t m = pos.size();
    // Offsets at each point: the mean of the neighbouring segment normals.
    std::vector<Vector2> off(m);
    for (size_t i = 0; i < m; ++i) {
        Vector2 d1 = i > 0 ? (pos[i] - pos[i - 1]).Normalized() : Vector2();
        Vector2 d2 = i + 1 < m ? (pos[i + 1] - pos[i]).Normalized() : Vector2();
        // Both copies of the first point take the last and the first segment as neighbours. They
        // get equal offsets, and the ring closes without a notch.
        if (loop && (i == 0 || i + 1 == m)) {
            d1 = (pos[m - 1] - pos[m - 2]).Normalized();
            d2 = (pos[1] - pos[0]).Normalized();
        }
        Vector2 n1 = Vector2(-d1.y, d1.x), n2 = Vector2(-d2.y, d2.x);
        Vector2 nn = (n1 + n2).Normalized();
        // The mean vanishes where the line turns straight back or points coincide. One segment's
        // own normal is then used, so the strip does not shrink to nothing there.
        if (nn.SqrMagnitude() < 0.5f) nn = n2.SqrMagnitude() > 0.5f ? n2 : n1;
        float dot = Vector2::Dot(nn, n2.SqrMagnitude() > 0.5f ? n2 : n1);
        // Lengthens the offset at a bend so that the strip keeps its width. At a right angle the
        // mean normal is 45 degrees off, dot is 0.707 and the factor 1.41. Sharper bends are held
        // at 2, or their tips would shoot far out.
        float miter = dot > 0.5f ? 1.0f / dot : 2.0f;
        off[i] = nn * (w[i] * pxPerUnit * 0.5f * miter);
    }
    const Texture2D* tex = nullptr;
    Rect uvBase(0, 0, 1, 1);
    bool textured = material && material->MainTexture && material->MainTexture->Texture;
    if (textured) {
        const Sprite& sp = *material->MainTexture;
        tex = sp.Texture.get();
        float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
        uvBase = Rect(sp.TextureRect.x / tw, sp.TextureRect.y / th, sp.TextureRect.width / tw, sp.TextureRect.height / th);
    }
    Color tint = material ? material->MainColor : Color::white();
    std::vector<float> dist(m, 0);
    // Length is measured in the world, not on screen, so the texture does not slide when the
    // camera zooms. The closing point has no entry in world and reads the first one instead.
    for (size_t i = 1; i < m; ++i) dist[i] = dist[i - 1] + Vector3::Distance(loop && i == m - 1 ? world[0] : world[i], world[i - 1]);
    Mesh mesh;
    for (size_t i = 0; i + 1 < m; ++i) {
        Vector2 a0 = pos[i] + off[i], a1 = pos[i] - off[i];
        Vector2 b0 = pos[i + 1] + off[i + 1], b1 = pos[i + 1] - off[i + 1];
        Color ca = col[i] * tint, cb = col[i + 1] * tint;
        // Without a texture there are no repeats to split, so one quad does. Beyond this branch
        // material cannot be null, because textured requires it.
        if (!textured) {
            int base = static_cast<int>(mesh.V.size());
            mesh.V.push_back({a0.x, a0.y, ToC32(ca), 0, 0});
            mesh.V.push_back({a1.x, a1.y, ToC32(ca), 0, 0});
            mesh.V.push_back({b1.x, b1.y, ToC32(cb), 0, 0});
            mesh.V.push_back({b0.x, b0.y, ToC32(cb), 0, 0});
            for (int k : {0, 1, 2, 0, 2, 3}) mesh.I.push_back(base + k);
            continue;
        }
        // Texture along the length (one repeat per world unit times the scale), split
        // where it wraps.
        float ua = dist[i] * material->MainTextureScale.x + material->MainTextureOffset.x;
        // A segment from 0.5 to 1.5 is split at 1. The first quad covers the first half of its
        // length with u 0.5 to 1, the second the other half with u 0 to 0.5.
        float ub = dist[i + 1] * material->MainTextureScale.x + material->MainTextureOffset.x;
        std::vector<std::pair<float, float>> parts;
        SplitRepeat(std::min(ua, ub), std::max(ua, ub), parts);
        if (parts.size() > 4096) continue;
        for (auto [p0, p1] : parts) {
            float t0 = ub != ua ? (p0 - ua) / (ub - ua) : 0, t1 = ub != ua ? (p1 - ua) / (ub - ua) : 1;
            float k = std::floor(p0 + 1e-6f);
            auto at = [&](float t, Vector2 x0, Vector2 x1) { return x0 + (x1 - x0) * t; };
            Vector2 q[4] = {at(t0, a0, b0), at(t0, a1, b1), at(t1, a1, b1), at(t1, a0, b0)};
            float uq0 = (ua <= ub ? p0 : p1) - k, uq1 = (ua <= ub ? p1 : p0) - k;
            // Colours are blended at the cuts too, so the gradient runs on across the quads of one
            // segment.
            Color c0 = Color::Lerp(ca, cb, t0), c1 = Color::Lerp(ca, cb, t1);
            int base = static_cast<int>(mesh.V.size());
            auto uv = [&](float u, float v) { return std::pair<float, float>(uvBase.x + u * uvBase.width, 1 - (uvBase.y + v * uvBase.height)); };
            auto [u00, v00] = uv(uq0, 1);
            auto [u01, v01] = uv(uq0, 0);
            auto [u11, v11] = uv(uq1, 0);
            auto [u10, v10] = uv(uq1, 1);
            mesh.V.push_back({q[0].x, q[0].y, ToC32(c0), u00, v00});
            mesh.V.push_back({q[1].x, q[1].y, ToC32(c0), u01, v01});
            mesh.V.push_back({q[2].x, q[2].y, ToC32(c1), u11, v11});
            mesh.V.push_back({q[3].x, q[3].y, ToC32(c1), u10, v10});
            for (int kk : {0, 1, 2, 0, 2, 3}) mesh.I.push_back(base + kk);
        }
    }
    mesh.Flush(painter, tex);
}

// ---- renderers ---------------------------------------------------------------------------

Rect Renderer::Bounds() const {
    // The fallback for renderers with nothing to measure: a box without size at the object's
    // position.
    Vector3 p = transform()->Position();
    return Rect(p.x, p.y, 0, 0);
}

namespace {
// Places the rectangle so that the pivot falls on the local origin. A size of 2 by 4 with pivot
// (0.5, 0) runs from -1 to 1 in x and 0 to 4 in y.
Rect LocalSpriteRect(const Sprite* s, Vector2 size) {
    Vector2 pivot = s ? s->Pivot : Vector2(0.5f, 0.5f);
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}
Rect WorldBox(const Matrix4x4& m, const Rect& r) {
    // Four corners are needed because under rotation any of them can be the outermost: a unit
    // square turned by 45 degrees gives a box about 1.41 wide.
    Vector3 c[4] = {m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0}),
                    m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0})};
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
}  // namespace

void SpriteRenderer::SetSprite(SpritePtr s) {
    sprite_ = std::move(s);
    // Size follows the sprite in Simple mode, so a later change to another mode starts from the
    // sprite's own size. In the other modes the chosen size survives a change of sprite.
    if (sprite_ && DrawMode == SpriteDrawMode::Simple) Size = sprite_->WorldSize();
}

Rect SpriteRenderer::Bounds() const {
    if (!sprite_) return Renderer::Bounds();
    // The size must be chosen as in Draw, or the box would not match the picture.
    Vector2 size = DrawMode == SpriteDrawMode::Simple ? sprite_->WorldSize() : Size;
    return WorldBox(transform()->LocalToWorld(), LocalSpriteRect(sprite_.get(), size));
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
    if (!sprite_) return;
    SpriteDraw d;
    d.SpriteRef = sprite_.get();
    Vector2 size = DrawMode == SpriteDrawMode::Simple ? sprite_->WorldSize() : Size;
    d.Local = LocalSpriteRect(sprite_.get(), size);
    d.Tint = color_;
    d.Tint.a *= ctx.Alpha;
    d.FlipX = FlipX;
    d.FlipY = FlipY;
    d.DrawMode = DrawMode == SpriteDrawMode::Sliced ? SpriteDraw::Mode::Sliced
                 : DrawMode == SpriteDrawMode::Tiled ? SpriteDraw::Mode::Tiled
                                                     : SpriteDraw::Mode::Simple;
    d.UnitsPerPixel = 1.0f / sprite_->PixelsPerUnit;
    d.UvOffset = material().MainTextureOffset;
    d.UvScale = material().MainTextureScale;
    d.ClipAngle = material().ClipAngle();
    DrawSprite(*ctx.P, Affine2::Of(transform()->LocalToWorld(), *ctx.Cam, ctx.ScreenHeight), d);
}

// An estimate, while Draw measures the real text, so the two widths can differ. Five characters at
// size 1 give a box of 3 by 1 around the origin.
Rect TextRenderer::Bounds() const {
    // Without the font at hand: a glyph is about 0.6 of the height wide.
    const float w = 0.6f * CharacterSize * static_cast<float>(text_.size());
    return WorldBox(transform()->LocalToWorld(), Rect(-w / 2, -CharacterSize / 2, w, CharacterSize));
}

void TextRenderer::Draw(const RenderContext& ctx) {
    if (text_.empty() || CharacterSize <= 0) return;
    const Affine2 a = Affine2::Of(transform()->LocalToWorld(), *ctx.Cam, ctx.ScreenHeight);
    const float sx = a.ScaleX(), sy = a.ScaleY();
    if (a.Degenerate() || sx <= 0 || sy <= 0) return;
    const int px = static_cast<int>(std::lround(CharacterSize * sy));
    Color c = color_;
    c.a *= ctx.Alpha;
    if (px < 2 || c.a <= 0) return;
    Painter& painter = *ctx.P;
    const Vector2 m = painter.MeasureText(text_, px, Bold);
    // Dividing by each axis's own scale cancels it again in Apply, so the text keeps its measured
    // pixel size and natural proportions even if the object is stretched along x.
    const float w = m.x / sx, h = m.y / sy;
    const Vector2 corners[4] = {a.Apply({-w / 2, h / 2}), a.Apply({w / 2, h / 2}), a.Apply({w / 2, -h / 2}),
                                a.Apply({-w / 2, -h / 2})};
    painter.DrawText(text_, px, Bold, corners, ToC32(c));
}

void LineRenderer::SetPositionCount(int n) {
    positions_.resize(static_cast<size_t>(std::max(0, n)));
}
void LineRenderer::SetPosition(int i, Vector3 p) {
    // An index outside the list is reported and dropped; the list does not grow, so
    // SetPositionCount has to come first.
    if (i < 0 || i >= PositionCount()) {
        Debug::LogError(Format("LineRenderer.SetPosition: index {0} out of bounds ({1} positions)", i, PositionCount()));
        return;
    }
    positions_[static_cast<size_t>(i)] = p;
}
Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= PositionCount()) return {};
    return positions_[static_cast<size_t>(i)];
}
std::vector<Vector3> LineRenderer::WorldPositions() const {
    // Local points are transformed anew on each call, so the line follows its object without the
    // stored points changing.
    if (UseWorldSpace) return positions_;
    std::vector<Vector3> w;
    w.reserve(positions_.size());
    for (const Vector3& p : positions_) w.push_back(transform()->TransformPoint(p));
    return w;
}
Rect LineRenderer::Bounds() const {
    auto w = WorldPositions();
    if (w.empty()) return Renderer::Bounds();
    float x0 = w[0].x, x1 = w[0].x, y0 = w[0].y, y1 = w[0].y;
    for (auto& p : w) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
void LineRenderer::Draw(const RenderContext& ctx) {
    auto w = WorldPositions();
    size_t n = w.size();
    if (n < 2) return;
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        // Width and colour go by point number, not by length: three points get 0, 0.5 and 1
        // however far apart they are. The test for two points above keeps the divisor from being
        // zero.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        widths[i] = Mathf::LerpUnclamped(StartWidth, EndWidth, t) * WidthMultiplier;
        colors[i] = Color::Lerp(StartColor, EndColor, t);
        colors[i].a *= ctx.Alpha;
    }
    DrawStrip(*ctx.P, *ctx.Cam, ctx.ScreenHeight, w, widths, colors, Loop, &material());
}

void TrailRenderer::OnEnable() { Record(); }
void TrailRenderer::LateUpdate() { Record(); }
void TrailRenderer::Record() {
    // Before the double colon Time names the clock class; on its own below it is this trail's
    // member, the lifetime of a point. Points are appended in order of age, so checking the front
    // is enough.
    double now = Time::NowPrecise();
    while (!points_.empty() && now - points_.front().Born > Time) points_.pop_front();
    // Expiry comes before this test, so a trail that stops emitting still fades away.
    if (!Emitting) return;
    Vector3 p = transform()->Position();
    if (points_.empty() || Vector3::Distance(points_.back().Pos, p) >= MinVertexDistance) points_.push_back({p, now});
}
Rect TrailRenderer::Bounds() const {
    if (points_.empty()) return Renderer::Bounds();
    float x0 = points_[0].Pos.x, x1 = x0, y0 = points_[0].Pos.y, y1 = y0;
    for (auto& p : points_) {
        x0 = std::min(x0, p.Pos.x), x1 = std::max(x1, p.Pos.x), y0 = std::min(y0, p.Pos.y), y1 = std::max(y1, p.Pos.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
void TrailRenderer::Draw(const RenderContext& ctx) {
    std::vector<Vector3> pts;
    std::vector<double> born;
    for (auto& p : points_) {
        pts.push_back(p.Pos);
        born.push_back(p.Born);
    }
    double now = Time::NowPrecise();
    Vector3 head = transform()->Position();
    // The last recorded point may lag by up to MinVertexDistance, so the current position is added
    // to this drawing only and the trail reaches its object.
    if (Emitting && (pts.empty() || Vector3::Distance(pts.back(), head) > 1e-4f)) {
        pts.push_back(head);
        born.push_back(now);
    }
    if (pts.size() < 2 || Time <= 0) return;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (double b : born) {
        // With a lifetime of 2, a point born 0.5 seconds ago gets 0.25. The start width and colour
        // thus belong to the head, although the list begins at the tail.
        float t = Mathf::Clamp01(static_cast<float>((now - b) / Time));  // 0 at the head
        widths.push_back(Mathf::LerpUnclamped(StartWidth, EndWidth, t));
        Color c = Color::Lerp(StartColor, EndColor, t);
        c.a *= ctx.Alpha;
        colors.push_back(c);
    }
    DrawStrip(*ctx.P, *ctx.Cam, ctx.ScreenHeight, pts, widths, colors, false, &material());
}

// ---- particles ------------------------------------------------------------------------------

float ParticleSystem::Next01() {
    // xorshift64*: a generator of its own, seeded per system.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    uint64_t r = rng_ * 2685821657736338717ull;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1. Drawing
    // from here leaves the shared Random sequence untouched.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Start() {
    // Mixes in the instance ID so that systems with the same starting state differ. Zero must be
    // avoided, because the shifts would keep it at zero.
    rng_ ^= static_cast<uint64_t>(GetInstanceID()) * 0x2545F4914F6CDD1Dull;
    if (rng_ == 0) rng_ = 1;
    started_ = true;
    if (PlayOnAwake && !playing_) Play();
}

void ParticleSystem::OnEnable() {
    // Before Start has seeded the generator this does nothing, and Start plays the first run
    // itself. Later enables begin afresh with an empty list.
    if (!started_ || !PlayOnAwake) return;
    particles_.clear();
    Play();
}

// Living particles are kept, so playing again restarts the cycle and adds another burst to them.
void ParticleSystem::Play() {
    playing_ = true;
    cycle_ = 0;
    emitCarry_ = 0;
    Emit(Burst);
}

void ParticleSystem::Stop(bool clear) {
    // Only emission ends here; unless cleared, particles already in flight go on moving and ageing
    // in Update.
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int n) {
    Vector3 origin = transform()->Position();
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < MaxParticles; ++i) {
        float ang = Next01() * 2 * Mathf::PI;
        Vector3 dir(std::cos(ang), std::sin(ang), 0);
        Particle p;
        // A particle starts along its own direction of flight, so it moves straight away from the
        // origin. The position is in world space, and particles stay behind when the system moves
        // on.
        p.Pos = origin + dir * (ShapeRadius * Next01());
        p.Vel = dir * (StartSpeed * (0.5f + 0.5f * Next01()));
        // Lifetimes spread from 0.75 to 1.25 of the setting. The lower limit keeps Age / Life in
        // Draw from dividing by zero.
        p.Life = std::max(0.01f, StartLifetime * (0.75f + 0.5f * Next01()));
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    float dt = Time::DeltaTime();
    if (playing_) {
        cycle_ += dt;
        // The fraction of a particle is carried over to later frames. At a rate of 10 and 60
        // frames a second each frame adds about 0.17, so roughly every sixth frame emits one;
        // without the carry none would appear.
        emitCarry_ += EmissionRate * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (cycle_ >= Duration) {
            if (Looping) {
                // The overshoot is kept rather than reset, so loops do not drift: 1.02 with a
                // duration of 1 goes on from 0.02.
                cycle_ -= Duration;
                Emit(Burst);
            } else {
                playing_ = false;
            }
        }
    }
    for (Particle& p : particles_) {
        p.Age += dt;
        p.Vel.y -= 9.81f * GravityModifier * dt;
        p.Pos += p.Vel * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.Age >= p.Life; }),
                     particles_.end());
}

Rect ParticleSystem::Bounds() const {
    if (particles_.empty()) return Renderer::Bounds();
    float x0 = particles_[0].Pos.x, x1 = x0, y0 = particles_[0].Pos.y, y1 = y0;
    for (auto& p : particles_) {
        x0 = std::min(x0, p.Pos.x), x1 = std::max(x1, p.Pos.x), y0 = std::min(y0, p.Pos.y), y1 = std::max(y1, p.Pos.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ParticleSystem::Draw(const RenderContext& ctx) {
    if (particles_.empty()) return;
    static const SpritePtr dot = Sprite::Placeholder("Particle", {16, 16}, SpriteShape::Circle);
    const Sprite* s = ParticleSprite ? ParticleSprite.get() : dot.get();
    for (const Particle& p : particles_) {
        Matrix4x4 m = Matrix4x4::TRS(p.Pos, Quaternion::identity(), {1, 1, 1});
        SpriteDraw d;
        d.SpriteRef = s;
        d.Local = Rect(-StartSize / 2, -StartSize / 2, StartSize, StartSize);
        d.Tint = StartColor;
        // Fades evenly over the lifetime: at an age of 0.5 out of 2, three quarters of the opacity
        // is left.
        d.Tint.a *= ctx.Alpha * (1.0f - p.Age / p.Life);
        d.DrawLabel = false;
        DrawSprite(*ctx.P, Affine2::Of(m, *ctx.Cam, ctx.ScreenHeight), d);
    }
}

// ---- the render pass ---------------------------------------------------------------------

namespace {

// One entry to draw, with either R or C set. Seq records the order of discovery and settles ties
// between entries that are otherwise equal.
struct Item {
    int Layer = 0, Order = 0;
    float Distance = 0;
    int Seq = 0;
    Renderer* R = nullptr;
    Canvas* C = nullptr;
};

// Walks the hierarchy with parents before children and skips a whole branch when its top is
// inactive or being destroyed. Below an enabled canvas, renderers are not listed, and a further
// canvas is listed only if it overrides sorting.
void CollectScene(GameObject* go, bool inCanvas, std::vector<Renderer*>& renderers, std::vector<Canvas*>& canvases) {
    if (!go->ActiveInHierarchy() || go->IsDestroying()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c->Enabled() && (!inCanvas || c->OverrideSorting)) {
        canvases.push_back(c);
        inCanvas = true;
    }
    if (!inCanvas)
        for (auto& comp : go->Components())
            if (auto* r = ComponentAs<Renderer>(comp.get()); r && r->Enabled() && !r->IsDestroying()) renderers.push_back(r);
    for (Transform* ch : go->transform()->Children()) CollectScene(ch->gameObject(), inCanvas, renderers, canvases);
}

float DistanceTo(const Camera& cam, Vector3 p) {
    // Depth along the view direction, not straight-line distance, so objects on one plane facing
    // the camera tie wherever they stand on it.
    return Vector3::Dot(p - cam.transform()->Position(), cam.transform()->Forward());
}

Rect ToTopLeft(Rect r, int screenH) { return Rect(r.x, static_cast<float>(screenH) - r.y - r.height, r.width, r.height); }

}  // namespace

void RenderSystem::RenderScene(Painter& painter) {
    World& w = World::Get();
    // Canvases are updated before anything is collected or drawn, so the pass sees their state for
    // this frame.
    w.GetSystem<UiSystem>().UpdateCanvases();
    int H = painter.Height();
    painter.SetClip(nullptr);
    painter.Clear(Rect(0, 0, static_cast<float>(painter.Width()), static_cast<float>(H)), Color::black());
    std::vector<Renderer*> renderers;
    std::vector<Canvas*> canvases;
    // Collected once and used for all cameras as plain pointers, so nothing drawn may destroy an
    // object during the pass.
    for (GameObject* root : w.Roots()) CollectScene(root, false, renderers, canvases);

    auto draw = [&](Camera* cam, const std::vector<Item>& items) {
        RenderContext ctx;
        ctx.P = &painter;
        ctx.Cam = cam;
        ctx.ScreenHeight = H;
        for (const Item& it : items) {
            if (it.R) it.R->Draw(ctx);
            else UiSystem::DrawCanvas(it.C, ctx);
        }
    };
    auto sortItems = [](std::vector<Item>& items) {
        // Later entries cover earlier ones. Layer outranks order and order outranks depth, where
        // the farther comes first: layer 0 with order 5 is drawn before layer 1 with order 0.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.Layer != b.Layer) return a.Layer < b.Layer;
            if (a.Order != b.Order) return a.Order < b.Order;
            if (a.Distance != b.Distance) return a.Distance > b.Distance;
            return a.Seq < b.Seq;
        });
    };

    for (Camera* cam : Camera::AllCameras()) {
        Rect pr = ToTopLeft(cam->PixelRect(), H);
        if (cam->ClearColor) painter.Clear(pr, cam->BackgroundColor);
        painter.SetClip(&pr);
        std::vector<Item> items;
        int seq = 0;
        for (Renderer* r : renderers) {
            // Each bit of the mask stands for one object layer: layer 5 is tested with 32. The &
            // 31 keeps the shift within the width of an int.
            if (!(cam->CullingMask & (1 << (r->gameObject()->layer() & 31)))) continue;
            items.push_back({r->SortingLayerValue(), r->SortingOrder, DistanceTo(*cam, r->transform()->Position()), seq++, r, nullptr});
        }
        for (Canvas* c : canvases) {
            // A nested canvas sorting on its own is drawn as its root is (the same camera,
            // the same plane), by its own order.
            Canvas* root = c->RootCanvas();
            if (root->Mode == RenderMode::ScreenSpaceOverlay) continue;
            // A canvas tied to a camera is drawn by that camera alone, and its culling mask is not
            // asked.
            if (root->Mode == RenderMode::ScreenSpaceCamera && root->GetCamera() != cam) continue;
            if (root->Mode == RenderMode::WorldSpace && !(cam->CullingMask & (1 << (c->gameObject()->layer() & 31)))) continue;
            float dist = root->Mode == RenderMode::ScreenSpaceCamera ? root->PlaneDistance : DistanceTo(*cam, c->transform()->Position());
            items.push_back({SortingLayer::GetLayerValueFromName(c->SortingLayerName), c->SortingOrder, dist, seq++, nullptr, c});
        }
        sortItems(items);
        draw(cam, items);
    }
    // Overlay canvases cover the whole screen, over every camera.
    std::vector<Item> overlay;
    int seq = 0;
    // Overlays get layer 0 throughout, so only their order and then the order of discovery count.
    // One without a camera is left out, because its context needs one.
    for (Canvas* c : canvases)
        if (c->RootCanvas()->Mode == RenderMode::ScreenSpaceOverlay && c->GetCamera())
            overlay.push_back({0, c->SortingOrder, 0, seq++, nullptr, c});
    if (!overlay.empty()) {
        painter.SetClip(nullptr);
        sortItems(overlay);
        for (const Item& it : overlay) {
            RenderContext ctx;
            ctx.P = &painter;
            ctx.Cam = it.C->GetCamera();
            ctx.ScreenHeight = H;
            UiSystem::DrawCanvas(it.C, ctx);
        }
    }
    painter.SetClip(nullptr);
}

void RenderSystem::OnRender() {
    if (!g_backend) return;
    Painter* p = g_backend->GetPainter();
    // Checked before BeginFrame, so a frame that has begun is also presented.
    if (!p) return;
    g_backend->BeginFrame();
    RenderScene(*p);
    g_backend->Present();
}

// The caller keeps ownership and must set null or another backend before destroying this one.
void Graphics::SetBackend(RenderBackend* backend) { g_backend = backend; }
RenderBackend* Graphics::Backend() { return g_backend; }
// The engine:: prefix is needed: inside the class the plain name would find this method instead of
// the free function.
RenderedFrame Graphics::ReadFrame() { return g_backend ? engine::ReadFrame(*g_backend) : RenderedFrame{}; }

}  // namespace engine
