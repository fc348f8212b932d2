/*
 * Builds the interface around a game from one set of options. BuildGameSceneShell makes the camera
 * and canvas, then calls one builder per part; each creates its objects, adds a component, fills
 * in that component's references and records it in the GameShell that is returned. Later children
 * draw over earlier ones, so the order of calls is also the layering. Popups start hidden while
 * their component sits on a holder that stays active. Parts registered through AddGameShellPart
 * run last, on the filled shell, and so must be registered before the build.
 */
#include "framework/game_scene_shell.h"

#include "engine/audio.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "framework/countdown_panel.h"
#include "framework/exit_revive.h"
#include "framework/game_over_panel.h"
#include "framework/internet_checker.h"
#include "framework/menus.h"
#include "framework/palette.h"
#include "framework/scene_utils.h"
#include "framework/touch_controller.h"

namespace framework {

namespace {
using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;
using engine::Vector2;

const Color kRed = kRedSide;
const Color kBlue = kBlueSide;
const Color kDim = kDimmer;
const Color kGreen = kGoGreen;
const Color kGrey = kQuietGrey;

engine::Button* ButtonOf(const Ui& u) {
    return u.Get<engine::Button>();
}

void BuildScoreAndExit(engine::SceneMaker& s, Ui canvas, const GameShellOptions& o,
                       GameShell& shell) {
    bool two = o.Kind == GameType::TwoPlayer;
    // Without a score line, or in a game for one player, nothing is created and shell.Score stays
    // unset.
    if (two && o.ScoreLine) {
        // Along the left edge at the middle, on a dark pill: read alike from both ends,
        // red's value on red's side and blue's on blue's, clear of the play area of a
        // table or field that leaves the side bands free, and of the result band's text.
        const Vector2 size{300, 84};  // along the edge, across it
        // The pill is made upright, 84 wide and 300 high, while the text below keeps its 300 by 84
        // box and is turned by 90 degrees. With the same anchor and offset, both cover the same
        // strip, so a change to one needs the same change to the other.
        Ui back = s.Image(canvas, "ScoreBack",
                          Sprite::Named("ScoreBack", {size.y, size.x}, SpriteShape::Rounded),
                          {size.y, size.x}, kInk.WithAlpha(0.8f));
        back.Anchor({0, 0.5f}).Pos(kScoreLineInset, 0).Raycast(false);
        Ui score = s.Text(canvas, "ScoreText", "", 52, Color::white());
        score.Anchor({0, 0.5f}).Pos(kScoreLineInset, 0).Size(size.x, size.y).Rotate(90);
        shell.Score = score.Add<ScoreText>();
        shell.Score->ScoreDisplayText = score.Get<engine::Text>();
    }
    // The top right corner: clear of the play area and the controls of every game, a
    // reach away for both players.
    Ui exit = s.Button(canvas, "ExitButton", "EXIT", kExitButtonSize, kGrey);
    // Half the button plus 12 keeps a 12-unit margin to both edges: a 200 by 100 button would sit
    // at -112, -62 from the corner.
    exit.Anchor({1, 1}).Pos(-kExitButtonSize.x / 2 - 12, -kExitButtonSize.y / 2 - 12);
    // Usable only while a game is being played; a game without a menu is played from
    // its first frame.
    ButtonOf(exit)->Interactable = !o.Menu;
    shell.Exit = exit.Add<ExitButton>();
    shell.Exit->SelfButton = ButtonOf(exit);
}

void BuildGameOver(engine::SceneMaker& s, Ui canvas, const GameShellOptions& o, GameShell& shell) {
    // The holder spans the canvas, so it must not catch taps meant for what lies under it.
    Ui holder = s.Empty(canvas, "GameOverPanel").Stretch().Raycast(false);
    // The band is drawn in white and greys: the result's colour tints it.
    Ui band = s.Image(holder, "PanelImage", Sprite::Named("ResultBand", {1080, 320}), {1080, 320},
                      Color(1, 1, 1, 0));
    Ui text = s.Text(band, "PanelText", "", 120, Color::white());
    text.Stretch();
    // Only the band is hidden, until ShowBand activates it; the holder stays active so that the
    // panel added below can start and listen for the event.
    band.Active(false);
    engine::AudioClip* win = engine::AudioClip::Load("Win", 1.2f);
    engine::AudioClip* lose = engine::AudioClip::Load("Lose", 1.2f);
    // Exactly one of the two panels is made, so only one of shell.GameOver and
    // shell.GameOverSinglePlayer is set. Code using either must check it first.
    if (o.Kind == GameType::TwoPlayer) {
        auto* p = holder.Add<GameOverPanel>();
        p->PanelImage = band.Get<engine::Image>();
        p->PanelText = text.Get<engine::Text>();
        p->WinSound = win;
        p->LoseSound = lose;
        shell.GameOver = p;
    } else {
        auto* p = holder.Add<GameOverPanel_SinglePlayer>();
        p->PanelImage = band.Get<engine::Image>();
        p->PanelText = text.Get<engine::Text>();
        p->WinSound = win;
        p->LoseSound = lose;
        shell.GameOverSinglePlayer = p;
    }
}

void BuildRevive(engine::SceneMaker& s, Ui canvas, GameShell& shell) {
    Ui holder = s.Empty(canvas, "RevivePanel").Stretch();
    Ui popup = s.Panel(holder, "SelfPopup", kDim);
    s.Text(popup, "Title", "CONTINUE?", 96, kAmber).Pos(0, 420).Size(1000, 160);
    Ui count = s.Text(popup, "CountdownText", "3", 220, Color::white());
    count.Pos(0, 120).Size(600, 360);
    Ui watch = s.Button(popup, "WatchAdsButton", "REVIVE (VIDEO)", {640, 150}, kGreen);
    watch.Pos(0, -220);
    Ui close = s.Button(popup, "CloseButton", "NO THANKS", {640, 130}, kGrey);
    close.Pos(0, -420);
    popup.Active(false);
    // The component goes on the holder and not on the popup, so hiding SelfPopup does not switch
    // off the object that runs the count.
    auto* r = holder.Add<RevivePanel>();
    r->SelfPopup = popup;
    r->CountdownText = count.Get<engine::Text>();
    r->CloseButton = ButtonOf(close);
    r->WatchAdsButton = ButtonOf(watch);
    shell.Revive = r;
}

void BuildCountdown(engine::SceneMaker& s, Ui canvas, GameShell& shell) {
    Ui panel = s.Empty(canvas, "CountdownPanel").Stretch();
    // Alpha 0 makes the grey layer invisible at first. The cover, the icon and the number are
    // created after it and so draw above it, in that order.
    Ui grey = s.Panel(panel, "GreyPanel", Color(0.3f, 0.3f, 0.33f, 0));
    Ui cover = s.Panel(panel, "LoadingPanel", kInk);
    Ui icon = s.Image(panel, "LoadingIcon",
                      Sprite::Named("LoadingIcon", {160, 160}, SpriteShape::Circle, kAmber, "..."),
                      {160, 160});
    // No picture is given here because the number's sprites come from the list filled below; until
    // one is set the object stays inactive.
    Ui number = s.Image(panel, "CountdownNumber", nullptr, {320, 320});
    number.Active(false);
    auto* c = panel.Add<CountdownPanel>();
    c->GreyPanel = grey.Get<engine::Image>();
    c->LoadingPanel = cover.Get<engine::Image>();
    c->LoadingIcon = icon.Get<engine::Image>();
    c->CountdownNumber = number.Get<engine::Image>();
    const Color colors[3] = {kRed, kAmber, kGreen};
    for (int i = 0; i < 3; ++i) {
        // Index 0 holds "3" in red, index 1 "2" in amber and index 2 "1" in green, so walking the
        // list forwards counts down.
        std::string label = std::to_string(3 - i);
        c->NumberSpriteList.push_back(
            Sprite::Named("Countdown" + label, {320, 320}, SpriteShape::Circle, colors[i], label));
    }
    c->CountdownSound = engine::AudioClip::Load("CountdownTick", 0.3f);
    shell.Countdown = c;
}

void BuildMenu(engine::SceneMaker& s, Ui canvas, const GameShellOptions& o, GameShell& shell) {
    Ui menu = s.Panel(canvas, "MainMenu", kDim);
    s.Text(menu, "Title", o.Title, 110, Color::white()).Pos(0, 560).Size(1000, 200);
    Ui tutorial = s.Button(menu, "TutorialButton", "HOW TO PLAY", {640, 140}, kAmber);
    MakeLabelLegible(tutorial);
    Ui back = s.Button(menu, "BackButton", "HOME", {640, 130}, kGrey);
    MiniGameMenu* m = nullptr;
    // Stays null unless a two-player game offers the bot, and is handed to the menu as it is, so
    // PVEButton may be null there.
    engine::Button* pve = nullptr;
    if (o.Kind == GameType::TwoPlayer) {
        Ui pvp = s.Button(menu, "PVPButton", "2 PLAYERS", {640, 160}, kRed);
        pvp.Pos(0, 160);
        if (o.BotButton) {
            Ui bot = s.Button(menu, "PVEButton", "VS BOT", {640, 160}, kBlue);
            bot.Pos(0, -40);
            pve = ButtonOf(bot);
        }
        tutorial.Pos(0, -240);
        back.Pos(0, -420);
        m = menu.Add<MiniGameMenu>();
        m->PVPButton = ButtonOf(pvp);
    } else {
        Ui level = s.Text(menu, "LevelText", "Level 1", 80, kAmber);
        level.Pos(0, 360).Size(900, 130);
        // The single PLAY button takes the name and the field of the two-player button, so one
        // PVPButton reference serves all three menu classes.
        Ui play = s.Button(menu, "PVPButton", "PLAY", {640, 170}, kRed);
        play.Pos(0, 120);
        tutorial.Pos(0, -80);
        back.Pos(0, -260);
        if (o.Kind == GameType::Challenge) {
            auto* c = menu.Add<MiniGameMenu_Challenge>();
            // In a challenge series this menu does not start the countdown; a single challenge
            // does.
            c->StartsCountdown = !o.ChallengeSeries;
            m = c;
        } else {
            auto* sp = menu.Add<MiniGameMenu_SinglePlayer>();
            sp->LevelText = level.Get<engine::Text>();
            m = sp;
        }
        m->PVPButton = ButtonOf(play);
    }
    // Every branch above has set m, so the shared references can be filled in here without a test.
    m->TutorialButton = ButtonOf(tutorial);
    m->PVEButton = pve;
    m->BackButton = ButtonOf(back);
    shell.Menu = m;
}

void BuildBotLevelChoice(engine::SceneMaker& s, Ui canvas, GameShell& shell) {
    Ui holder = s.Empty(canvas, "HardModeSelection").Stretch().Raycast(false);
    Ui popup = s.Panel(holder, "SelfPopup", kDim);
    s.Text(popup, "Title", "BOT LEVEL", 96, Color::white()).Pos(0, 620).Size(1000, 160);
    auto* h = holder.Add<HardModeSelection>();
    // Fills the popup and the component's lists, and has to run just once for each component
    // because it appends to those lists.
    LayOutBotLevelChoice(s, popup, h);
    popup.Active(false);
    h->SelfPopup = popup;
    shell.BotLevelChoice = h;
}

void BuildTutorial(engine::SceneMaker& s, Ui canvas, const GameShellOptions& o, GameShell& shell) {
    Ui holder = s.Empty(canvas, "TutorialPanel").Stretch().Raycast(false);
    Ui popup = s.Panel(holder, "SelfPopup", Color(0.07f, 0.08f, 0.11f, 0.85f));
    Ui intro = s.Image(popup, "IntroPanel",
                       Sprite::Named("TutorialIntro", {960, 260}, SpriteShape::Rounded), {960, 260},
                       Color(1, 1, 1, 0.95f));
    intro.Anchor({0.5f, 1}).Pos(0, -300);
    Ui introText = s.Text(intro, "TutorialIntroText", "", 56, kInk);
    introText.Stretch(30, 20, 30, 20);
    Ui mascot = s.Image(popup, "Mascot", nullptr, {180, 180});
    mascot.Anchor({0, 1}).Pos(130, -110);
    auto* m = mascot.Add<Tutorial_Mascot>();
    m->MascotImage = mascot.Get<engine::Image>();
    m->AnimSpriteList = {Sprite::Named("Mascot0", {180, 180}, SpriteShape::Circle, kAmber, "^_^"),
                         Sprite::Named("Mascot1", {180, 180}, SpriteShape::Circle, kAmber, "^o^")};
    // The image was created without a sprite, so the first frame is set here to give the mascot a
    // picture before any animation step.
    m->MascotImage->SetSprite(m->AnimSpriteList[0]);
    Ui close = s.Button(popup, "CloseButton", "X", {130, 130}, kGrey);
    close.Anchor({1, 1}).Pos(-100, -110);
    Ui back = s.Button(popup, "BackButton", "<", {200, 140}, kBlue);
    back.Anchor({0.5f, 0}).Pos(-300, 140);
    Ui next = s.Button(popup, "NextButton", ">", {200, 140}, kBlue);
    next.Anchor({0.5f, 0}).Pos(300, 140);
    // Fits between the arrows: they span -400 to -200 and 200 to 400, this one -180 to 180. A
    // wider label would need all three moved.
    Ui done = s.Button(popup, "BackMainMenuButton", "GOT IT", {360, 140}, kGreen);
    done.Anchor({0.5f, 0}).Pos(0, 140);
    done.Active(false);
    popup.Active(false);
    auto* t = holder.Add<TutorialManager>();
    t->SelfPopup = popup;
    t->IntroPanel = intro;
    t->TutorialIntroText = introText.Get<engine::Text>();
    t->CloseButton = ButtonOf(close);
    t->NextButton = ButtonOf(next);
    t->BackButton = ButtonOf(back);
    t->BackMainMenuButton = ButtonOf(done);
    t->TutorialStepList = o.TutorialSteps;
    shell.Tutorial = t;
    // The demonstration's stage, drawn over the panel and shown only while it is open.
    Ui stage = s.Empty(canvas, "TutorialContainer").Stretch().Raycast(false);
    stage.Add<TutorialContainer>();
    shell.TutorialStage = stage;
}

// A static inside the function is created at first use, so parts can be registered while other
// files' globals are still being initialised. The vector keeps the order of registration, which is
// the order of building.
std::vector<std::pair<std::string, std::function<void(GameShell&)>>>& ShellParts() {
    static std::vector<std::pair<std::string, std::function<void(GameShell&)>>> parts;
    return parts;
}

}  // namespace

void LegibleLabel::Refresh() {
    if (!Background || !Label) return;
    engine::Color back = Background->GetColor();
    // A picture is drawn in its look colour as the placeholder was, so the label reads
    // on that colour either way.
    if (engine::SpritePtr sprite = Background->GetSprite()) back = back * sprite->LookColor;
    engine::Color ink = LabelColorOn(back);
    // Keeping the label's own alpha means a label that is being faded is not made opaque again.
    ink.a = Label->GetColor().a;
    // Repeated calls cost little: the label is written only when the chosen ink or its alpha
    // differs from the last one applied.
    if (ink == shown_) return;
    shown_ = ink;
    Label->SetColor(ink);
}

// Relies on the button's label being a child called "Text". Without such a child Label stays null
// and Refresh returns early, so the text keeps its colour.
void MakeLabelLegible(Ui button) {
    auto* legible = button.Add<LegibleLabel>();
    legible->Background = button.Get<engine::Image>();
    if (engine::Transform* t = button.Go()->transform()->Find("Text"))
        legible->Label = t->gameObject()->GetComponent<engine::Text>();
}

// Returns the card, to which contents are added, and not the dimmed layer around it that bears
// `name`. To show or hide the whole popup, switch the layer, which PopupLayer gives for a card;
// switching the card alone would leave the dimmer on screen.
Ui PopupCard(engine::SceneMaker& s, engine::Transform* parent, const std::string& name,
             const std::string& title, Vector2 size) {
    Ui layer = s.Panel(parent, name, kDim);
    // One drawing for every card, stretched a little to each card's size.
    Ui card = s.Image(layer, "Card", Sprite::Named("Card", kPopupCardArtSize, SpriteShape::Rounded),
                      size, kCard);
    // An empty title adds no text object. Otherwise the title is 60 narrower than the card: 880 on
    // a card of 940, so 30 stay free on each side.
    if (!title.empty())
        s.Text(card, "Title", title, 72, Color::white())
            .Anchor({0.5f, 1})
            .Pos(0, -90)
            .Size(size.x - 60, 120);
    return card;
}

NoInternet* BuildNoInternetPopup(engine::SceneMaker& s, engine::Transform* parent) {
    Ui holder = s.Empty(parent, "NoInternet").Stretch().Raycast(false);
    Ui card = PopupCard(s, holder, "SelfPopup", "NO INTERNET", {940, 700});
    s.Text(card, "Message", "Check your connection and try again.", 46).Pos(0, 60).Size(820, 140);
    Ui ok = s.Button(card, "AcceptButton", "OK", {420, 140}, kGreen);
    ok.Pos(0, -180);
    auto* n = holder.Add<NoInternet>();
    // The layer, not the card, is what the component shows and hides, so the dimmer goes with it.
    n->SelfPopup = PopupLayer(card);
    n->AcceptButton = ButtonOf(ok);
    n->SelfPopup->SetActive(false);
    return n;
}

// The bot-level choice's contents, shared by the game shell and the tournament: the
// bot's face, the level's word, one button per level with its looks, Play and Back.
void LayOutBotLevelChoice(engine::SceneMaker& s, engine::Ui popup, BotLevelChoice* h) {
    Ui face = s.Image(popup, "FaceImage", nullptr, {300, 300});
    face.Pos(0, 330);
    Ui word = s.Text(popup, "HardModeText", "NORMAL", 80, Color::white());
    word.Pos(0, 110).Size(900, 130);
    const char* names[3] = {"EasyButton", "NormalButton", "HardButton"};
    const char* labels[3] = {"EASY", "NORMAL", "HARD"};
    const Color colors[3] = {kGoGreen, kAmber, kRedSide};
    // One index ties the lists together: 0 easy, 1 normal, 2 hard, the same numbers as BotLevel,
    // so a level can serve as an index. The buttons stand at x -300, 0 and 300 and are 280 wide,
    // which leaves gaps of 20.
    for (int i = 0; i < 3; ++i) {
        Ui b = s.Button(popup, names[i], labels[i], {280, 130}, Color::white());
        b.Pos(-300.0f + 300.0f * i, -80);
        MakeLabelLegible(b);
        h->SelectLevelButtonList.push_back(b.Get<engine::Button>());
        h->FaceSpriteList.push_back(Sprite::Named(std::string("BotFace") + labels[i], {300, 300},
                                                  SpriteShape::Circle, colors[i], labels[i]));
        // These are as large as the Play button below, 560 by 160, and the small icons match the
        // level buttons, 280 by 130; resizing a button means resizing its sprites.
        h->HardModeButtonSpriteList.push_back(Sprite::Named(
            std::string("PlayButton") + labels[i], {560, 160}, SpriteShape::Rounded, colors[i]));
        h->HardModeSmallIconList.push_back(Sprite::Named(
            std::string("LevelIcon") + labels[i], {280, 130}, SpriteShape::Rounded, colors[i]));
    }
    h->HardModeIcon_None =
        Sprite::Named("LevelIconNone", {280, 130}, SpriteShape::Rounded, kQuietGrey);
    // White leaves the colour of a level's sprite unchanged when it is put on the button, and the
    // legible label then picks its ink to suit that colour.
    Ui play = s.Button(popup, "PlayButton", "PLAY", {560, 160}, Color::white());
    play.Pos(0, -300);
    MakeLabelLegible(play);
    Ui back = s.Button(popup, "BackButton", "BACK", {560, 130}, kQuietGrey);
    back.Pos(0, -480);
    h->FaceImage = face.Get<engine::Image>();
    h->HardModeText = word.Get<engine::Text>();
    h->PlayButton = play.Get<engine::Button>();
    h->BackButton = back.Get<engine::Button>();
}

GameShell BuildGameSceneShell(const GameShellOptions& o) {
    engine::SceneMaker s;
    GameShell shell;
    shell.MainCamera = s.Camera(o.Background);
    Ui canvas = s.Canvas("GameShell", kShellSortingOrder);
    canvas.Add<AutoCanvas>();
    // Taps on the shell's panels, popups and buttons never play the game under them.
    canvas.Add<GameTouchShield>();
    shell.Canvas = canvas;

    // Back to front: play-time parts, then the panels that cover them.
    BuildScoreAndExit(s, canvas, o, shell);
    // A game without a menu gets none of these parts, and their pointers in the shell stay unset.
    // With a menu, a single-player game with Revive gets game over, revive, countdown, menu and
    // tutorial, while a two-player game with the bot gets the bot-level choice in place of revive.
    if (o.Menu) {
        // A challenge series gets no game-over panel, so nothing here shows its result.
        if (!o.ChallengeSeries) BuildGameOver(s, canvas, o, shell);
        if (o.Kind == GameType::SinglePlayer && o.Revive) BuildRevive(s, canvas, shell);
        BuildCountdown(s, canvas, shell);
        BuildMenu(s, canvas, o, shell);
        if (o.Kind == GameType::TwoPlayer && o.BotButton) BuildBotLevelChoice(s, canvas, shell);
        BuildTutorial(s, canvas, o, shell);
    }
    // Outside the menu test, so a challenge without a menu has this popup too, drawn above the
    // parts made before it.
    if (o.Kind == GameType::Challenge) shell.NoInternetPopup = BuildNoInternetPopup(s, canvas);
    // Each part receives the filled shell and must check the pointers it uses, since the options
    // decide which are set. A part must not register a new one while it runs: growing the vector
    // could move its storage under this loop.
    for (const auto& [name, build] : ShellParts()) build(shell);
    return shell;
}

// A known name gets its builder replaced in place, so registering twice does not build twice and
// the order holds: A, B, then A again runs the new A before B. Shells already built do not change.
void AddGameShellPart(const std::string& name, std::function<void(GameShell&)> build) {
    for (auto& part : ShellParts())
        if (part.first == name) {
            part.second = std::move(build);
            return;
        }
    ShellParts().emplace_back(name, std::move(build));
}

}  // namespace framework
