/*
 * Builds the blind bag scene in code for either theme, from the game shell to the board and its
 * popups. A catalogue read from a resource gives the styles; their pictures go to the style
 * collection, and its entries lay out the cells of the wish popup and the book. Each builder makes
 * the pictures, labels and buttons first, then adds a component and hands it pointers to them, so
 * the game logic finds its parts without a search by name. The board's cells are made once and
 * shared by the round controller and the collection roller. Popups are built last because they
 * must lie over the board and need buttons made before them.
 */
#include "games/solo/blindbag/scene.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_builder.h"
#include "framework/game_scene_shell.h"
#include "framework/palette.h"
#include "framework/save_and_load_data.h"
#include "framework/scene_utils.h"
#include "framework/touch_controller.h"
#include "games/common/scene_looks.h"
#include "games/solo/blindbag/collection.h"
#include "games/solo/blindbag/controller.h"
#include "games/solo/blindbag/pieces.h"
#include "games/solo/blindbag/popup_look.h"
#include "games/solo/blindbag/popups.h"
#include "games/solo/blindbag/round.h"

namespace games {

namespace {
using engine::Color;
using engine::Prefab;
using engine::Sprite;
using engine::SpritePtr;
using engine::SpriteShape;
using engine::Transform;
using engine::Ui;
using engine::Vector2;

const Color kBack = Color::Hex("#3B2F5C");
const Color kBoardColour = Color::Hex("#F7E9D2");
const Color kCellColour = Color::Hex("#E9D3B0");
const Color kBag = Color::Hex("#8E7CC3");
const Color kPink = Color::Hex("#F06C9B");

// The sizes fit together: a step of 200 with a cell of 180 leaves gaps of 20. Four columns then
// take 3 * 200 + 180 = 780 and three rows 580, which gives a margin of 40 on every side of the 860
// by 660 board.
constexpr float kCell = 180;    // a board cell
constexpr float kStep = 200;    // from one cell to the next
constexpr float kBoardY = 60;   // the board's centre
// The glow behind a toy in the book; 20 more than the 150 picture, so a rim of 10 shows round it.
constexpr float kBookCell = 170;

engine::Image* Img(const Ui& u) { return u.Get<engine::Image>(); }
engine::Text* Txt(const Ui& u) { return u.Get<engine::Text>(); }
engine::Button* Btn(const Ui& u) { return u.Get<engine::Button>(); }
// Gives the caption of a button, its direct child named "Text", or null where there is none. The
// builders that shift a caption to make room for a number use the result at once, so they count on
// that child being there.
engine::Text* LabelOf(const Ui& button) {
    Transform* t = button.Go()->transform()->Find("Text");
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

Ui Pic(engine::SceneMaker& s, Transform* parent, const std::string& name, SpritePtr sprite,
       Vector2 size, Color colour = Color::white()) {
    // Pictures let touches through. The screens here are read by one tap source lying under many
    // pictures, and a picture that caught the touch would cut that source off. The colour is a
    // tint over the sprite; white leaves the sprite as drawn.
    return s.Image(parent, name, std::move(sprite), size, colour).Raycast(false);
}
Ui Label(engine::SceneMaker& s, Transform* parent, const std::string& name, const std::string& text,
         int size, Color colour) {
    // Captions lie on buttons and cells, so they must let the touch through as well.
    return s.Text(parent, name, text, size, colour).Raycast(false);
}

// The catalogue's pictures of one style: assets/art/<name>.svg, else a plain look in the
// style's colour.
BlindBag_ToyImageInfo Pictures(BlindBag_Theme theme, const BlindBag_CatalogueEntry& e) {
    // The name is built from theme and style, and the suffixes _Piece, _Glow and _Shine give the
    // other three pictures, so each theme has its own set. The sizes grow from 130 to 150, 180 and
    // 210 so that each glow shows round the picture before it. The entry's label is written only
    // on the two toy pictures, with stars on the special one.
    const std::string base = std::string("BlindBag_") + ThemeName(theme) + "_" + StyleName(e.Style);
    const Color c = Color::Hex(e.Colour);
    BlindBag_ToyImageInfo info;
    info.Style = e.Style;
    info.NormalSprite = Sprite::Named(base, {130, 130}, SpriteShape::Circle, c, e.Label);
    info.SpecialSprite =
        Sprite::Named(base + "_Piece", {150, 150}, SpriteShape::Rounded, c, "*" + e.Label + "*");
    info.GlowSprite = Sprite::Named(base + "_Glow", {180, 180}, SpriteShape::Circle, c.WithAlpha(0.45f));
    info.GlowShinningSprite = Sprite::Named(base + "_Shine", {210, 210}, SpriteShape::Rounded,
                                            Color::Hex("#FFF3B0").WithAlpha(0.5f));
    return info;
}

Prefab ToyPrefab() {
    // One template for every toy's sparkle, so they share one pool.
    Prefab sparkleLook{"Sparkle", [](Transform* p) {
                           engine::SceneMaker m;
                           return Pic(m, p, "Sparkle",
                                      Sprite::Named("BlindBag_Sparkle", {3, 3}, SpriteShape::Circle,
                                                          Color(1, 1, 0.8f, 0.6f)),
                                      {2.2f, 2.2f})
                               .Go();
                       }};
    // The template is a function that builds a new toy under a given parent. It runs long after
    // ToyPrefab has returned, so it must hold sparkleLook by value.
    return Prefab{"Toy", [sparkleLook](Transform* parent) {
                      engine::SceneMaker s;
                      Ui toy = s.Empty(parent, "Toy").Size(130, 130);
                      // The shine, the glow and the picture start without a sprite because one
                      // template serves all styles. They are made from the widest to the smallest,
                      // so the toy itself ends up in front of its glows.
                      Ui shine = Pic(s, toy, "ShiningGlow", nullptr, {210, 210});
                      Ui glow = Pic(s, toy, "Glow", nullptr, {180, 180});
                      Ui picture = Pic(s, toy, "ToyImage", nullptr, {130, 130});
                      Ui sparkle = Pic(s, toy, "SparkleToCollection",
                                       Sprite::Named("BlindBag_MarkSparkle", {170, 170},
                                                           SpriteShape::Circle, Color(1, 1, 0.6f, 0.5f)),
                                       {170, 170});
                      // An empty spot towards the upper right of the toy: the corner of a 130
                      // picture is at (65, 65), and the holder's centre sits 17 inside it on both
                      // axes.
                      Ui holder = s.Empty(toy, "MarkHolder").Pos(48, 48).Size(10, 10);
                      auto* t = toy.Add<BlindBag_Toy>();
                      t->RectSelf = toy.Rect();
                      t->ToyImage = Img(picture);
                      t->Glow = Img(glow);
                      t->ShiningGlow = Img(shine);
                      t->SparkleToCollection = sparkle.Go();
                      t->MarkHolder = holder.Go()->transform();
                      t->Sparkle = sparkleLook;
                      return toy.Go();
                  }};
}

Prefab BagPrefab(engine::AudioClip* split) {
    // One toy template for every bag, so toys are reused from one pool.
    Prefab toyLook = ToyPrefab();
    // The sound and the toy template are captured by value for the same reason as in ToyPrefab:
    // each bag is built later, when these locals are gone.
    return Prefab{"Bag", [split, toyLook](Transform* parent) {
                      engine::SceneMaker s;
                      Ui bag = s.Empty(parent, "Bag").Size(150, 170);
                      // Made before the bag's pictures, so a toy put into it is drawn behind the
                      // bag and stays covered while the bag is whole.
                      Ui holder = s.Empty(bag, "ToyHolder");
                      SpritePtr look = Sprite::Named("BlindBag_Bag", {150, 170}, SpriteShape::Rounded,
                                                           kBag, "?");
                      SpritePtr half = Sprite::Named("BlindBag_BagHalf", {75, 170},
                                                           SpriteShape::Rounded, kBag);
                      Ui intact = Pic(s, bag, "IntactBagImage", look, {150, 170});
                      // Two halves of 75, centred 38 to each side, cover the same 150 as the whole
                      // bag. They start inactive, so only the intact picture shows until the
                      // component swaps them.
                      Ui left = Pic(s, bag, "LeftSideBagImage", half, {75, 170}).Pos(-38, 0).Active(false);
                      Ui right = Pic(s, bag, "RightSideBagImage", half, {75, 170}).Pos(38, 0).Active(false);
                      auto* b = bag.Add<BlindBag_BlindBag>();
                      b->RectSelf = bag.Rect();
                      b->SplitSound = split;
                      b->ToyHolder = holder.Go()->transform();
                      b->ToyPrefab = toyLook;
                      b->IntactBagImage = Img(intact);
                      b->LeftSideBagImage = Img(left);
                      b->RightSideBagImage = Img(right);
                      return bag.Go();
                  }};
}

// A full-screen popup holder (always shown, so its delayed calls run) with its dimming
// picture and a card; `tap` makes the dimming picture the popup's tap source.
struct Popup {
    Ui Holder, Grey, Body;
};
// The popups' card, one drawing for every size: drawn sliced, its round corners keep
// their size.
SpritePtr CardLook() {
    SpritePtr card = Sprite::Named("BlindBag_Card", {120, 120}, SpriteShape::Rounded);
    // Borders of 44 on a 120 picture leave 32 in the middle to stretch. They apply to the drawn
    // texture only; the plain look has no texture to slice.
    if (card->HasTexture()) card->Border = {44, 44, 44, 44};
    return card;
}
// Makes the frame the five card popups share. The grey comes before the body, so the card lies
// over it, and both fill in their own objects under a holder that carries the popup's component.
// The title is left out when it is empty; otherwise it sits 70 below the top edge, at 580 for a
// card 1300 high.
Popup MakePopup(engine::SceneMaker& s, Transform* canvas, const std::string& name, Vector2 size,
                const std::string& title, bool hidden = true) {
    Ui holder = s.Empty(canvas, name).Stretch();
    holder.Add<framework::GameTouchShield>();
    // With no sprite this is a plain rectangle, and Stretch replaces the 100 by 100 size with that
    // of the holder.
    Ui grey = s.Image(holder, "Grey", nullptr, {100, 100}, Color(0, 0, 0, 0.7f)).Stretch();
    Ui body = s.Image(holder, "PopupBody", CardLook(), size, Color::Hex("#FFF8EE"));
    body.Get<engine::Image>()->Type = engine::ImageType::Sliced;
    // A press on the card goes to the dimming picture under it: the popup's tap source,
    // where it has one.
    body.Raycast(false);
    Popup p{holder, grey, body};
    if (!title.empty()) Label(s, p.Body, "Title", title, 64, framework::kInk).Pos(0, size.y / 2 - 70).Size(size.x, 90);
    if (hidden) {
        p.Grey.Active(false);
        p.Body.Active(false);
    }
    return p;
}

void BuildWishPopup(engine::SceneMaker& s, Transform* canvas, const BlindBag_ThemeCatalogue& cat,
                    engine::AudioClip* pick) {
    Popup p = MakePopup(s, canvas, "WishPopup", {1000, 1300}, "Pick your wish");
    // One tap source on the dimming serves all the cells. The cells have no button of their own,
    // so each gets a pointer to it below; a cell without that pointer has nothing to tell it of a
    // touch.
    auto* tap = p.Grey.Add<BlindBag_TapController>();
    auto* w = p.Holder.Add<BlindBag_WishPopup>();
    w->Grey = Img(p.Grey);
    w->PopupRect = p.Body.Go()->transform();
    w->PickSound = pick;
    for (size_t i = 0; i < cat.Entries.size(); ++i) {
        // Four columns centred on the card, at x -330, -110, 110 and 330, with rows going down by
        // 250. Entry 5 is in column 1 of row 1, at (-110, 80). Twelve entries end at row -170; a
        // thirteenth would open a row at -420 and run into the buttons, whose top edge is at -445.
        const float x = (static_cast<float>(i % 4) - 1.5f) * 220;
        const float y = 330 - static_cast<float>(i / 4) * 250;
        Ui cell = s.Empty(p.Body, "WishCell" + std::to_string(i)).Pos(x, y).Size(200, 230);
        Ui glow = Pic(s, cell, "Glow", Sprite::Named("BlindBag_Pick", {200, 230}, SpriteShape::Rounded),
                      {200, 230}, framework::kAmber);
        // These four pictures have no sprite yet: only the name under the toy comes from the
        // catalogue here.
        Ui shine = Pic(s, cell, "ShiningGlow", nullptr, {200, 200}).Pos(0, 15);
        Ui toyGlow = Pic(s, cell, "ToyGlow", nullptr, {180, 180}).Pos(0, 15);
        Ui toy = Pic(s, cell, "ToyImage", nullptr, {130, 130}).Pos(0, 15);
        Ui special = Pic(s, cell, "ToySpecialImage", nullptr, {150, 150}).Pos(0, 15);
        Label(s, cell, "Name", cat.Entries[i].Label, 34, framework::kInk).Pos(0, -95).Size(200, 44);
        auto* c = cell.Add<BlindBag_WishingCell>();
        c->ToyImage = Img(toy);
        c->ToySpecialImage = Img(special);
        c->ToyGlow = Img(toyGlow);
        c->Glow = Img(glow);
        c->ShiningGlow = Img(shine);
        c->TapController = tap;
        // Cell i belongs to catalogue entry i. The style list on the root object is filled from
        // the same entries in the same order, so the two can be matched by index; sorting or
        // skipping cells here would break that.
        w->Cells.push_back(c);
    }
    Ui start = s.Button(p.Body, "StartBtn", "START", {400, 150}, framework::kGoGreen).Pos(-220, -520);
    Ui startCount = Label(s, start, "Count", "x30", 40, Color::white()).Pos(0, -50).Size(300, 50);
    // The caption moves up by 18 so that the bag count fits in the lower part of the button, from
    // -75 to -25.
    LabelOf(start)->gameObject()->rectTransform()->SetAnchoredPosition({0, 18});
    Ui ads = s.Button(p.Body, "StartAdsBtn", "AD START", {400, 150}, kPink).Pos(220, -520);
    Ui adsCount = Label(s, ads, "Count", "x60", 40, Color::white()).Pos(0, -50).Size(300, 50);
    LabelOf(ads)->gameObject()->rectTransform()->SetAnchoredPosition({0, 18});
    w->StartBtn = Btn(start);
    w->StartBagCountTxt = Txt(startCount);
    w->StartAdsBtn = Btn(ads);
    w->StartBagAdsCountTxt = Txt(adsCount);
}

// Lays out the offer of more bags for a video. The round test reaches the count and the close
// button by their path of object names, so a renamed object here must be renamed there too.
void BuildOffer(engine::SceneMaker& s, Transform* canvas) {
    Popup p = MakePopup(s, canvas, "SuggestBuyPopup", {860, 900}, "Out of bags!");
    // Made before the bag so that it shines from behind it, 320 wide against the bag's 150.
    Ui shine = Pic(s, p.Body, "BagShiningGlow",
                   Sprite::Named("BlindBag_OfferShine", {320, 320}, SpriteShape::Rounded,
                                       Color::Hex("#FFE082").WithAlpha(0.6f)),
                   {320, 320})
                   .Pos(0, 90);
    // Uses the same name, size, colour and label as the bag template, so the offer shows the bag
    // the player knows from the board. No component needs it, so no pointer is kept.
    Pic(s, p.Body, "Bag", Sprite::Named("BlindBag_Bag", {150, 170}, SpriteShape::Rounded, kBag, "?"),
        {150, 170})
        .Pos(0, 90);
    Ui count = Label(s, p.Body, "MoreBagCountText", "x20", 64, framework::kInk).Pos(0, -90).Size(400, 90);
    Ui watch = s.Button(p.Body, "WatchBtn", "WATCH AD", {520, 140}, kPink).Pos(0, -230);
    Ui close = s.Button(p.Body, "CloseSuggestionBtn", "NO THANKS", {520, 110}, framework::kQuietGrey)
                   .Pos(0, -370);
    auto* o = p.Holder.Add<BlindBag_SuggestBuyPopup>();
    o->Grey = Img(p.Grey);
    o->PopupBody = p.Body.Go()->transform();
    o->MoreBagCountText = Txt(count);
    o->BagShiningGlow = shine.Go()->transform();
    o->WatchBtn = Btn(watch);
    o->CloseSuggestionBtn = Btn(close);
}

void BuildEndPopup(engine::SceneMaker& s, Transform* canvas) {
    Popup p = MakePopup(s, canvas, "EndGamePopup", {860, 900}, "Round over");
    // The toys and the collected piece have their rows in one group, which the popup can handle as
    // a whole apart from the card and its title.
    Ui rewards = s.Empty(p.Body, "Rewards").Size(700, 500);
    Pic(s, rewards, "CoinIcon", Sprite::Named("BlindBag_Coin", {110, 110}, SpriteShape::Circle,
                                                    framework::kAmber, "$"),
        {110, 110})
        .Pos(-120, 120);
    Ui toys = Label(s, rewards, "ToyGottenText", "x0", 72, framework::kInk).Pos(80, 120).Size(300, 100);
    // The piece, its two glows and its count share this object, so the whole row can be shown or
    // left out in one step when a round brings no piece.
    Ui line = s.Empty(rewards, "CollectionGottenGameObj").Pos(0, -110).Size(600, 220);
    Ui shine = Pic(s, line, "CollectionGlowShiningGottenImage", nullptr, {210, 210}).Pos(-120, 0);
    Ui glow = Pic(s, line, "CollectionGlowGottenImage", nullptr, {180, 180}).Pos(-120, 0);
    Ui piece = Pic(s, line, "CollectionGottenImage", nullptr, {150, 150}).Pos(-120, 0);
    Ui count = Label(s, line, "CollectionGottenText", "x0", 72, framework::kInk).Pos(80, 0).Size(300, 100);
    Label(s, p.Body, "Hint", "Tap to collect", 40, framework::kQuietGrey).Pos(0, -380).Size(600, 60);
    // The tap that closes it covers the whole card.
    Ui tap = s.Button(p.Body, "TapToCloseCloseBtn", "", {860, 900}, Color(1, 1, 1, 0));
    auto* e = p.Holder.Add<BlindBag_EndGamePopup>();
    e->Grey = Img(p.Grey);
    e->PopupBody = p.Body.Go()->transform();
    e->Rewards = rewards.Go()->transform();
    e->ToyGottenText = Txt(toys);
    e->CollectionGottenGameObj = line.Go();
    e->CollectionGottenImage = Img(piece);
    e->CollectionGlowGottenImage = Img(glow);
    e->CollectionGlowShiningGottenImage = Img(shine);
    e->CollectionGottenText = Txt(count);
    e->TapToCloseCloseBtn = Btn(tap);
}

// The button that opens the rules lies in the main layout, outside this popup, so it has to exist
// first and is passed in.
void BuildRules(engine::SceneMaker& s, Transform* canvas, engine::Button* open) {
    Popup p = MakePopup(s, canvas, "RulePopup", {900, 1200}, "How to play");
    Ui view = s.Empty(p.Body, "View").Size(800, 860).Pos(0, 20);
    // The rewards and the price are written out as plain text. A change to a reward or to the
    // price in the game's logic leaves this text as it is, so the two have to be changed together.
    const char* rules =
        "Pick a wished style, then slide a finger over the board to open the bags.\n\n"
        "Each wished toy gives 1 bag. When every bag is open the board scores:\n"
        "Full Clear 30, 5 pairs 30, 10 unique 12, a line of 4 gives 10, "
        "a line of 3 gives 6, a pair 1.\n\n"
        "Scored toys become coins at the end of the round. A rare mark on a wished toy "
        "adds it to your collection; missing styles cost 386 coins in the book.";
    // Anchor and pivot are both at the top centre, which fixes the first line to the top of the
    // view; text of another height grows or shrinks at its lower end.
    Ui content = Label(s, view, "Content", rules, 40, framework::kInk).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size(780, 860);
    Ui close = s.Button(p.Body, "CloseBtn", "CLOSE", {400, 120}, framework::kQuietGrey).Pos(0, -520);
    auto* r = p.Holder.Add<BlindBag_RulePopup>();
    r->Grey = Img(p.Grey);
    r->PopupRect = p.Body.Go()->transform();
    r->CloseBtn = Btn(close);
    r->OpenBtn = open;
    r->Content = content.Rect();
}

// Builds the collection book on the same plan as the wish popup: one tap source on the dimming,
// and one cell for each catalogue entry in the catalogue's order. It adds a lock and a count to
// each cell and a purchase row under them.
void BuildBook(engine::SceneMaker& s, Transform* canvas, const BlindBag_ThemeCatalogue& cat,
               engine::AudioClip* pick) {
    Popup p = MakePopup(s, canvas, "CollectionPopup", {1000, 1400}, "Collection");
    auto* tap = p.Grey.Add<BlindBag_TapController>();
    auto* book = p.Holder.Add<BlindBag_CollectionPopup>();
    book->Grey = Img(p.Grey);
    book->PopupRect = p.Body.Go()->transform();
    book->PickSound = pick;
    SpritePtr lock = Sprite::Named("BlindBag_Lock", {150, 150}, SpriteShape::Rounded,
                                         Color(0.2f, 0.2f, 0.25f, 0.75f), "?");
    for (size_t i = 0; i < cat.Entries.size(); ++i) {
        const float x = (static_cast<float>(i % 4) - 1.5f) * 220;
        // Rows at 380, 130 and -120 hold twelve entries. A fourth at -370 would reach down to -485
        // and cover the coins and the buy button.
        const float y = 380 - static_cast<float>(i / 4) * 250;
        Ui cell = s.Empty(p.Body, "BookCell" + std::to_string(i)).Pos(x, y).Size(200, 230);
        Ui glow = Pic(s, cell, "Glow", Sprite::Named("BlindBag_Pick", {200, 230}, SpriteShape::Rounded),
                      {200, 230}, framework::kAmber);
        Ui toyGlow = Pic(s, cell, "ToyGlowImage", nullptr, {kBookCell, kBookCell}).Pos(0, 15);
        Ui toy = Pic(s, cell, "ToyImage", nullptr, {150, 150}).Pos(0, 15);
        // Made after the toy and at the same place and size, so it covers it. At alpha 0.75 the
        // toy still shows faintly through. The cell gets it as an object, which it can switch off
        // as one.
        Ui unlock = Pic(s, cell, "UnlockImage", lock, {150, 150}).Pos(0, 15);
        Ui count = Label(s, cell, "Count", "x0", 36, framework::kInk).Pos(60, -60).Size(100, 44);
        Label(s, cell, "Name", cat.Entries[i].Label, 32, framework::kInk).Pos(0, -98).Size(200, 40);
        auto* c = cell.Add<BlindBag_CollectionCell>();
        c->ToyImage = Img(toy);
        c->ToyGlowImage = Img(toyGlow);
        c->Glow = Img(glow);
        c->UnlockImage = unlock.Go();
        c->Count = Txt(count);
        c->TapController = tap;
        book->Cells.push_back(c);
    }
    Ui money = Label(s, p.Body, "CurrentMoneyTxt", "0", 56, framework::kInk).Pos(-200, -400).Size(300, 80);
    Label(s, p.Body, "CoinsLabel", "coins", 36, framework::kQuietGrey).Pos(-200, -460).Size(300, 50);
    Ui unlockBtn = s.Button(p.Body, "UnlockBtn", "BUY", {300, 130}, framework::kGoGreen).Pos(200, -410);
    Ui need = Label(s, unlockBtn, "MoneyNeedTxt", "386", 34, Color::white()).Pos(0, -45).Size(200, 40);
    // Moved up by 15 to leave the lower part of the button to the price.
    LabelOf(unlockBtn)->gameObject()->rectTransform()->SetAnchoredPosition({0, 15});
    Ui close = s.Button(p.Body, "CloseBtn", "CLOSE", {400, 110}, framework::kQuietGrey).Pos(0, -590);
    // It shows its own picture, enough coins or not, untinted.
    Img(unlockBtn)->SetColor(Color::white());
    book->UnlockBtn = Btn(unlockBtn);
    book->CloseBtn = Btn(close);
    book->CurrentMoneyTxt = Txt(money);
    book->MoneyNeedTxt = Txt(need);
    // Two looks for one question, whether the coins reach the price: a text colour and a button
    // picture for each answer. Both pictures have the button's own size, 300 by 130, so a swap
    // doesn't stretch them.
    book->ColorEnough = Color::Hex("#2E7D32");
    book->ColorNotEnough = Color::Hex("#C62828");
    book->BtnEnough = Sprite::Named("BlindBag_BuyOn", {300, 130}, SpriteShape::Rounded, framework::kGoGreen);
    book->BtnNotEnough =
        Sprite::Named("BlindBag_BuyOff", {300, 130}, SpriteShape::Rounded, framework::kQuietGrey);
}

// Shows a new piece over a dimmed screen. MakePopup isn't used because there is no card and the
// dimming itself is the button. The holder stays active while the grey and the body start hidden.
void BuildShowroom(engine::SceneMaker& s, Transform* canvas) {
    Ui holder = s.Empty(canvas, "Showroom").Stretch();
    holder.Add<framework::GameTouchShield>();
    Ui grey = s.Button(holder, "Grey", "", {100, 100}, Color(0, 0, 0, 0.6f)).Stretch().Active(false);
    Img(grey)->SetSprite(nullptr);  // the dimming is square to the screen's corners
    // The body has no picture of its own and the parts in it let touches through, so a tap on the
    // toy also reaches the grey button underneath.
    Ui body = s.Empty(holder, "PopupBody").Size(600, 600).Active(false);
    Ui shine = Pic(s, body, "GlowShinning", nullptr, {210, 210});
    Ui glow = Pic(s, body, "ToyGlow", nullptr, {180, 180});
    Ui toy = Pic(s, body, "ToyImage", nullptr, {150, 150});
    Ui sparkle = Pic(s, body, "SpakleEffect",
                     Sprite::Named("BlindBag_ShowSparkle", {400, 400}, SpriteShape::Circle,
                                         Color(1, 1, 0.7f, 0.18f)),
                     {400, 400});
    Label(s, body, "Hint", "New in your collection! Tap to close", 42, Color::white()).Pos(0, -330).Size(900, 60);
    auto* r = holder.Add<BlindBag_Showroom>();
    r->Grey = Btn(grey);
    r->PopupBody = body.Go()->transform();
    r->ToyImage = Img(toy);
    r->ToyGlow = Img(glow);
    r->GlowShinning = Img(shine);
    r->SpakleEffect = sparkle.Go()->transform();
}
}  // namespace

// Gives the catalogue of one theme and always returns something usable. An unreadable catalogue,
// or one without the theme, is logged and replaced by plain entries; an empty text is replaced
// without an error.
BlindBag_ThemeCatalogue LoadBlindBagCatalogue(BlindBag_Theme theme) {
    const std::string text = framework::SaveAndLoadData::LoadDataFromResource(kBlindBagCatalogueAsset);
    std::string error;
    if (!text.empty()) {
        if (auto all = ParseCatalogue(text, &error)) {
            for (auto& t : *all)
                if (t.Theme == theme) return t;
            // Reached only when the text was parsed but no entry had the theme. After a failed
            // parse the parser's own message is still in error, so both failures share the log
            // call below.
            error = std::string("no theme ") + ThemeName(theme);
        }
        engine::Debug::LogError(std::string("BlindBag: the catalogue ") + kBlindBagCatalogueAsset +
                                " is unusable (" + error + "); every style gets a plain look");
    }
    BlindBag_ThemeCatalogue plain;
    plain.Theme = theme;
    // Makes one entry for each number from 0 up to the count, so the styles must be numbered from
    // 0 without gaps. All share one grey, and the style's name as label is what tells them apart.
    for (int i = 0; i < kBlindBagStyleCount; ++i) {
        const auto style = static_cast<BlindBag_ToyStyle>(i);
        plain.Entries.push_back({style, StyleName(style), "#B0BEC5"});
    }
    return plain;
}

// The order of the steps matters: the shell first, then the catalogue and the root object, then
// the layout from back to front, then the components that need pointers into it, and the popups at
// the end.
void BuildBlindBagScene(BlindBag_Theme theme) {
    framework::GameShellOptions o;
    o.Kind = framework::GameType::SinglePlayer;
    o.Title = theme == BlindBag_Theme::Toy ? "Blind Bag Toy" : "Blind Bag";
    o.Menu = false;
    o.Revive = false;
    o.ScoreLine = false;
    o.Background = kBack;
    framework::BuildGameSceneShell(o);

    // Read once and used for the pictures, the wish popup and the book, so an index means the same
    // style in all three, also when the plain catalogue has stepped in.
    const BlindBag_ThemeCatalogue cat = LoadBlindBagCatalogue(theme);
    engine::SceneMaker s;
    engine::GameObject* root = s.Object("BlindBag_GameController");
    auto* styles = root->AddComponent<BlindBag_StyleCollections>();
    styles->Theme = theme;
    // The styles are complete before the controller joins the same object, so it can't meet a
    // half-filled list, whenever it first looks.
    for (const auto& e : cat.Entries) styles->ToyStyles.push_back(Pictures(theme, e));
    root->AddComponent<BlindBag_GameController>();

    auto clip = [](const char* name, float len) { return engine::AudioClip::Load(name, len); };
    engine::AudioClip* pick = clip("BlindBag_Pick", 0.1f);

    Ui canvas = s.Canvas("BlindBagCanvas", 0);
    canvas.Add<framework::AutoCanvas>();
    // The playing screen hangs under this object, whose rect is given to the banner fitting. The
    // popups are children of the canvas instead, so their dimming covers the full screen whatever
    // happens to the layout.
    Ui fit = s.Empty(canvas, "Layout").Stretch();
    fit.Add<BlindBag_BottomFitBanner>()->RectTransform = fit.Rect();

    // The board's tap source lies under everything; the popups' dimming covers it.
    Ui tapArea = s.Image(fit, "TapArea", nullptr, {100, 100}, Color(1, 1, 1, 0)).Stretch();
    // One source for all ten cells, because a finger opens bags by sliding from one cell to the
    // next. The board and its pictures let touches through so that they arrive here.
    auto* tap = tapArea.Add<BlindBag_TapController>();

    // The header: coins, the collection book, the roller, the toy counter and the notice.
    Ui coin = Pic(s, fit, "CoinIcon", Sprite::Named("BlindBag_Coin", {80, 80}, SpriteShape::Circle,
                                                          framework::kAmber, "$"),
                  {80, 80})
                  .Anchor({0, 1})
                  .Pos(70, -70);
    (void)coin;
    // Anchored to the upper left corner like the coin. The coin ends at x 110 and this label
    // starts at 120, so a wider coin would run into the number.
    Ui money = Label(s, fit, "AmountOfMoney", "0", 56, Color::white()).Anchor({0, 1}).Pos(230, -70).Size(220, 80);
    Ui book = s.Button(fit, "OpenCollection", "BOOK", {220, 96}, framework::kAmber).Anchor({1, 1}).Pos(-300, -60);
    framework::MakeLabelLegible(book);
    // Sits near the upper right corner of the book button and starts hidden. The round controller
    // gets it as an object to switch on.
    Ui dot = Pic(s, book, "NotiNewCollection",
                 Sprite::Named("BlindBag_Dot", {36, 36}, SpriteShape::Circle, Color::Hex("#E53935")),
                 {36, 36})
                 .Pos(100, 40)
                 .Active(false);

    Ui roller = s.Empty(fit, "CollectionRoller").Pos(0, 690).Size(200, 200);
    Ui rollGlow = Pic(s, roller, "Glow", Sprite::Named("BlindBag_RollGlow", {230, 230}, SpriteShape::Circle,
                                                              Color::Hex("#FFE082").WithAlpha(0.6f)),
                      {230, 230});
    Ui rollShine = Pic(s, roller, "GlowShining",
                       Sprite::Named("BlindBag_RollShine", {260, 260}, SpriteShape::Rounded,
                                           Color::Hex("#FFF3B0").WithAlpha(0.5f)),
                       {260, 260});
    std::vector<SpritePtr> stages;
    const char* stageColours[] = {"#B39DDB", "#9575CD", "#7E57C2", "#FFB300"};
    // The place in the list is the stage, and the roller gets the list in this order. The count of
    // 4 goes with the colours above: a fifth stage needs a fifth colour. The icon starts with the
    // first stage.
    for (int i = 0; i < 4; ++i)
        stages.push_back(Sprite::Named("BlindBag_Roller" + std::to_string(i), {170, 170},
                                             SpriteShape::Rounded, Color::Hex(stageColours[i]),
                                             "ROLL " + std::to_string(i + 1)));
    Ui rollIcon = Pic(s, roller, "RollingIcon", stages[0], {170, 170});

    Ui toyIcon = Pic(s, fit, "ToyIcon", Sprite::Named("BlindBag_ToyIcon", {70, 70}, SpriteShape::Circle,
                                                            kPink, "T"),
                     {70, 70})
                     .Pos(-420, 520);
    (void)toyIcon;
    Ui toys = Label(s, fit, "NumberOfToy", "x0", 56, Color::white()).Pos(-280, 520).Size(200, 80);
    Ui noti = Label(s, fit, "TextNoti", "", 60, framework::kAmber).Pos(0, 470).Size(1000, 90);

    // The board: cells 0 to 8 in three rows from the top, cell 9 closing every row on
    // the right.
    Ui board = s.Image(fit, "Board", Sprite::Named("BlindBag_Board", {860, 660}, SpriteShape::Rounded),
                       {860, 660}, kBoardColour)
                   .Pos(0, kBoardY)
                   .Raycast(false);
    Ui boardGlow = Pic(s, board, "BoardGlow",
                       Sprite::Named("BlindBag_BoardGlow", {880, 680}, SpriteShape::Rounded),
                       {880, 680}, Color::Hex("#FFD54F"));
    SpritePtr cellLook = Sprite::Named("BlindBag_Cell", {kCell, kCell}, SpriteShape::Rounded);
    // The height is 580, just what three cells of 180 and the two gaps of 20 between them take, so
    // cell 9 lines up with the top and bottom rows.
    SpritePtr tallLook = Sprite::Named("BlindBag_CellTall", {kCell, 3 * kStep - 20}, SpriteShape::Rounded);
    std::vector<BlindBag_BagCell*> cells;
    for (int i = 0; i < 10; ++i) {
        const bool last = i == 9;
        // Columns 0 to 2 stand at x -300, -100 and 100 and cell 9 at 300, which centres the four
        // on the board. Rows stand at y 200, 0 and -200. Cell 5, for example, is column 2 of row
        // 1, at (100, 0).
        const float x = last ? 1.5f * kStep : (static_cast<float>(i % 3) - 1.5f) * kStep;
        const float y = last ? 0 : (1 - static_cast<float>(i / 3)) * kStep;
        const Vector2 size = last ? Vector2(kCell, 3 * kStep - 20) : Vector2(kCell, kCell);
        Ui cell = Pic(s, board, "BagCell" + std::to_string(i), last ? tallLook : cellLook, size, kCellColour)
                      .Pos(x, y);
        const std::string glowName = last ? "BlindBag_CellGlowTall" : "BlindBag_CellGlow";
        // A glow is 16 larger than its cell both ways, so 8 shows on each side; adding to size
        // makes this hold for the tall cell as well.
        Ui green = Pic(s, cell, "GlowGreen", Sprite::Named(glowName, size + Vector2(16, 16), SpriteShape::Rounded),
                       size + Vector2(16, 16), Color::Hex("#66BB6A"));
        Ui yellow = Pic(s, cell, "Glow", Sprite::Named(glowName, size + Vector2(16, 16), SpriteShape::Rounded),
                        size + Vector2(16, 16), Color::Hex("#FFD54F"));
        // Puts both glows at the front of the child list, the yellow one first after the second
        // call. Whatever is put into the cell later is then drawn over them.
        green.Go()->transform()->SetAsFirstSibling();
        yellow.Go()->transform()->SetAsFirstSibling();
        auto* c = cell.Add<BlindBag_BagCell>();
        c->GlowGreenEffect = Img(green);
        c->GlowYellowEffect = Img(yellow);
        c->TapController = tap;
        // The place in this list is the cell's number. The round controller and the roller both
        // receive the list, and the lines of the reward rules are given in these numbers.
        cells.push_back(c);
    }

    // The box the bags come from, with the bag counter beside it.
    Ui box = Pic(s, fit, "BlindBigBox",
                 Sprite::Named("BlindBag_Box", {240, 160}, SpriteShape::Rounded, Color::Hex("#6D4C9F"), "BAGS"),
                 {240, 160})
                 .Pos(0, -400);
    Ui bagCount = Label(s, fit, "NumberOfBag", "x0", 56, Color::white()).Pos(220, -400).Size(200, 80);
    Ui plus = Label(s, fit, "PlusBag", "+0", 56, framework::kGoGreen).Pos(220, -330).Size(200, 70);
    std::vector<Transform*> spots;
    for (int i = 0; i < 10; ++i) {
        // Two rows of five spots, at x -300 to 300 and y -150 and -260; spot 7, for example, is at
        // (0, -260). The flying bags are 75 by 85, so steps of 150 and 110 keep them apart.
        const float x = (static_cast<float>(i % 5) - 2) * 150;
        const float y = -150 + (i < 5 ? 0 : -110);
        spots.push_back(s.Empty(fit, "Spot" + std::to_string(i)).Pos(x, y).Go()->transform());
    }

    // The buttons.
    Ui start = s.Button(fit, "StartBtn", "START", {380, 150}, framework::kGoGreen).Pos(0, -620);
    SpritePtr startOn = Sprite::Named("BlindBag_StartOn", {380, 150}, SpriteShape::Rounded, framework::kGoGreen);
    SpritePtr startOff = Sprite::Named("BlindBag_StartOff", {380, 150}, SpriteShape::Rounded, framework::kQuietGrey);
    Ui more = s.Button(fit, "GetMoreBag", "+BAGS", {250, 130}, kPink).Pos(360, -620);
    Ui moreCount = Label(s, more, "NumberOfBuyMoreBags", "x20", 34, Color::white()).Pos(0, -40).Size(200, 40);
    LabelOf(more)->gameObject()->rectTransform()->SetAnchoredPosition({0, 15});
    SpritePtr moreOn = Sprite::Named("BlindBag_MoreOn", {250, 130}, SpriteShape::Rounded, kPink);
    SpritePtr moreOff = Sprite::Named("BlindBag_MoreOff", {250, 130}, SpriteShape::Rounded, framework::kQuietGrey);
    Ui rules = s.Button(fit, "RulesBtn", "?", {130, 130}, framework::kQuietGrey).Pos(-380, -620);
    // It reaches about 10 over the lower edge of the start button. As a picture that lets touches
    // through, it doesn't take the press it points at.
    Ui hand = Pic(s, fit, "Hand", Sprite::Named("BlindBag_Hand", {110, 110}, SpriteShape::Circle,
                                                      Color::Hex("#FFE0B2"), "TAP"),
                  {110, 110})
                  .Pos(150, -740);

    // The two buttons show their own pictures, locked or not, untinted.
    Img(start)->SetColor(Color::white());
    Img(more)->SetColor(Color::white());
    framework::MakeLabelLegible(start);
    framework::MakeLabelLegible(more);

    // From here on the parts made above are handed over. The controller isn't given names to
    // search for, so a new field has to be filled here or it keeps its default.
    auto* round = fit.Add<BlindBag_RoundController>();
    round->BagCells = cells;
    round->BagPrefab = BagPrefab(clip("BlindBag_Split", 0.2f));
    round->BlindBigBox = box.Go()->transform();
    round->NumberOfToy = Txt(toys);
    round->TextNoti = Txt(noti);
    round->BoardGlow = Img(boardGlow);
    round->StartBtn = Btn(start);
    // Handed over apart from the button because the words change with the round: the button is
    // built with START and reads PLAY once a round has ended.
    round->StartTxt = LabelOf(start);
    round->StartBtnNormalSprite = startOn;
    round->StartBtnLockSprite = startOff;
    round->GetMoreBag = Btn(more);
    round->GetMoreBagNormalSprite = moreOn;
    round->GetMoreBagLockSprite = moreOff;
    round->NumberOfBuyMoreBags = Txt(moreCount);
    round->OpenCollection = Btn(book);
    round->AmountOfMoney = Txt(money);
    round->NotiNewCollection = dot.Go();
    round->Hand = hand.Go()->transform();
    round->SpawnBagSound = clip("BlindBag_Deal", 0.1f);
    round->CollectSound = clip("BlindBag_Collect", 0.1f);
    round->FavoriteAppearSound = clip("BlindBag_Favourite", 0.3f);
    round->FivePairSound = clip("BlindBag_FivePair", 0.5f);
    round->TenUniqueSound = clip("BlindBag_TenUnique", 0.5f);
    round->LineSound = clip("BlindBag_Line", 0.3f);
    round->MatchSound = clip("BlindBag_Match", 0.2f);

    auto* roll = roller.Add<BlindBag_CollectionRoller>();
    // The same ten cell objects the round controller has, so both see the same board.
    roll->BagCells = cells;
    roll->CollectionMarkPrefab = Prefab{"CollectionMark", [](Transform* p) {
                                            engine::SceneMaker m;
                                            return Pic(m, p, "CollectionMark",
                                                       Sprite::Named("BlindBag_Mark", {56, 56},
                                                                           SpriteShape::Circle,
                                                                           Color::Hex("#FFC107"), "*"),
                                                       {56, 56})
                                                .Go();
                                        }};
    roll->RollingIcon = Img(rollIcon);
    roll->Sprites = stages;
    roll->Glow = rollGlow.Go();
    roll->GlowShining = rollShine.Go()->transform();
    roll->SpawnMarkSound = clip("BlindBag_Mark", 0.3f);

    auto* counter = fit.Add<BlindBag_GetNewBagEffect>();
    // The same drawing as the bag on the board at half its size, 75 by 85 instead of 150 by 170.
    // It has no bag component: it is only a picture to move.
    counter->BagPrefab = Prefab{"FlyingBag", [](Transform* p) {
                                    engine::SceneMaker m;
                                    return Pic(m, p, "FlyingBag",
                                               Sprite::Named("BlindBag_Bag", {150, 170},
                                                                   SpriteShape::Rounded, kBag, "?"),
                                               {75, 85})
                                        .Go();
                                }};
    // The ten spots and the box are given as transforms, so the effect uses wherever they stand in
    // the layout and moving one of them here needs no change there.
    counter->PlaceSpawnBags = spots;
    counter->Destination = box.Go()->transform();
    counter->PlusBag = Txt(plus);
    counter->NumberOfBag = Txt(bagCount);
    counter->SoundEfx = clip("BlindBag_BagIn", 0.1f);

    // The popups, front to back as they can stack: the showroom over the book.
    BuildRules(s, canvas, Btn(rules));
    BuildOffer(s, canvas);
    BuildEndPopup(s, canvas);
    BuildWishPopup(s, canvas, cat, pick);
    // The wish popup and the book share the catalogue and the pick sound, so their cells have the
    // same order and the same click.
    BuildBook(s, canvas, cat, pick);
    BuildShowroom(s, canvas);
}

// Binds two scene names to one builder; only the theme differs, and with it the title, the
// catalogue and the pictures. The functions run when a scene is built, not here, so this must be
// called before either name is used, and each build reads the catalogue anew.
void RegisterBlindBagScenes() {
    engine::SceneManager::Register(kBlindBagScene, [] { BuildBlindBagScene(BlindBag_Theme::Zodiac); });
    engine::SceneManager::Register(kBlindBagToyScene, [] { BuildBlindBagScene(BlindBag_Theme::Toy); });
}

}  // namespace games
