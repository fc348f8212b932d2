/*
 * Builds the first scene and the objects that go with it, and registers the scene builders by
 * name. The popups share one shape: a holder on the canvas carries the component, the card is
 * filled with texts and buttons, its layer is switched off, and the component gets references to
 * the parts. BuildFirstScene makes the managers before its canvas, while the tournament's quit
 * popup is built separately, on the canvas of the game shell passed to it.
 */
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/custom_event_manager.h"
#include "framework/game_config.h"
#include "framework/game_scene_shell.h"
#include "framework/scene_utils.h"
#include "shell/firebase_remote_config.h"
#include "shell/game_list.h"
#include "shell/gdpr_consent_popup.h"
#include "shell/notification_manager.h"
#include "shell/scenes.h"
#include "shell/startup_screens.h"
#include "shell/tournament.h"
#include "shell/ui_kit.h"

namespace shell {

using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;
using ui::Of;

// Fills the options with the standard lists and passes them to the overload below, which a caller
// can use directly to supply lists of its own. MakeGameList leaves out games whose scenes are not
// registered yet, so registration has to come first.
void BuildShellManagers() {
    framework::AppManagersOptions options;
    options.GameList = MakeGameList();
    options.SatisgameList = MakeSatisgameList();
    BuildShellManagers(options);
}

void BuildShellManagers(const framework::AppManagersOptions& options) {
    engine::BuildBatch([&] {
        framework::BuildAppManagers(options);
        engine::GameObject::Create("FirebaseRemoteConfig")->AddComponent<FirebaseRemoteConfig>();
        // A later copy stays with its scene and does nothing.
        engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    });
}

namespace {
void BuildLogos(engine::SceneMaker& s, Ui canvas) {
    Ui holder = s.Empty(canvas, "Logos").Stretch().Raycast(false);
    Ui maker =
        s.Image(holder, "VelkorLogo",
                Sprite::Named("VelkorLogo", {420, 420}, SpriteShape::Circle, ui::kAmber, "VELKOR"),
                {420, 420});
    maker.Pos(0, 160);
    // The caption's parent is the logo, not the holder, so its position is relative to the logo.
    s.Text(maker, "Caption", "VELKOR GAMES", 56, Color::white()).Pos(0, -300).Size(800, 100);
    Ui game =
        s.Text(holder, "GameLogo", "<color=#F0684B>duo</color><color=#6A70BD>play</color>", 150);
    // Same position as the maker's logo, (0, 160): the two share one spot, and LogoDisplayer is
    // handed both.
    game.Pos(0, 160).Size(1000, 240);
    auto* logos = holder.Add<LogoDisplayer>();
    logos->VelkorLogo = maker;
    logos->GameLogo = game;
}

void BuildForceUpdate(engine::SceneMaker& s, Ui canvas) {
    Ui holder = s.Empty(canvas, "ForceUpdate").Stretch().Raycast(false);
    Ui card = ui::PopupCard(s, holder, "SelfPopup", "UPDATE AVAILABLE", {940, 760});
    s.Text(card, "Message", "A new version of duoplay is ready in the store.", 46)
        .Pos(0, 90)
        .Size(820, 200);
    Ui update = s.Button(card, "DirectButton", "UPDATE", {560, 150}, ui::kGreen);
    update.Pos(0, -130);
    Ui skip = s.Button(card, "SkipButton", "LATER", {560, 120}, ui::kGrey);
    skip.Pos(0, -290);
    // Switched off by its layer, the same object that SelfPopup receives; the holder with the
    // component is not switched off.
    ui::Layer(card)->SetActive(false);
    auto* f = holder.Add<ForceUpdate>();
    f->SelfPopup = ui::Layer(card);
    f->DirectButton = Of<engine::Button>(update);
    f->SkipButton = Of<engine::Button>(skip);
}

void BuildConsentPopup(engine::SceneMaker& s, Ui canvas) {
    Ui holder = s.Empty(canvas, "GDPRConsentPopup").Stretch().Raycast(false);
    Ui card = ui::PopupCard(s, holder, "SelfPopup", "YOUR PRIVACY", {960, 1100});
    s.Text(card, "Message",
           "duoplay is free thanks to ads. May we use data about this device to show you ads "
           "that suit you? You can change this later in the settings.",
           44)
        .Pos(0, 180)
        .Size(860, 380);
    // The two answers are 400 wide and placed 420 apart, at x 210 and -210, which leaves a gap of
    // 20; the lower pair uses the same columns.
    Ui yes = s.Button(card, "YesButton", "YES", {400, 150}, ui::kGreen);
    yes.Pos(210, -130);
    Ui no = s.Button(card, "NoButton", "NO", {400, 150}, ui::kGrey);
    no.Pos(-210, -130);
    Ui privacy = s.Button(card, "PrivacyButton", "Privacy policy", {400, 100}, ui::kCard);
    privacy.Pos(-210, -340);
    Ui site = s.Button(card, "WebsiteButton", "Our website", {400, 100}, ui::kCard);
    site.Pos(210, -340);
    ui::Layer(card)->SetActive(false);
    auto* g = holder.Add<GDPRConsentPopup>();
    g->SelfPopup = ui::Layer(card);
    g->YesButton = Of<engine::Button>(yes);
    g->NoButton = Of<engine::Button>(no);
    g->PrivacyButton = Of<engine::Button>(privacy);
    g->WebsiteButton = Of<engine::Button>(site);
}
}  // namespace

void BuildFirstScene() {
    BuildShellManagers();
    engine::SceneMaker s;
    s.Camera(ui::kInk);
    Ui canvas = s.Canvas("Canvas");
    canvas.Add<framework::AutoCanvas>();
    BuildLogos(s, canvas);
    // Left-aligned, so the start of the words stays put when the text grows or shrinks.
    Ui loading = s.Text(canvas, "LoadingText", "Loading .", 56, Color::white(),
                        engine::TextAnchor::MiddleLeft);
    loading.Anchor({0.5f, 0}).Pos(70, 260).Size(360, 100);
    loading.Add<LoadingText>()->SelfText = Of<engine::Text>(loading);
    BuildForceUpdate(s, canvas);
    BuildConsentPopup(s, canvas);
}

void BuildTournamentQuitInGame(engine::Transform* canvas) {
    engine::SceneMaker s;
    Ui holder = s.Empty(canvas, "TournamentQuitInGame").Stretch().Raycast(false);
    Ui card = ui::PopupCard(s, holder, "SelfPopup", "TOURNAMENT", {960, 900});
    s.Text(card, "Message", "The game is paused.", 46).Pos(0, 220).Size(860, 90);
    auto* q = holder.Add<TournamentQuitInGame>();
    // ProgressDots and ScorePair work on the card and return the parts that the component has to
    // hold.
    q->ScoreProgressList = ui::ProgressDots(s, card, 7, 100);
    auto [red, blue] = ui::ScorePair(s, card, -20);
    q->RedScoreText = red;
    q->BlueScoreText = blue;
    Ui resume = s.Button(card, "ResumeButton", "RESUME", {560, 140}, ui::kGreen);
    resume.Pos(0, -190);
    Ui quit = s.Button(card, "QuitButton", "QUIT TOURNAMENT", {560, 120}, ui::kGrey);
    quit.Pos(0, -350);
    ui::Layer(card)->SetActive(false);
    q->SelfPopup = ui::Layer(card);
    q->ResumeButton = Of<engine::Button>(resume);
    q->QuitButton = Of<engine::Button>(quit);
}

// Hands over functions and builds nothing itself. The quit popup is registered as a part of the
// game shell, so no scene builder here has to create it.
void RegisterShellScenes() {
    engine::SceneManager::Register(kFirstScene, BuildFirstScene);
    engine::SceneManager::Register(framework::GameConfig::HOME_SCENE, BuildHomeScene);
    framework::AddGameShellPart("TournamentQuitInGame", [](framework::GameShell& shell) {
        // A shell without a canvas gets no quit popup.
        if (shell.Canvas) BuildTournamentQuitInGame(shell.Canvas->transform());
    });
}

}  // namespace shell
