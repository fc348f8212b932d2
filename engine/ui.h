#pragma once
// The UI toolkit: canvases in camera space, graphics (images, texts), selectables
// (buttons, toggles, sliders, input fields, drop-downs), canvas groups, a grid layout
// and a recycling scroll list.
//
// UI elements are ordinary objects in the transform tree. A camera-space canvas lays
// its root rectangle out for its camera, so canvas units map to world units (a canvas
// 1920 units high spans the 10 world units of an orthographic size of 5) and world
// positions of UI elements are meaningful to touches, colliders and tweens.
// Draw order: canvases by sorting order, then sibling order (depth first).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/pointer.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/texture.h"

namespace engine {

// Which pointer hooks a component takes. Components that want pointers but do not
// derive from this take them all; the dispatcher looks for each hook separately, so
// a press on a button inside a scroll list goes to the button while the drag goes to
// the list.
enum PointerEventBits : unsigned {
    PointerDownBit = 1, PointerUpBit = 2, PointerClickBit = 4, PointerEnterBit = 8,
    PointerExitBit = 16, BeginDragBit = 32, DragBit = 64, EndDragBit = 128, AllPointerBits = 255
};
class PointerEventMask {
public:
    virtual ~PointerEventMask() = default;
    virtual unsigned PointerEvents() const = 0;
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode Mode = RenderMode::ScreenSpaceCamera;
    Ref<Camera> WorldCamera;  // empty: the main camera
    float PlaneDistance = 100;
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;
    bool OverrideSorting = false;  // a nested canvas drawn as its own item

    Camera* GetCamera() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Screen pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor_; }
    // Lays the root rectangle out for the current screen and camera (runs each frame;
    // call it after changing the camera or the scaler to see the sizes at once).
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

private:
    float scaleFactor_ = 1;
    bool laidOut_ = false;
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode UiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 ReferenceResolution{1080, 1920};
    float MatchWidthOrHeight = 0;  // 0: match width, 1: match height
    float ScaleFactor = 1;         // for ConstantPixelSize
    float ReferencePixelsPerUnit = 100;
};

// Alpha, interactivity and raycast blocking for a subtree.
class CanvasGroup : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;
};

// Clips the graphics below it (and their hits) to its rectangle.
class RectMask2D : public Component {};

// Anything drawn in a canvas.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool RaycastTarget = true;
    // The selectable tint on top of the colour (not part of GetColor).
    Color TintColor = Color::white();
    void CrossFadeColor(Color c) { TintColor = c; }
    Material& material() { return material_; }

    RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
    Canvas* GetCanvas() const { return GetComponentInParent<Canvas>(); }
    virtual void DrawGraphic(const RenderContext& ctx, float alpha) = 0;
    // The point (in this element's local plane) lies on what counts for hits.
    virtual bool HitLocal(Vector2 local) const;

protected:
    Color color_ = Color::white();
    Material material_;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    SpritePtr GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    ImageType Type = ImageType::Simple;
    FillMethod Fill = FillMethod::Radial360;
    float FillAmount = 1;
    int FillOrigin = 0;  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
                         // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    bool FillClockwise = true;
    bool PreserveAspect = false;
    float PixelsPerUnitMultiplier = 1;
    // The rectangle becomes the sprite's size in pixels (at the canvas's 100 pixels per unit).
    void SetNativeSize();

    void DrawGraphic(const RenderContext& ctx, float alpha) override;

private:
    SpritePtr sprite_;
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
    LowerCenter, LowerRight
};
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// One coloured piece of a text after markup.
struct TextRun {
    std::string Text;
    Color RunColor;
    bool Bold = false;
    bool HasColor = false;
};
// `<color=#RRGGBB>`, `<color=#RRGGBBAA>`, `<color=name>`, `<b>`, `<i>` and their closing
// tags; anything else stays as written.
std::vector<TextRun> ParseRichText(const std::string& text, Color base, bool bold);
// The text without markup.
std::string StripRichText(const std::string& text);

class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    // The same, written into the text's own buffer: a display that changes every few
    // frames (a score with colour markup, longer than a short string) allocates nothing
    // once the buffer has grown to its longest text.
    void AssignText(std::string_view t) { text_.assign(t.data(), t.size()); }
    int FontSize = 40;
    FontStyle Style = FontStyle::Normal;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool RichText = true;
    float LineSpacing = 1;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Overflow;
    bool ResizeTextForBestFit = false;
    int ResizeTextMinSize = 10, ResizeTextMaxSize = 40;

    Text() { RaycastTarget = false; }
    void DrawGraphic(const RenderContext& ctx, float alpha) override;

private:
    std::string text_;
};

// A text outline drawn under the text (four copies shifted by the distance).
class Outline : public Component {
public:
    Color EffectColor = Color(0, 0, 0, 0.5f);
    Vector2 EffectDistance{1, -1};
};

// Interactable things with a colour tint on their target graphic.
class Selectable : public Component, public PointerEventMask {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic;  // defaults to the graphic on the same object
    Color NormalColor = Color::white();
    Color HighlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color PressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color DisabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    bool TintTransition = true;

    // Interactable, and every canvas group above allows it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressCount_ > 0; }

    void Awake() override;
    // The look of the current state (tint, check mark, value, caption) is applied when
    // shown and at Start as well as every LateUpdate, so the first frame drawn shows it.
    void OnEnable() override { LateUpdate(); }
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
    bool WantsPointer() const override { return true; }
    unsigned PointerEvents() const override {
        return PointerDownBit | PointerUpBit | PointerClickBit | PointerEnterBit | PointerExitBit;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;

protected:
    int pressCount_ = 0;
    int hoverCount_ = 0;
};

class Button : public Selectable {
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData& e) override;
    // Raises OnClick as a tap would (interactable and active only).
    void Press();
};

class Toggle : public Selectable {
public:
    Event<bool> OnValueChanged;
    Ref<Graphic> Checkmark;  // shown while on
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;

private:
    bool isOn_ = false;
};

class Slider : public Selectable {
public:
    float MinValue = 0, MaxValue = 1;
    bool WholeNumbers = false;
    Event<float> OnValueChanged;
    Ref<RectTransform> FillRect;    // stretched from the left up to the value
    Ref<RectTransform> HandleRect;  // placed at the value

    float GetValue() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(MinValue, MaxValue, t)); }

    unsigned PointerEvents() const override { return Selectable::PointerEvents() | BeginDragBit | DragBit | EndDragBit; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    float Clamp(float v) const;
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0;
};

class InputField : public Selectable {
public:
    Ref<Text> TextComponent;
    Ref<Graphic> Placeholder;  // shown while the text is empty
    int CharacterLimit = 0;          // 0: none
    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typed text from the window (SDL text input) goes to the focused field.
    static void FeedTextInput(const std::string& utf8);
    static void FeedBackspace();
    static void FeedSubmit();
    static InputField* Focused();

    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string text_;
    bool focused_ = false;
};

// A caption and a list of options; a tap opens the list, a tap on an option picks it.
class Dropdown : public Selectable {
public:
    std::vector<std::string> Options;
    Ref<Text> CaptionText;
    Event<int> OnValueChanged;
    float ItemHeight = 90;

    int GetValue() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    bool IsExpanded() const { return list_ != nullptr; }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    int value_ = 0;
    Ref<GameObject> list_;
};

// Lays its active children out in a grid of fixed cells.
class GridLayout : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    Vector2 CellSize{100, 100};
    Vector2 Spacing{0, 0};
    float PaddingLeft = 0, PaddingRight = 0, PaddingTop = 0, PaddingBottom = 0;
    Corner StartCorner = Corner::UpperLeft;
    Constraint ConstraintMode = Constraint::Flexible;
    int ConstraintCount = 2;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    // Runs each frame before input and drawing; call it to place children at once.
    void LayoutNow();
    void OnEnable() override { LayoutNow(); }
};

// ---- recycling scroll list ------------------------------------------------------------

class RecyclingListView;

// One cell of a recycling list. Cells are reused: a cell leaving the view goes back to
// the pool and comes back with another data index.
class ListCellView : public Component {
public:
    int DataIndex = -1;
    int CellIndex = -1;
    std::string CellIdentifier;
    // Called when the cell is shown again for its data (after reuse or a reload).
    virtual void RefreshCellView() {}
};

class ListDataSource {
public:
    virtual ~ListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView& view) = 0;
    virtual float GetCellViewSize(RecyclingListView& view, int dataIndex) = 0;
    // Takes a cell with view.GetCellView(template) and fills it for `dataIndex`.
    virtual ListCellView* GetCellView(RecyclingListView& view, int dataIndex, int cellIndex) = 0;
};

// A vertical list over a data source that makes only the cells it shows (the visible
// count plus one), reusing them as it scrolls. Scroll position: canvas units from the
// top. A finger drags it; it keeps moving a little after a flick.
class RecyclingListView : public Component, public PointerEventMask {
public:
    float Spacing = 0;
    float PaddingTop = 0, PaddingBottom = 0;
    float DecelerationRate = 0.135f;  // velocity kept per second after a flick
    bool Inertia = true;

    void SetDataSource(ListDataSource* source, const Object* owner = nullptr);
    ListDataSource* DataSource() const;
    RectTransform* Content() const { return content_.Get(); }

    // A recycled cell made from `cellTemplate` (a new one when none is free).
    ListCellView* GetCellView(const Prefab& cellTemplate);
    // Rebuilds from the data source and shows the top.
    void ReloadData();
    // Shows the cells for the current position again (data changed, same count).
    void RefreshActiveCellViews();

    float ScrollPosition() const { return scroll_; }
    void SetScrollPosition(float p);
    float ScrollSize() const;  // the largest scroll position
    float NormalizedScrollPosition() const;
    void JumpToDataIndex(int dataIndex);
    int NumberOfCells() const { return static_cast<int>(offsets_.size()); }
    // Cells made so far (active and pooled).
    int CellsMade() const { return cellsMade_; }
    std::vector<ListCellView*> ActiveCells() const;

    void Awake() override;
    void LateUpdate() override;
    bool WantsPointer() const override { return true; }
    unsigned PointerEvents() const override { return PointerDownBit | BeginDragBit | DragBit | EndDragBit; }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    void EnsureContent();
    float ViewHeight() const;
    void Layout();
    void Recycle(ListCellView* cell);
    ListDataSource* source_ = nullptr;
    Ref<Object> sourceOwner_;
    bool hasOwner_ = false;
    Ref<RectTransform> content_;
    std::vector<float> offsets_, sizes_;
    float contentHeight_ = 0;
    float scroll_ = 0;
    float lastViewHeight_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
    int cellsMade_ = 0;
    std::vector<Ref<ListCellView>> active_;
    std::vector<Ref<ListCellView>> pool_;
};

// ---- the UI pass ------------------------------------------------------------------------

// What a canvas shows, in draw order (back to front).
struct UiElement {
    Graphic* G = nullptr;
    Renderer* R = nullptr;  // renderers inside a canvas draw in its order
    float Alpha = 1;
    bool BlocksRaycasts = true;
    bool Interactable = true;
    bool Clipped = false;
    Rect ClipWorld;  // the mask rectangle, in world units
};

// A canvas's elements in draw order, with the canvas groups and masks that apply to
// each kept as chains of links, so their values are read when they are needed (a field
// changed since the walk counts) instead of being walked for again.
struct UiLayout {
    struct Item {
        Graphic* G = nullptr;
        Renderer* R = nullptr;
        int Group = -1;  // the nearest enabled canvas group (a link in Groups)
        int Mask = -1;   // the nearest enabled mask (a link in Masks)
    };
    struct GroupLink {
        CanvasGroup* Group;
        int Up;
    };
    struct MaskLink {
        RectTransform* Mask;
        int Up;
    };
    std::vector<Item> Items;
    std::vector<GroupLink> Groups;
    std::vector<MaskLink> Masks;

    // Walks the canvas (keeping the lists' room for the next walk).
    void Build(Canvas* canvas);
    float Alpha(int group) const;
    bool BlocksRaycasts(int group) const { return AllGroups(group, &CanvasGroup::BlocksRaycasts); }
    bool Interactable(int group) const { return AllGroups(group, &CanvasGroup::Interactable); }
    // The mask rectangle in world units; false when nothing clips.
    bool Clip(int mask, Rect& out) const;

private:
    void Walk(GameObject* go, int group, int mask, bool root);
    bool AllGroups(int group, bool CanvasGroup::*flag) const;
};

class UiSystem : public System {
public:
    int Order() const override { return -950; }  // after the input snapshot, before pointers
    void OnInput() override { UpdateCanvases(); }
    void OnEndOfFrame() override { UpdateCanvases(); }
    // Lays out every canvas (root rectangles, grids, lists).
    void UpdateCanvases();
    std::vector<Canvas*> Canvases() const;  // alive ones, in creation order
    void Register(Canvas* c);
    void Unregister(Canvas* c);
    // The elements of a canvas in draw order.
    static std::vector<UiElement> Collect(Canvas* canvas);
    // Canvases in draw order (back to front), for one camera or the overlay.
    static std::vector<Canvas*> SortedCanvases();
    // The same into `out`, which keeps its room (no allocation once it has grown).
    static void SortCanvases(std::vector<Canvas*>& out);
    // The registered canvases (some may have gone), without making a list.
    const std::vector<Ref<Canvas>>& CanvasRefs() const { return canvases_; }
    static void DrawCanvas(Canvas* canvas, const RenderContext& ctx);

private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
