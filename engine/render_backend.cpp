/*
 * Draws triangles, rectangles and text through an SDL renderer, into a window or into a memory
 * surface whose pixels can be read back. A backend owns the SDL objects and one painter over them;
 * its BeginFrame advances the painter's frame counter, which dates the cached textures and texts.
 * Textures are uploaded on first use and refreshed when their version changes, while text runs are
 * rendered once in white and tinted at each draw. The caches belong to the renderer, so a painter
 * has to be destroyed before it. Frames and engine textures keep their bottom row first and SDL
 * its top row, so rows are flipped at each crossing.
 */
#include "engine/render_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/log.h"

namespace engine {

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Builds a white shape whose alpha comes from d, the signed distance in pixels from the outline,
// negative inside. Pixel centres lie at +0.5. For size 128 the circle is centred on 64 with radius
// 63, which leaves room for its soft edge inside the texture.
std::unique_ptr<Texture2D> MakeShape(int size, float radius, bool circle) {
    auto t = std::make_unique<Texture2D>(size, size);
    t->Name = circle ? "Circle" : "Rounded";
    float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f, py = y + 0.5f, d;
            if (circle) {
                d = std::sqrt((px - c) * (px - c) + (py - c) * (py - c)) - (c - 1);
            } else {
                // Distance outside the square shrunk by the radius, minus the radius.
                float qx = std::max(std::fabs(px - c) - (c - radius), 0.0f);
                // On a straight side just one of qx and qy is above zero, so the same formula
                // serves sides and corners. The outermost pixel centre is c - 0.5 from the middle,
                // giving q = radius - 0.5, d = 0 and alpha 0.5; one pixel further in, d = -1 and
                // alpha is 1.
                float qy = std::max(std::fabs(py - c) - (c - radius), 0.0f);
                d = std::sqrt(qx * qx + qy * qy) - radius + 0.5f;
            }
            // Turns the distance into a ramp one pixel wide: d = -0.5 or less is opaque, d = 0 is
            // half covered, d = 0.5 or more is clear.
            float a = Mathf::Clamp01(0.5f - d);
            t->SetPixel(x, y, Color(1, 1, 1, a));
        }
    t->Apply();
    return t;
}

// Borrows the renderer and owns the SDL textures and fonts it caches for it. Coordinates are in a
// w by h target with the origin at the top left.
class SdlPainter : public Painter {
public:
    SdlPainter(SDL_Renderer* r, int w, int h) : r_(r), w_(w), h_(h) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) Debug::LogError(Format("SDL_ttf: {0}", TTF_GetError()));
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        // Chooses the path in DrawTriangles: a software renderer gets its triangles cut and split
        // by AddTriangle, others get them as they come.
        software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // Has to run while the renderer is alive, because SDL_DestroyRenderer frees the renderer's
    // textures and the handles kept here would then dangle.
    ~SdlPainter() override {
        for (auto& [k, t] : textures_) SDL_DestroyTexture(t.Tex);
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.Tex);
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
    }

    int Width() const override { return w_; }
    int Height() const override { return h_; }

    // Call once per frame: the cache ages are counted in these calls. With a sweep every 120
    // frames, a text goes 121 to 240 frames after its last draw and a texture 601 to 720.
    void NewFrame() {
        ++frame_;
        // Text and textures not drawn for a while are let go.
        if (frame_ % 120 == 0) {
            for (auto it = texts_.begin(); it != texts_.end();) {
                if (frame_ - it->second.Used > 120) {
                    SDL_DestroyTexture(it->second.Tex);
                    it = texts_.erase(it);
                } else {
                    ++it;
                }
            }
            for (auto it = textures_.begin(); it != textures_.end();) {
                if (frame_ - it->second.Used > 600) {
                    SDL_DestroyTexture(it->second.Tex);
                    it = textures_.erase(it);
                } else {
                    ++it;
                }
            }
            // Measurements carry no frame stamp, so the whole cache is dropped once it grows past
            // the limit and fills again on demand.
            if (measures_.size() > 20000) measures_.clear();
        }
    }

    void Clear(Rect p, Color c) override {
        // SDL_RenderFillRect obeys the clip, so the clip is lifted for the fill and put back
        // after. hasClip_ and clipRect_ can stay as they are because the same clip returns.
        SDL_Rect clip;
        SDL_bool had = SDL_RenderIsClipEnabled(r_);
        if (had) SDL_RenderGetClipRect(r_, &clip);
        SDL_RenderSetClipRect(r_, nullptr);
        Color32 k = Color32::From(c);
        // Without blending the fill replaces what was there; the colour's own alpha is ignored and
        // 255 written. Later draws count on blending being switched back on.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, 255);
        SDL_Rect rr = ToSdl(p);
        SDL_RenderFillRect(r_, &rr);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        if (had) SDL_RenderSetClipRect(r_, &clip);
    }

    void SetClip(const Rect* p) override {
        if (!p) {
            SDL_RenderSetClipRect(r_, nullptr);
            hasClip_ = false;
            return;
        }
        SDL_Rect rr = ToSdl(*p);
        // An empty or inverted rectangle becomes a zero-sized clip, which is not the same as null:
        // clipping stays on.
        if (rr.w <= 0 || rr.h <= 0) rr = {0, 0, 0, 0};
        SDL_RenderSetClipRect(r_, &rr);
        hasClip_ = true;
        clipRect_ = rr;
    }

    // True when no vertex can reach the target inside the clip: such a draw shows nothing,
    // and skipping it keeps a picture scrolled out of sight (a long list's cards) from
    // being uploaded at all.
    bool OutOfSight(const Vertex2D* v, int n) const {
        // Needs n >= 1, which DrawTriangles checks first. The test is on the bounding box of all
        // vertices, so it may keep a draw that shows nothing but does not drop a visible one.
        float x0 = v[0].X, x1 = v[0].X, y0 = v[0].Y, y1 = v[0].Y;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, v[i].X);
            x1 = std::max(x1, v[i].X);
            y0 = std::min(y0, v[i].Y);
            y1 = std::max(y1, v[i].Y);
        }
        float left = 0, top = 0, right = static_cast<float>(w_), bottom = static_cast<float>(h_);
        if (hasClip_) {
            left = std::max(left, static_cast<float>(clipRect_.x));
            top = std::max(top, static_cast<float>(clipRect_.y));
            right = std::min(right, static_cast<float>(clipRect_.x + clipRect_.w));
            bottom = std::min(bottom, static_cast<float>(clipRect_.y + clipRect_.h));
        }
        // The comparisons are strict, so a box that just touches the border still counts as
        // visible. x0 == x0 fails for NaN alone; a NaN in the first vertex survives the loop
        // because std::min keeps its first argument when the comparison is false.
        return x1 < left || x0 > right || y1 < top || y0 > bottom || !(x0 == x0) || !(y0 == y0);
    }

    // Gathers all triangles of the call into verts_ and indices_ and sends them to SDL in a single
    // batch. Indices left over after the last full triple are ignored.
    void DrawTriangles(const Texture2D* tex, const Vertex2D* v, int n, const int* idx, int ni) override {
        if (n <= 0 || ni <= 0) return;
        // Must come before Upload, since the upload is the cost being saved. A draw without a
        // texture has none and skips the test.
        if (tex && OutOfSight(v, n)) return;
        SDL_Texture* t = tex ? Upload(*tex) : nullptr;
        verts_.clear();
        indices_.clear();
        for (int k = 0; k + 2 < ni; k += 3) {
            const int a = idx[k], b = idx[k + 1], c = idx[k + 2];
            // A triangle with an index outside the vertex array is dropped on its own; the rest of
            // the batch is still drawn.
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            if (software_)
                AddTriangle(v[a], v[b], v[c], t != nullptr);
            else
                Emit(v[a], v[b], v[c]);
        }
        if (!indices_.empty())
            SDL_RenderGeometry(r_, t, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
    }

    // SDL's software renderer (screenshots, and windows without a graphics driver) maps
    // the texture of a large triangle askew, more so when it reaches past the target: the
    // two triangles of one picture no longer meet along their shared edge. There a
    // triangle is cut to the target first, and a textured one is split into pieces no
    // longer than kMaxTexturedEdge pixels, so it shows the frame a graphics driver shows.
    static constexpr float kMaxTexturedEdge = 96;

    // Cuts the triangle to the target, walks the resulting convex polygon as a fan around its
    // first corner, and emits each fan triangle, split further when textured. It uses the shared
    // buffers clip_, cut_ and split_, so it cannot be re-entered.
    void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, bool textured) {
        const float w = static_cast<float>(w_), h = static_cast<float>(h_);
        auto inside = [&](const Vertex2D& p) { return p.X >= 0 && p.X <= w && p.Y >= 0 && p.Y <= h; };
        clip_.assign({a, b, c});
        if (!(inside(a) && inside(b) && inside(c))) {
            ClipEdge(0, 0, 1);   // x >= 0
            ClipEdge(0, w, -1);  // x <= w
            ClipEdge(1, 0, 1);   // y >= 0
            ClipEdge(1, h, -1);  // y <= h
        }
        // A polygon of k corners gives k - 2 triangles; a triangle wholly outside leaves clip_
        // empty and the loop does not run.
        for (int i = 1; i + 1 < static_cast<int>(clip_.size()); ++i) {
            if (!textured) {
                Emit(clip_[0], clip_[static_cast<size_t>(i)], clip_[static_cast<size_t>(i) + 1]);
                continue;
            }
            // split_ serves as a stack of pieces still to check. The inner loop drains it, so it
            // is empty again before the next fan triangle.
            split_.push_back({clip_[0], clip_[static_cast<size_t>(i)], clip_[static_cast<size_t>(i) + 1]});
            while (!split_.empty()) {
                // Taken by value: pop_back ends the stored element, and the pushes below may move
                // the stack's memory while p, q and r still refer to this copy.
                const std::array<Vertex2D, 3> tri = split_.back();
                split_.pop_back();
                // The longest edge, halved when too long.
                int longest = 0;
                float most = 0;
                for (int e = 0; e < 3; ++e) {
                    const Vertex2D& p = tri[static_cast<size_t>(e)];
                    const Vertex2D& q = tri[static_cast<size_t>((e + 1) % 3)];
                    const float d = (q.X - p.X) * (q.X - p.X) + (q.Y - p.Y) * (q.Y - p.Y);
                    if (d > most) most = d, longest = e;
                }
                // Lengths are compared squared, which saves the root. Sides of 120, 160 and 200
                // pixels are cut at the 200 side into two pieces, then four with sides 60, 80 and
                // 100, and finally eight whose longest side is 60 or 80.
                if (most <= kMaxTexturedEdge * kMaxTexturedEdge) {
                    Emit(tri[0], tri[1], tri[2]);
                    continue;
                }
                const Vertex2D& p = tri[static_cast<size_t>(longest)];
                const Vertex2D& q = tri[static_cast<size_t>((longest + 1) % 3)];
                const Vertex2D& r = tri[static_cast<size_t>((longest + 2) % 3)];
                const Vertex2D m = Mix(p, q, 0.5f);
                // Both halves keep the corner order of the piece they come from and share the new
                // edge from m to r, so no gap opens between them.
                split_.push_back({p, m, r});
                split_.push_back({m, q, r});
            }
        }
    }

    // Appends three vertices of its own for each triangle, shared with no other, so the indices
    // simply count on from the vertices already in the batch.
    void Emit(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
        const int base = static_cast<int>(verts_.size());
        for (const Vertex2D* p : {&a, &b, &c}) {
            SDL_Vertex o;
            o.position = {p->X, p->Y};
            o.color = {p->Col.r, p->Col.g, p->Col.b, p->Col.a};
            o.tex_coord = {p->U, p->V};
            verts_.push_back(o);
        }
        indices_.push_back(base);
        indices_.push_back(base + 1);
        indices_.push_back(base + 2);
    }

    // Interpolates position, texture coordinates and colour together, so a cut or split point
    // shows what the uncut triangle has there: t = 0 gives p and t = 1 gives q. Colour bytes are
    // rounded, so halfway between 0 and 255 is 128.
    static Vertex2D Mix(const Vertex2D& p, const Vertex2D& q, float t) {
        auto mix = [t](float x, float y) { return x + (y - x) * t; };
        auto mixByte = [t](uint8_t x, uint8_t y) {
            return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
        };
        Vertex2D m;
        m.X = mix(p.X, q.X);
        m.Y = mix(p.Y, q.Y);
        m.U = mix(p.U, q.U);
        m.V = mix(p.V, q.V);
        m.Col = {mixByte(p.Col.r, q.Col.r), mixByte(p.Col.g, q.Col.g), mixByte(p.Col.b, q.Col.b),
                 mixByte(p.Col.a, q.Col.a)};
        return m;
    }

    // Keeps the part of clip_ where sign * (coordinate `axis` - at) >= 0.
    void ClipEdge(int axis, float at, float sign) {
        if (clip_.empty()) return;
        // Signed distance to the border, zero or more on the kept side. With sign -1 and at = w it
        // is w - X, which keeps X <= w.
        auto side = [&](const Vertex2D& p) { return sign * ((axis == 0 ? p.X : p.Y) - at); };
        cut_.clear();
        for (size_t i = 0; i < clip_.size(); ++i) {
            const Vertex2D& p = clip_[i];
            const Vertex2D& q = clip_[(i + 1) % clip_.size()];
            const float dp = side(p), dq = side(q);
            if (dp >= 0) cut_.push_back(p);
            // The edge crosses the border, so a corner is added at the crossing. The two sides
            // differ in sign, so the divisor is not zero: for x >= 0 with p at -30 and q at 10, t
            // = -30 / -40 = 0.75 and the new X is 0.
            if ((dp >= 0) != (dq >= 0)) cut_.push_back(Mix(p, q, dp / (dp - dq)));
        }
        // The result becomes the input of the next ClipEdge call, and swapping lets both buffers
        // keep their memory.
        clip_.swap(cut_);
    }

    // Opens each size and weight once; the painter owns the result. Sizes are clamped before the
    // lookup, so a request for 600 shares the font of 512. Returns null when no font opens, which
    // callers have to handle.
    TTF_Font* Font(int px, bool bold) {
        px = std::clamp(px, 1, 512);
        auto key = std::make_pair(px, bold);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(bold ? kFontBold : kFont, px);
        // Without the bold file, bold text falls back to the regular face.
        if (!f && bold) f = TTF_OpenFont(kFont, px);
        if (!f && !fontWarned_) {
            fontWarned_ = true;
            Debug::LogError(Format("cannot open the font {0}: {1}", kFont, TTF_GetError()));
        }
        if (f) TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
        // A failure is stored too, as null, so the file is not tried again on each call.
        fonts_[key] = f;
        return f;
    }

    // An empty run has no width but keeps the height of a line, so a layout does not collapse; a
    // size of zero or less measures as nothing. Without a font, other text measures 0 by 0.
    Vector2 MeasureText(const std::string& s, int px, bool bold) override {
        if (s.empty() || px <= 0) return {0, px > 0 ? LineHeight(px) : 0};
        auto key = std::make_tuple(s, px, bold);
        if (auto it = measures_.find(key); it != measures_.end()) return it->second;
        TTF_Font* f = Font(px, bold);
        int w = 0, h = 0;
        if (f) TTF_SizeUTF8(f, s.c_str(), &w, &h);
        Vector2 r(static_cast<float>(w), static_cast<float>(h));
        measures_[key] = r;
        return r;
    }

    // Uses the regular face whatever the weight of the text, and falls back to the pixel size
    // itself when there is no font.
    float LineHeight(int px) override {
        TTF_Font* f = Font(px, false);
        return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(px);
    }

    void DrawText(const std::string& s, int px, bool bold, const Vector2 c[4], Color32 col) override {
        if (s.empty() || px <= 0 || col.a == 0) return;
        // The colour is not part of the key: the same run in two colours shares one texture.
        auto key = std::make_tuple(s, px, bold);
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            TTF_Font* f = Font(px, bold);
            if (!f) return;
            // Rendered in white because SDL multiplies the texture by the vertex colour, so col
            // sets both tint and opacity when the quad is drawn.
            SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surf) return;
            SDL_Texture* t = SDL_CreateTextureFromSurface(r_, surf);
            SDL_FreeSurface(surf);
            if (!t) return;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            it = texts_.emplace(key, TextTex{t, frame_}).first;
        }
        // Marks the run as drawn in this frame, which keeps NewFrame from releasing it.
        it->second.Used = frame_;
        SDL_Vertex q[4];
        SDL_Color k{col.r, col.g, col.b, col.a};
        float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) q[i] = {{c[i].x, c[i].y}, k, {uv[i][0], uv[i][1]}};
        // Two triangles that share the diagonal from top left to bottom right. The corners are
        // free points, so the text can be turned or scaled.
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, it->second.Tex, q, 4, idx, 6);
    }

private:
    struct Tex {
        SDL_Texture* Tex;
        // The Texture2D version last uploaded; Upload compares it to tell whether the SDL copy is
        // current.
        unsigned Version;
        long long Used;
    };
    struct TextTex {
        SDL_Texture* Tex;
        long long Used;
    };

    // Rounds the edges, not the size, so neighbouring rectangles meet without gap or overlap: x =
    // 0.4 with width 10.2 covers 0 to 11, and one starting at 10.6 begins at 11.
    static SDL_Rect ToSdl(Rect p) {
        int x0 = static_cast<int>(std::lround(p.x)), y0 = static_cast<int>(std::lround(p.y));
        int x1 = static_cast<int>(std::lround(p.x + p.width)), y1 = static_cast<int>(std::lround(p.y + p.height));
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // Returns the SDL copy of a texture, brought up to date first, or null when SDL cannot create
    // one. The painter keeps ownership.
    SDL_Texture* Upload(const Texture2D& tex) {
        auto it = textures_.find(tex.Id());
        if (it != textures_.end() && it->second.Version == tex.Version()) {
            it->second.Used = frame_;
            return it->second.Tex;
        }
        int w = tex.Width(), h = tex.Height();
        SDL_Texture* t = it != textures_.end() ? it->second.Tex : nullptr;
        // A texture this painter already holds takes only the rows and columns whose
        // drawn pixels changed since: painting a little of a big picture uploads a little.
        PixelBlock changed{0, 0, w, h};
        // The test of t has to stand first: for a new texture the iterator is at the end and must
        // not be read. When the changes since the held version cannot be told, the whole picture
        // is sent.
        if (!t || !tex.DrawnChangesSince(it->second.Version, &changed)) changed = {0, 0, w, h};
        if (!t) {
            t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!t) return nullptr;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, tex.Filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        if (!changed.Empty()) {
            // Texture rows are kept from the bottom; SDL wants the top row first.
            const int cw = changed.Width(), ch = changed.Height();
            upload_.resize(static_cast<size_t>(cw) * static_cast<size_t>(ch));
            const auto& px = tex.AppliedPixels();
            for (int j = 0; j < ch; ++j) {
                // YMax is exclusive, so copying starts at row YMax - 1. In a picture 100 high with
                // rows 10 to 29 changed, row 29 is copied first and lands on SDL row 100 - 30 =
                // 70.
                const int y = changed.YMax - 1 - j;
                std::memcpy(&upload_[static_cast<size_t>(j * cw)], &px[static_cast<size_t>(y * w + changed.XMin)],
                            static_cast<size_t>(cw) * sizeof(Color32));
            }
            SDL_Rect area{changed.XMin, h - changed.YMax, cw, ch};
            SDL_UpdateTexture(t, &area, upload_.data(), cw * 4);
        }
        tex.TookDrawnPixels();
        // The version is recorded even if no pixel had to be sent, so the next draw takes the
        // short way out at the top.
        textures_[tex.Id()] = {t, tex.Version(), frame_};
        return t;
    }

    SDL_Renderer* r_;
    int w_, h_;
    // A copy of the clip last given to SDL, kept for OutOfSight.
    bool hasClip_ = false;
    SDL_Rect clipRect_{0, 0, 0, 0};
    long long frame_ = 0;
    bool fontWarned_ = false;
    // The buffers from here to upload_ are scratch space, members so that their memory is reused
    // from draw to draw.
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<Vertex2D> clip_, cut_;
    std::vector<std::array<Vertex2D, 3>> split_;
    bool software_ = false;
    std::vector<Color32> upload_;
    std::unordered_map<unsigned long long, Tex> textures_;
    std::map<std::tuple<std::string, int, bool>, TextTex> texts_;
    std::map<std::tuple<std::string, int, bool>, Vector2> measures_;
    // May hold null for a font that could not be opened.
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

class NullBackend : public RenderBackend {
public:
    Painter* GetPainter() override { return nullptr; }
    std::string Name() const override { return "none"; }
};

}  // namespace

// Draws into a surface in memory. If SDL fails in the constructor the object still exists, but its
// painter is null and Read gives an empty frame.
class SoftwareBackend : public RenderBackend {
public:
    SoftwareBackend(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            Debug::LogError(Format("software surface: {0}", SDL_GetError()));
            return;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            Debug::LogError(Format("software renderer: {0}", SDL_GetError()));
            return;
        }
        painter_ = std::make_unique<SdlPainter>(renderer_, w, h);
    }
    ~SoftwareBackend() override {
        // The order matters: the painter's textures need the renderer, and the renderer draws into
        // the surface.
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Painter* GetPainter() override { return painter_.get(); }
    void BeginFrame() override {
        if (painter_) painter_->NewFrame();
    }
    void Present() override {
        if (renderer_) SDL_RenderFlush(renderer_);
    }
    std::string Name() const override { return "software"; }

    RenderedFrame Read() {
        RenderedFrame f;
        if (!surface_ || !renderer_) return f;
        // SDL queues draw commands, so they are flushed before the pixels are read, whether or not
        // Present was called.
        SDL_RenderFlush(renderer_);
        f.Width = surface_->w;
        f.Height = surface_->h;
        f.Pixels.resize(static_cast<size_t>(f.Width) * static_cast<size_t>(f.Height));
        SDL_LockSurface(surface_);
        const auto* base = static_cast<const uint8_t*>(surface_->pixels);
        // Copied row by row because pitch, the bytes from one surface row to the next, may be more
        // than Width * 4. Surface row 0 becomes the last row of the frame.
        for (int y = 0; y < f.Height; ++y)
            std::memcpy(&f.Pixels[static_cast<size_t>((f.Height - 1 - y) * f.Width)], base + y * surface_->pitch,
                        static_cast<size_t>(f.Width) * 4);
        SDL_UnlockSurface(surface_);
        // The frame is a finished picture, so it is made opaque whatever alpha blending left in
        // the surface.
        for (auto& p : f.Pixels) p.a = 255;
        return f;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

class WindowBackend : public RenderBackend {
public:
    ~WindowBackend() override {
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    // Needs lw and lh above zero. On failure it returns false with SDL's message in error, if
    // given, and leaves what was already created to the destructor.
    bool Open(const std::string& title, int lw, int lh, std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        videoInit_ = true;
        // The logical portrait screen, scaled down to fit the desktop.
        float scale = 1;
        // The scale never exceeds 1, and stays 1 when the desktop size is unknown. A 1080 by 1920
        // screen on a usable 1920 by 1080 desktop gets min(1, 1.69, 0.5175), a window of 558 by
        // 993.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
            scale = std::min({1.0f, usable.w * 0.95f / lw, usable.h * 0.92f / lh});
        int ww = std::max(1, static_cast<int>(lw * scale)), wh = std::max(1, static_cast<int>(lh * scale));
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            if (error) *error = SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            Debug::LogWarning(Format("no accelerated renderer ({0}); drawing in software", SDL_GetError()));
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            if (error) *error = SDL_GetError();
            return false;
        }
        // SDL scales drawing from lw by lh to the real window and keeps the proportions, so the
        // painter works in logical pixels however the window is resized.
        SDL_RenderSetLogicalSize(renderer_, lw, lh);
        painter_ = std::make_unique<SdlPainter>(renderer_, lw, lh);
        return true;
    }
    Painter* GetPainter() override { return painter_.get(); }
    // Relies on a successful Open for renderer_. The clear covers the whole window, including any
    // bars beside the logical screen, since a presented back buffer cannot be counted on to keep
    // its contents.
    void BeginFrame() override {
        if (painter_) painter_->NewFrame();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    void Present() override { SDL_RenderPresent(renderer_); }
    std::string Name() const override { return "window"; }
    SDL_Window* Window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    std::unique_ptr<SdlPainter> painter_;
};

std::unique_ptr<RenderBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

// Sizes below 1 are raised to 1, so the surface has at least one pixel.
std::unique_ptr<RenderBackend> CreateSoftwareBackend(int width, int height) {
    return std::make_unique<SoftwareBackend>(std::max(1, width), std::max(1, height));
}

std::unique_ptr<RenderBackend> CreateWindowBackend(const std::string& title, int lw, int lh, std::string* error) {
    auto b = std::make_unique<WindowBackend>();
    // On failure b goes out of scope here, and its destructor releases whatever Open had created.
    if (!b->Open(title, lw, lh, error)) return nullptr;
    return b;
}

RenderedFrame ReadFrame(RenderBackend& backend) {
    if (auto* s = dynamic_cast<SoftwareBackend*>(&backend)) return s->Read();
    return {};
}

// The backend still owns the window, so the pointer is valid only as long as the backend lives.
void* WindowHandle(RenderBackend& backend) {
    if (auto* w = dynamic_cast<WindowBackend*>(&backend)) return w->Window();
    return nullptr;
}

// Row 0 is the bottom one. A point outside the frame gives a default Color32 instead of reading
// past the pixels.
Color32 RenderedFrame::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return {};
    return Pixels[static_cast<size_t>(y * Width + x)];
}

bool RenderedFrame::SavePng(const std::string& path, std::string* error) const {
    if (Pixels.empty()) {
        if (error) *error = "no frame to save";
        return false;
    }
    // PNG stores the top row first, so the rows are turned over into a separate buffer and the
    // frame stays unchanged.
    std::vector<uint8_t> rows(Pixels.size() * 4);
    for (int y = 0; y < Height; ++y)
        std::memcpy(&rows[static_cast<size_t>((Height - 1 - y) * Width) * 4], &Pixels[static_cast<size_t>(y * Width)],
                    static_cast<size_t>(Width) * 4);
    return WritePng(path, Width, Height, rows.data(), error);
}

// Made on the first call and kept until the program ends; callers do not own the pointer.
const Texture2D* CircleTexture() {
    static std::unique_ptr<Texture2D> t = MakeShape(128, 0, true);
    return t.get();
}
const Texture2D* RoundedTexture() {
    static std::unique_ptr<Texture2D> t = MakeShape(64, static_cast<float>(kRoundedCorner), false);
    return t.get();
}

// The extra 4 pixels leave a straight stretch between the corners: a corner of 24 gives 24 + 4 +
// 24 = 52. The clamped value is the key, so requests for 0 and 2 share a texture.
const Texture2D* RoundedTexture(int cornerPixels) {
    static std::map<int, std::unique_ptr<Texture2D>> made;
    const int r = std::clamp(cornerPixels, 2, 256);
    // A first request creates an empty slot, filled through this reference. Nothing is erased from
    // the map, so pointers handed out earlier stay valid as it grows.
    std::unique_ptr<Texture2D>& t = made[r];
    if (!t) t = MakeShape(2 * r + 4, static_cast<float>(r), false);
    return t.get();
}

}  // namespace engine
