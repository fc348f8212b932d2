/*
 * Builds the objects of a challenge series scene and hands them back as pointers in a SeriesScene,
 * with no series logic attached. The game shell is made first, because the play button and the
 * optional level list button live in its menu. The frame's canvas follows, filled from back to
 * front. AddSeriesComponents then puts a series' own components on the returned objects, so a new
 * object that a component needs must also get a field in SeriesScene.
 */
#include "challenges/frame/series_scene.h"

#include "engine/ui.h"
#include "framework/menus.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"

namespace challenges {

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;

engine::Button* ButtonOf(const Ui& u) {
    return u.Get<engine::Button>();
}

// Everything here is placed from the canvas's top edge, so it keeps its place at any screen
// height. The band is 200 high, and a y of -kSeriesTopBand / 2 = -100 is its middle line.
void BuildTopBand(engine::SceneMaker& s, Ui canvas, SeriesScene& scene) {
    s.Image(canvas, "TopBand", nullptr, {0, kSeriesTopBand}, framework::kInk)
        .Anchors({0, 1}, {1, 1})
        .Pivot({0.5f, 1})
        .Pos(0, 0)
        .Raycast(false);
    Ui label =
        s.Text(canvas, "LevelDisplayText", "", 64, Color::white(), engine::TextAnchor::MiddleLeft);
    label.Anchor({0, 1}).Pivot({0, 0.5f}).Pos(40, -kSeriesTopBand / 2).Size(440, 120);
    scene.LevelText = label.Get<engine::Text>();

    // Left of the shell's exit button, which keeps the top right corner.
    const engine::Vector2 size{300, 112};
    // Measured from the right edge: the exit button's width, then 12 + 36 units of spacing, then
    // half of this button's own width (150).
    Ui skip = s.Button(canvas, "SkipLevel", "SKIP", size, framework::kBlueSide);
    skip.Anchor({1, 1}).Pos(-framework::kExitButtonSize.x - 12 - 36 - size.x / 2,
                            -kSeriesTopBand / 2);
    // Moves the left edge of the word's rectangle in by 70 to make room for the video mark.
    if (engine::Transform* text = skip.Go()->transform()->Find("Text"))
        text->gameObject()->rectTransform()->SetOffsetMin({70, 0});
    // The video mark: white while a rewarded video is ready, faded otherwise.
    Ui noti = s.Image(skip, "AdsAvailableNoti",
                      Sprite::Named("SkipVideoMark", {64, 64}, SpriteShape::Circle,
                                    framework::kAmber, "\xE2\x96\xB6"),
                      {64, 64});
    noti.Anchor({0, 0.5f}).Pos(62, 0).Raycast(false);
    scene.SkipButton = ButtonOf(skip);
    scene.SkipAdsNoti = noti.Get<engine::Image>();
}

// Builds both outcomes into one card; nothing here chooses between them. Whoever opens the popup
// must switch on the effect and the buttons that fit the result.
void BuildPopup(engine::SceneMaker& s, Ui canvas, SeriesScene& scene) {
    Ui holder = s.Empty(canvas, "EndGame").Stretch();
    Ui card = framework::PopupCard(s, holder, "SelfPopup", "", {920, 880});
    Ui win = s.Empty(card, "WinEffect").Stretch();
    s.Image(win, "Star",
            Sprite::Named("WinStar", {220, 220}, SpriteShape::Circle, framework::kAmber,
                          "\xE2\x98\x85"),
            {220, 220})
        .Pos(0, 240);
    s.Text(win, "Title", "LEVEL CLEARED", 88, framework::kGoGreen).Pos(0, 60).Size(860, 130);
    Ui lose = s.Empty(card, "LoseEffect").Stretch();
    s.Image(lose, "Cross",
            Sprite::Named("LoseCross", {220, 220}, SpriteShape::Circle, framework::kRedSide,
                          "\xE2\x9C\x95"),
            {220, 220})
        .Pos(0, 260);
    s.Text(lose, "Title", "LEVEL FAILED", 88, framework::kRedSide).Pos(0, 90).Size(860, 130);
    // NEXT LEVEL and TRY AGAIN are alternatives: their positions are 80 apart while they are 160
    // and 150 high, so they would overlap if shown together.
    Ui next = s.Button(card, "NextLevelButton", "NEXT LEVEL", {600, 160}, framework::kGoGreen);
    next.Pos(0, -180);
    Ui again =
        s.Button(card, "TryAgainButton", "TRY AGAIN (VIDEO)", {660, 150}, framework::kGoGreen);
    again.Pos(0, -100);
    // Named SkipButton, but it is the popup's MENU button and is returned as MenuButton; the
    // button that skips a level is SkipLevel in the top band.
    Ui menu = s.Button(card, "SkipButton", "MENU", {660, 130}, framework::kQuietGrey);
    menu.Pos(0, -280);
    scene.EndGame = holder;
    scene.Popup = framework::PopupLayer(card);
    scene.WinEffect = win;
    scene.LoseEffect = lose;
    scene.NextLevelButton = ButtonOf(next);
    scene.TryAgainButton = ButtonOf(again);
    scene.MenuButton = ButtonOf(menu);
    // Only the popup layer is hidden. The holder is left active, as it carries the series'
    // end-of-game component.
    scene.Popup->SetActive(false);
    win.Active(false);
    lose.Active(false);
}
}  // namespace

SeriesScene BuildSeriesScene(const SeriesSceneOptions& o) {
    framework::GameShellOptions shellOptions;
    shellOptions.Kind = framework::GameType::Challenge;
    shellOptions.ChallengeSeries = true;
    shellOptions.Title = o.Title;
    shellOptions.TutorialSteps = o.TutorialSteps;
    SeriesScene scene;
    scene.Shell = framework::BuildGameSceneShell(shellOptions);
    // Null when the shell has no menu. AddSeriesComponents uses this pointer unchecked, so it
    // needs a shell with a menu.
    scene.PlayButton = scene.Shell.Menu ? scene.Shell.Menu->PVPButton : nullptr;

    engine::SceneMaker s;
    if (o.LevelListButton && scene.Shell.Menu) {
        Ui list = s.Button(scene.Shell.Menu->gameObject()->transform(), "GameListButton", "LEVELS",
                           {640, 130}, framework::kBlueSide);
        list.Pos(0, -440);
        scene.LevelListButton = ButtonOf(list);
    }
    scene.Manager = s.Object("ChallengeSeries");
    // Under the shell's panels, over nothing else.
    Ui canvas = s.Canvas("ChallengeFrame", framework::kShellSortingOrder - 10);
    canvas.Add<framework::AutoCanvas>();
    scene.Canvas = canvas;
    // Back to front: the levels, the tap source over them, the top band, the popup.
    // A level draws inside the play area only.
    Ui loader = s.Empty(canvas, "LevelLoader").Stretch(0, 0, 0, kSeriesTopBand);
    loader.Add<engine::RectMask2D>();
    scene.Loader = loader;
    // Fully transparent, so the levels show through it. It has the same top inset as the loader,
    // which keeps it clear of the band's buttons.
    Ui tap = s.Panel(canvas, "TapController", Color(0, 0, 0, 0)).Stretch(0, 0, 0, kSeriesTopBand);
    scene.Tap = tap;
    BuildTopBand(s, canvas, scene);
    BuildPopup(s, canvas, scene);
    return scene;
}

}  // namespace challenges
