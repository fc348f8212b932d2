// Widgets under a finger (toggle, slider, input field, drop-down), the grid layout,
// art from assets/sprites, and the animator's states.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene_builder.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_app.h"
#include "engine/ui.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

// Canvas units equal screen pixels (1080x1920); the centre is (540, 960).
Vector2 At(float x, float y) { return {540 + x, 960 + y}; }

// Builds the scene the Widgets tests load by name. They tap by canvas position, so a widget moved
// here must move in their At(...) calls as well.
void BuildWidgets() {
    SceneMaker s;
    s.Camera();
    Ui canvas = s.Canvas("Canvas");
    Ui toggle = s.Image(canvas, "Toggle", nullptr, {120, 120}).Pos(-300, 700);
    toggle.Add<Toggle>()->Checkmark = s.Image(toggle, "Check", nullptr, {80, 80}, Color::green()).Get<Image>();

    Ui slider = s.Image(canvas, "Slider", nullptr, {800, 60}).Pos(0, 400);
    auto* sl = slider.Add<Slider>();
    sl->MinValue = 0;
    sl->MaxValue = 3;
    sl->WholeNumbers = true;
    // The fill grows through its anchors, not its zero size: the test reads the slider's position
    // back from AnchorMax().x.
    sl->FillRect = s.Image(slider, "Fill", nullptr, {0, 0}, Color::red()).Stretch().Rect();

    Ui field = s.Image(canvas, "Field", nullptr, {600, 100}).Pos(0, 100);
    auto* f = field.Add<InputField>();
    f->TextComponent = s.Text(field, "Text", "", 50, Color::black()).Stretch().Get<Text>();
    f->CharacterLimit = 5;

    Ui drop = s.Image(canvas, "Drop", nullptr, {400, 100}).Pos(0, -200);
    auto* d = drop.Add<Dropdown>();
    d->Options = {"Easy", "Normal", "Hard"};
    d->CaptionText = s.Text(drop, "Label", "", 50, Color::black()).Stretch().Get<Text>();

    Ui grid = s.Empty(canvas, "Grid").Size(600, 600).Pos(0, -600);
    auto* g = grid.Add<GridLayout>();
    g->CellSize = {200, 100};
    g->Spacing = {10, 20};
    g->ConstraintMode = GridLayout::Constraint::FixedColumnCount;
    g->ConstraintCount = 2;
    for (int i = 0; i < 3; ++i) s.Empty(grid, "Cell" + std::to_string(i));

    s.Button(canvas, "Off", "Off").Pos(300, 700).Get<Button>()->Interactable = false;
}

// The static object's constructor registers the scene before a test body runs, so
// LoadScene("Widgets") finds the builder.
struct Registered {
    Registered() { SceneManager::Register("Widgets", BuildWidgets); }
} g_registered;

// Press and release get a frame each, so the widgets see them as two separate events. The finger
// is up again on return, so taps can follow one another.
void Tap(TestApp& t, Vector2 p) {
    t.Touch(1).Down(p.x, p.y);
    t.Step();
    t.Touch(1).Up();
    t.Step();
}

TEST(Widgets, ATouchDrivesEachWidget) {
    TestApp t;
    t.LoadScene("Widgets");
    t.Step();

    auto* toggle = t.Find<Toggle>("Canvas/Toggle");
    std::vector<bool> toggled;
    toggle->OnValueChanged.Add([&](bool on) { toggled.push_back(on); });
    Tap(t, At(-300, 700));
    Tap(t, At(-300, 700));
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t.Find<Image>("Canvas/Toggle/Check")->Enabled());

    // The slider follows the finger in whole steps of 0..3.
    auto* slider = t.Find<Slider>("Canvas/Slider");
    std::vector<float> values;
    slider->OnValueChanged.Add([&](float v) { values.push_back(v); });
    // The slider spans x from -400 to 400. Pressing at -380 gives 20/800 of 3, about 0.08, which
    // rounds to the 0 it already has, so nothing is reported. At 20 it is 420/800 of 3, about 1.6,
    // hence 2; at 380 it is about 2.9, hence 3.
    Vector2 p = At(-380, 400);
    t.Touch(2).Down(p.x, p.y);
    t.Step();
    t.Touch(2).MoveTo(p.x + 400, p.y);
    t.Step();
    t.Touch(2).MoveTo(p.x + 760, p.y);
    t.Step();
    t.Touch(2).Up();
    t.Step();
    EXPECT_EQ(values, (std::vector<float>{2, 3}));
    EXPECT_FLOAT_EQ(t.Find("Canvas/Slider/Fill")->rectTransform()->AnchorMax().x, 1);

    // Typed text goes to the field a tap focused, up to its limit.
    auto* field = t.Find<InputField>("Canvas/Field");
    std::vector<std::string> typed;
    field->OnValueChanged.Add([&](const std::string& s) { typed.push_back(s); });
    InputField::FeedTextInput("x");  // nothing is focused yet
    Tap(t, At(0, 100));
    EXPECT_TRUE(field->IsFocused());
    // The three escaped bytes are one UTF-8 character, so this text is 3 characters in 5 bytes; a
    // limit counted in bytes would be full already. Of the next "pXY" only "pX" fits under the
    // limit of 5, and the backspace then takes the X.
    InputField::FeedTextInput("Ti\xE1\xBA\xBF");
    InputField::FeedTextInput("pXY");
    InputField::FeedBackspace();
    EXPECT_EQ(typed, (std::vector<std::string>{"Ti\xE1\xBA\xBF", "Ti\xE1\xBA\xBFpX", "Ti\xE1\xBA\xBFp"}));
    Tap(t, At(0, -900));  // a tap elsewhere ends the editing
    EXPECT_FALSE(field->IsFocused());

    // The drop-down opens a list; a tap on an option picks it and closes the list.
    auto* drop = t.Find<Dropdown>("Canvas/Drop");
    std::vector<int> picked;
    drop->OnValueChanged.Add([&](int v) { picked.push_back(v); });
    Tap(t, At(0, -200));
    ASSERT_TRUE(drop->IsExpanded());
    EXPECT_TRUE(t.ClickButton("Canvas/Dropdown List/Options/Item 2: Hard"));
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(t.ReadText("Canvas/Drop/Label"), "Hard");
}

// No Step follows the load here: the widgets must have put their state on their images and labels
// within the loading frame.
TEST(Widgets, TheFirstFrameDrawnShowsEachWidgetsState) {
    TestApp t;
    t.LoadScene("Widgets");  // the frame that loads the scene is the first one drawn
    EXPECT_FALSE(t.Find<Image>("Canvas/Toggle/Check")->Enabled()) << "an unchecked toggle";
    EXPECT_EQ(t.ReadText("Canvas/Drop/Label"), "Easy") << "the drop-down's caption";
    auto* off = t.Find<Button>("Canvas/Off");
    EXPECT_EQ(t.Find<Image>("Canvas/Off")->TintColor, off->DisabledColor) << "a button that cannot be pressed";
}

// Columns are 200 + 10 apart and rows 100 + 20. The first centre is (-300 + 100, -300 - 50) =
// (-200, -350), the next is 210 to the right at x = 10, and the third wraps to y = -350 - 120 =
// -470.
TEST(Widgets, GridPlacesCellsInRowsFromTheTopLeft) {
    TestApp t;
    t.LoadScene("Widgets");
    t.Step();
    // The grid is 600x600 centred at (0, -600): its top left corner is (-300, -300).
    const Vector2 expected[] = {{-200, -350}, {10, -350}, {-200, -470}};
    for (int i = 0; i < 3; ++i) {
        Vector3 c[4];
        t.Find("Canvas/Grid/Cell" + std::to_string(i))->rectTransform()->GetWorldCorners(c);
        // Opposite corners average to the centre. World units become canvas units at 1920 / 10 =
        // 192 each, so x = -200 is about -1.04 in the world.
        Vector2 centre = Vector2((c[0] + c[2]) * 0.5f) * (1920.0f / 10.0f);
        EXPECT_NEAR(centre.x, expected[i].x, 0.05f) << i;
        EXPECT_NEAR(centre.y, expected[i].y, 0.05f) << i;
    }
}

TEST(Widgets, TextAssignedInPlaceReusesItsBuffer) {
    TestApp app;
    SceneMaker s;
    Ui canvas = s.Canvas();
    auto* text = s.Text(canvas, "Score", "0").Get<Text>();
    text->AssignText("<color=#F0684B>100</color>");
    // Counting starts after the first long text, which may grow the buffer. The two counted texts
    // are no longer than that one, so they fit in the room it left.
    engine::testing::AllocCounter::Start();
    text->AssignText("<color=#F0684B>7</color>");
    text->AssignText("<color=#F0684B>101</color>");
    EXPECT_EQ(engine::testing::AllocCounter::Stop(), 0u);
    EXPECT_EQ(text->GetText(), "<color=#F0684B>101</color>");
}

TEST(Sprites, ArtFromAssetsIsDrawnInPlaceOfThePlaceholder) {
    std::string oldAssets = Application::AssetsPath();
    TestApp t;
    std::string assets = t.DataDir() + "/assets";
    std::filesystem::create_directories(assets + "/sprites");
    Texture2D art(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) art.SetPixel(x, y, Color(0.2f, 0.8f, 0.4f, 1));
    ASSERT_TRUE(art.SavePng(assets + "/sprites/Leaf.png"));
    // The assets path outlives this test, so it is put back before the next ASSERT, which could
    // leave early. The art cache is emptied after both changes: first so the names are looked up
    // in the new folder, then so later tests don't meet this art.
    Application::SetAssetsPath(assets);
    Sprite::ClearArtCache();
    SpritePtr leaf = Sprite::Named("Leaf", {200, 200}, SpriteShape::Circle, Color::red(), "Leaf");
    SpritePtr none = Sprite::Named("Missing", {200, 200}, SpriteShape::Rect, Color::red(), "?");
    Application::SetAssetsPath(oldAssets);
    Sprite::ClearArtCache();
    ASSERT_TRUE(leaf->HasTexture());
    EXPECT_EQ(leaf->Size(), Vector2(8, 8));
    EXPECT_FALSE(none->HasTexture());
    EXPECT_EQ(none->Size(), Vector2(200, 200));

    SceneMaker s;
    s.Camera(Color::black());
    s.Sprite("Leaf", leaf, {0, 0, 0})->transform()->SetLocalScale({20, 20, 1});
    t.Step();
    Color32 c = t.PixelAt(540, 960);
    EXPECT_EQ(c, Color32::From(Color(0.2f, 0.8f, 0.4f, 1)));
}

TEST(Animator, StatesFollowParametersAndReportTheirEnds) {
    TestApp t;
    GameObject* go = GameObject::Create("Line");
    auto* a = go->AddComponent<Animator>();
    a->AddState({"Idle", 1.0f, true});
    a->AddState({"Playing", 0.5f, true});
    a->AddState({"Hit", 0.25f, false});
    a->AddParameter("IsPlaying", AnimatorParameterType::Bool);
    a->AddParameter("Hit", AnimatorParameterType::Trigger);
    a->AddTransition({"", "Hit", {{"Hit", AnimatorConditionMode::If}}});
    a->AddTransition({"Idle", "Playing", {{"IsPlaying", AnimatorConditionMode::If}}});
    a->AddTransition({"Playing", "Idle", {{"IsPlaying", AnimatorConditionMode::IfNot}}});
    // No condition, just an exit time of 1.0, the full length: Hit lasts 0.25 s, so after 0.1 s
    // and then 0.3 s more it has gone back to Idle.
    a->AddTransition({"Hit", "Idle", {}, true, 1.0f});
    std::vector<std::string> ends;
    a->OnStateEnd.Add([&](const std::string& s) { ends.push_back(s); });

    struct Step {
        const char* Do;
        double Seconds;
        const char* State;
    };
    const Step steps[] = {
        {"", 0.1, "Idle"},        {"play", 0.1, "Playing"}, {"", 1.0, "Playing"},
        {"stop", 0.1, "Idle"},    {"hit", 0.1, "Hit"},      {"", 0.3, "Idle"},
        {"state", 0.1, "Playing"},
    };
    for (const Step& s : steps) {
        std::string what = s.Do;
        if (what == "play") a->SetBool("IsPlaying", true);
        if (what == "stop") a->SetBool("IsPlaying", false);
        if (what == "hit") a->SetTrigger("Hit");
        if (what == "state") {
            // The flag goes up along with Play: were it false, the transition from Playing back to
            // Idle would apply.
            a->SetBool("IsPlaying", true);
            a->Play("Playing");
        }
        t.StepSeconds(s.Seconds);
        EXPECT_EQ(a->CurrentState(), s.State) << "after " << what;
    }
    EXPECT_FALSE(a->GetBool("Hit")) << "a trigger is used up by its transition";
    // Playing loops every 0.5 s and stays current for about 1.1 s, so it ends twice; Hit ends
    // once. Idle lasts 1 s and is left before that each time, so it reports nothing.
    EXPECT_EQ(ends, (std::vector<std::string>{"Playing", "Playing", "Hit"}));
}

}  // namespace
