/*
 * Runs the UI: canvases are scaled to the screen or camera, images and text are drawn, pointer
 * events drive the widgets, and grids and scrolling lists are laid out. UiSystem keeps the list of
 * canvases and refreshes roots before nested ones, which take over the root's scale. To draw a
 * canvas, UiLayout flattens its tree into items linked to their groups and masks, Collect works
 * out alpha and clipping for each, and DrawCanvas paints them in tree order. Widgets mostly store
 * state in event handlers and bring their visuals into line in LateUpdate.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

// ---- canvas ------------------------------------------------------------------------------

Camera* Canvas::GetCamera() const {
    // The canvas's own camera wins; without one, or once it is gone, the main camera serves. The
    // result can still be null, and callers check for that.
    if (Camera* c = WorldCamera.Get()) return c;
    return Camera::Main();
}

// A root is a canvas with no enabled canvas above it. Disabled ones do not count, so switching a
// parent canvas off turns its nested canvas into a root.
bool Canvas::IsRootCanvas() const {
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

// Keeps climbing after a hit, so the outermost enabled canvas wins. With none above, the canvas is
// its own root, so the result is not null.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

// Works out the scale factor (pixels per canvas unit) and, for screen-space roots, also sizes the
// root rect and places it in front of the camera.
void Canvas::Refresh() {
    if (!IsRootCanvas()) {
        // Copies the root's factor as it stands, so the root has to be refreshed first;
        // UpdateCanvases sees to that order.
        scaleFactor_ = RootCanvas()->ScaleFactor();
        return;
    }
    Camera* cam = GetCamera();
    if (Mode == RenderMode::WorldSpace) {
        if (cam) {
            Rect pr = cam->PixelRect();
            // An orthographic camera shows twice its size in height: 1080 pixels at size 5 are 108
            // pixels per world unit. Times the canvas's world scale, say 0.01, that makes 1.08
            // pixels per canvas unit.
            float pxPerUnit = cam->OrthographicSize > 0 ? pr.height / (2 * cam->OrthographicSize) : 1;
            scaleFactor_ = pxPerUnit * transform()->LossyScale().y;
        }
        return;
    }
    // Overlay canvases cover the whole screen, whatever part of it the camera draws to; without a
    // camera the screen is used as well.
    Rect pr = cam ? cam->PixelRect() : Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (Mode == RenderMode::ScreenSpaceOverlay)
        pr = Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    float scale = 1;
    if (auto* sc = GetComponent<CanvasScaler>()) {
        if (sc->UiScaleMode == CanvasScaler::ScaleMode::ScaleWithScreenSize && sc->ReferenceResolution.x > 0 &&
            sc->ReferenceResolution.y > 0 && pr.width > 0 && pr.height > 0) {
            // Blends the width and height ratios as powers of two, so doubling and halving weigh
            // the same. With twice the reference width, the same height and a match of 0.5, the
            // logs 1 and 0 give 0.5, a scale of about 1.41.
            float lw = std::log2(pr.width / sc->ReferenceResolution.x);
            float lh = std::log2(pr.height / sc->ReferenceResolution.y);
            scale = std::pow(2.0f, Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(sc->MatchWidthOrHeight)));
        } else if (sc->UiScaleMode == CanvasScaler::ScaleMode::ConstantPixelSize && sc->ScaleFactor > 0) {
            scale = sc->ScaleFactor;
        }
    }
    // Written as a negation so that NaN is caught as well; the divisions below need a positive
    // scale.
    if (!(scale > 0)) scale = 1;
    scaleFactor_ = scale;
    // The canvas's size in its own units: 2160 pixels at scale 2 make it 1080 wide.
    Vector2 size(pr.width / scale, pr.height / scale);
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    // The root is set again when its size changed or its anchors were moved off the centre.
    // laidOut_ forces the first pass even if the numbers happen to match.
    if (rt->Size() != size || rt->AnchorMin() != Vector2(0.5f, 0.5f) || !laidOut_) {
        laidOut_ = true;
        rt->SetRootSize(size);
    }
    if (!cam) return;
    // The root sits in front of its camera and spans exactly what the camera sees.
    Transform* ct = cam->transform();
    // PlaneDistance applies to camera canvases; the next line puts an overlay one unit in front of
    // the camera instead.
    Vector3 pos = ct->Position() + ct->Forward() * PlaneDistance;
    if (Mode == RenderMode::ScreenSpaceOverlay) pos = ct->Position() + ct->Forward() * 1.0f;
    // World units per canvas unit: a camera of size 5 sees 10 units, so a canvas 1000 units high
    // gets 0.01.
    float unit = size.y > 0 ? 2 * cam->OrthographicSize / size.y : 1;
    Transform* t = transform();
    if (t->Position() != pos) t->SetPosition(pos);
    if (t->Rotation() != ct->Rotation()) t->SetRotation(ct->Rotation());
    Vector3 ls(unit, unit, unit);
    if (t->LossyScale() != ls) {
        // The wanted value is a world scale, so the parent's is divided out. An axis on which the
        // parent is zero takes the plain value and avoids the division.
        Vector3 parent = t->Parent() ? t->Parent()->LossyScale() : Vector3(1, 1, 1);
        t->SetLocalScale({parent.x != 0 ? unit / parent.x : unit, parent.y != 0 ? unit / parent.y : unit,
                          parent.z != 0 ? unit / parent.z : unit});
    }
}

// Refreshes at once, so size and scale can be used before the system's next pass over the
// canvases.
void Canvas::Awake() {
    World::Get().GetSystem<UiSystem>().Register(this);
    Refresh();
}

void Canvas::OnDestroy() {
    // Uses FindSystem with a null check: when there is no UI system left there is nothing to
    // leave.
    if (auto* ui = World::Get().FindSystem<UiSystem>()) ui->Unregister(this);
}

// ---- rich text ------------------------------------------------------------------------------

namespace {
// Takes the name by value because it is lower-cased in place, so "Red" matches too. An unknown
// name returns false and leaves the output as it was. Note that green is the darker 008000 and
// lime the full 00FF00.
bool NamedColor(std::string name, Color& out) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::pair<const char*, const char*> names[] = {
        {"red", "#FF0000"},    {"green", "#008000"},  {"blue", "#0000FF"},   {"white", "#FFFFFF"},
        {"black", "#000000"},  {"yellow", "#FFFF00"}, {"cyan", "#00FFFF"},   {"aqua", "#00FFFF"},
        {"magenta", "#FF00FF"}, {"fuchsia", "#FF00FF"}, {"grey", "#808080"}, {"gray", "#808080"},
        {"orange", "#FFA500"}, {"purple", "#800080"}, {"brown", "#A52A2A"},  {"lime", "#00FF00"},
        {"navy", "#000080"},   {"silver", "#C0C0C0"}, {"teal", "#008080"},   {"maroon", "#800000"},
        {"olive", "#808000"},  {"lightblue", "#ADD8E6"}, {"darkblue", "#0000A0"}};
    for (auto& [n, hex] : names)
        if (name == n) return Color::TryParseHtml(hex, out);
    return false;
}
}  // namespace

// Splits marked-up text into runs of one colour and weight. A tag that is understood is removed
// and changes the state for the text after it; anything else stays in the text. For example, a,
// then b inside a bold tag, then c gives three runs, the middle one bold.
std::vector<TextRun> ParseRichText(const std::string& s, Color base, bool bold) {
    std::vector<TextRun> runs;
    // The stack of open colours. The base colour lies at the bottom and is not popped, so back()
    // can be called at every point.
    std::vector<Color> colors{base};
    // A bold base style counts as one open bold tag; nested tags need as many closing ones before
    // the text turns regular.
    int boldDepth = bold ? 1 : 0;
    std::string cur;
    // Ends the run gathered so far in the current style. It therefore has to be called before a
    // tag changes the colour or the depth. Tags next to each other leave no empty runs.
    auto flush = [&]() {
        if (cur.empty()) return;
        TextRun r;
        r.Text = cur;
        r.RunColor = colors.back();
        r.Bold = boldDepth > 0;
        // Tells a colour set by a tag from the base colour, even when both have the same value.
        r.HasColor = colors.size() > 1;
        runs.push_back(std::move(r));
        cur.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            // A bracket that is not closed anywhere after it falls through and is kept as ordinary
            // text.
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string tag = s.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    // The value may be quoted: a value that opens with a quote mark loses its
                    // first and last character, so "red" in quotes becomes red.
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
                    Color c;
                    // Values that begin with a hash are tried as HTML colours first, then the name
                    // table. If both fail the tag is left in the text, where the mistake can be
                    // seen.
                    if ((v.size() > 0 && v[0] == '#' && Color::TryParseHtml(v, c)) || NamedColor(v, c)) {
                        flush();
                        // Takes the base alpha along, so coloured parts fade together with the
                        // rest of the text.
                        c.a *= base.a;
                        colors.push_back(c);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    // A closing tag without an opening one is dropped and leaves the base colour
                    // in place.
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b") {
                    flush();
                    if (boldDepth > 0) --boldDepth;
                } else if (tag == "i" || tag == "/i" || tag == "/size" || tag.rfind("size=", 0) == 0) {
                    // Italic and size are not drawn differently; the tags are dropped.
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies byte by byte. The tag characters are ASCII, so UTF-8 sequences pass through
        // whole.
        cur.push_back(s[i]);
        ++i;
    }
    flush();
    return runs;
}

// Runs the same parser as the drawing code, so what counts as a tag cannot differ between the two;
// the colour passed in is of no consequence.
std::string StripRichText(const std::string& s) {
    std::string out;
    for (auto& r : ParseRichText(s, Color::white(), false)) out += r.Text;
    return out;
}

// ---- graphics -----------------------------------------------------------------------------

bool Graphic::HitLocal(Vector2) const { return true; }

namespace {
// Canvas units covered by one sprite pixel. With a reference of 100, a sprite of 50 pixels per
// unit and a multiplier of 2 this is 100 / 50 / 2 = 1. Values of zero or less fall back to 100 for
// the sprite and 1 for the multiplier, which keeps the divisions valid.
float UnitsPerSpritePixel(const Graphic& g, const Sprite& s, float multiplier) {
    float ref = 100;
    if (Canvas* c = g.GetCanvas())
        if (auto* sc = c->RootCanvas()->GetComponent<CanvasScaler>()) ref = sc->ReferencePixelsPerUnit;
    float m = multiplier > 0 ? multiplier : 1;
    return ref / (s.PixelsPerUnit > 0 ? s.PixelsPerUnit : 100) / m;
}
}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    // Passes 1 and not the image's own multiplier: the native size depends on the sprite and the
    // canvas alone.
    float k = UnitsPerSpritePixel(*this, *sprite_, 1);
    rt->SetSizeDelta(sprite_->Size() * k);
}

// Fills in a SpriteDraw from the image's settings and hands it to DrawSprite. The alpha passed in
// is that of the canvas groups and is multiplied into the tint.
void Image::DrawGraphic(const RenderContext& ctx, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The image's own colour and the tint are kept apart and joined here, so a tint does not
    // overwrite the colour that was set.
    Color col = color_ * TintColor;
    col.a *= alpha;
    if (col.a <= 0) return;
    SpriteDraw d;
    d.SpriteRef = sprite_.get();
    d.Local = rt->GetRect();
    d.Tint = col;
    if (sprite_) d.UnitsPerPixel = UnitsPerSpritePixel(*this, *sprite_, PixelsPerUnitMultiplier);
    // Shrinks the rect to the sprite's proportions and keeps its centre. A 200 by 100 sprite in a
    // 100 by 100 rect has ratio 2 against 1, so the width stays and the height becomes 50. Sliced
    // and tiled images fill the whole rect.
    if (sprite_ && PreserveAspect && (Type == ImageType::Simple || Type == ImageType::Filled)) {
        Vector2 sz = sprite_->Size();
        if (sz.x > 0 && sz.y > 0 && d.Local.width > 0 && d.Local.height > 0) {
            float ra = sz.x / sz.y, rr = d.Local.width / d.Local.height;
            Vector2 c = d.Local.center();
            if (ra > rr) d.Local = Rect(d.Local.x, c.y - d.Local.width / ra / 2, d.Local.width, d.Local.width / ra);
            else d.Local = Rect(c.x - d.Local.height * ra / 2, d.Local.y, d.Local.height * ra, d.Local.height);
        }
    }
    if (Type == ImageType::Sliced) d.DrawMode = SpriteDraw::Mode::Sliced;
    if (Type == ImageType::Tiled) d.DrawMode = SpriteDraw::Mode::Tiled;
    // The fill fields are passed on for filled images alone; the other types keep the defaults of
    // SpriteDraw.
    if (Type == ImageType::Filled) {
        d.FillMethod = static_cast<int>(Fill);
        d.FillAmount = FillAmount;
        d.FillOrigin = FillOrigin;
        d.FillClockwise = FillClockwise;
    }
    d.UvOffset = material_.MainTextureOffset;
    d.UvScale = material_.MainTextureScale;
    d.ClipAngle = material_.ClipAngle();
    DrawSprite(*ctx.P, Affine2::Of(rt->LocalToWorld(), *ctx.Cam, ctx.ScreenHeight), d);
}

namespace {
// A part of a line in one colour and weight, drawn with one call. X is its offset from the start
// of the line.
struct Stretch {
    std::string Str;
    Color Col;
    bool Bold;
    float X = 0, W = 0, H = 0;  // pixels
};
// Width is the sum of the parts' measured widths; the text is aligned and fitted by it.
struct Line {
    std::vector<Stretch> Parts;
    float Width = 0;
};

// Lays runs out in lines at `px`, wrapping at `maxWidth` pixels (<= 0: no wrapping).
std::vector<Line> LayoutText(Painter& p, const std::vector<TextRun>& runs, int px, float maxWidth) {
    // The smallest unit of layout: a bit of a word, one space or a line break. Run points back to
    // the text run that gives its style.
    struct Piece {
        std::string Str;
        int Run;
        bool Space = false, Newline = false;
    };
    std::vector<Piece> pieces;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const std::string& t = runs[static_cast<size_t>(r)].Text;
        std::string word;
        // Ends the word so far. It also runs at the end of each text run, so a word whose colour
        // changes midway becomes two pieces side by side.
        auto flushWord = [&]() {
            if (!word.empty()) pieces.push_back({word, r});
            word.clear();
        };
        for (char ch : t) {
            // A line break is a piece of its own and carriage returns are dropped, so both kinds
            // of line ending give a single break.
            if (ch == '\n') {
                flushWord();
                pieces.push_back({"", r, false, true});
            } else if (ch == ' ') {
                flushWord();
                pieces.push_back({" ", r, true});
            } else if (ch != '\r') {
                word.push_back(ch);
            }
        }
        flushWord();
    }
    // Lines of pieces: a word is the pieces between spaces (it may cross runs).
    std::vector<std::vector<const Piece*>> lines(1);
    float x = 0;
    // Used for the wrapping decision; the final widths are measured again below on the joined
    // strings.
    float spaceW = p.MeasureText(" ", px, false).x;
    size_t i = 0;
    while (i < pieces.size()) {
        const Piece& pc = pieces[i];
        if (pc.Newline) {
            lines.emplace_back();
            x = 0;
            ++i;
            continue;
        }
        if (pc.Space) {
            lines.back().push_back(&pc);
            x += spaceW;
            ++i;
            continue;
        }
        // Gathers the adjoining pieces of one word, across runs, and measures them together, so
        // that a change of colour inside a word is no place to wrap.
        size_t j = i;
        float w = 0;
        while (j < pieces.size() && !pieces[j].Space && !pieces[j].Newline) {
            w += p.MeasureText(pieces[j].Str, px, runs[static_cast<size_t>(pieces[j].Run)].Bold).x;
            ++j;
        }
        // A line that holds nothing but spaces does not wrap, so a word wider than the limit gets
        // a line to itself and leaves no blank line before it.
        bool hasWord = false;
        for (const Piece* q : lines.back())
            if (!q->Space) hasWord = true;
        // Half a pixel of slack absorbs rounding: with a limit of 100, a line at 60 takes a word
        // of 40.5 but not one of 45. The spaces before the break are dropped, or they would shift
        // centred and right-aligned lines.
        if (maxWidth > 0 && hasWord && x + w > maxWidth + 0.5f) {
            while (!lines.back().empty() && lines.back().back()->Space) lines.back().pop_back();
            lines.emplace_back();
            x = 0;
        }
        // The pointers stay valid because the vector of pieces is complete and no longer changes.
        for (size_t k = i; k < j; ++k) lines.back().push_back(&pieces[k]);
        x += w;
        i = j;
    }
    // Turns pieces into stretches. Neighbours of the same colour and weight are joined, so a plain
    // line is drawn in one call. An empty line stays in the list without parts and still takes up
    // its height.
    std::vector<Line> out;
    for (auto& l : lines) {
        Line line;
        for (const Piece* pc : l) {
            const TextRun& r = runs[static_cast<size_t>(pc->Run)];
            if (!line.Parts.empty() && line.Parts.back().Col == r.RunColor && line.Parts.back().Bold == r.Bold)
                line.Parts.back().Str += pc->Str;
            else
                line.Parts.push_back({pc->Str, r.RunColor, r.Bold});
        }
        float lx = 0;
        for (Stretch& s : line.Parts) {
            // Measures the joined string and not the sum of its pieces, so the offsets agree with
            // what is drawn.
            Vector2 m = p.MeasureText(s.Str, px, s.Bold);
            s.X = lx;
            s.W = m.x;
            s.H = m.y;
            lx += m.x;
        }
        line.Width = lx;
        out.push_back(std::move(line));
    }
    return out;
}
}  // namespace

// Lays the text out in screen pixels, where glyph sizes are whole numbers, then converts back to
// the rect's local units to place it. Rotation and scale are applied through the affine map at the
// very end.
void Text::DrawGraphic(const RenderContext& ctx, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Affine2 a = Affine2::Of(rt->LocalToWorld(), *ctx.Cam, ctx.ScreenHeight);
    // A map that is flattened to nothing would lead to divisions by a zero scale below.
    if (a.Degenerate()) return;
    // Pixels per local unit on each axis; multiplying by them goes to pixels and dividing comes
    // back.
    float sx = a.ScaleX(), sy = a.ScaleY();
    Color base = color_ * TintColor;
    base.a *= alpha;
    if (base.a <= 0) return;
    std::vector<TextRun> runs = RichText ? ParseRichText(text_, base, Style == FontStyle::Bold)
                                         : std::vector<TextRun>{{text_, base, Style == FontStyle::Bold, false}};
    Rect R = rt->GetRect();
    Painter& p = *ctx.P;
    // Lays out at one font size and reports the pixel size and line height used. Size 20 at a
    // scale of 1.5 gives 30 pixels. A size that rounds to zero gives no lines.
    auto layoutAt = [&](int size, int& px, float& lineH) {
        px = static_cast<int>(std::lround(size * sy));
        lineH = px > 0 ? p.LineHeight(px) * LineSpacing : 0;
        // Zero tells LayoutText not to wrap, so that lines break at line breaks alone.
        float maxW = HorizontalOverflow == HorizontalWrapMode::Wrap ? R.width * sx : 0;
        return px > 0 ? LayoutText(p, runs, px, maxW) : std::vector<Line>{};
    };
    int px = 0;
    float lineH = 0;
    std::vector<Line> lines;
    if (ResizeTextForBestFit) {
        // Tries the sizes from large to small and keeps the first that fits in both directions. If
        // none does, the loop ends with the layout of the smallest size. The text is laid out anew
        // for each size, since wrapping depends on it.
        for (int size = ResizeTextMaxSize; size >= ResizeTextMinSize; --size) {
            lines = layoutAt(size, px, lineH);
            float widest = 0;
            for (auto& l : lines) widest = std::max(widest, l.Width);
            if (lines.size() * lineH <= R.height * sy + 0.5f && widest <= R.width * sx + 0.5f) break;
        }
    } else {
        lines = layoutAt(FontSize, px, lineH);
    }
    // Text under two pixels is left out; this also covers a best-fit range in which no size was
    // tried.
    if (px < 2 || lines.empty()) return;
    if (VerticalOverflow == VerticalWrapMode::Truncate) {
        // The number of whole lines that fit, but at least one, so a low rect still shows its
        // first line. A height of 100 pixels with lines of 30 keeps three.
        size_t fit = static_cast<size_t>(std::max(1.0f, std::floor((R.height * sy + 0.5f) / lineH)));
        if (lines.size() > fit) lines.resize(fit);
    }
    float totalH = static_cast<float>(lines.size()) * lineH / sy;  // local units
    // The alignment number is read as a 3 by 3 grid: the remainder gives left, centre or right and
    // the quotient top, middle or bottom. For instance 5 is column 2, row 1: right, in the middle.
    int al = static_cast<int>(Alignment);
    int col = al % 3, row = al / 3;
    float top = row == 0 ? R.yMax() : (row == 1 ? R.center().y + totalH / 2 : R.yMin() + totalH);
    Outline* outline = GetComponent<Outline>();
    if (outline && !outline->Enabled()) outline = nullptr;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float w = line.Width / sx;
        float left = col == 0 ? R.xMin() : (col == 1 ? R.center().x - w / 2 : R.xMax() - w);
        // Local y points up, so each further line lies lower by one line height.
        float y0 = top - static_cast<float>(li) * lineH / sy;
        for (const Stretch& s : line.Parts) {
            // Blank stretches draw nothing. Their width is already part of the offsets of the
            // stretches after them.
            if (s.Str.find_first_not_of(' ') == std::string::npos) continue;
            float x0 = left + s.X / sx, x1 = x0 + s.W / sx, y1 = y0 - s.H / sy;
            // Draws the stretch moved by an offset. The corners go round from top left over top
            // right and bottom right to bottom left.
            auto quad = [&](Vector2 off, Color c) {
                Vector2 q[4] = {a.Apply({x0 + off.x, y0 + off.y}), a.Apply({x1 + off.x, y0 + off.y}),
                                a.Apply({x1 + off.x, y1 + off.y}), a.Apply({x0 + off.x, y1 + off.y})};
                p.DrawText(s.Str, px, s.Bold, q, Color32::From(c));
            };
            if (outline) {
                // The outline is four copies moved to the diagonals, drawn before the text so that
                // it lies on top of them. Its alpha is scaled by the text's, so both fade
                // together.
                Color oc = outline->EffectColor;
                oc.a *= base.a;
                Vector2 d = outline->EffectDistance;
                for (Vector2 off : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
                    quad(off, oc);
            }
            quad({0, 0}, s.Col);
        }
    }
}

// ---- selectables ----------------------------------------------------------------------------

bool Selectable::IsInteractable() const {
    // Needs the widget's own flag and that of the enabled canvas groups from here upwards. A group
    // that ignores its parents has its own flag checked first and then ends the climb.
    if (!Interactable) return false;
    for (Transform* t = transform(); t; t = t->Parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && g->Enabled()) {
            if (!g->Interactable) return false;
            if (g->IgnoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::Awake() {
    // A graphic assigned beforehand is kept; otherwise the one on the same object is tinted, if it
    // has one.
    if (!TargetGraphic) TargetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    if (!TintTransition || !TargetGraphic) return;
    // The first state that applies wins: disabled, pressed, hovered, normal. It is worked out anew
    // each frame, so a canvas group that gets locked shows without a pointer event.
    Color c = !IsInteractable() ? DisabledColor : (pressCount_ > 0 ? PressedColor : (hoverCount_ > 0 ? HighlightedColor : NormalColor));
    TargetGraphic->CrossFadeColor(c);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Counts presses instead of keeping a flag, so with two fingers down the widget stays pressed
    // until both are lifted.
    if (IsInteractable()) ++pressCount_;
}
void Selectable::OnPointerUp(PointerEventData&) {
    // A press on a locked widget was not counted, but its release still arrives; the check keeps
    // the count from going below zero.
    if (pressCount_ > 0) --pressCount_;
}
void Selectable::OnPointerEnter(PointerEventData&) { ++hoverCount_; }
void Selectable::OnPointerExit(PointerEventData&) {
    if (hoverCount_ > 0) --hoverCount_;
}
void Selectable::OnDisable() {
    // A disabled widget may miss the release or exit that would lower the counts and would come
    // back looking pressed, so both start over.
    pressCount_ = 0;
    hoverCount_ = 0;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }
// Shared by pointer clicks and calls from code, so both respect the enabled and interactable
// checks.
void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Raise();
}

// Stores the new state before raising the event, so listeners that read the toggle see it. Setting
// the same state again raises nothing, which also ends loops between linked toggles.
void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    OnValueChanged.Raise(isOn_);
}
// Listeners hear nothing; the checkmark follows in the next LateUpdate.
void Toggle::SetIsOnWithoutNotify(bool on) { isOn_ = on; }
void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}
void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // Compares first, so the checkmark is switched just when it differs from the state.
    if (Checkmark && Checkmark->Enabled() != isOn_) Checkmark->SetEnabled(isOn_);
}

float Slider::Clamp(float v) const {
    // The range may be given the wrong way round: with a minimum of 10 and a maximum of 0 the
    // value is kept between 0 and 10.
    float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (WholeNumbers) v = std::round(v);
    return v;
}
void Slider::SetValue(float v) {
    // Clamped before the comparison, so pushing further past an end is no change and raises no
    // event. The visuals are updated before listeners run.
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    OnValueChanged.Raise(value_);
}
void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}
float Slider::NormalizedValue() const {
    // An empty range has no position to speak of and counts as 0, which also avoids dividing by
    // zero.
    return MaxValue != MinValue ? Mathf::InverseLerp(MinValue, MaxValue, value_) : 0.0f;
}
// Turns a pointer position into a value along the rect's width. In a rect from -100 to 100, a
// local x of 50 gives 150 / 200 = 0.75. Positions outside the rect stop at the ends, so a drag may
// leave the slider.
void Slider::FromPointer(const PointerEventData& e) {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    Vector3 local = rt->InverseTransformPoint(e.WorldPosition);
    Rect r = rt->GetRect();
    if (r.width <= 0) return;
    SetNormalizedValue(Mathf::Clamp01((local.x - r.xMin()) / r.width));
}
void Slider::OnPointerDown(PointerEventData& e) {
    // The base class counts the press for the tint; then the value jumps straight to the place
    // that was pressed.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e);
}
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e);
}
// Moves the fill and handle through their anchors, as shares of their parent, so they stay right
// when the slider is resized. At 0.3 the fill spans 0 to 0.3 of the width, and the handle has both
// x anchors at 0.3 and keeps its y anchors.
void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (FillRect) {
        if (FillRect->AnchorMin() != Vector2(0, 0) || FillRect->AnchorMax() != Vector2(t, 1))
            FillRect->SetAnchors({0, 0}, {t, 1});
    }
    if (HandleRect) {
        Vector2 mn(t, HandleRect->AnchorMin().y), mx(t, HandleRect->AnchorMax().y);
        if (HandleRect->AnchorMin() != mn || HandleRect->AnchorMax() != mx) HandleRect->SetAnchors(mn, mx);
    }
}
void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated each frame, so a change of the range or a newly assigned rect shows without a call
    // to SetValue.
    UpdateVisuals();
}

namespace {
// The one field that receives typed text. The static Feed functions go through it, and it has to
// agree with that field's focused_ flag.
Ref<InputField> g_focused;
// Counts characters and not bytes: continuation bytes have the form 10xxxxxx and are passed over,
// so a two-byte letter counts once.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void InputField::SetText(std::string t) {
    if (CharacterLimit > 0) {
        // Finds the byte at which the first character over the limit begins. With a limit of 2, an
        // a, a two-byte letter and a b stop at byte 3, so the cut does not split a character. Text
        // within the limit runs to its end and is kept whole.
        size_t n = 0, i = 0;
        for (; i < t.size(); ++i) {
            if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
                if (n == static_cast<size_t>(CharacterLimit)) break;
                ++n;
            }
        }
        t.resize(i);
    }
    // Compared after the cut, so typing into a full field counts as no change and raises no event.
    if (t == text_) return;
    text_ = std::move(t);
    OnValueChanged.Raise(text_);
}
void InputField::SetTextWithoutNotify(std::string t) { text_ = std::move(t); }
void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // The former field is closed first, so its OnEndEdit has run before this one takes the focus;
    // two fields are not focused at once.
    if (InputField* f = g_focused.Get(); f && f != this) f->DeactivateInputField();
    focused_ = true;
    g_focused = this;
}
void InputField::DeactivateInputField() {
    // Raises OnEndEdit once per edit. The flag and the global are cleared before the event, so a
    // listener that calls this again does nothing more.
    if (!focused_) return;
    focused_ = false;
    if (g_focused.Get() == this) g_focused = nullptr;
    OnEndEdit.Raise(text_);
}
InputField* InputField::Focused() { return g_focused.Get(); }
void InputField::FeedTextInput(const std::string& utf8) {
    InputField* f = g_focused.Get();
    if (!f || !f->IsInteractable()) return;
    // A full field ignores input. If there is room for just a part of a longer string, SetText
    // cuts off the rest.
    if (f->CharacterLimit > 0 && Utf8Length(f->text_) >= static_cast<size_t>(f->CharacterLimit)) return;
    f->SetText(f->text_ + utf8);
}
void InputField::FeedBackspace() {
    InputField* f = g_focused.Get();
    if (!f || f->text_.empty() || !f->IsInteractable()) return;
    std::string t = f->text_;
    // Steps back from the last byte over continuation bytes to the start of the character, so a
    // letter of several bytes goes as a whole. The text is not empty here, so size() - 1 is valid.
    size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    t.resize(i);
    f->SetText(t);
}
void InputField::FeedSubmit() {
    // Submitting ends the edit, which raises OnEndEdit with the final text.
    if (InputField* f = g_focused.Get()) f->DeactivateInputField();
}
void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (TextComponent) {
        // The caret shows for the first half of each second. Unscaled time keeps it blinking while
        // the game is paused.
        bool caret = focused_ && std::fmod(Time::UnscaledTime(), 1.0f) < 0.5f;
        // The caret is part of the shown string alone; text_ and the events do not contain it.
        std::string shown = text_ + (caret ? "|" : "");
        if (TextComponent->GetText() != shown) TextComponent->SetText(shown);
    }
    if (Placeholder && Placeholder->Enabled() != text_.empty()) Placeholder->SetEnabled(text_.empty());
}
void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field that is switched off gives up the focus, so typed text does not go on reaching it,
    // and listeners get their OnEndEdit.
    if (focused_) DeactivateInputField();
}

void Dropdown::SetValue(int v) {
    if (Options.empty()) return;
    // Out-of-range numbers go to the nearest option: with three options, 7 selects index 2. The
    // empty list was ruled out above, as it would make the upper bound -1.
    v = Mathf::Clamp(v, 0, static_cast<int>(Options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    if (CaptionText) CaptionText->SetText(Options[static_cast<size_t>(value_)]);
    OnValueChanged.Raise(value_);
}
void Dropdown::SetValueWithoutNotify(int v) {
    // Stores 0 for an empty list. The caption is brought up to date by LateUpdate.
    value_ = Options.empty() ? 0 : Mathf::Clamp(v, 0, static_cast<int>(Options.size()) - 1);
}
void Dropdown::Show() {
    // Builds the open list from scratch out of ordinary UI objects; while one is open, a second
    // call does nothing.
    if (list_ || Options.empty()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    RectTransform* self = gameObject()->rectTransform();
    if (!canvas || !self) return;
    // Hung under the root canvas, as its last child, so the list is drawn over the rest of that
    // canvas and is not cut by masks around the dropdown.
    canvas = canvas->RootCanvas();
    // A clear blocker over the whole canvas closes the list on a tap outside it.
    GameObject* blocker = GameObject::CreateUI("Dropdown List", canvas->transform());
    blocker->rectTransform()->Stretch();
    auto* bi = blocker->AddComponent<Image>();
    bi->SetColor(Color(0, 0, 0, 0.25f));
    auto* bb = blocker->AddComponent<Button>();
    // Without this the button would tint the blocker's image on hover and press.
    bb->TintTransition = false;
    bb->OnClick.Add(this, [this]() { Hide(); });
    Vector3 corners[4];
    self->GetWorldCorners(corners);
    Vector2 size = self->Size();
    GameObject* panel = GameObject::CreateUI("Options", blocker->transform());
    RectTransform* pr = panel->rectTransform();
    // The pivot is the middle of the top edge and is set on the midpoint of corners 0 and 3, so
    // the panel hangs down from there. It is as wide as the dropdown and high enough for all
    // options.
    pr->SetPivot({0.5f, 1});
    pr->SetSizeDelta({size.x, ItemHeight * static_cast<float>(Options.size())});
    pr->SetPosition((corners[0] + corners[3]) * 0.5f);
    panel->AddComponent<Image>()->SetColor(Color(0.96f, 0.96f, 0.96f, 1));
    for (size_t i = 0; i < Options.size(); ++i) {
        GameObject* item = GameObject::CreateUI("Item " + std::to_string(i) + ": " + Options[i], panel->transform());
        RectTransform* ir = item->rectTransform();
        // Anchored along the panel's top edge, so an item takes the panel's width. Each one sits a
        // row lower: at a height of 40, item 2 is at -80.
        ir->SetAnchors({0, 1}, {1, 1});
        ir->SetPivot({0.5f, 1});
        ir->SetSizeDelta({0, ItemHeight});
        ir->SetAnchoredPosition({0, -ItemHeight * static_cast<float>(i)});
        auto* img = item->AddComponent<Image>();
        // The current choice gets a tinted background. It is set once here, because picking an
        // item closes the list.
        img->SetColor(static_cast<int>(i) == value_ ? Color(0.8f, 0.88f, 1, 1) : Color(1, 1, 1, 1));
        auto* b = item->AddComponent<Button>();
        // A copy for the click handler, which captures it by value and so keeps the index of its
        // own item.
        int index = static_cast<int>(i);
        b->OnClick.Add(this, [this, index]() {
            SetValue(index);
            Hide();
        });
        GameObject* label = GameObject::CreateUI("Label", item->transform());
        label->rectTransform()->Stretch({20, 0}, {-20, 0});
        auto* t = label->AddComponent<Text>();
        t->SetText(Options[i]);
        t->FontSize = static_cast<int>(ItemHeight * 0.45f);
        t->Alignment = TextAnchor::MiddleLeft;
        t->SetColor(Color(0.15f, 0.15f, 0.15f, 1));
    }
    // The blocker is the parent of the panel and its items, so destroying this one object takes
    // the whole list away.
    list_ = blocker;
}
void Dropdown::Hide() {
    // The list may be gone already, for instance along with its canvas; the reference is cleared
    // in either case so that Show() works again.
    if (GameObject* l = list_.Get()) Destroy(l);
    list_ = nullptr;
}
void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}
void Dropdown::LateUpdate() {
    Selectable::LateUpdate();
    // Catches up with silent changes of the value and with edited options. A value that no longer
    // has an option leaves the caption as it is.
    if (CaptionText && value_ >= 0 && value_ < static_cast<int>(Options.size()) &&
        CaptionText->GetText() != Options[static_cast<size_t>(value_)])
        CaptionText->SetText(Options[static_cast<size_t>(value_)]);
}
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list lives under the root canvas and not under this object, so it would stay open if it
    // were not closed here.
    Hide();
}

// ---- grid layout ------------------------------------------------------------------------

void GridLayout::LayoutNow() {
    // Places the active children in cells of equal size, in child order. It first settles the
    // number of columns and rows, then finds the grid's offset in the padded area, and last sets
    // each child from the parent's top left corner.
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    std::vector<RectTransform*> kids;
    for (Transform* c : rt->Children())
        if (c->gameObject()->ActiveSelf() && c->IsRect() && !c->IsDestroying()) kids.push_back(static_cast<RectTransform*>(c));
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    Rect r = rt->GetRect();
    float availW = r.width - PaddingLeft - PaddingRight, availH = r.height - PaddingTop - PaddingBottom;
    int cols = 1;
    if (ConstraintMode == Constraint::FixedColumnCount) {
        cols = std::max(1, ConstraintCount);
    } else if (ConstraintMode == Constraint::FixedRowCount) {
        int rows = std::max(1, ConstraintCount);
        // Rounded up so that the items fit in the given rows: 7 items in 3 rows need 3 columns.
        cols = (n + rows - 1) / rows;
    } else {
        float step = CellSize.x + Spacing.x;
        // A row of cells has one gap fewer than cells, so one gap is added to the width before
        // dividing: 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra
        // keeps rounding from losing a column that fits exactly.
        cols = step > 0 ? std::max(1, static_cast<int>(std::floor((availW + Spacing.x + 1e-3f) / step))) : 1;
    }
    // With fewer items than columns the grid counts just the filled ones, so that centring goes by
    // what is really there.
    cols = std::min(cols, n);
    int rows = (n + cols - 1) / cols;
    float gw = cols * CellSize.x + (cols - 1) * Spacing.x, gh = rows * CellSize.y + (rows - 1) * Spacing.y;
    int al = static_cast<int>(ChildAlignment);
    // The alignment number is a 3 by 3 grid again. The factor 0, 0.5 or 1 is the share of the
    // spare room that goes before the cells; the division by 3 has to stay an integer one.
    float ox = (al % 3) * 0.5f * (availW - gw), oy = (al / 3) * 0.5f * (availH - gh);
    bool right = StartCorner == Corner::UpperRight || StartCorner == Corner::LowerRight;
    bool bottom = StartCorner == Corner::LowerLeft || StartCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int c = i % cols, row = i / cols;
        // Starting from another corner mirrors the column or row number; the order of the children
        // stays the same.
        if (right) c = cols - 1 - c;
        if (bottom) row = rows - 1 - row;
        RectTransform* k = kids[static_cast<size_t>(i)];
        Vector2 pv = k->Pivot();
        // The anchored position is that of the pivot, hence the pivot's share of the cell. With
        // cells of 100, gaps of 10, no padding and a centred pivot, column 1 of row 0 is at (160,
        // -50). Local y points up, so rows go down as negative values.
        Vector2 pos(PaddingLeft + ox + c * (CellSize.x + Spacing.x) + CellSize.x * pv.x,
                    -(PaddingTop + oy + row * (CellSize.y + Spacing.y) + CellSize.y * (1 - pv.y)));
        if (k->AnchorMin() != Vector2(0, 1) || k->AnchorMax() != Vector2(0, 1)) k->SetAnchors({0, 1}, {0, 1});
        if (k->SizeDelta() != CellSize) k->SetSizeDelta(CellSize);
        if (k->AnchoredPosition() != pos) k->SetAnchoredPosition(pos);
    }
}

// ---- recycling list ----------------------------------------------------------------------

void RecyclingListView::Awake() {
    // The content is usually taller than the view, so the list needs a mask to cut off what sticks
    // out.
    if (!GetComponent<RectMask2D>()) gameObject()->AddComponent<RectMask2D>();
    EnsureContent();
}

// The source is a raw pointer. If an owner is given, DataSource() stops handing out the source
// once that object is gone; without one, the caller has to keep the source alive. The cells do not
// change until ReloadData.
void RecyclingListView::SetDataSource(ListDataSource* source, const Object* owner) {
    source_ = source;
    hasOwner_ = owner != nullptr;
    sourceOwner_ = const_cast<Object*>(owner);
}

ListDataSource* RecyclingListView::DataSource() const {
    // hasOwner_ tells an owner that has died from one that was not given; the reference is empty
    // in both cases.
    if (hasOwner_ && !sourceOwner_) return nullptr;
    return source_;
}

void RecyclingListView::EnsureContent() {
    // Takes an existing child named Content or makes one. It hangs from the top edge with its
    // pivot at the top, so its y position equals the scroll offset.
    if (content_) return;
    if (Transform* t = transform()->Find("Content"); t && t->IsRect()) content_ = static_cast<RectTransform*>(t);
    if (!content_) content_ = GameObject::CreateUI("Content", transform())->rectTransform();
    content_->SetAnchors({0, 1}, {1, 1});
    content_->SetPivot({0.5f, 1});
}

float RecyclingListView::ViewHeight() const {
    RectTransform* rt = gameObject()->rectTransform();
    return rt ? rt->Size().y : 0;
}

// How far the list can scroll; zero when the content fits in the view.
float RecyclingListView::ScrollSize() const { return std::max(0.0f, contentHeight_ - ViewHeight()); }

float RecyclingListView::NormalizedScrollPosition() const {
    float s = ScrollSize();
    return s > 0 ? scroll_ / s : 0;
}

void RecyclingListView::SetScrollPosition(float p) {
    // NaN and infinity are turned away, as they would spoil the layout that follows. A valid
    // position also stops the coasting.
    if (!std::isfinite(p)) return;
    scroll_ = Mathf::Clamp(p, 0.0f, ScrollSize());
    velocity_ = 0;
    Layout();
}

void RecyclingListView::JumpToDataIndex(int i) {
    if (i < 0 || i >= NumberOfCells()) return;
    // Brings the cell's top to the top of the view. Near the end of the list the clamp stops
    // earlier, and the cell then shows further down.
    SetScrollPosition(offsets_[static_cast<size_t>(i)]);
}

// Meant to be called by the data source when it is asked for a cell. It reuses a pooled cell made
// from a template of the same name and instantiates a new one if there is none.
ListCellView* RecyclingListView::GetCellView(const Prefab& tmpl) {
    EnsureContent();
    for (size_t i = 0; i < pool_.size(); ++i) {
        ListCellView* c = pool_[i].Get();
        if (!c) {
            // Drops a cell that was destroyed while pooled. The index steps back to look at the
            // element that moved up; at 0 it wraps round, and the loop's increment brings it back
            // to 0.
            pool_.erase(pool_.begin() + static_cast<long>(i--));
            continue;
        }
        if (c->CellIdentifier == tmpl.Name) {
            pool_.erase(pool_.begin() + static_cast<long>(i));
            c->gameObject()->SetActive(true);
            return c;
        }
    }
    // The cell component may be on the template's root or further down; a template with none is
    // reported and its copy destroyed.
    GameObject* go = Instantiate(tmpl, content_.Get());
    if (!go) return nullptr;
    ListCellView* cell = go->GetComponent<ListCellView>();
    if (!cell) cell = go->GetComponentInChildren<ListCellView>(true);
    if (!cell) {
        Debug::LogError(Format("RecyclingListView: the template {0} has no ListCellView", tmpl.Name));
        Destroy(go);
        return nullptr;
    }
    // The stamp by which the pool finds this cell again for the same template.
    cell->CellIdentifier = tmpl.Name;
    ++cellsMade_;
    return cell;
}

void RecyclingListView::Recycle(ListCellView* cell) {
    // Hides a cell and puts it in the pool. The caller has to take it out of active_, or it would
    // be both in use and free.
    cell->DataIndex = -1;
    cell->gameObject()->SetActive(false);
    pool_.push_back(cell);
}

// Starts over: cells go to the pool, sizes are asked for again and the list returns to the top.
// Sizes of all items are needed up front, while cells are made just for the visible ones.
void RecyclingListView::ReloadData() {
    for (auto& r : active_)
        if (ListCellView* c = r.Get()) Recycle(c);
    active_.clear();
    offsets_.clear();
    sizes_.clear();
    ListDataSource* src = DataSource();
    int n = src ? std::max(0, src->GetNumberOfCells(*this)) : 0;
    // Adds up the cells' tops. Padding 10, sizes 50 and 30 and a spacing of 5 give offsets 10 and
    // 65 and a height of 95 before the bottom padding. The last cell has no gap after it. Negative
    // sizes count as 0, so the offsets keep rising, as the search in Layout needs.
    float y = PaddingTop;
    for (int i = 0; i < n; ++i) {
        float s = std::max(0.0f, src->GetCellViewSize(*this, i));
        offsets_.push_back(y);
        sizes_.push_back(s);
        y += s + (i + 1 < n ? Spacing : 0);
    }
    contentHeight_ = y + PaddingBottom;
    scroll_ = 0;
    velocity_ = 0;
    Layout();
}

// Has the source fill the visible cells anew and keeps the scroll position and the stored sizes.
// If sizes or the number of items changed, ReloadData is needed.
void RecyclingListView::RefreshActiveCellViews() {
    ListDataSource* src = DataSource();
    std::vector<Ref<ListCellView>> old;
    // Emptied before recycling, so Layout finds nothing in use and asks the source for each
    // visible index.
    old.swap(active_);
    for (auto& r : old)
        if (ListCellView* c = r.Get()) Recycle(c);
    (void)src;
    Layout();
}

// Brings the cells in line with the scroll position: finds the visible index range, recycles cells
// outside it, fetches the missing ones and places them. Setters are called just where a value
// differs.
void RecyclingListView::Layout() {
    EnsureContent();
    float h = ViewHeight();
    lastViewHeight_ = h;
    scroll_ = Mathf::Clamp(scroll_, 0.0f, ScrollSize());
    if (content_->SizeDelta() != Vector2(0, contentHeight_)) content_->SetSizeDelta({0, contentHeight_});
    if (content_->AnchoredPosition() != Vector2(0, scroll_)) content_->SetAnchoredPosition({0, scroll_});
    float top = scroll_, bottom = scroll_ + h;
    int n = NumberOfCells();
    // The first cell whose bottom is below the top of the view.
    int first = static_cast<int>(std::upper_bound(offsets_.begin(), offsets_.end(), top) - offsets_.begin()) - 1;
    // In the top padding the search finds no cell and gives -1. Otherwise it gives the last cell
    // that starts at or above the view's top: offsets 0, 100, 200 and a top of 150 give index 1.
    // The loop below moves on if that cell has already ended.
    first = std::max(0, first);
    while (first < n && offsets_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] <= top) ++first;
    // Starting one below first makes the range empty when nothing is visible.
    int last = first - 1;
    while (last + 1 < n && offsets_[static_cast<size_t>(last + 1)] < bottom) ++last;
    // Cells that left the view go back to the pool.
    std::vector<Ref<ListCellView>> keep;
    // Done before new cells are fetched, so that a cell leaving at one end can be reused at the
    // other in the same pass.
    for (auto& r : active_) {
        ListCellView* c = r.Get();
        if (!c) continue;
        if (c->DataIndex < first || c->DataIndex > last) Recycle(c);
        else keep.push_back(r);
    }
    active_.swap(keep);
    ListDataSource* src = DataSource();
    for (int i = first; i <= last && src; ++i) {
        bool shown = false;
        for (auto& r : active_)
            if (r.Get() && r->DataIndex == i) shown = true;
        if (shown) continue;
        // The list has no separate numbering for cells, so the same index goes in as data index
        // and cell index.
        ListCellView* cell = src->GetCellView(*this, i, i);
        // A source may return nothing for an index; that place then stays empty and is asked for
        // again in the next layout.
        if (!cell || !engine::IsAlive(cell)) continue;
        cell->DataIndex = i;
        cell->CellIndex = i;
        if (!cell->gameObject()->ActiveSelf()) cell->gameObject()->SetActive(true);
        active_.push_back(cell);
        // Called once the indices are set and the object is active, so the cell can look up its
        // data by DataIndex.
        cell->RefreshCellView();
    }
    for (auto& r : active_) {
        ListCellView* c = r.Get();
        if (!c) continue;
        RectTransform* crt = c->gameObject()->rectTransform();
        if (!crt) continue;
        if (crt->Parent() != content_.Get()) crt->SetParent(content_.Get(), false);
        // The cells left in active_ have an index between first and last, so both look-ups are in
        // range.
        float off = offsets_[static_cast<size_t>(c->DataIndex)], size = sizes_[static_cast<size_t>(c->DataIndex)];
        if (crt->AnchorMin() != Vector2(0, 1) || crt->AnchorMax() != Vector2(1, 1)) crt->SetAnchors({0, 1}, {1, 1});
        if (crt->Pivot() != Vector2(0.5f, 1)) crt->SetPivot({0.5f, 1});
        if (crt->SizeDelta() != Vector2(0, size)) crt->SetSizeDelta({0, size});
        if (crt->AnchoredPosition() != Vector2(0, -off)) crt->SetAnchoredPosition({0, -off});
    }
}

std::vector<ListCellView*> RecyclingListView::ActiveCells() const {
    std::vector<ListCellView*> out;
    for (auto& r : active_)
        if (ListCellView* c = r.Get()) out.push_back(c);
    // active_ is in no fixed order: cells that come in at the top are added after the ones that
    // were kept.
    std::sort(out.begin(), out.end(), [](ListCellView* a, ListCellView* b) { return a->DataIndex < b->DataIndex; });
    return out;
}

void RecyclingListView::LateUpdate() {
    // A changed view height shows more or fewer cells, so the list is laid out again without a
    // scroll.
    if (std::fabs(ViewHeight() - lastViewHeight_) > 1e-3f) Layout();
    // Coasting is skipped during a drag and ends once the speed is below one unit per second.
    if (dragging_ || !Inertia || std::fabs(velocity_) < 1.0f) return;
    float dt = Time::UnscaledDeltaTime();
    float before = scroll_;
    scroll_ = Mathf::Clamp(scroll_ + velocity_ * dt, 0.0f, ScrollSize());
    // The power makes the slowing independent of the frame rate: at a rate of 0.1 a tenth of the
    // speed is left after one second, in however many frames.
    velocity_ *= std::pow(DecelerationRate, dt);
    // At either end the speed is dropped, or it would go on pushing against the limit.
    if (scroll_ == 0 || scroll_ == ScrollSize()) velocity_ = 0;
    if (scroll_ != before) Layout();
}

namespace {
// Converts pointer movement from screen pixels: at a scale factor of 2, a drag of 10 pixels is 5
// canvas units. Without a canvas, pixels count as units.
float CanvasUnitsPerPixel(const Component& c) {
    Canvas* canvas = c.GetComponentInParent<Canvas>();
    float sf = canvas ? canvas->RootCanvas()->ScaleFactor() : 1;
    return sf > 0 ? 1.0f / sf : 1.0f;
}
}  // namespace

// Touching a coasting list stops it.
void RecyclingListView::OnPointerDown(PointerEventData&) { velocity_ = 0; }
void RecyclingListView::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = 0;
}
void RecyclingListView::OnDrag(PointerEventData& e) {
    float dy = e.Delta.y * CanvasUnitsPerPixel(*this);
    float before = scroll_;
    // Moving the pointer up raises the offset, so the content follows the finger. The layout is
    // redone just when the clamp left a real change.
    scroll_ = Mathf::Clamp(scroll_ + dy, 0.0f, ScrollSize());
    float dt = Time::UnscaledDeltaTime();
    // Smooths the speed so that one uneven frame does not decide the throw. At 60 frames per
    // second the new speed weighs about 0.17; from a tenth of a second per frame it replaces the
    // old one entirely.
    if (dt > 0) velocity_ = Mathf::LerpUnclamped(velocity_, dy / dt, std::min(1.0f, dt * 10));
    if (scroll_ != before) Layout();
}
// The speed is kept, and from the next LateUpdate on it carries the list further if Inertia is
// set.
void RecyclingListView::OnEndDrag(PointerEventData&) { dragging_ = false; }

// ---- the UI pass --------------------------------------------------------------------------

void UiSystem::Register(Canvas* c) {
    // Registering twice has no effect, so a canvas is not refreshed or drawn double.
    for (auto& r : canvases_)
        if (r.Get() == c) return;
    canvases_.push_back(c);
}
void UiSystem::Unregister(Canvas* c) {
    // Sweeps out references to canvases that are gone along with the one asked for.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [c](const Ref<Canvas>& r) { return !r || r.Get() == c; }),
                    canvases_.end());
}
std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.Get(); c && !c->IsDestroying()) out.push_back(c);
    return out;
}

void UiSystem::UpdateCanvases() {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& r) { return !r; }), canvases_.end());
    // Roots first, then nested canvases (which take their root's scale). A Refresh may
    // make or drop a canvas, so the list is walked by index.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < canvases_.size(); ++i) {
            // Fetched and tested anew in each pass, since the first pass may have changed which
            // canvases exist or are active. A canvas is refreshed in the pass that matches its
            // kind.
            Canvas* c = canvases_[i].Get();
            if (c && !c->IsDestroying() && c->Enabled() && c->gameObject()->ActiveInHierarchy() &&
                c->IsRootCanvas() == (pass == 0))
                c->Refresh();
        }
}

// Flattens the canvas's tree into a list in drawing order. Items name their group and mask by
// index, and each of those names the next one out, with -1 at the end, so the chains can be
// followed without climbing the tree.
void UiLayout::Build(Canvas* canvas) {
    Items.clear();
    Groups.clear();
    Masks.clear();
    // Canvas groups above a nested canvas still count. They are linked nearest first:
    // each one's Up is the next one out.
    for (Transform* t = canvas->transform()->Parent(); t; t = t->Parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && g->Enabled()) {
            // The size is the index the next push will get, so the group before it is linked
            // outward: two groups give 0 to 1 and 1 to -1.
            if (!Groups.empty()) Groups.back().Up = static_cast<int>(Groups.size());
            Groups.push_back({g, -1});
        }
    }
    // The nearest group above the canvas was pushed first, so index 0 is where the canvas's own
    // items begin their chain.
    Walk(canvas->gameObject(), Groups.empty() ? -1 : 0, -1, true);
}

// Visits an object before its children, so children are drawn over their parent. Group and mask
// are passed by value: what an object adds holds for itself and its subtree, not for its siblings.
void UiLayout::Walk(GameObject* go, int group, int mask, bool root) {
    if (!go->ActiveInHierarchy() || go->IsDestroying()) return;
    if (!root)
        if (auto* c = go->GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting) return;
    // Pushed before the object's own components are listed, so that a group also fades the graphic
    // it sits beside; the mask below works in the same way.
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->Enabled()) {
        Groups.push_back({g, group});
        group = static_cast<int>(Groups.size()) - 1;
    }
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->Enabled() && go->rectTransform()) {
        Masks.push_back({go->rectTransform(), mask});
        mask = static_cast<int>(Masks.size()) - 1;
    }
    for (auto& comp : go->Components()) {
        Component* c = comp.get();
        if (!c->Enabled() || c->IsDestroying()) continue;
        // A component goes in as a graphic or as a renderer; the other pointer stays null, and
        // DrawCanvas chooses by that.
        if (auto* g = ComponentAs<Graphic>(c))
            Items.push_back({g, nullptr, group, mask});
        else if (auto* r = ComponentAs<Renderer>(c))
            Items.push_back({nullptr, r, group, mask});
    }
    for (Transform* ch : go->transform()->Children()) Walk(ch->gameObject(), group, mask, false);
}

// A group that ignores the groups above it ends its chain.
float UiLayout::Alpha(int group) const {
    // Multiplies outward along the chain: a group of 0.5 inside another of 0.5 gives 0.25. An item
    // without a group has the index -1, skips the loop and gets 1.
    float a = 1;
    for (int i = group; i >= 0; i = Groups[static_cast<size_t>(i)].Up) {
        const CanvasGroup* g = Groups[static_cast<size_t>(i)].Group;
        a *= g->Alpha;
        if (g->IgnoreParentGroups) break;
    }
    return a;
}
// Takes a pointer to one of the group's bool members, so one walk serves several flags. A single
// false within the chain decides, and no groups at all give true.
bool UiLayout::AllGroups(int group, bool CanvasGroup::*flag) const {
    for (int i = group; i >= 0; i = Groups[static_cast<size_t>(i)].Up) {
        const CanvasGroup* g = Groups[static_cast<size_t>(i)].Group;
        if (!(g->*flag)) return false;
        if (g->IgnoreParentGroups) break;
    }
    return true;
}
bool UiLayout::Clip(int mask, Rect& out) const {
    // Without a mask the result is false and the rect is left untouched, so the caller must not
    // read it.
    if (mask < 0) return false;
    bool first = true;
    for (int i = mask; i >= 0; i = Masks[static_cast<size_t>(i)].Up) {
        Rect r = Masks[static_cast<size_t>(i)].Mask->WorldRect();
        if (first) {
            out = r;
            first = false;
            continue;
        }
        // Nested masks cut to the area they share. Masks that do not meet give an empty rect and
        // not one of negative size.
        float x0 = std::max(r.xMin(), out.xMin()), y0 = std::max(r.yMin(), out.yMin());
        float x1 = std::min(r.xMax(), out.xMax()), y1 = std::min(r.yMax(), out.yMax());
        out = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    return true;
}

namespace {
// A nested canvas lies in its root canvas's plane: it sorts by its own order, but at an
// equal order it is no farther than the canvas it sits in.
float CanvasDistance(Canvas* c) {
    Canvas* root = c->RootCanvas();
    if (root->Mode == RenderMode::ScreenSpaceCamera) return root->PlaneDistance;
    // Far below real distances, so that an overlay counts as the nearest.
    if (root->Mode == RenderMode::ScreenSpaceOverlay) return -1e9f;
    Camera* cam = root->GetCamera();
    if (!cam) return 0;
    // The depth along the camera's view direction and not the straight distance, so a canvas off
    // to the side does not count as farther.
    return Vector3::Dot(c->transform()->Position() - cam->transform()->Position(), cam->transform()->Forward());
}
}  // namespace

// Copies the results of the chains into plain elements, which do not depend on the layout built
// here. The order stays that of the tree, back to front.
std::vector<UiElement> UiSystem::Collect(Canvas* canvas) {
    UiLayout l;
    l.Build(canvas);
    std::vector<UiElement> out;
    out.reserve(l.Items.size());
    for (const UiLayout::Item& it : l.Items) {
        UiElement e;
        e.G = it.G;
        e.R = it.R;
        e.Alpha = l.Alpha(it.Group);
        e.BlocksRaycasts = l.BlocksRaycasts(it.Group);
        e.Interactable = l.Interactable(it.Group);
        e.Clipped = l.Clip(it.Mask, e.ClipWorld);
        out.push_back(e);
    }
    return out;
}

std::vector<Canvas*> UiSystem::SortedCanvases() {
    std::vector<Canvas*> list;
    SortCanvases(list);
    return list;
}

// Fills the caller's list with the canvases to draw, back to front: roots, and nested canvases
// that override sorting. The others are drawn as a part of the canvas they sit in.
void UiSystem::SortCanvases(std::vector<Canvas*>& list) {
    list.clear();
    auto* ui = World::Get().FindSystem<UiSystem>();
    if (!ui) return;
    for (auto& r : ui->canvases_)
        if (Canvas* c = r.Get(); c && !c->IsDestroying() && c->Enabled() && c->gameObject()->ActiveInHierarchy() &&
                                 (c->IsRootCanvas() || c->OverrideSorting))
            list.push_back(c);
    // Says whether one canvas is drawn before another: overlays last, then by layer, then by
    // order, and with all of these equal the farther one first.
    auto before = [](Canvas* a, Canvas* b) {
        bool oa = a->RootCanvas()->Mode == RenderMode::ScreenSpaceOverlay,
             ob = b->RootCanvas()->Mode == RenderMode::ScreenSpaceOverlay;
        // The two differ here, so a goes first exactly when b is the overlay.
        if (oa != ob) return ob;
        int la = SortingLayer::GetLayerValueFromName(a->SortingLayerName), lb = SortingLayer::GetLayerValueFromName(b->SortingLayerName);
        if (la != lb) return la < lb;
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
        return CanvasDistance(a) > CanvasDistance(b);
    };
    // A stable insertion sort: a handful of canvases, and no buffer to allocate.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && before(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
}

// Paints one canvas's elements in order. The caller is expected to have the camera's clip in
// place: it is not set at the start, just put back after a masked element.
void UiSystem::DrawCanvas(Canvas* canvas, const RenderContext& ctx) {
    if (!ctx.Cam || !ctx.P) return;
    int H = ctx.ScreenHeight;
    Rect cr = canvas->Mode == RenderMode::ScreenSpaceOverlay ? Rect(0, 0, static_cast<float>(ctx.P->Width()), static_cast<float>(H))
                                                             : ctx.Cam->PixelRect();
    // Camera rects count y from the bottom and the painter from the top. On a screen 1080 high, a
    // rect at y 0 with height 540 starts at 540 from the top.
    Rect camClip(cr.x, static_cast<float>(H) - cr.y - cr.height, cr.width, cr.height);
    bool clipSet = false;
    for (const UiElement& e : Collect(canvas)) {
        if (e.Clipped) {
            // Projects two opposite corners of the mask. The minimum and maximum below put them in
            // order, whichever way round they arrive, and keep the result inside the camera's
            // area.
            Vector3 a = ctx.Cam->WorldToScreenPoint({e.ClipWorld.xMin(), e.ClipWorld.yMin(), 0});
            Vector3 b = ctx.Cam->WorldToScreenPoint({e.ClipWorld.xMax(), e.ClipWorld.yMax(), 0});
            float x0 = std::max(std::min(a.x, b.x), camClip.x), x1 = std::min(std::max(a.x, b.x), camClip.xMax());
            float y0 = std::max(H - std::max(a.y, b.y), camClip.y), y1 = std::min(H - std::min(a.y, b.y), camClip.yMax());
            Rect r(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
            // An element masked out entirely is skipped and leaves the current clip and clipSet as
            // they are.
            if (r.width <= 0 || r.height <= 0) continue;
            ctx.P->SetClip(&r);
            clipSet = true;
        } else if (clipSet) {
            // An unmasked element after a masked one gets the camera's full area back; clipSet
            // saves the call when nothing has changed.
            ctx.P->SetClip(&camClip);
            clipSet = false;
        }
        if (e.G) {
            e.G->DrawGraphic(ctx, e.Alpha);
        } else if (e.R) {
            // The context is shared and const, so the group alpha travels to the renderer in a
            // copy.
            RenderContext c2 = ctx;
            c2.Alpha = e.Alpha;
            e.R->Draw(c2);
        }
    }
    // Leaves the painter as it was expected at the start, so that the last mask does not cut what
    // is drawn next.
    if (clipSet) ctx.P->SetClip(&camClip);
}

}  // namespace engine
