// "HomeScene": the header (title, tournament button, settings), the search field, the
// tabs, the two-column game list and, over them, the tournament, settings, rating and
// no-internet popups.
#include "engine/audio.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/scene_utils.h"
#include "shell/game_list_view.h"
#include "shell/home_scene.h"
#include "shell/rate_popup.h"
#include "shell/scenes.h"
#include "shell/settings_panel.h"
#include "shell/tournament.h"
#include "shell/ui_kit.h"

namespace shell {

using engine::Color;
using engine::Sprite;
using engine::SpriteShape;
using engine::Ui;
using engine::Vector2;
using ui::Of;

namespace {

// Two cards of 500 with 20 between them take 1020, which leaves 10 free at either end of the row.
constexpr float kRowWidth = 1040;
constexpr float kCardWidth = 500, kCardHeight = 570;

// One place for the clip's name and second argument, so the game cards and the settings button
// load the same sound.
engine::AudioClip* ButtonClick() {
    return engine::AudioClip::Load("ButtonClick", 0.1f);
}

// One entry of a row: the card is the entry's button; its marks lie over it.
GameListCellView_Element* BuildElement(engine::SceneMaker& s, engine::Transform* row,
                                       const std::string& name, float x) {
    Ui card =
        s.Button(row, name, "", {kCardWidth, kCardHeight}, ui::kCard,
                 Sprite::Named("GameCard", {kCardWidth, kCardHeight}, SpriteShape::Rounded));
    card.Pos(x, 0);
    // The picture lies over the card, and the card is the button. With raycasts off, a tap on the
    // picture goes through to it; the marks below are set the same way.
    Ui splash = s.Image(card, "GameSplash", nullptr, {440, 360});
    splash.Pos(0, 60).Raycast(false);
    Ui title = s.Text(card, "GameDisplayText", "", 52, Color::white());
    title.Pos(0, -200).Size(460, 100);
    Ui isNew =
        s.Image(card, "NewTitle", Sprite::Named("NewMark", {130, 64}, SpriteShape::Rounded),
                {130, 64}, ui::kAmber);
    isNew.Pos(-170, 240).Raycast(false);
    s.Text(isNew, "Text", "NEW", 36, ui::kInk).Stretch();
    Ui premium = s.Image(card, "PremiumIndicator",
                         Sprite::Named("PremiumMark", {200, 64}, SpriteShape::Rounded),
                         {200, 64}, ui::kPurple);
    // Centred on the picture's lower edge: the picture is 360 high around y 60, so it ends at
    // -120.
    premium.Pos(-130, -120).Raycast(false);
    s.Text(premium, "Text", "PREMIUM", 34, Color::white()).Stretch();
    // Made after the picture, title and marks, so it darkens them all. It has the card's own size
    // and sprite name, so the rounded corners match, and it takes no raycasts because a locked
    // card must still feel the tap.
    Ui lock =
        s.Image(card, "LockObject",
                Sprite::Named("GameCard", {kCardWidth, kCardHeight}, SpriteShape::Rounded),
                {kCardWidth, kCardHeight}, Color(0.05f, 0.05f, 0.08f, 0.8f));
    lock.Raycast(false);
    s.Text(lock, "Text", "LOCKED", 72, Color::white()).Pos(0, 60).Size(460, 110);
    s.Text(lock, "Hint", "Watch a video to open", 40, ui::kAmber).Pos(0, -40).Size(460, 70);
    // Over the lock, so a locked level can still be starred.
    Ui star = s.Button(card, "FavouriteButton", "", {110, 110}, Color::white());
    star.Pos(180, 220);
    // Above the card, beside its star, clear of the picture and the name.
    Ui guide = s.Image(card, "FavouriteGuide",
                       Sprite::Named("FavouriteGuide", {400, 60}, SpriteShape::Rounded),
                       {400, 60}, ui::kInk);
    // Spans y 295 to 355 while the card ends at 285, so it hangs 10 clear of the card and sticks
    // out above the 600-high row.
    guide.Pos(10, 325).Raycast(false);
    s.Text(guide, "Text", "Tap \u2605 to keep it on top", 30, ui::kAmber).Stretch(10, 0, 10, 0);

    // The component sits on the card itself and gets direct pointers to the parts, so it needs no
    // lookup by name. A part added above has to be handed over here too.
    auto* e = card.Add<GameListCellView_Element>();
    e->GameDisplayText = Of<engine::Text>(title);
    e->GameSplash = Of<engine::Image>(splash);
    e->FavouriteButton = Of<engine::Button>(star);
    e->FavouriteOnSprite =
        Sprite::Named("FavouriteOn", {110, 110}, SpriteShape::Circle, ui::kAmber, "\u2605");
    e->FavouriteOffSprite =
        Sprite::Named("FavouriteOff", {110, 110}, SpriteShape::Circle, ui::kGrey, "\u2606");
    // The button was made without a sprite; it shows the empty star until told otherwise.
    Of<engine::Image>(star)->SetSprite(e->FavouriteOffSprite);
    e->SelfButton = Of<engine::Button>(card);
    e->ButtonSound = ButtonClick();
    e->NewTitle = isNew;
    e->PremiumIndicator = premium;
    e->FavouriteGuide = guide;
    e->LockObject = lock;
    return e;
}

engine::Prefab RowTemplate() {
    // The lambda captures nothing and makes its own SceneMaker, since a row can be built long
    // after the one in BuildHomeScene has gone.
    return engine::Prefab{"GameRow", [](engine::Transform* parent) {
                              engine::SceneMaker s;
                              Ui row = s.Empty(parent, "GameRow").Size(kRowWidth, 600);
                              auto* cell = row.Add<GameListCellView>();
                              // Left card first, then right. The centres are at -260 and 260, half
                              // a card plus 10 from the middle, which gives the gap of 20.
                              cell->GameListCellView_Elements = {
                                  BuildElement(s, row, "Element0", -(kCardWidth / 2 + 10)),
                                  BuildElement(s, row, "Element1", kCardWidth / 2 + 10)};
                              return row.Go();
                          }};
}

// Builds the scrolling area and its controller, and returns the controller because the header's
// search field needs it.
GameListScrollerController* BuildList(engine::SceneMaker& s, Ui canvas) {
    Ui area = s.Image(canvas, "GameList", nullptr, {0, 0}, Color(1, 1, 1, 0));
    // The 420 is the header's height, so the list begins where the header ends; change the two
    // together.
    area.Stretch(20, 10, 20, 420);
    // Cuts off rows that scroll past the area's edges, which would otherwise show behind the
    // header.
    area.Add<engine::RectMask2D>();
    auto* view = area.Add<engine::RecyclingListView>();
    view->PaddingBottom = 40;
    // The hint reaches 55 above its row (325 + 30 - 300). The mask would cut it off on the first
    // row without this space; 70 leaves 15 to spare.
    view->PaddingTop = 70;  // room for the favourite hint over the first row
    auto* list = area.Add<GameListScrollerController>();
    list->ListMemberScroller = view;
    list->ItemCellViewPrefab = RowTemplate();
    // A child of the canvas rather than of the list area, so it neither scrolls nor gets masked.
    // It starts hidden, and the controller holds the pointer to show it.
    Ui empty =
        s.Text(canvas, "EmptyListText", "Nothing here yet.", 52, Color(0.75f, 0.77f, 0.83f, 1));
    empty.Anchor({0.5f, 1}).Pos(0, -640).Size(900, 120);
    empty.Active(false);
    list->EmptyListText = Of<engine::Text>(empty);
    return list;
}

// Needs a finished list: HomeScene keeps the pointer for searching, and the list's rectangle is
// read from it at the end.
void BuildHeaderAndTabs(engine::SceneMaker& s, Ui canvas, GameListScrollerController* list) {
    // Anchored to both top corners with a width of 0, so it is as wide as the canvas and hangs 420
    // down from the top. Measured from there, the buttons fill 25 to 155, the search field 170 to
    // 280 and the tabs 300 to 400.
    Ui header = s.Empty(canvas, "Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 420);
    header.Raycast(false);
    s.Text(header, "Title", "<color=#F0684B>duo</color><color=#6A70BD>play</color>", 90,
           Color::white(), engine::TextAnchor::MiddleLeft)
        .Anchor({0, 1})
        .Pivot({0, 0.5f})
        .Pos(40, -90)
        .Size(420, 130);

    Ui tournament = s.Button(header, "TournamentButton", "", {330, 130}, ui::kCard);
    // Measured from the right edge, this button covers 510 to 180 and the settings button 160 to
    // 30, so 20 stays free between them. Widening either means moving the other.
    tournament.Anchor({1, 1}).Pos(-345, -90);
    s.Text(tournament, "Label", "TOURNAMENT", 34, ui::kAmber).Pos(0, 30).Size(320, 50);
    Ui red = s.Text(tournament, "RedScore", "0", 44, ui::kRed);
    red.Pos(-60, -22).Size(110, 60);
    s.Text(tournament, "Dot", "\u2022", 44).Pos(0, -22).Size(40, 60);
    Ui blue = s.Text(tournament, "BlueScore", "0", 44, ui::kBlue);
    blue.Pos(60, -22).Size(110, 60);
    auto* tb = tournament.Add<TournamentButton>();
    tb->SelfButton = Of<engine::Button>(tournament);
    tb->RedScore = Of<engine::Text>(red);
    tb->BlueScore = Of<engine::Text>(blue);

    Ui settings = s.Button(header, "SettingButton", "\u2699", {130, 130}, ui::kCard);
    settings.Anchor({1, 1}).Pos(-95, -90);

    engine::InputField* search =
        ui::MakeSearchField(s, header, "FilterGameInput", "Search games", {1000, 110});
    // Anchors come before the position, because the position is measured from them: 225 below the
    // middle of the header's top edge.
    search->gameObject()->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    search->gameObject()->rectTransform()->SetAnchoredPosition({0, -225});

    Ui tabs = s.Empty(header, "Tabs").Anchor({0.5f, 1}).Pos(0, -350).Size(1040, 100);
    struct TabLook {
        const char* Name;
        const char* Label;
    };
    // The order here is the order on screen from left to right, and also the index used when the
    // buttons are handed to SimpleFilter. The tab labelled ALL is the HotGame one.
    const TabLook looks[] = {{"HotGameButton", "ALL"},
                             {"TwoPlayerButton", "2 PLAYERS"},
                             {"SinglePlayerButton", "1 PLAYER"},
                             {"ChallengeButton", "CHALLENGE"}};
    engine::Button* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        Ui b = s.Button(tabs, looks[i].Name, looks[i].Label, {245, 96}, Color::white());
        // Centres fall at -390, -130, 130 and 390. Buttons 245 wide leave 15 between them, and the
        // outer edges at 512.5 stay inside the holder's 520.
        b.Pos(-390.0f + 260.0f * i, 0);
        // Relies on the button's label being a child named "Text".
        b.Go()->transform()->Find("Text")->GetComponent<engine::Text>()->FontSize = 34;
        buttons[i] = Of<engine::Button>(b);
    }
    auto* filter = tabs.Add<SimpleFilter>();
    // These indices follow the looks table, not the order of the fields in SimpleFilter.
    // Reordering the table without changing them would make a tab select another tab's games.
    filter->HotGameButton = buttons[0];
    filter->TwoPlayerButton = buttons[1];
    filter->SinglePlayerButton = buttons[2];
    filter->ChallengeButton = buttons[3];

    auto* home = header.Add<HomeScene>();
    home->GameListScrollerController = list;
    home->FilterGameInput = search;
    home->SettingButton = Of<engine::Button>(settings);
    home->ButtonSound = ButtonClick();
    home->FilterTransform = tabs.Rect();
    home->ScrollerTransform = list->gameObject()->rectTransform();
}

// ---- tournament popups --------------------------------------------------------------------

engine::GameObject* BuildStartPopup(engine::SceneMaker& s, Ui canvas) {
    // The popup builders share one pattern: make the card and its parts, put the popup's component
    // on the card's layer, fill in its pointers, and return the layer so that BuildTournament can
    // switch the whole popup off.
    Ui card = ui::PopupCard(s, canvas, "TournamentStartPopup", "TOURNAMENT", {960, 1000});
    s.Text(card, "Message", "Seven games in a row.\nThe side that wins the most takes it.", 46)
        .Pos(0, 220)
        .Size(860, 200);
    Ui pvp = s.Button(card, "PVPButton", "2 PLAYERS", {600, 150}, ui::kRed);
    pvp.Pos(0, 20);
    Ui pve = s.Button(card, "PVEButton", "VS BOT", {600, 150}, ui::kBlue);
    pve.Pos(0, -160);
    Ui back = s.Button(card, "BackButton", "BACK", {600, 120}, ui::kGrey);
    back.Pos(0, -340);
    engine::GameObject* layer = ui::Layer(card);
    auto* p = layer->AddComponent<Tournament_StartPopup>();
    p->PVPButton = Of<engine::Button>(pvp);
    p->PVEButton = Of<engine::Button>(pve);
    p->BackButton = Of<engine::Button>(back);
    return layer;
}

engine::GameObject* BuildBotLevelPopup(engine::SceneMaker& s, Ui canvas) {
    Ui card = ui::PopupCard(s, canvas, "TournamentBotLevelPopup", "BOT LEVEL", {960, 1280});
    engine::GameObject* layer = ui::Layer(card);
    auto* h = layer->AddComponent<Tournament_BotLevelPopup>();
    // The level choice is laid out by a shared framework helper, which gets the card to build on
    // and the component to work with.
    framework::LayOutBotLevelChoice(s, card, h);
    return layer;
}

// The part that the play and quit popups have in common. T must have ScoreProgressList,
// RedScoreText and BlueScoreText. The caller gets the component back and fills in the remaining
// pointers itself.
template <class T>
T* ProgressPopup(engine::SceneMaker& s, Ui card, float dotsY, float scoresY) {
    auto* p = ui::Layer(card)->AddComponent<T>();
    // Seven dots, one for each game of the tournament; the start popup's message and the result
    // popup use the same number.
    p->ScoreProgressList = ui::ProgressDots(s, card, 7, dotsY);
    auto [red, blue] = ui::ScorePair(s, card, scoresY);
    p->RedScoreText = red;
    p->BlueScoreText = blue;
    return p;
}

engine::GameObject* BuildPlayPopup(engine::SceneMaker& s, Ui canvas) {
    Ui card = ui::PopupCard(s, canvas, "TournamentPlayPopup", "NEXT GAME", {960, 1500});
    auto* p = ProgressPopup<Tournament_PlayPopup>(s, card, 530, 420);
    // Has no sprite yet, and the two texts below are empty, because the game is not known while
    // the scene is built. The size equals that of a card's picture in the list.
    Ui banner = s.Image(card, "GameBanner", nullptr, {440, 360});
    banner.Pos(0, 150);
    Ui name = s.Text(card, "GameNameText", "", 64, Color::white());
    name.Pos(0, -90).Size(860, 100);
    Ui rule = s.Text(card, "GameRuleText", "", 40, Color(0.85f, 0.86f, 0.9f, 1));
    rule.Pos(0, -220).Size(860, 150);
    Ui play = s.Button(card, "PlayButton", "PLAY", {560, 150}, ui::kGreen);
    play.Pos(0, -420);
    Ui back = s.Button(card, "BackButton", "BACK", {560, 120}, ui::kGrey);
    back.Pos(0, -580);
    p->GameBanner = Of<engine::Image>(banner);
    p->GameNameText = Of<engine::Text>(name);
    p->GameRuleText = Of<engine::Text>(rule);
    p->PlayButton = Of<engine::Button>(play);
    p->BackButton = Of<engine::Button>(back);
    return p->gameObject();
}

engine::GameObject* BuildQuitPopup(engine::SceneMaker& s, Ui canvas) {
    Ui card = ui::PopupCard(s, canvas, "TournamentQuitPopup", "LEAVE THE TOURNAMENT?", {960, 900});
    // Dots and scores sit lower than in the play popup, since this card is only 900 high and its
    // top edge is at 450.
    auto* p = ProgressPopup<Tournament_QuitPopup>(s, card, 200, 80);
    Ui resume = s.Button(card, "ResumeButton", "RESUME", {560, 140}, ui::kGreen);
    resume.Pos(0, -130);
    Ui quit = s.Button(card, "QuitButton", "QUIT", {560, 120}, ui::kGrey);
    quit.Pos(0, -300);
    p->ResumeButton = Of<engine::Button>(resume);
    p->QuitButton = Of<engine::Button>(quit);
    return p->gameObject();
}

engine::GameObject* BuildResultPopup(engine::SceneMaker& s, Ui canvas) {
    Ui card = ui::PopupCard(s, canvas, "TournamentResultPopup", "TOURNAMENT OVER", {960, 1300});
    // Does not go through ProgressPopup, because this popup shows a single winner's score in place
    // of the red and blue pair.
    auto* p = ui::Layer(card)->AddComponent<TournamentResult>();
    p->ScoreProgressList = ui::ProgressDots(s, card, 7, 430);
    Ui winner = s.Image(card, "WinnerImage", nullptr, {360, 360});
    winner.Pos(0, 160);
    Ui score = s.Text(card, "WinnerScoreText", "0", 110, Color::white());
    score.Pos(0, -100).Size(600, 160);
    Ui again = s.Button(card, "NewTournamentButton", "NEW TOURNAMENT", {600, 140}, ui::kGreen);
    again.Pos(0, -300);
    Ui home = s.Button(card, "MainMenuButton", "HOME", {600, 120}, ui::kGrey);
    home.Pos(0, -460);
    p->WinnerImage = Of<engine::Image>(winner);
    // All three outcomes are prepared here, with their wording drawn into the sprite, so showing a
    // result takes no more than choosing one for WinnerImage.
    p->BigRedSprite =
        Sprite::Named("BigRed", {360, 360}, SpriteShape::Circle, ui::kRed, "RED WINS");
    p->BigBlueSprite =
        Sprite::Named("BigBlue", {360, 360}, SpriteShape::Circle, ui::kBlue, "BLUE WINS");
    p->BigDrawSprite =
        Sprite::Named("BigDraw", {360, 360}, SpriteShape::Circle, ui::kGrey, "DRAW");
    p->WinnerScoreText = Of<engine::Text>(score);
    p->NewTournamentButton = Of<engine::Button>(again);
    p->MainMenuButton = Of<engine::Button>(home);
    return p->gameObject();
}

void BuildTournament(engine::SceneMaker& s, Ui canvas) {
    // Covers the whole canvas above the list and the header, so it must let raycasts through or it
    // would swallow their taps.
    Ui holder = s.Empty(canvas, "TournamentFeature").Stretch().Raycast(false);
    auto* t = holder.Add<TournamentFeature>();
    t->StartPopup = BuildStartPopup(s, holder);
    t->BotLevelPopup = BuildBotLevelPopup(s, holder);
    t->PlayPopup = BuildPlayPopup(s, holder);
    t->QuitPopup = BuildQuitPopup(s, holder);
    t->ResultPopup = BuildResultPopup(s, holder);
    // Hidden once all are built and wired. Only the popups are switched off; the holder with
    // TournamentFeature stays active and can open them. A sixth popup has to be added to this list
    // as well.
    for (engine::GameObject* popup :
         {t->StartPopup, t->BotLevelPopup, t->PlayPopup, t->QuitPopup, t->ResultPopup})
        popup->SetActive(false);
}

// ---- settings, rating, no internet ---------------------------------------------------------

void BuildSettings(engine::SceneMaker& s, Ui canvas) {
    Ui holder = s.Empty(canvas, "SettingPanel").Stretch().Raycast(false);
    Ui card = ui::PopupCard(s, holder, "SelfPopup", "SETTINGS", {960, 1300});
    auto label = [&](const std::string& name, const std::string& text, float y) {
        s.Text(card, name, text, 46, Color::white(), engine::TextAnchor::MiddleLeft)
            .Pos(0, y)
            .Size(800, 80);
    };
    // Sits on the holder, not on the card's layer, so the component stays on an active object
    // while its popup is hidden.
    auto* p = holder.Add<SettingPanel>();
    label("MusicLabel", "Music", 400);
    // Each slider lies 80 below its label: 400 and 320, 200 and 120, 0 and -80.
    p->MusicVolumeSlider = ui::MakeSlider(s, card, "MusicVolumeSlider", 0, 1, false, {0, 320});
    label("SFXLabel", "Sound effects", 200);
    p->SFXVolumeSlider = ui::MakeSlider(s, card, "SFXVolumeSlider", 0, 1, false, {0, 120});
    label("VibrationLabel", "Vibration", 0);
    // The sliders line up; the strength's word sits at the end of its label's line.
    p->VibrationSlider = ui::MakeSlider(s, card, "VibrationSlider", 0, 3, true, {0, -80});
    Ui word = s.Text(card, "VibrationDisplayText", "OFF", 42, ui::kAmber,
                     engine::TextAnchor::MiddleRight);
    word.Pos(190, 0).Size(240, 80);
    p->VibrationDisplayText = Of<engine::Text>(word);
    label("TargetedAdsLabel", "Ads that suit me", -240);
    // Both sprites must be set before the toggle is made, since the button takes its first look
    // from SwitchOffSprite.
    p->SwitchOnSprite =
        Sprite::Named("SwitchOn", {180, 90}, SpriteShape::Rounded, ui::kGreen, "ON");
    p->SwitchOffSprite =
        Sprite::Named("SwitchOff", {180, 90}, SpriteShape::Rounded, ui::kGrey, "OFF");
    Ui toggle = s.Button(card, "SwitchTargetedAdsButton", "", {180, 90}, Color::white(),
                         p->SwitchOffSprite);
    toggle.Pos(310, -240);
    Ui ok = s.Button(card, "ConfirmButton", "OK", {480, 140}, ui::kGreen);
    ok.Pos(0, -480);
    p->SwitchTargetedAdsButton = Of<engine::Button>(toggle);
    p->ConfirmButton = Of<engine::Button>(ok);
    // SelfPopup is the same layer that is hidden on the next line, so showing the settings means
    // activating SelfPopup.
    p->SelfPopup = ui::Layer(card);
    ui::Layer(card)->SetActive(false);
}

void BuildRating(engine::SceneMaker& s, Ui canvas) {
    Ui holder = s.Empty(canvas, "RatePopup").Stretch().Raycast(false);
    // Made before the card so that it lies behind it. Here the dimming and the card are separate
    // objects, each with its own pointer in RatePopup, so both have to be shown and hidden.
    Ui grey = s.Panel(holder, "GreyBG", ui::kDim);
    Ui card =
        s.Image(holder, "SelfPopup", Sprite::Named("Card", framework::kPopupCardArtSize, SpriteShape::Rounded),
                {960, 900}, ui::kCard);
    s.Text(card, "Title", "ENJOYING DUOPLAY?", 68).Pos(0, 340).Size(900, 110);
    s.Text(card, "Message", "Tell us with a few stars.", 46).Pos(0, 220).Size(860, 90);
    // Added before the stars, because each star gets a pointer back to it.
    auto* rate = holder.Add<RatePopup>();
    engine::SpritePtr on =
        Sprite::Named("StarOn", {140, 140}, SpriteShape::Circle, ui::kAmber, "\u2605");
    engine::SpritePtr off =
        Sprite::Named("StarOff", {140, 140}, SpriteShape::Circle, ui::kGrey, "\u2606");
    // StarIndex runs from 1 to 5, so the position uses i - 1: the centres go from -320 to 320 in
    // steps of 160, with 20 between stars. All five start lit.
    for (int i = 1; i <= 5; ++i) {
        Ui star = s.Image(card, "Star" + std::to_string(i), on, {140, 140});
        star.Pos(-320.0f + 160.0f * (i - 1), 60);
        auto* st = star.Add<StarRatePopup>();
        st->OnSprite = on;
        st->OffSprite = off;
        st->SelfImage = Of<engine::Image>(star);
        st->RatePopup = rate;
        st->StarIndex = i;
    }
    Ui ok = s.Button(card, "OKButton", "RATE", {560, 150}, ui::kGreen);
    ok.Pos(0, -160);
    Ui close = s.Button(card, "CloseButton", "LATER", {560, 120}, ui::kGrey);
    close.Pos(0, -320);
    rate->OKButton = Of<engine::Button>(ok);
    rate->CloseButton = Of<engine::Button>(close);
    rate->GreyBG = grey;
    rate->SelfPopup = card.Go()->transform();
    rate->InAppReviewClient = holder.Add<InAppReviewClient>();
    // Hides the two visible parts and leaves the holder active, with RatePopup and the review
    // client on it.
    grey.Active(false);
    card.Active(false);
}

}  // namespace

// The one function here that other files can call; the builders above are local to this file. The
// list has to come before the header, which takes its pointer.
void BuildHomeScene() {
    engine::SceneMaker s;
    s.Camera(ui::kInk);
    Ui canvas = s.Canvas("Canvas");
    canvas.Add<framework::AutoCanvas>();
    // Back to front: the list, the header over its top, then the popups.
    GameListScrollerController* list = BuildList(s, canvas);
    BuildHeaderAndTabs(s, canvas, list);
    BuildTournament(s, canvas);
    BuildSettings(s, canvas);
    BuildRating(s, canvas);
    framework::BuildNoInternetPopup(s, canvas);
}

}  // namespace shell
